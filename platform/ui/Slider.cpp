/*
 * Turns a touch's x into a value and the value back into a thumb position, both through the same
 * track rectangle, so that dragging and drawing agree. Every change of value ends in setValue,
 * which clamps it and asks for a redraw. Tracking runs from begin through continue to end, with a
 * flag that remembers whether the value moved, so that a slider that isn't continuous can report
 * once when the touch ends.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/ui/Touch.h"

namespace platform {

std::shared_ptr<Slider> Slider::make(const Rect& frame)
{
    return makeShared<Slider>(frame);
}

Slider::Slider(MakeKey key, const Rect& frame)
    : Control(key, frame)
{
    setOpaque(false);
}

void Slider::setValue(double value, bool)
{
    // The max keeps the upper bound from falling below the lower one, which std::clamp requires.
    value_ = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    setNeedsDisplay();
}

void Slider::setMinimumValue(double minimum)
{
    minimum_ = minimum;
    // A minimum above the maximum drags the maximum along: on a range of 0 to 1, a minimum of 5
    // gives 5 to 5. Setting the value again then pulls it into the new range.
    if (maximum_ < minimum_) maximum_ = minimum_;
    setValue(value_);
}

void Slider::setMaximumValue(double maximum)
{
    maximum_ = maximum;
    if (minimum_ > maximum_) minimum_ = maximum_;
    setValue(value_);
}

void Slider::setThumbImage(ImagePtr image)
{
    thumbImage_ = std::move(image);
    setNeedsDisplay();
}

void Slider::setMinimumTrackImage(ImagePtr image)
{
    minimumTrackImage_ = std::move(image);
    setNeedsDisplay();
}

void Slider::setMaximumTrackImage(ImagePtr image)
{
    maximumTrackImage_ = std::move(image);
    setNeedsDisplay();
}

Size Slider::thumbExtent() const
{
    return thumbImage_ ? thumbImage_->size() : Size {thumbSize, thumbSize};
}

Rect Slider::trackRectForBounds(const Rect& bounds) const
{
    // A track picture sets the track's height: the taller of the two.
    double height = 2;
    if (minimumTrackImage_ || maximumTrackImage_)
        height = std::max(minimumTrackImage_ ? minimumTrackImage_->size().height : 0,
            maximumTrackImage_ ? maximumTrackImage_->size().height : 0);
    // Half a thumb is left free at each end so that the thumb stays within the bounds at both
    // extremes. With bounds 128 wide and a thumb of 28, the track starts at 14 and is 100 wide.
    const double thumbWidth = thumbExtent().width;
    return Rect::make(bounds.origin.x + thumbWidth / 2, bounds.midY() - height / 2,
        std::max(0.0, bounds.size.width - thumbWidth), height);
}

Rect Slider::thumbRect() const
{
    Rect track = trackRectForBounds(bounds());
    // An empty range would divide by zero, so the thumb then rests at the start.
    double fraction = maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
    double x = track.origin.x + track.size.width * fraction;
    const Size thumb = thumbExtent();
    return Rect::make(x - thumb.width / 2, bounds().midY() - thumb.height / 2, thumb.width, thumb.height);
}

bool Slider::follow(const Touch& touch)
{
    Rect track = trackRectForBounds(bounds());
    double x = touch.locationInView(this).x;
    // Inverse of thumbRect: on a track from 14 to 114, a touch at x 39 gives 0.25. Touches beyond
    // the ends clamp to 0 or 1, and a track without width gives 0.
    double fraction
        = track.size.width > 0 ? std::clamp((x - track.origin.x) / track.size.width, 0.0, 1.0) : 0;
    double old = value_;
    setValue(minimum_ + (maximum_ - minimum_) * fraction);
    // Compared after clamping, so dragging on past an end sends no further events.
    if (value_ == old) return true;
    changedWhileTracking_ = true;
    if (continuous_) sendActionsForControlEvents(ControlEventValueChanged);
    return true;
}

bool Slider::beginTracking(const Touch& touch)
{
    // Cleared before follow, because the first touch can already move the value and that change
    // must count.
    changedWhileTracking_ = false;
    return follow(touch);
}

bool Slider::continueTracking(const Touch& touch)
{
    return follow(touch);
}

void Slider::endTracking(const Touch*)
{
    if (changedWhileTracking_ && !continuous_) sendActionsForControlEvents(ControlEventValueChanged);
    changedWhileTracking_ = false;
}

Size Slider::sizeThatFits(Size size) const
{
    return {size.width > 0 ? size.width : bounds().size.width, 34};
}

void Slider::drawRect(Canvas& canvas, const Rect&)
{
    const Rect track = trackRectForBounds(bounds());
    const Rect thumb = thumbRect();
    // The track's ends reach the bounds under the thumb's half at each end.
    const Rect minimum = Rect::make(
        bounds().origin.x, track.origin.y, std::max(0.0, thumb.midX() - bounds().origin.x), track.size.height);
    const Rect maximum = Rect::make(
        thumb.midX(), track.origin.y, std::max(0.0, bounds().maxX() - thumb.midX()), track.size.height);
    // A picture reaches out to the edge of the bounds, whereas the plain colour starts at the
    // track, half a thumb further in.
    if (minimumTrackImage_)
        canvas.drawImage(*minimumTrackImage_, minimum);
    else
        canvas.fillRect(Rect::make(track.origin.x, track.origin.y, thumb.midX() - track.origin.x, track.size.height),
            Color::fromRGB(0x007AFF));
    if (maximumTrackImage_)
        canvas.drawImage(*maximumTrackImage_, maximum);
    else
        canvas.fillRect(Rect::make(thumb.midX(), track.origin.y, track.maxX() - thumb.midX(), track.size.height),
            Color::fromRGB(0xB7B7B7));
    if (thumbImage_) {
        canvas.drawImage(*thumbImage_, thumb);
        return;
    }
    canvas.setFillColor(Color::white());
    canvas.fillEllipse(thumb);
}

} // namespace platform
