/*
 * Draws a one-pixel horizontal line across the label's full width, just below the middle, and then
 * lets the base class draw the text over it.
 */
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"

#include <bit>
#include <cstdint>

#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Render.h"

using namespace platform;

std::shared_ptr<KestoDeleteLineLabel> KestoDeleteLineLabel::make(const Rect& frame)
{
    return makeShared<KestoDeleteLineLabel>(frame);
}

// The static's initialiser runs once, with the first label made, and covers the type as a whole.
KestoDeleteLineLabel::KestoDeleteLineLabel(MakeKey key, const Rect& frame)
    : Label(key, frame)
{
    // The line is drawn in the text's colour across the bounds: nothing else to tell.
    static const bool trusted = (platform::trustDrawingOf(typeid(KestoDeleteLineLabel),
                                     [](const View&) { return std::uint64_t(std::bit_cast<std::uint64_t>(SuitOnePixelHeight())); }),
        true);
    (void)trusted;
}

void KestoDeleteLineLabel::drawRect(Canvas& canvas, const Rect& rect)
{
    const double hairline = SuitOnePixelHeight();
    const Size size = bounds().size;
    // With a height of 20 and a hairline of 0.5, the line lies at 10.5.
    const double y = size.height / 2 + hairline;
    // Saved and restored so that the stroke colour and line width do not carry over into the base
    // class's drawing.
    canvas.save();
    canvas.setStrokeColor(textColor());
    canvas.setLineWidth(hairline);
    canvas.beginPath();
    canvas.moveTo(Point::make(0, y));
    canvas.lineTo(Point::make(size.width, y));
    canvas.strokePath();
    canvas.restore();
    Label::drawRect(canvas, rect);
}
