/*
 * Drives the navigation controller through a window with touches and a virtual clock, and checks
 * the stack, the pictures, the frames and some pixels. Two plainly coloured screens make it
 * visible which one a picture or pixel belongs to. Slides finish when the clock is moved on, so
 * the drag tests advance it by more than the slide's 0.3 seconds before looking at the final
 * state. The last tests leave the drag and cover opening screens by class, from a storyboard and
 * through a segue.
 */
#include "framework/QKUI/Common/QKUINavigationController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Common/QKNavigationViewCTL.h"
#include "framework/QKUI/Common/QKSimpleSegue.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

std::shared_ptr<QKBaseViewCTL> coloredScreen(Color color)
{
    auto screen = platform::makeShared<QKBaseViewCTL>();
    screen->view()->setBackgroundColor(color);
    return screen;
}

// Starts each test with the red root alone in a shown stack; the blue second screen waits for
// pushSecond.
class DragBackTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        start();
    }
    // Apart from SetUp so that the pad test can build the stack again after changing the device.
    void start() { nav_ = showNavigation<QKUINavigationController>(root_); }
    void TearDown() override
    {
        // The query and the storyboard factories are shared by the whole process and would
        // otherwise reach into the next test.
        QKUINavigationController::setSlipQuery(nullptr);
        Storyboard::unregisterAll();
        WindowTest::TearDown();
    }
    void pushSecond()
    {
        nav_->pushViewController(second_, false);
        clock.advance(0.5);
    }
    // Down at x 100, past the pan's 10-point threshold at x 112 (the drag's start), then
    // slow steps to x 112 + distance, keeping the finger there a moment.
    void dragBy(double distance, bool release = true)
    {
        // A distance of 51 takes ten steps of 5 and one of 1. Steps of 5 points in 0.05 seconds
        // run at 100 points per second and the first of 12 at 240, both below the 600 at which a
        // drag is refused.
        window->sendTouch(TouchPhase::Began, {100, 300});
        clock.advance(0.05);
        window->sendTouch(TouchPhase::Moved, {112, 300});
        for (double moved = 0; moved < distance;) {
            moved = std::min(distance, moved + 5);
            clock.advance(0.05);
            window->sendTouch(TouchPhase::Moved, {112 + moved, 300});
        }
        // Without release the finger stays down, so the caller can look at the drag midway and may
        // send further touches.
        if (!release) return;
        clock.advance(0.2);
        window->sendTouch(TouchPhase::Ended, {112 + distance, 300});
    }

    std::shared_ptr<QKBaseViewCTL> root_ = coloredScreen(Color {1, 0, 0, 1});
    std::shared_ptr<QKBaseViewCTL> second_ = coloredScreen(Color {0, 0, 1, 1});
    std::shared_ptr<QKUINavigationController> nav_;
};

TEST_F(DragBackTest, EachPushKeepsAPictureOfTheCoveredScreenAndEachPopDropsOne)
{
    EXPECT_TRUE(nav_->canDragBack());
    EXPECT_TRUE(nav_->screenShotsList().empty());
    pushSecond();
    ASSERT_EQ(nav_->screenShotsList().size(), 1u);
    // Points into the list, so it must not be used after the next push, which may move the
    // elements.
    const auto& shot = nav_->screenShotsList().back();
    // One pixel per point, the covered screen's size, its colour.
    EXPECT_EQ(shot->width(), static_cast<int>(root_->view()->frame().size.width));
    EXPECT_EQ(shot->height(), static_cast<int>(root_->view()->frame().size.height));
    EXPECT_EQ(shot->pixel(10, 10).r, 255);
    EXPECT_EQ(shot->pixel(10, 10).b, 0);
    auto third = coloredScreen(Color {0, 1, 0, 1});
    nav_->pushViewController(third, false);
    ASSERT_EQ(nav_->screenShotsList().size(), 2u);
    EXPECT_EQ(nav_->screenShotsList().back()->pixel(10, 10).b, 255);
    nav_->popViewControllerAnimated(false);
    EXPECT_EQ(nav_->screenShotsList().size(), 1u);
    // Pushed and popped at once: the list stays in step with the stack.
    nav_->pushViewController(third, true);
    // No time passes between the two, so the pop arrives while the push is still animating.
    nav_->popViewControllerAnimated(true);
    clock.advance(1);
    // One picture for two screens: the root has one because it is covered, the top has none.
    EXPECT_EQ(nav_->screenShotsList().size(), 1u);
    EXPECT_EQ(nav_->viewControllers().size(), 2u);
}

