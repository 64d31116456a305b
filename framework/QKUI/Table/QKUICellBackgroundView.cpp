/*
 * Draws the background of a grouped cell as one closed outline that is clipped to, filled and
 * stroked. The position picks the outline, and changing it asks for a redraw; the other setters
 * only store their value, which shows at the next drawing. The corners are built from lines and
 * curves by a helper that continues from the canvas's current point, so the order of the calls
 * along an outline matters.
 */
#include "framework/QKUI/Table/QKUICellBackgroundView.h"

#include <cmath>

#include "platform/graphics/Canvas.h"

namespace {

using platform::Point;

// A rounded corner at `corner` from the current point towards `towards`, as the platform's
// arc-to-point does for right angles.
void arcThrough(platform::Canvas& canvas, Point corner, Point towards, double radius)
{
    // Without a current point the direction has length 0, and the line below starts at the corner
    // itself.
    Point from = canvas.hasCurrentPoint() ? canvas.currentPoint() : corner;
    auto unit = [](Point a, Point b) {
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        return len > 0 ? Point {dx / len, dy / len} : Point {0, 0};
    };
    // The curve runs between the points one radius from the corner on each side. For corner (0,
    // 0), coming from (0, 20) towards (50, 0) with radius 5, t0 is (0, 5) and t1 is (5, 0).
    Point u0 = unit(corner, from), u1 = unit(corner, towards);
    Point t0 {corner.x + u0.x * radius, corner.y + u0.y * radius};
    Point t1 {corner.x + u1.x * radius, corner.y + u1.y * radius};
    canvas.lineTo(t0);
    if (radius <= 0) return;
    // The usual factor for drawing a quarter circle as one cubic curve.
    constexpr double k = 0.5522847498;
    canvas.curveTo({t0.x + (corner.x - t0.x) * k, t0.y + (corner.y - t0.y) * k},
        {t1.x + (corner.x - t1.x) * k, t1.y + (corner.y - t1.y) * k}, t1);
}

} // namespace

QKUICellBackgroundView::QKUICellBackgroundView(MakeKey key, const platform::Rect& frame)
    : View(key, frame)
{
    // The area outside the rounded corners is not painted, so what lies behind must show through.
    setOpaque(false);
}

void QKUICellBackgroundView::setPosition(int position)
{
    if (position == position_) return;
    position_ = position;
    ++redrawRequests_;
    setNeedsDisplay();
}

void QKUICellBackgroundView::drawRect(platform::Canvas& canvas, const platform::Rect&)
{
    auto b = bounds();
    double minX = b.origin.x, maxX = b.origin.x + b.size.width, midX = (minX + maxX) / 2;
    double minY = b.origin.y, maxY = b.origin.y + b.size.height, midY = (minY + maxY) / 2;
    double r = radius_;
    // The canvas consumes the path with each clip, fill and stroke, so it is built per use.
    auto outline = [&] {
        canvas.beginPath();
        switch (position_) {
        case 1:
            // Starting halfway up the left edge leaves a straight piece before the first corner
            // and after the last.
            canvas.moveTo({minX, midY});
            arcThrough(canvas, {minX, minY}, {midX, minY}, r);
            arcThrough(canvas, {maxX, minY}, {maxX, midY}, r);
            arcThrough(canvas, {maxX, maxY}, {midX, maxY}, r);
            arcThrough(canvas, {minX, maxY}, {minX, midY}, r);
            break;
        case 2:
            canvas.moveTo({minX, maxY});
            arcThrough(canvas, {minX, minY}, {midX, minY}, r);
            arcThrough(canvas, {maxX, minY}, {maxX, maxY}, r);
            canvas.lineTo({maxX, maxY});
            canvas.lineTo({minX, maxY});
            break;
        case 3:
            // Starts a point above the top so the line meets the bottom line of the cell above.
            canvas.moveTo({minX, minY - 1});
            arcThrough(canvas, {minX, maxY}, {midX, maxY}, r);
            arcThrough(canvas, {maxX, maxY}, {maxX, minY - 1}, r);
            canvas.lineTo({maxX, minY - 1});
            canvas.lineTo({minX, minY - 1});
            break;
        case 4:
            canvas.addRect(platform::Rect {{minX, minY - 1}, {maxX - minX, maxY - minY + 1}});
            // A rectangle is already a closed path, so closePath is skipped.
            return;
        }
        canvas.closePath();
    };
    if (position_ < 1 || position_ > 4) return;
    canvas.setLineWidth(lineWidth_);
    canvas.setStrokeColor(lineColor_);
    canvas.save();
    outline();
    // The stroke is centred on the outline, so the clip leaves its inner half: 0.5 of a line width
    // of 1.
    canvas.clip();
    canvas.setFillColor(bgRGBAColor_);
    outline();
    canvas.fillPath();
    outline();
    canvas.strokePath();
    canvas.restore();
}
