#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace platform {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

// A spinner turning one step of twelve every 1/12 s on the run loop's clock while
// animating. With hidesWhenStopped (the default) it is hidden whenever it is stopped.
class ActivityIndicatorView : public View {
public:
    static std::shared_ptr<ActivityIndicatorView> make(
        ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    ~ActivityIndicatorView() override;

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    // Resizes the view to the style's size (37 points large, 20 otherwise).
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    std::optional<Color> color() const { return color_; }
    void setColor(std::optional<Color> color) { color_ = color; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // 0...11: the spoke drawn brightest now.
    int step() const { return step_; }

    Size sizeThatFits(Size size) const override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    ActivityIndicatorViewStyle style_;
    std::optional<Color> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    int step_ = 0;
    TimerId timer_;
};

} // namespace platform