TEST_F(DragBackTest, ReleasingPastFiftyPointsPopsAndAtFiftySlidesBack)
{
    struct Case {
        double distance;
        bool pops;
    };
    // Each round must begin with the root alone. The round at 50 slides back and therefore pops by
    // hand at its end; the round at 51 has already popped.
    for (const auto& test : std::vector<Case> {{50, false}, {51, true}}) {
        SCOPED_TRACE(test.distance);
        pushSecond();
        dragBy(test.distance);
        // Still moving although the finger is up: the flag falls when the slide completes, 0.3
        // seconds later.
        EXPECT_TRUE(nav_->isMoving());
        clock.advance(0.5);
        EXPECT_FALSE(nav_->isMoving());
        EXPECT_EQ(nav_->view()->frame().origin.x, 0);
        if (test.pops) {
            EXPECT_EQ(nav_->topViewController(), root_);
            EXPECT_TRUE(nav_->screenShotsList().empty());
            EXPECT_FALSE(nav_->backgroundView());
        } else {
            EXPECT_EQ(nav_->topViewController(), second_);
            EXPECT_EQ(nav_->screenShotsList().size(), 1u);
            ASSERT_TRUE(nav_->backgroundView());
            EXPECT_TRUE(nav_->backgroundView()->isHidden());
            nav_->popViewControllerAnimated(false);
        }
    }
}

TEST_F(DragBackTest, DraggingMovesTheScreenVeilAndPictureWithParallax)
{
    pushSecond();
    dragBy(100, false);
    double width = nav_->view()->frame().size.width;
    // Counted from x 112, where the drag began, not from the first touch at 100.
    EXPECT_EQ(nav_->view()->frame().origin.x, 100);
    auto background = nav_->backgroundView();
    ASSERT_TRUE(background);
    // Under the controller's view, in the window.
    EXPECT_EQ(background->superview(), window);
    auto& siblings = window->subviews();
    auto below = std::find(siblings.begin(), siblings.end(), background);
    auto above = std::find(siblings.begin(), siblings.end(), nav_->view());
    EXPECT_LT(below, above);
    EXPECT_FALSE(background->isHidden());
    EXPECT_NEAR(nav_->blackMask()->alpha(), 0.4 - 100.0 / 800, 1e-9);
    auto shot = nav_->lastScreenShotView();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->image(), nav_->screenShotsList().back());
    EXPECT_EQ(shot->superview(), background);
    double screenWidth = screenBounds().size.width;
    // On a screen 375 points wide this is about -146.7: the picture moves 53.3 points while the
    // view moves 100.
    EXPECT_NEAR(shot->frame().origin.x, -200 + 100 * (200 / screenWidth), 1e-9);
    EXPECT_EQ(shot->frame().size.width, screenWidth);
    EXPECT_EQ(shot->frame().origin.y, background->frame().size.height - shot->image()->size().height);

    // Past the right edge the screen stops at the full width.
    for (double x = 220; x <= width + 200; x += 5) {
        // The finger ends more than 80 points beyond the width when measured from x 112, so the
        // clamp is at work.
        clock.advance(0.05);
        window->sendTouch(TouchPhase::Moved, {x, 300});
    }
    EXPECT_EQ(nav_->view()->frame().origin.x, width);
    EXPECT_NEAR(shot->frame().origin.x, -200 + width * (200 / screenWidth), 1e-9);
    // A cancelled touch does not pop, however far the drag went; a release here would.
    window->sendTouch(TouchPhase::Cancelled, {width + 200, 300});
    clock.advance(0.5);
    EXPECT_EQ(nav_->view()->frame().origin.x, 0);
    EXPECT_FALSE(nav_->isMoving());
    EXPECT_TRUE(background->isHidden());
    EXPECT_EQ(nav_->topViewController(), second_);
}

