/*
 * Paints a cell background in layers, each over the one before: fill, outline, bottom hairline,
 * covered bottom edge with its dash, and last the subclass hook. The position in the group selects
 * the outline, and the flags select the later layers. Because each layer covers what lies under
 * it, the order in drawRect decides what is finally seen.
 */
#include "models/KestoCore/KestoCore/Payment/View/KestoBorderCellBackgroundView.h"

#include "platform/graphics/Canvas.h"

using namespace platform;

std::shared_ptr<KestoBorderCellBackgroundView> KestoBorderCellBackgroundView::make(const Rect& frame)
{
    return makeShared<KestoBorderCellBackgroundView>(frame);
}

KestoBorderCellBackgroundView::KestoBorderCellBackgroundView(MakeKey key, const Rect& frame)
    : QKUICellBackgroundView(key, frame)
{
    setRadius(3.0);
    setLineWidth(1.0);
    setLineColor(Color::fromRGB(0xD1D1D1));
    setBgRGBAColor(Color::white());
    // The fill may have an alpha below one, so the view must not claim to cover what lies behind
    // it.
    setOpaque(false);
}

void KestoBorderCellBackgroundView::drawBackgroundInContext(Canvas& canvas)
{
    // Only a colour of red, green, blue and alpha paints as it is; any other paints white.
    const Color colour = bgRGBAColor();
    // A grey from Color::fromWhite(0.5), for example, lacks the four components and comes out
    // white.
    canvas.fillRect(bounds(), colour.hasRGBAComponents() ? colour : Color::make(1, 1, 1, 1));
}

bool KestoBorderCellBackgroundView::addOutline(Canvas& canvas) const
{
    const Rect b = bounds();
    const double minX = b.minX(), midX = b.midX(), maxX = b.maxX();
    const double minY = b.minY(), midY = b.midY(), maxY = b.maxY();
    const double r = radius();
    canvas.beginPath();
    switch (position()) {
    case 1:
        // The path starts halfway up the left side so that all four corners can be arcs between
        // two straight pieces. In a 100 x 40 view with radius 3 it runs from (0, 20) to (0, 3),
        // curves to (3, 0) and goes on round to (0, 37), where closePath joins it to the start.
        canvas.moveTo({minX, midY});
        canvas.addArcToPoint({minX, minY}, {midX, minY}, r);
        canvas.addArcToPoint({maxX, minY}, {maxX, midY}, r);
        canvas.addArcToPoint({maxX, maxY}, {midX, maxY}, r);
        canvas.addArcToPoint({minX, maxY}, {minX, midY}, r);
        break;
    case 2:
        canvas.moveTo({minX, maxY});
        canvas.addArcToPoint({minX, minY}, {midX, minY}, r);
        canvas.addArcToPoint({maxX, minY}, {maxX, maxY}, r);
        canvas.lineTo({maxX, maxY});
        canvas.lineTo({minX, maxY});
        break;
    case 3:
        // The top edge lies above the view: the row above draws the line between them.
        canvas.moveTo({minX, minY - 1});
        canvas.addArcToPoint({minX, maxY}, {midX, maxY}, r);
        canvas.addArcToPoint({maxX, maxY}, {maxX, minY - 1}, r);
        canvas.lineTo({maxX, minY - 1});
        canvas.lineTo({minX, minY - 1});
        break;
    case 4:
        canvas.moveTo({minX, minY - 1});
        canvas.lineTo({maxX, minY - 1});
        canvas.lineTo({maxX, maxY});
        canvas.lineTo({minX, maxY});
        canvas.lineTo({minX, minY - 1});
        break;
    default:
        return false;
    }
    canvas.closePath();
    return true;
}

void KestoBorderCellBackgroundView::drawRect(Canvas& canvas, const Rect&)
{
    drawBackgroundInContext(canvas);
    canvas.setLineWidth(lineWidth());
    canvas.setStrokeColor(lineColor());
    canvas.save();
    // The canvas uses its path up with each clip and stroke: built once for each.
    if (addOutline(canvas)) {
        // The stroke is centred on the outline and the clip cuts away its outer half, so a 1 point
        // line leaves half a point inside the view.
        canvas.clip();
        addOutline(canvas);
        canvas.strokePath();
    }
    // Ends the clip before the next layers, which must reach the full width and the square
    // corners.
    canvas.restore();
    if (needDrawBottomLine_) drawBottomLine(canvas);
    if (needDrawDash_ || hideBottomLine_) needHideBottomLine(canvas);
    drawCustomRectangle();
}

void KestoBorderCellBackgroundView::drawBottomLine(Canvas& canvas)
{
    // Repainting the fill first wipes out the outline already drawn, so only the hairline is left
    // of the border.
    drawBackgroundInContext(canvas);
    const Rect b = bounds();
    canvas.save();
    canvas.setLineWidth(1);
    canvas.setStrokeColor(lineColor());
    canvas.beginPath();
    canvas.moveTo({b.minX(), b.maxY()});
    canvas.lineTo({b.maxX(), b.maxY()});
    canvas.strokePath();
    canvas.restore();
}

void KestoBorderCellBackgroundView::needHideBottomLine(Canvas& canvas)
{
    const Rect b = bounds();
    // The strip is inset by half a point on each side, which spares the visible half of the side
    // lines. In a 100 x 40 view it covers x 0.5 to 99.5 and y 39 to 40.
    canvas.fillRect(Rect::make(b.minX() + 0.5, b.maxY() - 1, b.size.width - 1, 1), Color::make(1, 1, 1, 1));
    if (needDrawDash_) drawDashInContext(canvas);
}

void KestoBorderCellBackgroundView::drawDashInContext(Canvas& canvas)
{
    const Rect b = bounds();
    canvas.save();
    canvas.setStrokeColor(lineColor());
    canvas.setLineWidth(lineWidth());
    // Round caps add half the line width at both ends of a dash: at width 1 a dash of 2 paints
    // about 3 points and leaves 4 of the 5 point gap.
    canvas.setLineDash(0, {2, 5});
    canvas.setLineCap(LineCap::Round);
    canvas.beginPath();
    canvas.moveTo({b.minX() + hPadding_, b.maxY()});
    canvas.lineTo({b.maxX() - hPadding_, b.maxY()});
    canvas.strokePath();
    canvas.restore();
}
