/*
 * Drives the slide-menu container with synthetic touches and a hand-advanced clock, then reads
 * where the root view sits, which panel is attached and which notifications arrived. The fixture
 * builds a navigation controller over a list screen, puts it in the container between two counting
 * panels and records posted names. A positive root x means the left panel is uncovered, a negative
 * one the right panel, and 0 means the root covers both. Slides progress as the clock is advanced,
 * so a test that reads the root straight after a release sees the dragged position, not the final
 * one. Each test calls open() first, since the fixture's members are empty until then.
 */
#include "models/KestoTag/Components/QKVMenuController.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/support/WindowTest.h"

namespace {

using platform::Point;

// Serves as either side panel and counts two separate signals: the delegate call made before it is
// shown, and the appearance callback. They are kept apart because the container need not send
// both: a drag makes no delegate call, and the right panel gets no appearance callback.
struct Panel : platform::ViewController, QKVMenuControllerDelegate {
    using ViewController::ViewController;
    int willShow = 0;
    int appeared = 0;
    void menuController(QKVMenuController&, const std::shared_ptr<platform::ViewController>&) override
    {
        ++willShow;
    }
    void viewWillAppear(bool) override { ++appeared; }
};

// Sits at the top of the root's navigation stack and lets a test switch the loading answer that
// holds back the root drag.
struct ListScreen : platform::ViewController, QKVMenuListScreen {
    using ViewController::ViewController;
    bool loading = false;
    bool requestIng() const override { return loading; }
};

class QKVMenuControllerTest : public WindowTest {
protected:
    // The screen size is set before the container exists because the reveal widths depend on it.
    // Both panels are attached before the menu is shown. Calling this again replaces the
    // controllers with a fresh set, which the width test relies on for its three screens.
    void open(double width = 320, double height = 568)
    {
        platform::screen().width = width;
        platform::screen().height = height;
        list = platform::makeShared<ListScreen>();
        navigation = platform::NavigationController::make(list);
        menu = QKVMenuController::initWithRootViewController(navigation);
        left = platform::makeShared<Panel>();
        right = platform::makeShared<Panel>();
        menu->setLeftViewController(left);
        menu->setRightViewController(right);
        show(menu);
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const char* name :
            {QKVMenuDidRemoveLeftSuperViewNotifyCation, QKVMenuDidRemoveRightSuperViewNotifyCation})
            center.addObserver(observer, name, nullptr,
                [this](const platform::Notification& n) { posted.push_back(n.name); });
    }
    double rootX() const { return navigation->view()->frame().origin.x; }
    // Asking isViewLoaded first means a panel that was never shown counts as absent, without
    // view() being called on it.
    bool inContainer(const std::shared_ptr<platform::ViewController>& panel) const
    {
        return panel->isViewLoaded() && panel->view()->superview() == menu->view();
    }
    // Fingers down at from, slow steps to the right until `slow` points, then a flick at
    // `speed` points per second for `fast` more, lifted without pause.
    void flick(Point from, double slow, double fast, double speed)
    {
        window->sendTouch(platform::TouchPhase::Began, from);
        double moved = 0;
        // Each phase takes its sign from its own argument, so a gesture can creep one way and
        // flick back the other. Distances are covered in whole steps: a slow distance of 12 would
        // move 15 points.
        const double step = slow < 0 ? -5 : 5;
        while (std::abs(moved) < std::abs(slow)) {
            moved += step;
            // Five points per 0.05 s is 100 points a second.
            clock.advance(0.05);
            window->sendTouch(platform::TouchPhase::Moved, {from.x + moved, from.y});
        }
        const double fastStep = fast < 0 ? -10 : 10;
        for (double done = 0; std::abs(done) < std::abs(fast); done += fastStep) {
            moved += fastStep;
            // The pause follows from the wanted speed: at 1000 points a second each 10-point step
            // takes 0.01 s. Speed must be above zero.
            clock.advance(10 / speed);
            window->sendTouch(platform::TouchPhase::Moved, {from.x + moved, from.y});
        }
        // The clock does not move between the last step and the lift, so the release still carries
        // the flick's speed.
        window->sendTouch(platform::TouchPhase::Ended, {from.x + moved, from.y});
    }

    std::shared_ptr<ListScreen> list;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<QKVMenuController> menu;
    std::shared_ptr<Panel> left, right;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    // Names in order of arrival, so back() is the latest panel removal.
    std::vector<std::string> posted;
};

