/*
 * Drives the introduction through the router, a real window and simulated touches, then checks the
 * carousel, the version state, the usage log and the go-back notification together. The fixture
 * opens window 1 and turns pages, and a controlled clock lets animations and delayed work run
 * between the steps. Two tests walk the installation and upgrade sequences to their ends; the
 * third builds panels directly and checks their layout for several screen sizes.
 */
#include "Source/Launch/KestoLaunchController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/Launch/KestoCustomPanel.h"
#include "framework/Core/Dao/QKLogDao.h"
#include "framework/Core/QKFileUtil.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"
#include "tests/support/WindowTest.h"

using platform::Value;

namespace {

// Holds the root, the navigation and the router that each opening needs. The count of closings
// grows with each go-back notification for window key "1", so a test that opens the screen twice
// expects 2.
class LaunchPagesTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        KestoLaunchController::registerClass();
        root = platform::makeShared<QKBaseViewCTL>();
        navigation = KestoNavigationVCL::makeWithRoot(root);
        show(navigation);
        router = KestoForwardController::make();
        auto& facade = KestoForwardSingleton::sharedInstance();
        facade.setForwardDelegate(router);
        facade.setAppRootViewController(navigation);
        // Only the introduction: no later start windows.
        platform::UserDefaults::standard().setInteger(-1, "launchCount");
        platform::NotificationCenter::defaultCenter().addObserver(
            nullptr, QKBaseViewCTLWillGobackNotifyCation, nullptr, [this](const platform::Notification& n) {
                // Other screens may post the same notification; the key keeps them out of the
                // count.
                if (n.userInfo["_windowKey"] == Value("1")) ++closed;
            });
    }
    void TearDown() override
    {
        // The fixture's own references go first, before the base class takes its part down.
        router.reset();
        root.reset();
        navigation.reset();
        WindowTest::TearDown();
    }
    // Window 1 opened by the router as the start queue does.
    std::shared_ptr<KestoLaunchController> open()
    {
        EXPECT_TRUE(router->openLaunchPage(
            Value::dictionary({{"_windowKey", Value("1")}, {"_windowKey_md5", Value("m")}}), nullptr));
        clock.advance(0.1);
        // The router adds the screen as a child of the root rather than pushing it, so it is
        // looked up there. Null means that no such child is left, which is also the case when the
        // screen has already closed itself.
        for (const auto& child : root->childViewControllers())
            if (auto screen = std::dynamic_pointer_cast<KestoLaunchController>(child)) return screen;
        return nullptr;
    }
    // Slow drags of one page each, to the left (forward) or to the right.
    void turn(int pages)
    {
        const double width = platform::screenBounds().size.width;
        for (int i = 0; i < std::abs(pages); ++i) {
            // A drag covers 0.6 of the width, more than half a page: on a 320-point screen 192
            // points, to the left for a positive count and to the right for a negative one.
            dragHorizontally({width / 2, 300}, pages > 0 ? -(width * 0.6) : width * 0.6);
            // Time for the page to settle, so that the next drag starts from a resting carousel.
            clock.advance(1);
        }
    }
    static std::vector<int> indexesOf(const QKIntroView& carousel)
    {
        std::vector<int> indexes;
        for (const auto& panel : carousel.panels())
            indexes.push_back(panel->panelIndex());
        return indexes;
    }
    // Counts the logged lines rather than testing for one, so a finish handled twice would show up
    // as 2.
    static int oobeLines()
    {
        return int(loggedUsageEvents("oobe").size());
    }
    static std::shared_ptr<KestoCustomPanel> lastPanel(const QKIntroView& carousel)
    {
        return std::dynamic_pointer_cast<KestoCustomPanel>(carousel.panels().back());
    }

    std::shared_ptr<QKBaseViewCTL> root;
    std::shared_ptr<KestoNavigationVCL> navigation;
    std::shared_ptr<KestoForwardController> router;
    int closed = 0;
};

} // namespace

TEST_F(LaunchPagesTest, TheInstallationsFourPagesEndAtTheEnterButtonAndShowOncePerVersion)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // An unset version selects the installation sequence.
    model.setOldCurrVersion(std::nullopt);
    auto screen = open();
    ASSERT_TRUE(screen);
    auto carousel = screen->introView();
    ASSERT_TRUE(carousel);
    // The parent is the window itself, not the screen's view.
    EXPECT_EQ(carousel->superview(), std::static_pointer_cast<platform::View>(window));
    EXPECT_EQ(indexesOf(*carousel), (std::vector<int> {1, 2, 3, 4}));
    EXPECT_FALSE(model.coverInstallFlag());
    EXPECT_FALSE(model.isCoverInstall());
    EXPECT_TRUE(platform::screen().statusBarHidden);
    keepRender("introduction-page-1.png", platform::renderWindow(*window));
    auto first = std::dynamic_pointer_cast<KestoCustomPanel>(carousel->panels().front());
    ASSERT_TRUE(first && first->customImageView());
    EXPECT_TRUE(first->customImageView()->image());
    EXPECT_GT(first->imageWidth(), 0);
    EXPECT_FALSE(carousel->pageControl()->isHidden());

    turn(3);
    // This is the position, counted from 0: position 3 holds the panel whose own index is 4.
    EXPECT_EQ(carousel->currentPanelIndex(), 3);
    EXPECT_TRUE(carousel->pageControl()->isHidden());
    auto enter = lastPanel(*carousel)->tapView();
    ASSERT_TRUE(enter);
    EXPECT_FALSE(enter->isHidden());
    // The screen must have found the very view that the panel holds, not just one with the same
    // tag.
    EXPECT_EQ(screen->tapView(), std::static_pointer_cast<platform::View>(enter));
    EXPECT_GT(enter->frame().size.width, 0);
    // Turning back and forth checks that the button and the page dots swap in both directions, not
    // just on the first arrival.
    turn(-1); // back to page 3
    EXPECT_TRUE(enter->isHidden());
    EXPECT_FALSE(carousel->pageControl()->isHidden());
    turn(1);
    EXPECT_FALSE(enter->isHidden());

    // The enter button ends it: version recorded, "oobe" once, the window closes.
    ASSERT_TRUE(touch::tap(*enter));
    clock.advance(0.5);
    EXPECT_FALSE(carousel->superview());
    EXPECT_FALSE(screen->parentViewController());
    // Recording the version here is what makes the second opening below choose no pages.
    EXPECT_EQ(model.oldCurrVersion(), model.currentVersion());
    EXPECT_EQ(oobeLines(), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(platform::screen().statusBarHidden);

    // Same version again: no pages; the screen closes at once.
    screen = open();
    clock.advance(0.1);
    // Either outcome is accepted: the screen may be gone from the root before open() looks, or be
    // found and detached by now.
    EXPECT_FALSE(screen && screen->parentViewController());
    // The empty sequence must still post its go-back, or whoever waits for window 1 would not go
    // on.
    EXPECT_EQ(closed, 2);
}

