/*
 * Checks which animation each code leaves on a view's layer by reading it back under its key and
 * comparing kind, direction, duration and timing. The tests that start an animation first open a
 * VirtualClockScope, and one of them advances that clock to see the animation go. The null-view
 * test has no assertions and passes when the calls return.
 */
#include "framework/QKUI/Additions/QKAnimationCommon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Layer.h"
#include "platform/ui/TransitionAnimation.h"
#include "platform/ui/View.h"
#include "tests/support/VirtualClock.h"

using platform::TransitionAnimation;

namespace {

struct TranCase {
    int type;
    int typeID;
    std::string kind;
    std::string direction;
};

TEST(QKAnimationCommon, LayerTransitionsByTypeAndDirection)
{
    VirtualClockScope clock;
    // Type 9 and type 0 reach the default kind; directions 2, 4 and -1 reach the default
    // direction.
    const std::vector<TranCase> cases = {
        {5, 0, "fade", "fromLeft"},
        {6, 1, "push", "fromBottom"},
        {7, 2, "reveal", "fromRight"},
        {8, 3, "moveIn", "fromTop"},
        {9, 4, "cube", "fromRight"},
        {10, -1, "suckEffect", "fromRight"},
        {11, 0, "oglFlip", "fromLeft"},
        {12, 0, "rippleEffect", "fromLeft"},
        {13, 0, "cameraIrisHollowOpen", "fromLeft"},
        {14, 0, "cameraIrisHollowClose", "fromLeft"},
        {0, 0, "cube", "fromLeft"},
    };
    for (const auto& c : cases) {
        // A new view for each row, so an animation from an earlier row cannot be found under the
        // same key.
        auto view = platform::View::make(platform::Rect::make(0, 0, 10, 10));
        QKAnimationCommon::setTranAnimation(view, c.type, c.typeID);
        auto animation
            = std::dynamic_pointer_cast<TransitionAnimation>(view->layer()->animationForKey("animation"));
        // A missing animation and one of another class both come out of the cast as null, so the
        // test stops here before the pointer is used.
        ASSERT_TRUE(animation) << c.type;
        EXPECT_EQ(animation->type(), c.kind) << c.type;
        EXPECT_EQ(animation->subtype(), c.direction) << c.typeID;
        EXPECT_EQ(animation->duration(), 0.5);
        EXPECT_EQ(animation->timingFunction(), platform::TimingFunction::defaultTiming());
    }
}

TEST(QKAnimationCommon, LayerTransitionEndsOnTheClock)
{
    VirtualClockScope clock;
    auto view = platform::View::make(platform::Rect::make(0, 0, 10, 10));
    QKAnimationCommon::setTranAnimation(view, 6, 0);
    // 0.4 falls short of the 0.5 duration, so the animation is still there; 0.2 more makes 0.6 and
    // the key is empty.
    clock.advance(0.4);
    EXPECT_TRUE(view->layer()->animationForKey("animation"));
    clock.advance(0.2);
    EXPECT_FALSE(view->layer()->animationForKey("animation"));
}

struct ViewTransitionCase {
    int type;
    std::string kind;
    std::string direction;
};

TEST(QKAnimationCommon, ViewTransitionsByType)
{
    VirtualClockScope clock;
    // Curls carry no direction, so their subtype is empty. Both flips share one kind and differ
    // only in subtype, with 4 and 0 taking the default.
    const std::vector<ViewTransitionCase> cases = {
        {1, "pageCurl", ""},
        {2, "pageUnCurl", ""},
        {3, "oglFlip", "fromLeft"},
        {4, "oglFlip", "fromRight"},
        {0, "oglFlip", "fromRight"},
    };
    for (const auto& c : cases) {
        auto view = platform::View::make(platform::Rect::make(0, 0, 10, 10));
        QKAnimationCommon::setAnimation(view, c.type);
        auto animation
            = std::dynamic_pointer_cast<TransitionAnimation>(view->layer()->animationForKey("transition"));
        ASSERT_TRUE(animation) << c.type;
        EXPECT_EQ(animation->type(), c.kind) << c.type;
        EXPECT_EQ(animation->subtype(), c.direction) << c.type;
        EXPECT_EQ(animation->duration(), 0.5);
        EXPECT_EQ(animation->timingFunction(), platform::TimingFunction::easeInEaseOut());
        EXPECT_FALSE(animation->autoreverses());
    }
}

TEST(QKAnimationCommon, NullViewsAreIgnored)
{
    QKAnimationCommon::setAnimation(nullptr, 1);
    QKAnimationCommon::setTranAnimation(nullptr, 5, 0);
}

} // namespace
