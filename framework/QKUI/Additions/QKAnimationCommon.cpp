/*
 * Turns integer codes into half-second transitions by two routes. setAnimation runs the platform's
 * view transition and then retimes the animation it finds on the layer, so the transition has to
 * start first. setTranAnimation builds a layer transition from a kind name and a direction name
 * and adds it to the layer itself. Both do nothing for a null view.
 */
#include "framework/QKUI/Additions/QKAnimationCommon.h"

#include "platform/ui/Layer.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/TransitionAnimation.h"
#include "platform/ui/View.h"

namespace {

constexpr double kDuration = 0.5;

platform::ViewAnimationOptions viewTransitionFor(int type)
{
    switch (type) {
    case 1:
        return platform::ViewAnimationOptionTransitionCurlUp;
    case 2:
        return platform::ViewAnimationOptionTransitionCurlDown;
    case 3:
        return platform::ViewAnimationOptionTransitionFlipFromLeft;
    default:
        return platform::ViewAnimationOptionTransitionFlipFromRight;
    }
}

} // namespace

void QKAnimationCommon::setAnimation(const std::shared_ptr<platform::View>& view, int type)
{
    if (!view) return;
    // The change block is empty, so the transition plays without this call altering the view.
    platform::View::transition(
        view, kDuration, platform::ViewAnimationOptionCurveEaseInOut | viewTransitionFor(type), [] {});
    // The view transition keeps the default pace; this one eases in and out.
    if (auto animation = view->layer()->animationForKey("transition"))
        animation->setTimingFunction(platform::TimingFunction::easeInEaseOut());
}

std::string QKAnimationCommon::transitionTypeFor(int type)
{
    // These codes are separate from those of setAnimation: 3 is a flip from the left there but
    // falls to "cube" here, as does 9.
    switch (type) {
    case 5:
        return platform::TransitionFade;
    case 6:
        return platform::TransitionPush;
    case 7:
        return platform::TransitionReveal;
    case 8:
        return platform::TransitionMoveIn;
    case 10:
        return "suckEffect";
    case 11:
        return "oglFlip";
    case 12:
        return "rippleEffect";
    case 13:
        return "cameraIrisHollowOpen";
    case 14:
        return "cameraIrisHollowClose";
    default:
        return "cube";
    }
}

std::string QKAnimationCommon::transitionSubtypeFor(int typeID)
{
    switch (typeID) {
    case 0:
        return platform::TransitionFromLeft;
    case 1:
        return platform::TransitionFromBottom;
    case 3:
        return platform::TransitionFromTop;
    default:
        return platform::TransitionFromRight;
    }
}

void QKAnimationCommon::setTranAnimation(const std::shared_ptr<platform::View>& view, int type, int typeID)
{
    if (!view) return;
    auto transition
        = platform::TransitionAnimation::make(transitionTypeFor(type), transitionSubtypeFor(typeID));
    // No timing function is set, so the transition keeps the default one, unlike the view
    // transition above.
    transition->setDuration(kDuration);
    view->layer()->addAnimation(transition, "animation");
}
