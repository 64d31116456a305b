/*
 * Keeps the second touch of a double tap away from the base button. touchesBegan raises a flag
 * when a touch has a tap count of exactly 2, and the later handlers consult it to drop the rest of
 * that touch; a third quick tap counts 3 and acts as an ordinary one.
 */
#include "Source/Main/KestoTabBarButton.h"

#include <utility>

#include "platform/ui/Touch.h"

std::shared_ptr<KestoTabBarButton> KestoTabBarButton::make(const platform::Rect& frame)
{
    return platform::makeShared<KestoTabBarButton>(frame);
}

KestoTabBarButton::KestoTabBarButton(MakeKey key, const platform::Rect& frame)
    : QKButton(key, frame)
{
}

void KestoTabBarButton::touchesBegan(const platform::TouchSet& touches)
{
    for (const auto& touch : touches) {
        if (touch && touch->tapCount() == 2) {
            // Not tracked, so the second tap never fires the button's action.
            swallowing_ = true;
            if (doubleTapBlock_) doubleTapBlock_();
            return;
        }
    }
    swallowing_ = false;
    QKButton::touchesBegan(touches);
}

void KestoTabBarButton::touchesMoved(const platform::TouchSet& touches)
{
    if (!swallowing_) QKButton::touchesMoved(touches);
}

void KestoTabBarButton::touchesEnded(const platform::TouchSet& touches)
{
    // The exchange reads and lowers the flag in one step, so the next touch starts unblocked.
    if (std::exchange(swallowing_, false)) return;
    QKButton::touchesEnded(touches);
}

void KestoTabBarButton::touchesCancelled(const platform::TouchSet& touches)
{
    if (std::exchange(swallowing_, false)) return;
    QKButton::touchesCancelled(touches);
}
