#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"

#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/graphics/Canvas.h"

using namespace platform;

std::shared_ptr<KestoDeleteLineLabel> KestoDeleteLineLabel::make(const Rect& frame)
{
    return makeShared<KestoDeleteLineLabel>(frame);
}

KestoDeleteLineLabel::KestoDeleteLineLabel(MakeKey key, const Rect& frame)
    : Label(key, frame)
{
}

void KestoDeleteLineLabel::drawRect(Canvas& canvas, const Rect& rect)
{
    const double hairline = SuitOnePixelHeight();
    const Size size = bounds().size;
    const double y = size.height / 2 + hairline;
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
