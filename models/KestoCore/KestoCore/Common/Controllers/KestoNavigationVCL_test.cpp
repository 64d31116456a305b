/*
 * Drives real touches and stack changes through a test window to check two things: that drag-back
 * follows the data model's slip flag, and that the page controller's lookup follows whatever the
 * window shows. The fixture's clock is advanced by hand, so gestures and transitions finish only
 * when a test moves time on.
 */
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoPageController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/device/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class KestoNavigationTest : public WindowTest {
protected:
    void TearDown() override
    {
        // The slip query is set through a static call, so it is cleared here and cannot carry over
        // into the next test.
        QKUINavigationController::setSlipQuery(nullptr);
        WindowTest::TearDown();
    }
    // Simulates one slow rightward drag: 27 moves from x 70 to 200, 0.05 seconds apart, then a 0.2
    // second rest before the finger lifts. The last second gives a pop time to finish before the
    // caller checks the stack.
    void drag()
    {
        window->sendTouch(TouchPhase::Began, {60, 300});
        for (double x = 70; x <= 200; x += 5) {
            clock.advance(0.05);
            window->sendTouch(TouchPhase::Moved, {x, 300});
        }
        clock.advance(0.2);
        window->sendTouch(TouchPhase::Ended, {200, 300});
        clock.advance(1);
    }
};

TEST_F(KestoNavigationTest, DragBackWaitsWhileTheDataModelSaysAnotherSlideOwnsTheFinger)
{
    auto root = platform::makeShared<QKBaseViewCTL>();
    auto nav = KestoNavigationVCL::makeWithRoot(root);
    show(nav);
    for (bool slip : {true, false}) {
        SCOPED_TRACE(slip);
        auto next = platform::makeShared<QKBaseViewCTL>();
        nav->pushViewController(next, false);
        KestoDataModelSingleton::sharedInstance().setIsSlip(slip);
        drag();
        EXPECT_EQ(nav->topViewController(), slip ? next : root);
        // In the first pass the drag is refused and the pushed screen stays, so it is popped by
        // hand; the second pass then starts again from the root alone.
        if (slip) nav->popViewControllerAnimated(false);
    }
}

TEST_F(KestoNavigationTest, PageControllerFindsTheNavigationOfTheVisibleScreen)
{
    EXPECT_EQ(KestoPageController::shareInstance().navigationController(), nullptr);

    auto nav = KestoNavigationVCL::makeWithRoot(platform::makeShared<QKBaseViewCTL>());
    show(nav);
    EXPECT_EQ(KestoPageController::shareInstance().navigationController(), nav);

    // A modal stack in front wins.
    auto modal = KestoNavigationVCL::makeWithRoot(platform::makeShared<QKBaseViewCTL>());
    nav->presentViewController(modal, false);
    clock.advance(0.5);
    EXPECT_EQ(KestoPageController::shareInstance().navigationController(), modal);
    nav->dismissViewController(false);
    clock.advance(0.5);

    // The app's shape: the tab container is the first screen of the root stack.
    auto tabs = makeShared<TabBarController>();
    tabs->setViewControllers({platform::makeShared<QKBaseViewCTL>(), platform::makeShared<QKBaseViewCTL>()});
    auto appRoot = KestoNavigationVCL::makeWithRoot(tabs);
    show(appRoot);
    // The tab container is itself the top screen of the stack, so the lookup gets appRoot from it
    // without looking into the tabs.
    EXPECT_EQ(KestoPageController::shareInstance().navigationController(), appRoot);
    // A screen with no navigation controller answers nothing.
    show(platform::makeShared<QKBaseViewCTL>());
    EXPECT_EQ(KestoPageController::shareInstance().navigationController(), nullptr);
}

} // namespace
