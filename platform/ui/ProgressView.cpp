/*
 * Draws a track over the whole bounds, then the filled part over its left end.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Canvas.h"

namespace platform {

std::shared_ptr<ProgressView> ProgressView::make(ProgressViewStyle style)
{
    return makeShared<ProgressView>(style);
}

ProgressView::ProgressView(MakeKey key, ProgressViewStyle style)
    : View(key, Rect::make(0, 0, 150, 2))
    , style_(style)
{
    setOpaque(false);
}

void ProgressView::setProgress(double progress, bool)
{
    // NaN needs its own test, since clamp's comparisons are false for it and would let it through.
    progress_ = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
    setNeedsDisplay();
}

Size ProgressView::sizeThatFits(Size size) const
{
    return {size.width > 0 ? size.width : bounds().size.width, 2};
}

void ProgressView::drawRect(Canvas& canvas, const Rect&)
{
    Rect b = bounds();
    Color track
        = trackTint_.value_or(style_ == ProgressViewStyle::Bar ? Color::clear() : Color::fromRGB(0xB7B7B7));
    canvas.fillRect(b, track);
    // At progress 0.25 a 150 wide view is filled for 37.5 points.
    canvas.fillRect(Rect::make(b.origin.x, b.origin.y, b.size.width * progress_, b.size.height),
        progressTint_.value_or(Color::fromRGB(0x007AFF)));
}

} // namespace platform
