#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TimingFunction.h"

namespace platform {

class AnimationCompletionGroup;

// Groups layer changes (main thread). Without begin() the settings belong to an implicit
// transaction that ends when the main run loop next runs. A nested transaction starts
// from the settings of the one around it.
class Transaction {
public:
    static void begin();
    static void commit();

    // With actions disabled, changes of free layers are not animated implicitly.
    static bool disableActions();
    static void setDisableActions(bool disable);
    // Duration and pace of implicit animations (0.25 s and the default pace).
    static double animationDuration();
    static void setAnimationDuration(double seconds);
    static TimingFunction animationTimingFunction();
    static void setAnimationTimingFunction(TimingFunction timing);
    // Called once every animation added after this call, within this transaction, has
    // stopped (at the next run of the loop when there is none).
    static void setCompletionBlock(std::function<void()> completion);

    // The group animations added now join (null when no completion block is set).
    static std::shared_ptr<AnimationCompletionGroup> currentCompletionGroup();
};

} // namespace platform