TEST_F(DragBackTest, MidDragTheScreenBelowShowsDarkenedBesideTheDraggedOne)
{
    pushSecond();
    dragBy(160, false);
    // One pixel per point, so the pixel coordinates below are window points.
    auto image = renderWindow(*window, 1);
    ASSERT_TRUE(image);
    keepRender("qkui-drag-back.png", image);
    // Left of the dragged screen: the red picture of the screen below under the black veil
    // at 0.4 - 160 / 800 = 0.2.
    auto below = image->pixel(40, 300);
    // Red 255 under a veil of 0.2 leaves 204; the margin of 2 allows for rounding.
    EXPECT_NEAR(below.r, 255 * 0.8, 2);
    EXPECT_EQ(below.g, 0);
    EXPECT_EQ(below.b, 0);
    // The dragged blue screen starts at x 160.
    EXPECT_EQ(image->pixel(159, 300).b, 0);
    auto dragged = image->pixel(161, 300);
    EXPECT_EQ(dragged.b, 255);
    EXPECT_EQ(dragged.r, 0);
}

TEST_F(DragBackTest, DragsThatDoNotBegin)
{
    pushSecond();
    // Vertical.
    window->sendTouch(TouchPhase::Began, {100, 200});
    // Two points sideways against up to 100 down keeps the slope far below 1.
    for (double y = 205; y <= 300; y += 5) {
        clock.advance(0.05);
        window->sendTouch(TouchPhase::Moved, {102, y});
    }
    window->sendTouch(TouchPhase::Ended, {102, 300});
    EXPECT_FALSE(nav_->isMoving());
    EXPECT_FALSE(nav_->backgroundView());
    clock.advance(1);
    // Flung: 30 points in 0.01 s is 3000 points per second.
    window->sendTouch(TouchPhase::Began, {100, 300});
    clock.advance(0.01);
    window->sendTouch(TouchPhase::Moved, {130, 300});
    clock.advance(0.01);
    window->sendTouch(TouchPhase::Moved, {200, 300});
    window->sendTouch(TouchPhase::Ended, {200, 300});
    clock.advance(1);
    // The background is built when a drag begins, so its absence shows that none did.
    EXPECT_FALSE(nav_->backgroundView());
    EXPECT_EQ(nav_->topViewController(), second_);
    // Another gesture owns the slide.
    QKUINavigationController::setSlipQuery([] { return true; });
    // 120 points would pop if the drag could begin, so the unchanged top shows the query at work.
    dragBy(120);
    clock.advance(1);
    EXPECT_EQ(nav_->topViewController(), second_);
    EXPECT_EQ(nav_->view()->frame().origin.x, 0);
}

// One step of (dx, dy) in an eighth of a second, which is exact in binary: 75 points in
// it is exactly 600 points per second, the speed from which a drag no longer begins, and
// a step as steep as it is wide is not a sideways drag.
TEST_F(DragBackTest, DragBeginsBelowSixHundredPointsASecondAndWhenMoreSidewaysThanSteep)
{
    struct Case {
        double dx, dy;
        bool begins;
    };
    // The sloped rows move 40 or 41 points sideways in the eighth of a second, 320 or 328 points
    // per second, so the slope alone decides them: 40 / 40 is exactly 1 and fails, 41 / 40 is
    // 1.025 and passes.
    const std::vector<Case> cases {
        {74, 0, true}, // 592 points per second
        {75, 0, false}, // 600
        {80, 0, false},
        {40, 40, false}, // |tx| = |ty|
        {40, -40, false},
        {41, 40, true},
        {41, -40, true},
    };
    pushSecond();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        // A single move carries the whole step, so distance and speed are both judged from it.
        const Point from {100, 300}, to {100 + c.dx, 300 + c.dy};
        window->sendTouch(TouchPhase::Began, from);
        clock.advance(0.125);
        window->sendTouch(TouchPhase::Moved, to);
        EXPECT_EQ(nav_->isMoving(), c.begins);
        // Lifted where the drag began: it slides back, nothing pops.
        window->sendTouch(TouchPhase::Ended, to);
        // Lets a slide of 0.3 seconds end before the next row, which needs a view at rest at 0.
        clock.advance(1);
        EXPECT_FALSE(nav_->isMoving());
        EXPECT_EQ(nav_->topViewController(), second_);
    }
}

TEST_F(DragBackTest, ASingleScreenOrSwitchedOffDragDoesNothing)
{
    // The recognizer may begin here, but with one screen on the stack the handler returns before
    // it touches anything.
    dragBy(120);
    clock.advance(1);
    EXPECT_FALSE(nav_->isMoving());
    EXPECT_FALSE(nav_->backgroundView());
    EXPECT_EQ(nav_->view()->frame().origin.x, 0);
    pushSecond();
    nav_->setCanDragBack(false);
    dragBy(120);
    clock.advance(1);
    EXPECT_EQ(nav_->topViewController(), second_);
    EXPECT_EQ(nav_->view()->frame().origin.x, 0);
}

