/*
 * Builds the two layer kinds and traces a rounded rectangle on a canvas as one closed path, edge
 * by edge from the top left.
 */
#include "platform/ui/ShapeLayer.h"

#include <algorithm>
#include <numbers>

#include "platform/graphics/Canvas.h"

namespace platform {

std::shared_ptr<ShapeLayer> ShapeLayer::make()
{
    return makeShared<ShapeLayer>();
}

std::shared_ptr<MaskedLayer> MaskedLayer::make()
{
    return makeShared<MaskedLayer>();
}

void addRoundedRectPath(Canvas& canvas, const RoundedRectPath& path)
{
    // One radius serves every chosen corner, cut to half the shorter side so that neighbouring
    // arcs can't overlap: a 40 by 20 rectangle asked for 25 gets 10. The inner max keeps the
    // clamp's bounds in order when a side is negative.
    const Rect& r = path.rect;
    const double limit = std::min(r.size.width, r.size.height) / 2;
    const double radius = std::clamp(path.radii.width, 0.0, std::max(0.0, limit));
    const auto corner = [&](unsigned which) { return (path.corners & which) ? radius : 0.0; };
    const double x0 = r.origin.x, y0 = r.origin.y;
    const double x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    constexpr double pi = std::numbers::pi;
    const double tl = corner(RectCornerTopLeft), tr = corner(RectCornerTopRight);
    const double br = corner(RectCornerBottomRight), bl = corner(RectCornerBottomLeft);
    canvas.moveTo(Point {x0 + tl, y0});
    canvas.lineTo(Point {x1 - tr, y0});
    // A square corner has radius 0, so the line before it already ends on the corner and no arc is
    // needed.
    if (tr > 0) canvas.addArc(Point {x1 - tr, y0 + tr}, tr, -pi / 2, 0, true);
    canvas.lineTo(Point {x1, y1 - br});
    if (br > 0) canvas.addArc(Point {x1 - br, y1 - br}, br, 0, pi / 2, true);
    canvas.lineTo(Point {x0 + bl, y1});
    if (bl > 0) canvas.addArc(Point {x0 + bl, y1 - bl}, bl, pi / 2, pi, true);
    canvas.lineTo(Point {x0, y0 + tl});
    if (tl > 0) canvas.addArc(Point {x0 + tl, y0 + tl}, tl, pi, pi * 1.5, true);
    canvas.closePath();
}

} // namespace platform
