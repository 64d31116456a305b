#pragma once

#include <memory>
#include <string_view>

namespace platform {

class AnimationCompletionGroup;
class BasicAnimation;

// Options of View::animate, combinable with |.
enum ViewAnimationOptions : unsigned {
    ViewAnimationOptionNone = 0,
    ViewAnimationOptionLayoutSubviews = 1 << 0,
    ViewAnimationOptionAllowUserInteraction = 1 << 1,
    ViewAnimationOptionBeginFromCurrentState = 1 << 2,
    ViewAnimationOptionRepeat = 1 << 3,
    ViewAnimationOptionAutoreverse = 1 << 4,
    ViewAnimationOptionCurveEaseInOut = 0 << 16,
    ViewAnimationOptionCurveEaseIn = 1 << 16,
    ViewAnimationOptionCurveEaseOut = 2 << 16,
    ViewAnimationOptionCurveLinear = 3 << 16,
    ViewAnimationOptionTransitionNone = 0 << 20,
    ViewAnimationOptionTransitionFlipFromLeft = 1 << 20,
    ViewAnimationOptionTransitionFlipFromRight = 2 << 20,
    ViewAnimationOptionTransitionCurlUp = 3 << 20,
    ViewAnimationOptionTransitionCurlDown = 4 << 20,
    ViewAnimationOptionTransitionCrossDissolve = 5 << 20,
    ViewAnimationOptionTransitionFlipFromTop = 6 << 20,
    ViewAnimationOptionTransitionFlipFromBottom = 7 << 20,
};

constexpr ViewAnimationOptions operator|(ViewAnimationOptions a, ViewAnimationOptions b)
{
    return static_cast<ViewAnimationOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

namespace detail {

// The View::animate block running now, whose changes of view layers become animations.
struct ViewAnimationContext {
    double duration = 0.2;
    double delay = 0;
    ViewAnimationOptions options = ViewAnimationOptionNone;
    std::shared_ptr<AnimationCompletionGroup> group;
};

// Null outside View::animate (or while animations are disabled).
ViewAnimationContext* currentViewAnimation();
void pushViewAnimation(ViewAnimationContext context);
void popViewAnimation();
// The animation a change of a view layer's key path gets now, or null.
std::shared_ptr<BasicAnimation> viewAnimationAction(std::string_view keyPath);
// View::setAnimationsEnabled / performWithoutAnimation.
bool viewAnimationsEnabled();
void setViewAnimationsEnabled(bool enabled);

} // namespace detail

} // namespace platform
