/*
 * Fills the row with a flat colour and strokes a box outline over it. The view keeps no drawing
 * state of its own, so each paint follows from the current bounds.
 */
#include "models/KestoCore/KestoCore/Payment/View/OrderReceiverTitleBGView.h"

#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/graphics/Canvas.h"

using namespace platform;

std::shared_ptr<OrderReceiverTitleBGView> OrderReceiverTitleBGView::make(const Rect& frame)
{
    return makeShared<OrderReceiverTitleBGView>(frame);
}

OrderReceiverTitleBGView::OrderReceiverTitleBGView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(Color::clear());
}

void OrderReceiverTitleBGView::drawRect(Canvas& canvas, const Rect&)
{
    const Rect b = bounds();
    canvas.fillRect(b, Color::fromRGB(0xF9F9F9));
    // With a line of 0.5 in a 320 wide row, the rect runs from x 10.25 to 309.75, so the stroke's
    // outer edges fall on 10 and 310.
    const double line = SuitOnePixelHeight();
    canvas.save();
    canvas.setLineWidth(line);
    canvas.setStrokeColor(Color::fromRGB(0xD3D3D3));
    // Stroked half inside, so the outline stays within the row.
    canvas.strokeRect(Rect::make(10 + line / 2, line / 2, b.size.width - 20 - line, b.size.height - line));
    canvas.restore();
}