TEST_F(LaunchPagesTest, AnUpgradeShowsItsThreePagesAndSwipingPastTheLastEndsThem)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Any text that is neither empty nor the current version selects the upgrade sequence.
    model.setOldCurrVersion(std::string("0.9"));
    // Cleared beforehand, so that finding the flag set later proves that this opening set it.
    model.setCoverInstallFlag(false);
    auto screen = open();
    ASSERT_TRUE(screen);
    auto carousel = screen->introView();
    ASSERT_TRUE(carousel);
    EXPECT_EQ(indexesOf(*carousel), (std::vector<int> {5, 7, 6}));
    // The home's upgrade tip is due; only its own close marks it seen.
    EXPECT_TRUE(model.coverInstallFlag());
    EXPECT_FALSE(model.isCoverInstall());
    turn(2);
    EXPECT_TRUE(carousel->pageControl()->isHidden());
    EXPECT_FALSE(lastPanel(*carousel)->tapView()->isHidden());
    // Reaching the last page is not the end; it takes one more turn or the button.
    EXPECT_EQ(closed, 0);
    turn(1); // onto the empty page
    EXPECT_TRUE(carousel->finished());
    EXPECT_FALSE(screen->parentViewController());
    EXPECT_EQ(model.oldCurrVersion(), model.currentVersion());
    EXPECT_EQ(oobeLines(), 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(LaunchPagesTest, PicturesAndTheEnterButtonAreLaidOutForEachScreen)
{
    // The smallest screen expects a zero-width enter button, the others a visible one.
    const struct {
        double width, height, scale;
        bool enterShown;
    } screens[] = {{320, 480, 2, false}, {320, 568, 2, true}, {375, 667, 2, true}, {414, 736, 3, true}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.height);
        // The screen is set before the panel is made, so that its loading and its layout both see
        // the same size and scale.
        platform::screen().width = s.width;
        platform::screen().height = s.height;
        platform::screen().scale = s.scale;
        auto panel = QKIntroPanel::makePanel<KestoCustomPanel>({0, 0, s.width, s.height}, "lunch4", 4);
        panel->layout();
        const auto picture = panel->customImageView()->frame();
        // Pixels become points by the scale, and the 736-point screen enlarges the result. A
        // picture 600 pixels wide at scale 3 is 200 points, times 1.75 is 350, and its left edge
        // is (414 - 350) / 2 = 32.
        const double factor = s.height == 736 ? 1.75 : 1;
        EXPECT_DOUBLE_EQ(picture.size.width, panel->imageWidth() / s.scale * factor);
        EXPECT_DOUBLE_EQ(picture.origin.x, (s.width - picture.size.width) / 2);
        // The part of the free height that lies above the picture. On the 667-point screen a
        // picture 317 points high leaves 350, and 350 / 3.5 puts its top at 100.
        const double share = s.height <= 568 ? 1 / 3.0 : s.height == 667 ? 1 / 3.5 : 0.25;
        EXPECT_NEAR(picture.origin.y, (s.height - picture.size.height) * share, 1e-9);
        const auto enter = panel->tapView()->frame();
        EXPECT_EQ(enter.size.width > 0, s.enterShown);
        if (s.enterShown) {
            EXPECT_DOUBLE_EQ(enter.size.width, panel->tapImageWidth() / s.scale);
            // A button 36 points high on the 736-point screen has 700 points free, so its top is
            // at 630; the upgrade's share of 0.75 below would give 525.
            EXPECT_NEAR(enter.origin.y, 0.9 * (s.height - enter.size.height), 1e-9);
        }
    }
    // The upgrade's last page sits its button higher; no picture gives a zero size.
    auto upgrade = QKIntroPanel::makePanel<KestoCustomPanel>({0, 0, 414, 736}, "lunch4", 6);
    upgrade->layout();
    EXPECT_NEAR(
        upgrade->tapView()->frame().origin.y, 0.75 * (736 - upgrade->tapView()->frame().size.height), 1e-9);
    // Index 9 has no picture although the nib exists, which shows that the index and not the nib
    // decides.
    auto unknown = QKIntroPanel::makePanel<KestoCustomPanel>({0, 0, 414, 736}, "lunch1", 9);
    EXPECT_EQ(unknown->imageWidth(), 0);
}
