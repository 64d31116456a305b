#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "platform/graphics/Canvas.h"

namespace platform {

namespace {
double sideFor(ActivityIndicatorViewStyle style)
{
    return style == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
}
} // namespace

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::make(ActivityIndicatorViewStyle style)
{
    return std::make_shared<ActivityIndicatorView>(style);
}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(Rect::make(0, 0, sideFor(style), sideFor(style)))
    , style_(style)
{
    setOpaque(false);
    setUserInteractionEnabled(false);
    setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView()
{
    RunLoop::main().cancel(timer_);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style)
{
    style_ = style;
    Rect f = frame();
    double side = sideFor(style);
    setFrame(Rect::make(f.midX() - side / 2, f.midY() - side / 2, side, side));
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating()
{
    if (animating_) return;
    animating_ = true;
    setHidden(false);
    std::weak_ptr<ActivityIndicatorView> weak = weakAs<ActivityIndicatorView>();
    timer_ = RunLoop::main().scheduleTimer(1.0 / 12, true, [weak] {
        if (auto self = weak.lock()) {
            self->step_ = (self->step_ + 1) % 12;
            self->setNeedsDisplay();
        }
    });
}

void ActivityIndicatorView::stopAnimating()
{
    if (!animating_) return;
    animating_ = false;
    RunLoop::main().cancel(timer_);
    timer_ = {};
    if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const
{
    return {sideFor(style_), sideFor(style_)};
}

void ActivityIndicatorView::drawRect(Canvas& canvas, const Rect&)
{
    Color base = color_.value_or(
        style_ == ActivityIndicatorViewStyle::Gray ? Color::fromRGB(0x999999) : Color::white());
    Rect b = bounds();
    double radius = std::min(b.size.width, b.size.height) / 2;
    canvas.setLineWidth(radius * 0.2);
    canvas.setLineCap(LineCap::Round);
    for (int i = 0; i < 12; ++i) {
        double angle = i * std::numbers::pi / 6 - std::numbers::pi / 2;
        int age = (step_ - i + 12) % 12;
        canvas.setStrokeColor(base.withAlpha(base.a * (1 - age / 12.0)));
        canvas.beginPath();
        canvas.moveTo({b.midX() + std::cos(angle) * radius * 0.5, b.midY() + std::sin(angle) * radius * 0.5});
        canvas.lineTo({b.midX() + std::cos(angle) * radius * 0.9, b.midY() + std::sin(angle) * radius * 0.9});
        canvas.strokePath();
    }
}

} // namespace platform
