/*
 * Draws a one-point line under the title after the button's own drawing, taking position and
 * colour from the title label, so the label has to be laid out first.
 */
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoUnderlinedButton.h"

#include "platform/graphics/Canvas.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoUnderlinedButton> KestoUnderlinedButton::make(const Rect& frame)
{
    return makeShared<KestoUnderlinedButton>(frame);
}

KestoUnderlinedButton::KestoUnderlinedButton(MakeKey key, const Rect& frame)
    : Button(key, ButtonType::Custom, frame)
{
}

void KestoUnderlinedButton::drawRect(Canvas& canvas, const Rect& rect)
{
    Button::drawRect(canvas, rect);
    const auto& title = titleLabel();
    if (!title) return;
    const Rect f = title->frame();
    // The descender is normally negative, so the line sits near the baseline: a title ending at 24
    // with descender -4 gives 22.
    const double y = f.maxY() + title->font().descender() + 2;
    // Saving and restoring keeps the stroke settings from reaching later drawing on this canvas.
    canvas.save();
    canvas.setStrokeColor(title->textColor());
    canvas.setLineWidth(1);
    canvas.beginPath();
    canvas.moveTo(Point::make(f.minX(), y));
    canvas.lineTo(Point::make(f.maxX(), y));
    canvas.strokePath();
    canvas.restore();
}
