#pragma once

#include <memory>
#include <optional>

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

namespace platform {

// The platform's spinner styles, in their order.
enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

// A spinning wheel of twelve spokes: 37 points for the large style, 20 otherwise. While
// animating the wheel turns a step every 1/12 s on the run loop's clock; stopped, it is
// hidden when hidesWhenStopped (the default).
class ActivityIndicatorView : public View {
public:
    static std::shared_ptr<ActivityIndicatorView> make(
        ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    explicit ActivityIndicatorView(
        MakeKey key, ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    ActivityIndicatorView(MakeKey key, const Rect& frame, ActivityIndicatorViewStyle style);
    ~ActivityIndicatorView() override;

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    // Null: the style's colour (white, or grey for the grey style).
    const std::optional<Color>& color() const { return color_; }
    void setColor(std::optional<Color> color) { color_ = std::move(color); }
    Color effectiveColor() const;
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // The spoke drawn brightest now (0...11; 0 while stopped).
    int currentStep() const;

    // The style's size, whatever the size offered.
    Size sizeThatFits(Size size) const override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

    static Size sizeForStyle(ActivityIndicatorViewStyle style);

private:
    ActivityIndicatorViewStyle style_;
    std::optional<Color> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    double animationStart_ = 0;
};

using ActivityIndicatorViewPtr = std::shared_ptr<ActivityIndicatorView>;

} // namespace platform
