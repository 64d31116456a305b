/*
 * Draws a view's layer tree into an offscreen canvas through renderLayer and returns the canvas's
 * image.
 */
#include "platform/ui/ViewSnapshot.h"

#include <cmath>

#include "platform/graphics/Canvas.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/View.h"

namespace platform {

std::shared_ptr<Image> renderViewOpaque(View& view, Size size, double scale)
{
    // The negated comparisons also turn away NaN, which a plain <= 0 test would let through.
    if (!(size.width > 0) || !(size.height > 0) || !(scale > 0) || !std::isfinite(size.width * size.height * scale))
        return nullptr;
    view.layoutIfNeeded();
    Canvas canvas(size, scale);
    if (!canvas.isValid()) return nullptr;
    canvas.fillAll(Color::black());
    const Rect bounds = view.bounds();
    canvas.translate(-bounds.origin.x, -bounds.origin.y);
    // A hidden view is still drawn: the flag is lifted for renderLayer and put back after.
    const bool hidden = view.layer()->isHidden();
    view.layer()->setHidden(false);
    renderLayer(*view.layer(), canvas);
    view.layer()->setHidden(hidden);
    return canvas.image();
}

} // namespace platform
