#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

// A picture that turns for ever while the indicator runs and is hidden while it is
// stopped; it pauses while the application is inactive and resumes when it is active
// again. Main thread only.
class KestoActivityIndicatorView : public platform::View {
public:
    // Made through make(), which starts the observation of the application's state.
    static std::shared_ptr<KestoActivityIndicatorView> make(const platform::Rect& frame = {});
    // The style is kept and changes nothing; the indicator has zero size.
    static std::shared_ptr<KestoActivityIndicatorView> initWithActivityIndicatorStyle(int style);
    explicit KestoActivityIndicatorView(MakeKey key, const platform::Rect& frame = {});
    ~KestoActivityIndicatorView() override;

    std::shared_ptr<platform::ImageView> centerImageView() const { return centerImageView_.lock(); }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool isAnimatingAppWillResignActivate() const { return isAnimatingAppWillResignActivate_; }
    // Kept and read back; the picture hides while stopped whatever they say.
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides) { hidesWhenStopped_ = hides; }
    int activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(int style) { style_ = style; }

    void appActivate();
    void appWillResignActivate();
    void layoutSubviews() override;

private:
    std::weak_ptr<platform::ImageView> centerImageView_;
    bool animating_ = false;
    bool isAnimatingAppWillResignActivate_ = false;
    bool hidesWhenStopped_ = true;
    int style_ = 0;
};