TEST_F(QKVMenuControllerTest, PanelsUncoverByButtonAndCoverByATap)
{
    open();
    EXPECT_EQ(menu->listViewCtl(), list);
    EXPECT_TRUE(menu->canShowLeft() && menu->canShowRight());
    EXPECT_TRUE(menu->pan()->isEnabled());
    EXPECT_FALSE(menu->tap()->isEnabled());

    menu->showLeft();
    EXPECT_EQ(left->willShow, 1);
    EXPECT_EQ(left->appeared, 1);
    // The test never sets a delegate; showLeft makes the left panel the delegate itself.
    EXPECT_EQ(menu->delegate().get(), left.get());
    EXPECT_TRUE(menu->showingLeftView());
    EXPECT_EQ(navigation->view()->layer()->shadowOpacity(), 0.4);
    clock.advance(0.35);
    EXPECT_EQ(rootX(), 260);
    EXPECT_TRUE(menu->tap()->isEnabled());
    EXPECT_FALSE(navigation->view()->isUserInteractionEnabled());
    EXPECT_TRUE(inContainer(left));

    // A tap on the uncovered root covers it again; only then the notification.
    window->sendTouch(platform::TouchPhase::Began, {300, 300});
    // With the root at 260 on a 320-point screen, its visible strip runs from 260 to 320, so x 300
    // hits the root and not the panel.
    window->sendTouch(platform::TouchPhase::Ended, {300, 300});
    clock.advance(0.35);
    EXPECT_EQ(rootX(), 0);
    EXPECT_FALSE(menu->showingLeftView());
    EXPECT_FALSE(inContainer(left));
    EXPECT_EQ(posted, std::vector<std::string> {QKVMenuDidRemoveLeftSuperViewNotifyCation});
    EXPECT_EQ(navigation->view()->layer()->shadowOpacity(), 0);

    menu->showRight();
    clock.advance(0.35);
    EXPECT_EQ(rootX(), -280);
    EXPECT_EQ(right->appeared, 0); // the right panel is not told it appears
    // The names run opposite to the open side: leftViewPan is the one enabled while the right
    // panel is uncovered.
    EXPECT_TRUE(menu->leftViewPan()->isEnabled());
    EXPECT_FALSE(menu->rightViewPan()->isEnabled());
    // The left panel taking over drops the right one without a notification.
    menu->showLeftController(false);
    clock.advance(0.35);
    EXPECT_FALSE(inContainer(right));
    EXPECT_FALSE(menu->showingRightView());
    EXPECT_EQ(posted.size(), 1u);
    menu->showRootController(false);
    // Even an unanimated return is given a small clock step before its notification is checked.
    clock.advance(0.01);
    EXPECT_EQ(posted.back(), QKVMenuDidRemoveLeftSuperViewNotifyCation);
}

TEST_F(QKVMenuControllerTest, RevealWidthsByScreen)
{
    // On these screens the left width leaves 60 points of the root visible and the right width
    // leaves 40: 375 - 315 = 60 and 375 - 335 = 40.
    const struct {
        double width, height, left, right;
    } screens[] = {{320, 568, 260, 280}, {375, 667, 315, 335}, {414, 736, 354, 374}};
    for (const auto& s : screens) {
        open(s.width, s.height);
        menu->showLeftController(false);
        clock.advance(0.01);
        EXPECT_EQ(rootX(), s.left) << s.width;
        menu->showRightController(false);
        clock.advance(0.01);
        EXPECT_EQ(rootX(), -s.right) << s.width;
        menu->showRootController(false);
        clock.advance(0.01);
        EXPECT_EQ(rootX(), 0) << s.width;
        // After a rotation the right panel's root sits at -280 on every model.
        menu->showRightController(false);
        clock.advance(0.01);
        menu->didRotate();
        EXPECT_EQ(rootX(), -280) << s.width;
    }
}

TEST_F(QKVMenuControllerTest, WithoutAPanelNothingChanges)
{
    open();
    menu->setLeftViewController(nullptr);
    menu->showLeftController(true);
    clock.advance(0.35);
    EXPECT_FALSE(menu->showingLeftView());
    EXPECT_EQ(rootX(), 0);
    // An enabled tap here would mean the root had been put into its uncovered state with nothing
    // beneath it to show.
    EXPECT_FALSE(menu->tap()->isEnabled());
}

