/*
 * Toggles on a tap and draws a track whose colour blends with the knob's place. The place is not
 * stored: knobPosition works it out from the on flag, the slide's start time and the clock.
 */
#include "platform/ui/Switch.h"

#include <algorithm>

#include "platform/foundation/Clock.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Touch.h"

namespace platform {

namespace {
constexpr double kSlideDuration = 0.25;
}

std::shared_ptr<Switch> Switch::make(const Rect& frame)
{
    return makeShared<Switch>(frame);
}

Switch::Switch(MakeKey key, const Rect& frame)
    : Control(key, Rect {frame.origin, {51, 31}})
{
    setOpaque(false);
}

void Switch::setOn(bool on, bool animated)
{
    if (on_ == on) return;
    on_ = on;
    // A start of -1 marks no slide, so knobPosition gives the end position at once.
    animationStart_ = animated ? clock::now() : -1;
    setNeedsDisplay();
}

double Switch::knobPosition() const
{
    double target = on_ ? 1 : 0;
    if (animationStart_ < 0) return target;
    double progress = std::clamp((clock::now() - animationStart_) / kSlideDuration, 0.0, 1.0);
    // 0.1 s after switching off, progress is 0.4 and the knob is at 0.6.
    return on_ ? progress : 1 - progress;
}

void Switch::endTracking(const Touch* touch)
{
    if (!touch || !isTouchInside()) return;
    // The flip comes first, so value-changed handlers read the new state.
    setOn(!on_, true);
    sendActionsForControlEvents(ControlEventValueChanged);
}

void Switch::drawRect(Canvas& canvas, const Rect&)
{
    Rect track = Rect::make(0, 0, 51, 31);
    double position = knobPosition();
    Color on = onTintColor_.value_or(Color::fromRGB(0x4CD964));
    Color off = Color::fromRGB(0xE5E5E5);
    Color fill {off.r + (on.r - off.r) * position, off.g + (on.g - off.g) * position,
        off.b + (on.b - off.b) * position, 1};
    canvas.setFillColor(fill);
    canvas.beginPath();
    canvas.addRoundedRect(track, 15.5);
    canvas.fillPath();
    canvas.setFillColor(Color::white());
    canvas.fillEllipse(Rect::make(2 + position * 20, 2, 27, 27));
}

} // namespace platform
