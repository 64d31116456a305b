/*
 * Fills the view as usual, then erases a square from that fill at a height chosen by phone size.
 */
#include "Source/Personal/Home/KestoZBarCmeraOverlayView.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Canvas.h"

using namespace platform;

std::shared_ptr<KestoZBarCmeraOverlayView> KestoZBarCmeraOverlayView::make(const Rect& frame)
{
    auto overlay = makeShared<KestoZBarCmeraOverlayView>();
    overlay->setFrame(frame);
    return overlay;
}

double KestoZBarCmeraOverlayView::scanWindowTop()
{
    if (QKIsIPhone6Plus()) return 120;
    if (QKIsIPhone6()) return 110;
    if (QKIsIPhone5()) return 90;
    return 40;
}

void KestoZBarCmeraOverlayView::drawRect(Canvas& canvas, const Rect& rect)
{
    View::drawRect(canvas, rect);
    // Leaves 40 points on each side: a width of 320 gives a 240-point square at x = 40.
    const double side = rect.size.width - 80;
    // Save and restore keep the Clear blend mode from reaching later drawing on this canvas.
    canvas.save();
    canvas.setBlendMode(BlendMode::Clear);
    canvas.fillRect({(rect.size.width - side) / 2, scanWindowTop(), side, side}, Color::clear());
    canvas.restore();
}
