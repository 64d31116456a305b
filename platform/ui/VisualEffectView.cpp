/*
 * Paints a blurred, tinted copy of what the canvas already holds. drawRect reads the canvas back,
 * crops the pixels under the view, blurs a reduced copy, stretches it over the bounds and lays the
 * colour from tintOf on top. The last crop and its blur are kept between draws, and sameImage
 * decides whether they still serve.
 */
#include "platform/ui/VisualEffectView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageOps.h"

namespace platform {

namespace {

constexpr double blurPoints = 10; // the Gaussian's deviation

Color tintOf(BlurEffectStyle style)
{
    switch (style) {
    case BlurEffectStyle::ExtraLight:
        return Color::make(0.97, 0.97, 0.97, 0.8);
    case BlurEffectStyle::Light:
        return Color::make(1, 1, 1, 0.3);
    case BlurEffectStyle::Dark:
        return Color::make(0.11, 0.11, 0.11, 0.73);
    }
    return Color::make(1, 1, 1, 0.3);
}

bool sameImage(const Image& a, const Image& b)
{
    // The dimensions must match first, because memcmp reads a's byte count from both buffers.
    return a.width() == b.width() && a.height() == b.height() && a.scale() == b.scale()
        && std::memcmp(a.pixels(), b.pixels(), a.byteCount()) == 0;
}

} // namespace

std::shared_ptr<VisualEffectView> VisualEffectView::make(BlurEffectStyle style, const Rect& frame)
{
    return makeShared<VisualEffectView>(style, frame);
}

VisualEffectView::VisualEffectView(MakeKey key, BlurEffectStyle style, const Rect& frame)
    : View(key, frame)
    , style_(style)
{
    setUserInteractionEnabled(false);
}

void VisualEffectView::drawRect(Canvas& canvas, const Rect& rect)
{
    const Rect area = bounds();
    const AffineTransform t = canvas.transform();
    // Read back what is drawn so far: only under a plain move and upright scale.
    ImagePtr target = t.b == 0 && t.c == 0 && t.a > 0 && t.d > 0 ? canvas.image() : nullptr;
    if (target) {
        const double s = canvas.scale();
        const Rect onCanvas = t.apply(area);
        // Rounded outwards to whole pixels and held within the image: at scale 2, 10.3 to 20.3
        // points gives pixels 20 to 41. A view wholly off the canvas leaves an empty span and no
        // crop.
        const double x0 = std::max(0.0, std::floor(onCanvas.minX() * s));
        const double y0 = std::max(0.0, std::floor(onCanvas.minY() * s));
        const double x1 = std::min(double(target->width()), std::ceil(onCanvas.maxX() * s));
        const double y1 = std::min(double(target->height()), std::ceil(onCanvas.maxY() * s));
        ImagePtr beneath = x1 > x0 && y1 > y0 ? cropImage(*target, Rect {x0, y0, x1 - x0, y1 - y0}) : nullptr;
        ImagePtr blurred = beneath && keptBeneath_ && sameImage(*beneath, *keptBeneath_) ? keptBlurred_ : nullptr;
        if (beneath && !blurred) {
            // Blurred at half a pixel a point: the blur hides the lost detail and costs far less.
            ImagePtr small = scaleImage(*beneath, std::max(1, int(std::ceil(beneath->width() / (2 * s)))),
                std::max(1, int(std::ceil(beneath->height() / (2 * s)))), 0.5);
            // At half a pixel per point, a deviation of 10 points is 5 pixels.
            blurred = small ? gaussianBlur(*small, blurPoints / 2) : nullptr;
            // Both are set or both cleared, so a failed blur is tried again on the next draw.
            keptBeneath_ = blurred ? beneath : nullptr;
            keptBlurred_ = blurred;
        }
        if (blurred) {
            // Back from canvas pixels to the view's points.
            const Rect place {
                (x0 / s - t.tx) / t.a, (y0 / s - t.ty) / t.d, (x1 - x0) / s / t.a, (y1 - y0) / s / t.d};
            canvas.save();
            // The outward rounding can make the image slightly larger than the view; the clip cuts
            // off that rim.
            canvas.clipToRect(area);
            canvas.drawImage(*blurred, place);
            canvas.restore();
        }
    }
    canvas.fillRect(area.intersection(rect), tintOf(style_));
}

} // namespace platform
