/*
 * Records a finger's latest and previous positions in window coordinates and converts them to a
 * view's space on request.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

void Touch::update(TouchPhase phase, Point locationInWindow, double timestamp)
{
    // A new touch has no earlier position, so its first movement starts from zero.
    previousLocation_ = phase == TouchPhase::Began ? locationInWindow : location_;
    location_ = locationInWindow;
    phase_ = phase;
    timestamp_ = timestamp;
}

Point Touch::locationInView(const View* view) const
{
    auto win = window();
    // Without a live window the stored point is returned unconverted.
    if (!view || !win) return location_;
    return view->convertPointFromView(location_, win.get());
}

Point Touch::previousLocationInView(const View* view) const
{
    auto win = window();
    if (!view || !win) return previousLocation_;
    return view->convertPointFromView(previousLocation_, win.get());
}

} // namespace platform
