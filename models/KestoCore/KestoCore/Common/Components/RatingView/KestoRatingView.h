#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

// A score of 0 to 5 as a coloured row of stars over a grey one, the coloured one cut to
// the score's share of the background's width. The owner gives both pictures and frames.
// Values are not clamped: above 5 the foreground is wider than the background.
class KestoRatingView : public platform::View {
public:
    static std::shared_ptr<KestoRatingView> make(const platform::Rect& frame = {});
    explicit KestoRatingView(MakeKey key, const platform::Rect& frame = {});

    double rating() const { return rating_; }
    void setRating(double rating);
    std::shared_ptr<platform::ImageView> backgroundImageView() const { return background_.lock(); }
    std::shared_ptr<platform::ImageView> foregroundImageView() const { return foreground_.lock(); }

private:
    double rating_ = 0;
    std::weak_ptr<platform::ImageView> background_;
    std::weak_ptr<platform::ImageView> foreground_;
};
