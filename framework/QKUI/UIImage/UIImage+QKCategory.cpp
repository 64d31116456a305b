/*
 * Places images in a rectangle by content mode, draws them on the current canvas and makes resized
 * copies. convertRect works out the target rectangle, and the plain drawInRect draws there; the
 * overload with a radius sets a rounded clip first and then hands over to it. The two resizing
 * functions return a new image, or null when a side is not positive.
 */
#include "framework/QKUI/UIImage/UIImage+QKCategory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"

using platform::ContentMode;
using platform::Rect;

namespace {

// Rounds the offset down, not the size: width 50 in 101 starts at floor(50.5 - 25) = 25. A width
// larger than the rectangle gives a negative offset, so it sticks out on both sides.
Rect centred(const Rect& rect, double width, double height)
{
    const double W = rect.size.width, H = rect.size.height;
    return Rect::make(rect.origin.x + std::floor(W / 2 - width / 2),
        rect.origin.y + std::floor(H / 2 - height / 2), width, height);
}

bool isAspectMode(ContentMode mode)
{
    return mode == ContentMode::ScaleAspectFit || mode == ContentMode::ScaleAspectFill;
}

} // namespace

Rect convertRect(const platform::Image& image, const Rect& rect, ContentMode mode)
{
    const platform::Size imageSize = image.size();
    if (imageSize == rect.size) return rect;
    const double x = rect.origin.x, y = rect.origin.y;
    const double W = rect.size.width, H = rect.size.height;
    const double w = imageSize.width, h = imageSize.height;
    switch (mode) {
    case ContentMode::ScaleAspectFit:
        if (w > h) return centred(rect, W, std::floor(W * h / w));
        return centred(rect, std::floor(H * w / h), H);
    case ContentMode::ScaleAspectFill:
        if (w > h) return centred(rect, std::floor(H * w / h), H);
        return centred(rect, W, std::floor(W * h / w));
    case ContentMode::Center:
        return centred(rect, w, h);
    case ContentMode::Top:
        return Rect::make(x + std::floor(W / 2 - w / 2), y, w, h);
    case ContentMode::Bottom:
        // A taller image starts above the rectangle, so the bottom edges meet: height 140 in 100
        // gives an offset of -40.
        return Rect::make(x + std::floor(W / 2 - w / 2), y + std::floor(H - h), w, h);
    case ContentMode::Left:
        return Rect::make(x, y + std::floor(H / 2 - h / 2), w, h);
    case ContentMode::Right:
        return Rect::make(x + W - w, y + std::floor(H / 2 - h / 2), w, h);
    case ContentMode::TopLeft:
        return Rect::make(x, y, w, h);
    case ContentMode::TopRight:
        return Rect::make(x + W - w, y, w, h);
    case ContentMode::BottomLeft:
        return Rect::make(x, y + std::floor(H - h), w, h);
    case ContentMode::BottomRight:
        return Rect::make(x + W - w, y + H - h, w, h);
    // Both modes stretch the image over the whole rectangle.
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        break;
    }
    return rect;
}

void drawInRect(const platform::Image& image, const Rect& rect, ContentMode mode)
{
    platform::Canvas* canvas = platform::currentCanvas();
    // Outside of a drawing pass there is no canvas, and the call does nothing.
    if (!canvas) return;
    if (image.size() == rect.size) {
        canvas->drawImage(image, rect);
        return;
    }
    const Rect target = convertRect(image, rect, mode);
    if (isAspectMode(mode)) {
        canvas->drawImage(image, target);
        return;
    }
    // Modes that keep the image's own size can reach past the rectangle, so the clip cuts off the
    // rest. Restoring keeps that clip from later drawing.
    canvas->save();
    canvas->clipToRect(rect);
    canvas->drawImage(image, target);
    canvas->restore();
}

void drawInRect(const platform::Image& image, const Rect& rect, double radius, ContentMode mode)
{
    platform::Canvas* canvas = platform::currentCanvas();
    if (!canvas) return;
    canvas->save();
    if (radius != 0) {
        canvas->beginPath();
        addRoundedRectToPath(*canvas, rect, radius);
        canvas->clip();
    }
    // The inner call draws on the same current canvas, so the rounded clip still holds; it has to
    // come before the restore.
    drawInRect(image, rect, mode);
    canvas->restore();
}

void addRoundedRectToPath(platform::Canvas& canvas, const Rect& rect, double radius)
{
    const double x = rect.origin.x, y = rect.origin.y;
    const double W = rect.size.width, H = rect.size.height;
    // A corner can take at most half of the shorter side: radius 15 in 40 by 20 becomes 10, which
    // turns the short ends into half circles.
    const double r = std::min({radius, std::abs(W) / 2, std::abs(H) / 2});
    // A zero or negative radius gives a plain rectangle.
    if (!(r > 0)) {
        canvas.addRect(rect);
        return;
    }
    constexpr double pi = std::numbers::pi;
    // Starts in the middle of the right edge, where the first arc's angle 0 points. The arcs then
    // go round by quarter turns, each joined to the last by a straight edge.
    canvas.moveTo({x + W, y + H / 2});
    canvas.addArc({x + W - r, y + H - r}, r, 0, pi / 2, true);
    canvas.addArc({x + r, y + H - r}, r, pi / 2, pi, true);
    canvas.addArc({x + r, y + r}, r, pi, 3 * pi / 2, true);
    canvas.addArc({x + W - r, y + r}, r, 3 * pi / 2, 2 * pi, true);
    canvas.closePath();
}

std::shared_ptr<platform::Image> transformWidth(
    const platform::Image& image, int width, int height, bool rotate, platform::ImageOrientation orientation)
{
    if (width <= 0 || height <= 0) return nullptr;
    auto target = platform::Image::make(width, height, 1);
    if (!target) return nullptr;
    platform::ImagePtr upright;
    // Only these three orientations are turned upright first; for others, or with rotate off, the
    // image is drawn as it is.
    if (rotate
        && (orientation == platform::ImageOrientation::Down || orientation == platform::ImageOrientation::Left
            || orientation == platform::ImageOrientation::Right))
        upright = platform::orientImage(image, orientation);
    platform::Canvas canvas(target);
    // Fills the target exactly, so the proportions change if width and height don't match the
    // image's.
    canvas.drawImage(upright ? *upright : image, Rect::make(0, 0, width, height));
    return canvas.image();
}

std::shared_ptr<platform::Image> imageScaleToSize(const platform::Image& image, platform::Size size)
{
    // Written as negated comparisons so that a NaN side is refused too.
    if (!(size.width > 0) || !(size.height > 0)) return nullptr;
    return platform::imageScaledToSize(image, size, 1);
}
