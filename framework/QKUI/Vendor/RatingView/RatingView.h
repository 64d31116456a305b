#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

// Stars for a score of 0 to 5: the coloured row over the grey one, cut to the score's
// share of the width. Scores are not clamped. Main thread.
class RatingView : public platform::View {
public:
    static std::shared_ptr<RatingView> make(const platform::Rect& frame = {});
    explicit RatingView(MakeKey key, const platform::Rect& frame = {});

    double rating() const { return rating_; }
    void setRating(double rating);
    const std::shared_ptr<platform::ImageView>& backgroundImageView() const { return background_; }
    const std::shared_ptr<platform::ImageView>& foregroundImageView() const { return foreground_; }

private:
    double rating_ = 0;
    std::shared_ptr<platform::ImageView> background_;
    std::shared_ptr<platform::ImageView> foreground_;
};
