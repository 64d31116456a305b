/*
 * Places content by arithmetic on the standardized bounds, with y growing downwards: Top keeps the
 * bounds' y, while Bottom adds the height left over.
 */
#include "platform/graphics/ContentMode.h"

namespace platform {

Rect rectForContentMode(ContentMode mode, Size contentSize, const Rect& bounds)
{
    Rect b = bounds.standardized();
    double W = b.size.width, H = b.size.height;
    double w = contentSize.width, h = contentSize.height;
    double x = b.origin.x, y = b.origin.y;
    switch (mode) {
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // Without a positive width and height there is no ratio to keep, and a zero would divide
        // below.
        if (w <= 0 || h <= 0) return b;
        double sx = W / w, sy = H / h;
        // The smaller ratio keeps both sides inside, the larger covers both: 100 by 50 in 200 by
        // 200 has ratios 2 and 4, so fit gives 200 by 100, 50 down, and fill 400 by 200, starting
        // 100 left.
        double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        double rw = w * s, rh = h * s;
        return Rect::make(x + (W - rw) / 2, y + (H - rh) / 2, rw, rh);
    }
    case ContentMode::Center:
        return Rect::make(x + (W - w) / 2, y + (H - h) / 2, w, h);
    case ContentMode::Top:
        return Rect::make(x + (W - w) / 2, y, w, h);
    case ContentMode::Bottom:
        return Rect::make(x + (W - w) / 2, y + H - h, w, h);
    case ContentMode::Left:
        return Rect::make(x, y + (H - h) / 2, w, h);
    case ContentMode::Right:
        return Rect::make(x + W - w, y + (H - h) / 2, w, h);
    case ContentMode::TopLeft:
        return Rect::make(x, y, w, h);
    case ContentMode::TopRight:
        return Rect::make(x + W - w, y, w, h);
    case ContentMode::BottomLeft:
        return Rect::make(x, y + H - h, w, h);
    case ContentMode::BottomRight:
        return Rect::make(x + W - w, y + H - h, w, h);
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        break;
    }
    return b;
}

} // namespace platform