TEST_F(QKVMenuControllerTest, AFastReleaseTowardsTheRootOvershootsAndSettles)
{
    open();
    menu->showRightController(false);
    clock.advance(0.01);
    ASSERT_EQ(rootX(), -280);
    // The left-view pan drags the root from -280 to -100, the last 100 points at 1000 a second.
    flick({20, 300}, 80, 100, 1000);
    // The root has moved 80 + 100 points from -280. The clock has not advanced since the lift, so
    // the frame still shows the release point while the animation is already attached.
    EXPECT_EQ(rootX(), -100);
    const auto animations = navigation->view()->layer()->animationKeys();
    ASSERT_EQ(animations.size(), 1u);
    auto slide = std::dynamic_pointer_cast<platform::KeyframeAnimation>(
        navigation->view()->layer()->animationForKey(animations.front()));
    ASSERT_TRUE(slide);
    // D = 320 - (320 - 260) = 260; T = 260 / 1000 + 0.3.
    EXPECT_NEAR(slide->duration(), 0.56, 1e-6);
    ASSERT_EQ(slide->values().size(), 3u);
    // The values are layer positions, measured at the view's centre: 160 is half of 320 and
    // matches frame x 0, so 170 is a 10-point overshoot past the resting place.
    EXPECT_NEAR(std::get<Point>(slide->values()[1]).x, 160 + 10, 1e-9);
    EXPECT_NEAR(std::get<Point>(slide->values()[2]).x, 160, 1e-9);
    // The way back from the overshoot takes the last 0.3 s of 0.56 s, which puts the middle key at
    // about 0.464.
    EXPECT_NEAR(slide->keyTimes()[1], 1 - 0.3 / 0.56, 1e-5);
    // The animation stays on the layer when it ends, so the container has to take it off itself;
    // the empty key list checked below shows that it did.
    EXPECT_FALSE(slide->isRemovedOnCompletion());
    EXPECT_FALSE(menu->view()->isUserInteractionEnabled()); // no touches while it settles
    clock.advance(0.6);
    EXPECT_EQ(rootX(), 0);
    EXPECT_FALSE(menu->showingRightView());
    EXPECT_TRUE(navigation->view()->layer()->animationKeys().empty());
    EXPECT_TRUE(menu->view()->isUserInteractionEnabled());
    EXPECT_EQ(posted, std::vector<std::string> {QKVMenuDidRemoveRightSuperViewNotifyCation});
}

TEST_F(QKVMenuControllerTest, ASlowReleaseTakesItsShareOfTheSlide)
{
    open();
    menu->showRightController(false);
    clock.advance(0.01);
    // Slowly rightwards by 100 points: from -280 to -180, then released (direction rightwards: root).
    dragHorizontally({20, 300}, 100, false);
    // The finger is lifted by hand at 20 + 100, after the drag helper was told not to end the
    // touch.
    window->sendTouch(platform::TouchPhase::Ended, {120, 300});
    const auto layer = navigation->view()->layer();
    ASSERT_EQ(layer->animationKeys().size(), 1u);
    auto slide = std::dynamic_pointer_cast<platform::KeyframeAnimation>(
        layer->animationForKey(layer->animationKeys()[0]));
    // T = 0.3 * (D - x) / D with D 260 and x -180.
    EXPECT_NEAR(slide->duration(), 0.3 * (260 + 180) / 260, 1e-6);
    // Only a start and an end: a slow release gets no overshoot key, unlike the three values of a
    // fast one. The duration works out as 0.3 * 440 / 260, about 0.51 s.
    EXPECT_EQ(slide->values().size(), 2u);
}

