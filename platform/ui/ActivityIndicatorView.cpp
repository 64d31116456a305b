#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "platform/foundation/Clock.h"
#include "platform/graphics/Canvas.h"

namespace platform {

namespace {

constexpr int kSpokes = 12;
constexpr double kTurn = 1.0; // seconds a full turn takes

} // namespace

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::make(ActivityIndicatorViewStyle style)
{
    return makeShared<ActivityIndicatorView>(style);
}

ActivityIndicatorView::ActivityIndicatorView(MakeKey key, ActivityIndicatorViewStyle style)
    : ActivityIndicatorView(
        key, Rect::make(0, 0, sizeForStyle(style).width, sizeForStyle(style).height), style)
{
}

ActivityIndicatorView::ActivityIndicatorView(MakeKey key, const Rect& frame, ActivityIndicatorViewStyle style)
    : View(key, frame)
    , style_(style)
{
    setOpaque(false);
    setUserInteractionEnabled(false);
    View::setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView() = default;

Size ActivityIndicatorView::sizeForStyle(ActivityIndicatorViewStyle style)
{
    return style == ActivityIndicatorViewStyle::WhiteLarge ? Size::make(37, 37) : Size::make(20, 20);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style)
{
    style_ = style;
    setNeedsDisplay();
}

Color ActivityIndicatorView::effectiveColor() const
{
    if (color_) return *color_;
    return style_ == ActivityIndicatorViewStyle::Gray ? Color::make(0.5, 0.5, 0.5, 1) : Color::white();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    if (!animating_) View::setHidden(hides);
}

void ActivityIndicatorView::startAnimating()
{
    if (animating_) return;
    animating_ = true;
    animationStart_ = clock::now();
    View::setHidden(false);
    setNeedsDisplay();
}

void ActivityIndicatorView::stopAnimating()
{
    if (!animating_) return;
    animating_ = false;
    if (hidesWhenStopped_) View::setHidden(true);
    setNeedsDisplay();
}

int ActivityIndicatorView::currentStep() const
{
    if (!animating_) return 0;
    const double turns = (clock::now() - animationStart_) / kTurn;
    const double fraction = turns - std::floor(turns);
    return static_cast<int>(fraction * kSpokes) % kSpokes;
}

Size ActivityIndicatorView::sizeThatFits(Size) const
{
    return sizeForStyle(style_);
}

void ActivityIndicatorView::drawRect(Canvas& canvas, const Rect&)
{
    const Rect b = bounds();
    const double side = std::min(b.size.width, b.size.height);
    if (!(side > 0)) return;
    const Point centre = {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
    const double outer = side / 2, inner = side / 4;
    const Color colour = effectiveColor();
    const int step = currentStep();
    canvas.save();
    canvas.setLineWidth(std::max(1.0, side / 12));
    canvas.setLineCap(LineCap::Round);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke of the current step is brightest; those behind it fade out.
        const int age = (step - i + kSpokes) % kSpokes;
        canvas.setStrokeColor(colour.withAlpha(colour.a * (1 - age * 0.07)));
        const double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / kSpokes;
        canvas.beginPath();
        canvas.moveTo({centre.x + inner * std::cos(angle), centre.y + inner * std::sin(angle)});
        canvas.lineTo({centre.x + (outer - 1) * std::cos(angle), centre.y + (outer - 1) * std::sin(angle)});
        canvas.strokePath();
    }
    canvas.restore();
}

} // namespace platform
