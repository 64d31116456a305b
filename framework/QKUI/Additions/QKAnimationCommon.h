#pragma once

#include <memory>
#include <string>

namespace platform {
class View;
} // namespace platform

// Two canned transitions of a view's content (main thread; class methods, no state).
class QKAnimationCommon {
public:
    // A half-second eased view transition, started at once: 1 curl up, 2 curl down,
    // 3 flip from left, anything else flip from right.
    static void setAnimation(const std::shared_ptr<platform::View>& view, int type);
    // A half-second layer transition under the key "animation" of the view's layer. Kind by
    // type: 5 fade, 6 push, 7 reveal, 8 move in, 10 "suckEffect", 11 "oglFlip",
    // 12 "rippleEffect", 13 "cameraIrisHollowOpen", 14 "cameraIrisHollowClose", anything
    // else "cube". Direction by typeID: 0 from left, 1 from bottom, 3 from top, anything
    // else from right.
    static void setTranAnimation(const std::shared_ptr<platform::View>& view, int type, int typeID);

    // The kind and direction names the two tables above give.
    static std::string transitionTypeFor(int type);
    static std::string transitionSubtypeFor(int typeID);
};