TEST_F(QKVMenuControllerTest, TheGateRefusesFastVerticalAndLoadingStarts)
{
    open();
    // The root pan: a quick start is refused, so is a mostly vertical one and one while loading.
    window->sendTouch(platform::TouchPhase::Began, {100, 300});
    clock.advance(0.01);
    window->sendTouch(platform::TouchPhase::Moved, {112, 300}); // 1200 points a second
    window->sendTouch(platform::TouchPhase::Ended, {112, 300});
    clock.advance(0.5);
    EXPECT_EQ(rootX(), 0);
    EXPECT_FALSE(menu->showingLeftView());

    window->sendTouch(platform::TouchPhase::Began, {100, 300});
    // Each step goes 1 point across and 5 down in 0.05 s, about 100 points a second. That is far
    // slower than the refused quick start, so direction is what decides here.
    for (int i = 1; i <= 6; ++i) {
        clock.advance(0.05);
        window->sendTouch(platform::TouchPhase::Moved, {100.0 + i, 300.0 + 5 * i});
    }
    window->sendTouch(platform::TouchPhase::Ended, {106, 330});
    clock.advance(0.5);
    EXPECT_FALSE(menu->showingLeftView());

    // The same slow sideways drag is accepted further down once loading is false, so the loading
    // answer alone makes the difference.
    list->loading = true;
    dragHorizontally({100, 300}, 60);
    clock.advance(0.5);
    EXPECT_FALSE(menu->showingLeftView());

    // A slow sideways drag while idle uncovers the left panel under the finger.
    list->loading = false;
    // Passing false keeps the finger down, so the checks below see the panel in the middle of the
    // drag.
    dragHorizontally({100, 300}, 60, false);
    EXPECT_TRUE(menu->showingLeftView());
    EXPECT_TRUE(inContainer(left));
    EXPECT_EQ(left->willShow, 0); // a drag tells the panel nothing
    window->sendTouch(platform::TouchPhase::Ended, {160, 300});
    clock.advance(1);
    EXPECT_TRUE(menu->showingLeftView()); // released moving rightwards: settles on the left panel
    // The finger moved the root only 60 points; the release carries it on to the full left width.
    EXPECT_EQ(rootX(), 260);
    // The root must cover the panels again, or the check after mapMode would see the left panel
    // still open from this drag.
    menu->showRootController(false);
    clock.advance(0.01);

    // mapMode switches the root drag off.
    menu->mapMode();
    dragHorizontally({100, 300}, 60, false);
    EXPECT_FALSE(menu->showingLeftView());
    window->sendTouch(platform::TouchPhase::Ended, {160, 300});
}

TEST_F(QKVMenuControllerTest, APushWhileTheRightPanelIsOpenSlidesASnapshotAway)
{
    open();
    menu->showRightController(false);
    clock.advance(0.01);
    auto next = platform::ViewController::make();
    menu->pushViewController(next, true);
    EXPECT_EQ(navigation->topViewController(), next);
    const auto& sublayers = menu->view()->layer()->sublayers();
    ASSERT_FALSE(sublayers.empty());
    EXPECT_TRUE(sublayers.back()->contents()); // the snapshot on top
    // The new screen is already on the navigation stack, but the root waits one full screen width
    // to the right while the snapshot covers the change.
    EXPECT_EQ(rootX(), 320);
    clock.advance(0.3);
    EXPECT_TRUE(menu->view()->transform().isIdentity());
    // The snapshot is gone from the top of the layers, and the push has also closed the right
    // panel and brought the root back to 0.
    EXPECT_FALSE(menu->view()->layer()->sublayers().back()->contents());
    EXPECT_EQ(rootX(), 0);
    EXPECT_FALSE(menu->showingRightView());

    // Otherwise the push is the navigation's own.
    auto third = platform::ViewController::make();
    menu->pushViewController(third, false);
    EXPECT_EQ(navigation->topViewController(), third);
}

TEST_F(QKVMenuControllerTest, SwappingTheRootWithTheLeftOpenBlocksTouchesUntilItSlidesIn)
{
    open();
    menu->showLeftController(false);
    clock.advance(0.01);
    auto other = platform::NavigationController::make(platform::ViewController::make());
    menu->setRootController(other, true);
    // This flag belongs to the shared application, not to the menu, so it must be cleared again or
    // touches would stay blocked beyond this container.
    EXPECT_TRUE(platform::Application::sharedApplication().isIgnoringInteractionEvents());
    clock.advance(0.15);
    EXPECT_FALSE(platform::Application::sharedApplication().isIgnoringInteractionEvents());
    EXPECT_EQ(menu->rootViewController(), other);
    // Touches return after the first 0.15 s, when the new root is already in place; its slide to 0
    // is given a further 0.35 s.
    clock.advance(0.35);
    EXPECT_EQ(other->view()->frame().origin.x, 0);
    EXPECT_EQ(navigation->view()->superview(), nullptr);
}

} // namespace
