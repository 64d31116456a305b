/*
 * Checks the indicator on a virtual clock: repeated starts and stops, the pause while the
 * application is inactive, and the style factory. The application's state is played by posting its
 * notifications directly, so the handlers registered in make() are exercised too.
 */
#include "models/KestoCore/KestoCore/Common/Components/ActivityIndicatorView/KestoActivityIndicatorView.h"

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class KestoActivityIndicatorViewTest : public KestoTest { };

TEST_F(KestoActivityIndicatorViewTest, IndicatorSpinsOnceAndPausesWhileTheApplicationIsInactive)
{
    VirtualClockScope clock;
    auto indicator = KestoActivityIndicatorView::make(Rect::make(0, 0, 20, 20));
    auto picture = indicator->centerImageView();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isHidden());
    indicator->stopAnimating(); // nothing to stop
    EXPECT_FALSE(indicator->isAnimating());
    indicator->startAnimating();
    auto turn = picture->layer()->animationForKey("shakeAnimation");
    ASSERT_TRUE(turn);
    // A second start must leave the same animation object under the key, not replace it or add
    // another.
    indicator->startAnimating();
    EXPECT_EQ(picture->layer()->animationForKey("shakeAnimation"), turn); // one rotation only
    EXPECT_EQ(picture->layer()->animationKeys().size(), 1u);
    EXPECT_FALSE(picture->isHidden());
    // At 1.1 seconds a turn, 100 seconds is about 90 turns, so an animation with a small repeat
    // count would have ended.
    clock.advance(100);
    EXPECT_TRUE(picture->layer()->animationForKey("shakeAnimation")); // for ever

    auto& center = NotificationCenter::defaultCenter();
    // The checks follow without a clock step, so the handler has to act within the post itself.
    center.postNotificationName(ApplicationWillResignActiveNotification, nullptr);
    EXPECT_FALSE(indicator->isAnimating());
    EXPECT_TRUE(picture->isHidden());
    center.postNotificationName(ApplicationDidBecomeActiveNotification, nullptr);
    EXPECT_TRUE(indicator->isAnimating());

    // One that was stopped stays stopped.
    indicator->stopAnimating();
    // The first pause left the saved flag true; this one overwrites it with false, so the
    // activation that follows starts nothing.
    center.postNotificationName(ApplicationWillResignActiveNotification, nullptr);
    center.postNotificationName(ApplicationDidBecomeActiveNotification, nullptr);
    EXPECT_FALSE(indicator->isAnimating());

    auto styled = KestoActivityIndicatorView::initWithActivityIndicatorStyle(1);
    EXPECT_EQ(styled->frame().size, Size::zero());
    EXPECT_EQ(styled->activityIndicatorViewStyle(), 1);
}

} // namespace