TEST_F(DragBackTest, OnAPadNoPictureIsTakenAndTheDragDoesNothing)
{
    // The phone's window and stack go first. A new red root is made because the old one belonged
    // to that stack, and start() then shows everything as a pad.
    window.reset();
    device().userInterfaceIdiom = 1;
    nav_ = nullptr;
    root_ = coloredScreen(Color {1, 0, 0, 1});
    start();
    pushSecond();
    EXPECT_TRUE(nav_->screenShotsList().empty());
    dragBy(120);
    clock.advance(1);
    EXPECT_FALSE(nav_->backgroundView());
    EXPECT_EQ(nav_->topViewController(), second_);
}

TEST_F(DragBackTest, DraggedAwayScreenRunsItsGoBackBlockThroughThePopWithoutTheNotification)
{
    std::vector<std::string> journal;
    NotificationCenter::defaultCenter().addObserver(nullptr, QKBaseViewCTLWillGobackNotifyCation, nullptr,
        [&](const Notification&) { journal.push_back("will go back"); });
    second_->setGoBackParams(makeDictionary({{"k", Value("v")}}));
    second_->setGoBackBlock([&](bool modal, const DictionaryPtr& params) {
        journal.push_back(modal ? "modal" : "pushed");
        ASSERT_TRUE(params);
        // A different dictionary with the same content: the block gets a copy, so changing it
        // leaves the screen's own parameters alone.
        EXPECT_NE(params, second_->goBackParams());
        EXPECT_EQ(params->objectForKey("k").stringValue(), "v");
    });
    pushSecond();
    dragBy(80);
    clock.advance(1);
    EXPECT_EQ(nav_->topViewController(), root_);
    // One entry: the block ran once, with modal false, and the notification was not posted.
    EXPECT_EQ(journal, std::vector<std::string> {"pushed"});
    // A modal screen's block is the dismissal's business.
    auto modal
        = QKBaseViewCTL::makeWithParams(Value(makeDictionary({{QKNavigationCTLIsModelKey, Value("YES")}})));
    int modalCalls = 0;
    modal->setGoBackBlock([&](bool, const DictionaryPtr&) { ++modalCalls; });
    // Pushed, not presented, yet still flagged modal by its parameters; the pop goes by the flag.
    nav_->pushViewController(modal, false);
    nav_->popViewControllerAnimated(false);
    EXPECT_EQ(modalCalls, 0);
}

// Records how often and with what it was initialised, to tell screens created by class from those
// a storyboard supplies.
class SampleScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    int initCalls = 0;
    Value initParams;
    void initWithParams(const Value& params) override
    {
        QKBaseViewCTL::initWithParams(params);
        ++initCalls;
        initParams = params;
    }
};

// Not a QKBaseViewCTL, which is what makes forwardTo refuse it.
class PlainScreen : public ViewController {
public:
    using ViewController::ViewController;
};

TEST_F(DragBackTest, ForwardOpensBaseScreensByClassUnderAKeyOfNameAndTime)
{
    // 2026-01-01 00:00:00 UTC is 08:00 in the device's default zone.
    EXPECT_EQ(QKNavigationViewCTL::keyFromName("SampleScreen"), "SampleScreen260101080000");

    auto root = platform::makeShared<QKBaseViewCTL>();
    auto nav = QKNavigationViewCTL::make();
    nav->setViewControllers({root});
    show(nav);

    nav->forwardTo(QKViewControllerClass::of<PlainScreen>("PlainScreen"), Value(makeDictionary()));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->forwordDict()->count(), 0u);

    auto given = makeDictionary({{"dealId", Value("7")}});
    nav->forwardTo(QKViewControllerClass::of<SampleScreen>("SampleScreen"), Value(given));
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    auto screen = std::dynamic_pointer_cast<SampleScreen>(nav->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->initCalls, 1);
    const Value& params = screen->paramDict();
    // The very dictionary given to initWithParams is the one the screen keeps.
    EXPECT_EQ(params.dictionaryPtr(), screen->initParams.dictionaryPtr());
    EXPECT_EQ(params.dictionaryPtr()->objectForKey("dealId").stringValue(), "7");
    EXPECT_EQ(params.dictionaryPtr()->objectForKey("forwardKey").stringValue(), "SampleScreen260101080000");
    EXPECT_FALSE(given->contains("forwardKey")); // the caller's dictionary is left alone
    EXPECT_EQ(nav->forwordDict()->objectForKey("SampleScreen260101080000").stringValue(), "SampleScreen");

    // Within the same second: the same key, one entry.
    nav->forwardTo(QKViewControllerClass::of<SampleScreen>("SampleScreen"), Value(makeDictionary()));
    // Both screens are on the stack, but they share one entry because the clock did not move
    // between them.
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_EQ(nav->forwordDict()->count(), 1u);

    // The first carries the key just recorded, the second a key not used here; the name "any" is
    // the same in both, so the key decides.
    Notification mine {
        "any", nullptr, Value(makeDictionary({{"forwardKey", Value("SampleScreen260101080000")}}))};
    Notification other {"any", nullptr, Value(makeDictionary({{"forwardKey", Value("Other260101080000")}}))};
    EXPECT_TRUE(nav->canDealForward(mine));
    EXPECT_FALSE(nav->canDealForward(other));
    EXPECT_FALSE(nav->canDealForward(Notification {"any", nullptr, Value()}));
}

TEST_F(DragBackTest, ForwardTakesTheScreenFromTheNamedStoryboard)
{
    auto made = platform::makeShared<SampleScreen>();
    // The factory key joins storyboard and screen name with @. It hands out the same instance made
    // above, so the test can compare identity.
    Storyboard::registerFactory("Board@SampleScreen", [made] { return made; });
    auto nav = QKNavigationViewCTL::makeWithRoot(platform::makeShared<QKBaseViewCTL>());
    nav->forwardTo(QKViewControllerClass::of<SampleScreen>("SampleScreen"),
        Value(makeDictionary({{QKNavigationCTLLoadFromStoryboard, Value("Board")}})));
    ASSERT_EQ(nav->topViewController(), made);
    EXPECT_EQ(made->initCalls, 0); // storyboard screens get setParameters only
    EXPECT_EQ(made->paramDict().dictionaryPtr()->objectForKey("forwardKey").stringValue(),
        "SampleScreen260101080000");
    // A storyboard without the screen opens nothing.
    nav->forwardTo(QKViewControllerClass::of<SampleScreen>("SampleScreen"),
        Value(makeDictionary({{QKNavigationCTLLoadFromStoryboard, Value("Missing")}})));
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(DragBackTest, SimpleSeguePushesOrPresentsByTheModalValue)
{
    struct Case {
        const char* name;
        Value params;
        bool cancel;
        bool presented;
        bool pushed;
        bool modalFlag;
    };
    const std::vector<Case> cases {
        {"no parameters", Value(), false, false, true, false},
        {"modal YES", Value(makeDictionary({{QKNavigationCTLIsModelKey, Value("YES")}})), false, true, false,
            true},
        // Pushed, yet marked modal by the key's mere presence.
        {"modal NO", Value(makeDictionary({{QKNavigationCTLIsModelKey, Value("NO")}})), false, false, true,
            true},
        {"cancelled", Value(), true, false, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto destination = platform::makeShared<QKBaseViewCTL>();
        QKSimpleSegue segue("show", root_, destination);
        segue.setForwardParams(test.params);
        segue.setCancel(test.cancel);
        segue.perform();
        clock.advance(1);
        EXPECT_EQ(nav_->topViewController() == destination, test.pushed);
        auto presented = root_->presentedViewController();
        if (test.presented) {
            // A presented screen comes wrapped in a navigation controller of its own.
            auto holder = std::dynamic_pointer_cast<QKUINavigationController>(presented);
            ASSERT_TRUE(holder);
            EXPECT_EQ(holder->topViewController(), destination);
            // Takes the row's screen away again, as the pop at the end does for pushed ones, so
            // the next row starts from the root alone.
            root_->dismissViewController(false);
            clock.advance(1);
        } else {
            EXPECT_FALSE(presented);
        }
        EXPECT_EQ(destination->isModelViewCTL(), test.modalFlag);
        if (test.pushed) nav_->popToRootViewControllerAnimated(false);
    }
}

} // namespace
