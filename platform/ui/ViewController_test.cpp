/*
 * Drives controllers, containers, alerts, sheets, storyboards and local notifications through
 * their public calls and through touches sent to a window, and checks what the user and the
 * delegates would notice. Logging controllers write their callbacks to one shared journal, so a
 * single comparison proves both which calls came and in what order across controllers. The fixture
 * gives each test a new window and reset singletons. Tests that depend on time advance a virtual
 * clock by hand, which lets them look at the middle of a transition as well as its end.
 */
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/foundation/Singleton.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/ActionSheet.h"
#include "platform/graphics/Font.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// One list for the whole file, so calls of different controllers keep their relative order. It has
// to be cleared before the part a test wants to compare.
std::vector<std::string> journal;

// Writes entries such as "A.willAppear", with a plus sign at the end when the call was animated.
// The entry for a segue carries its identifier, as in "Home.prepare:showDetail".
class LoggingController : public ViewController {
public:
    LoggingController(MakeKey key, std::string name)
        : ViewController(key)
        , name_(std::move(name))
    {
    }
    // Hides the base class's make, so a logging controller is made with the name its journal
    // entries need.
    static std::shared_ptr<LoggingController> make(std::string name)
    {
        return makeShared<LoggingController>(std::move(name));
    }
    void viewDidLoad() override { journal.push_back(name_ + ".load"); }
    void viewWillAppear(bool a) override { journal.push_back(name_ + ".willAppear" + (a ? "+" : "")); }
    void viewDidAppear(bool a) override { journal.push_back(name_ + ".didAppear" + (a ? "+" : "")); }
    void viewWillDisappear(bool a) override { journal.push_back(name_ + ".willDisappear" + (a ? "+" : "")); }
    void viewDidDisappear(bool a) override { journal.push_back(name_ + ".didDisappear" + (a ? "+" : "")); }
    void prepareForSegue(StoryboardSegue& segue, const std::shared_ptr<Object>&) override
    {
        journal.push_back(name_ + ".prepare:" + segue.identifier());
    }

private:
    std::string name_;
};

using Log = std::vector<std::string>;

class ViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset here as well as in TearDown, so a test starts clean whatever ran before it.
        resetSingletons();
        journal.clear();
        window = Window::make();
    }
    void TearDown() override
    {
        // Hiding first lets the root controller go through its disappearance while the window
        // still exists. The singletons are reset after the window has been let go.
        window->setHidden(true);
        window.reset();
        resetSingletons();
    }
    // A navigation controller with a root, shown in the window; the journal starts empty.
    std::shared_ptr<NavigationController> showNavigation(const std::shared_ptr<ViewController>& root)
    {
        auto nav = NavigationController::make(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Drops the root's load and first appearance, so the logs compared later start with the
        // action under test.
        journal.clear();
        return nav;
    }
    std::shared_ptr<Window> window;
};

TEST_F(ViewControllerTest, ViewLoadsLazilyAndRootAppearsWithTheWindow)
{
    auto a = LoggingController::make("A");
    EXPECT_FALSE(a->isViewLoaded());
    // A hidden window leaves its root's view unloaded until it is shown.
    window->setRootViewController(a);
    EXPECT_FALSE(a->isViewLoaded());
    EXPECT_TRUE(window->subviews().empty());
    EXPECT_TRUE(journal.empty());
    window->makeKeyAndVisible();
    EXPECT_EQ(Application::sharedApplication().keyWindow(), window);
    EXPECT_EQ(journal, (Log {"A.load", "A.willAppear", "A.didAppear"}));
    // The root's view sits directly in the window and fills it.
    EXPECT_EQ(a->view()->superview(), std::static_pointer_cast<View>(window));
    EXPECT_EQ(a->view()->frame(), window->bounds());
    // Hiding and showing run the full pair of callbacks at once, so the last entry is already the
    // did callback.
    window->setHidden(true);
    EXPECT_EQ(journal.back(), "A.didDisappear");
    window->setHidden(false);
    EXPECT_EQ(journal.back(), "A.didAppear");
    // Showing the window again must not add the root's view a second time.
    EXPECT_EQ(window->subviews().size(), 1u);

    // A root whose view is already loaded goes in at once, and the one it replaces leaves.
    auto b = LoggingController::make("B");
    // Loads the view by hand and so writes "B.load", which is one reason the journal is cleared
    // below.
    b->view();
    // Hidden before the clear, so A's disappearance is not counted and the swap can be checked on
    // its own.
    window->setHidden(true);
    journal.clear();
    window->setRootViewController(b);
    EXPECT_EQ(b->view()->superview(), std::static_pointer_cast<View>(window));
    EXPECT_FALSE(a->view()->superview());
    // Views change places in a hidden window without appearance callbacks.
    EXPECT_TRUE(journal.empty());
}

TEST_F(ViewControllerTest, PushAndPopCallAppearanceInOrderOverTheTransition)
{
    VirtualClockScope clock;
    auto a = LoggingController::make("A");
    auto nav = showNavigation(a);
    auto b = LoggingController::make("B");
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav);
    // The stack has already changed and the will callbacks have run when push returns; the did
    // callbacks wait for the end of the transition.
    EXPECT_EQ(journal, (Log {"B.load", "A.willDisappear+", "B.willAppear+"}));
    // After 0.2 seconds the transition still runs; after 0.4 in all it is over.
    clock.advance(0.2);
    EXPECT_TRUE(nav->isTransitioning());
    clock.advance(0.2);
    EXPECT_FALSE(nav->isTransitioning());
    EXPECT_EQ(
        journal, (Log {"B.load", "A.willDisappear+", "B.willAppear+", "A.didDisappear+", "B.didAppear+"}));
    // The covered screen's view is taken out of the hierarchy once the push has ended.
    EXPECT_FALSE(a->view()->superview());
    // A has no title, so the back button falls back to this word.
    EXPECT_EQ(nav->navigationBar()->backTitle(), "Back");

    journal.clear();
    // The popped controller is returned at once, before its screen has slid away.
    EXPECT_EQ(nav->popViewControllerAnimated(true), b);
    clock.advance(0.4);
    EXPECT_EQ(journal, (Log {"B.willDisappear+", "A.willAppear+", "B.didDisappear+", "A.didAppear+"}));
    EXPECT_EQ(b->navigationController(), nullptr);
    // The root cannot be popped, so the result is null.
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);
}

TEST_F(ViewControllerTest, PopToRootAndSetViewControllers)
{
    auto a = LoggingController::make("A");
    auto nav = showNavigation(a);
    auto b = LoggingController::make("B");
    auto c = LoggingController::make("C");
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    journal.clear();
    auto popped = nav->popToRootViewControllerAnimated(false);
    // The removed controllers come back in stack order, from the lower to the upper, without the
    // root.
    EXPECT_EQ(popped, (std::vector<ViewControllerPtr> {b, c}));
    // B lies in the middle and was not visible, so it leaves without a callback.
    EXPECT_EQ(journal, (Log {"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // With just the root left there is nothing to pop and the list is empty.
    EXPECT_TRUE(nav->popToRootViewControllerAnimated(false).empty());

    journal.clear();
    // Replaces the whole stack, the old root included. The last entry becomes the visible screen,
    // and B below it gets no appearance call.
    nav->setViewControllers({b, c}, false);
    EXPECT_EQ(nav->topViewController(), c);
    EXPECT_EQ(a->parentViewController(), nullptr);
    EXPECT_EQ(b->navigationController(), nav);
    // There are no load entries, because B and C kept the views they loaded when they were first
    // pushed.
    EXPECT_EQ(journal, (Log {"A.willDisappear", "C.willAppear", "A.didDisappear", "C.didAppear"}));
}

TEST_F(ViewControllerTest, InteractivePopFollowsTheFinger)
{
    struct Case {
        const char* name;
        double releaseX;
        bool pops;
    };
    // The two rounds differ in where the finger lifts: the first falls short and springs back, the
    // second goes through with the pop.
    for (const Case& test : std::vector<Case> {{"released early", 120, false}, {"past half", 260, true}}) {
        SCOPED_TRACE(test.name);
        VirtualClockScope clock;
        journal.clear();
        auto a = LoggingController::make("A");
        auto nav = showNavigation(a);
        auto b = LoggingController::make("B");
        nav->pushViewController(b, false);
        journal.clear();
        // Slow steps keep the release velocity low, so only the distance decides.
        window->sendTouch(TouchPhase::Began, {5, 300});
        // Steps of 5 points in 0.05 seconds make 100 points per second. Up to 120 that is 22
        // moves, up to 260 it is 50.
        for (double x = 15; x <= test.releaseX; x += 5) {
            clock.advance(0.05);
            window->sendTouch(TouchPhase::Moved, {x, 300});
        }
        // The screen follows the finger before the release has decided anything.
        EXPECT_GT(b->view()->frame().origin.x, 50);
        // A pause before lifting the finger takes what speed is left out of the release.
        clock.advance(0.2);
        window->sendTouch(TouchPhase::Ended, {test.releaseX, 300});
        // Gives the screen time to settle to one side or the other.
        clock.advance(0.5);
        if (test.pops) {
            EXPECT_EQ(nav->topViewController(), a);
            EXPECT_EQ(
                journal, (Log {"B.willDisappear+", "A.willAppear+", "B.didDisappear+", "A.didAppear+"}));
        } else {
            EXPECT_EQ(nav->topViewController(), b);
            EXPECT_EQ(b->view()->frame().origin.x, 0);
            // A cancelled pop has already sent its will callbacks, so they are sent again the
            // other way round. A gets willAppear and then willDisappear, with no didAppear between
            // them.
            EXPECT_EQ(journal,
                (Log {"B.willDisappear+", "A.willAppear+", "A.willDisappear+", "B.willAppear+",
                    "A.didDisappear+", "B.didAppear+"}));
        }
        // Takes this round's controllers off screen before the next round puts a new stack in the
        // same window.
        window->setHidden(true);
    }
}

TEST_F(ViewControllerTest, DisabledInteractivePopDoesNothing)
{
    VirtualClockScope clock;
    auto nav = showNavigation(LoggingController::make("A"));
    auto b = LoggingController::make("B");
    nav->pushViewController(b, false);
    // Apart from this line the gesture is one that would pop, so the unchanged stack shows that
    // the switch works.
    nav->interactivePopGestureRecognizer()->setEnabled(false);
    window->sendTouch(TouchPhase::Began, {5, 300});
    // Steps of 20 points in 0.02 seconds make 1000 points per second, so the drag is both fast and
    // long.
    for (double x = 20; x <= 300; x += 20) {
        clock.advance(0.02);
        window->sendTouch(TouchPhase::Moved, {x, 300});
    }
    window->sendTouch(TouchPhase::Ended, {300, 300});
    clock.advance(1);
    EXPECT_EQ(nav->topViewController(), b);
}

TEST_F(ViewControllerTest, PresentAndDismissWithCompletion)
{
    VirtualClockScope clock;
    auto a = LoggingController::make("A");
    auto nav = showNavigation(a);
    auto m = LoggingController::make("M");
    int completions = 0;
    // A lies inside the navigation controller, so the outermost controller becomes the presenter,
    // and the checks below find the same M from both.
    a->presentViewController(m, true, [&] { ++completions; });
    EXPECT_EQ(nav->presentedViewController(), m);
    EXPECT_EQ(m->presentingViewController(), nav);
    EXPECT_EQ(a->presentedViewController(), m);
    EXPECT_EQ(nav->visibleViewController(), m);
    // The completion waits for the slide and has not run yet.
    EXPECT_EQ(completions, 0);
    // Just past the 0.35 seconds of the slide.
    clock.advance(0.4);
    EXPECT_EQ(completions, 1);
    // The presenter is the navigation controller, which writes no journal. A's entries show that
    // it passes its appearance calls on to the screen it shows.
    EXPECT_EQ(
        journal, (Log {"M.load", "A.willDisappear+", "M.willAppear+", "A.didDisappear+", "M.didAppear+"}));
    // The modal view goes into the window itself, not into the presenter's view.
    EXPECT_EQ(m->view()->superview(), window);
    EXPECT_EQ(m->view()->frame(), window->bounds());

    journal.clear();
    // Called on the presented controller, which removes itself. Without animation it is finished
    // on return, so the count is 2 with no clock step.
    m->dismissViewController(false, [&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(journal, (Log {"M.willDisappear", "A.willAppear", "M.didDisappear", "A.didAppear"}));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_FALSE(m->view()->superview());
}

// A touch that begins while a screen slides in or out goes nowhere, as on a phone; one
// already down when the slide starts still ends where it began, and a touch after the
// slide lands.
TEST_F(ViewControllerTest, ATouchBegunWhileAScreenSlidesIsIgnored)
{
    enum class Slide { push, pop, present, dismiss };
    for (const Slide slide : {Slide::push, Slide::pop, Slide::present, Slide::dismiss}) {
        SCOPED_TRACE(int(slide));
        VirtualClockScope clock;
        auto a = LoggingController::make("A");
        auto nav = showNavigation(a);
        auto b = LoggingController::make("B");
        // Pop and dismiss need B on screen beforehand. It is put there without animation, so no
        // earlier slide is still running when the touches begin.
        if (slide == Slide::pop) nav->pushViewController(b, false);
        if (slide == Slide::dismiss) a->presentViewController(b, false);
        // The screen the slide ends on holds a button over its middle.
        auto shown = slide == Slide::push || slide == Slide::present ? b : a;
        int taps = 0;
        auto button = Button::make(Rect {100, 200, 100, 100});
        button->addTarget([&](Control&) { ++taps; }, ControlEventTouchUpInside);
        // Asking for the view loads it early for push and present, so the button is in place
        // before the slide starts.
        shown->view()->addSubview(button);
        window->layoutIfNeeded();

        // A finger down on the window when the slide starts.
        window->sendTouch(TouchPhase::Began, {150, 600}, 1);
        // The finger already down is at (150, 600), well below the button, so lifting it later
        // cannot count as a tap on the button.
        switch (slide) {
        case Slide::push: nav->pushViewController(b, true); break;
        case Slide::pop: nav->popViewControllerAnimated(true); break;
        case Slide::present: a->presentViewController(b, true); break;
        case Slide::dismiss: b->dismissViewController(true); break;
        }
        clock.advance(0.2);
        // Where the button comes to rest.
        const Point middle = button->convertPointToView({50, 50}, nullptr);
        // The slide is still running here, so this tap on the button's final place must be
        // swallowed.
        window->sendTap(middle);
        window->sendTouch(TouchPhase::Ended, {150, 600}, 1);
        EXPECT_EQ(taps, 0) << "a touch during the slide";
        // 0.4 seconds in all, after the end of the slide.
        clock.advance(0.2);
        window->sendTap(middle);
        EXPECT_EQ(taps, 1) << "a touch after it";
        // The finger that was down is gone too: it can come down again.
        window->sendTouch(TouchPhase::Began, middle, 1);
        // Finger 1 went down before the slide. If it were still taken as down, this second use
        // would not give a tap.
        window->sendTouch(TouchPhase::Ended, middle, 1);
        EXPECT_EQ(taps, 2);
        // The next round gets a window of its own, with nothing left over from this slide.
        window->setHidden(true);
        window = Window::make();
    }
}

TEST_F(ViewControllerTest, TabSwitchingCallsAppearanceAndTheDelegate)
{
    // Records the question and the report separately and can refuse, which shows whether a
    // selection went through the delegate.
    struct Delegate : TabBarControllerDelegate {
        bool allow = true;
        std::vector<std::string> seen;
        bool shouldSelectViewController(TabBarController&, ViewController& c) override
        {
            seen.push_back("should:" + c.title().value_or(""));
            return allow;
        }
        void didSelectViewController(TabBarController&, ViewController& c) override
        {
            seen.push_back("did:" + c.title().value_or(""));
        }
    };
    auto a = LoggingController::make("A");
    auto b = LoggingController::make("B");
    a->setTitle("a");
    b->setTitle("b");
    auto tabs = TabBarController::make();
    auto delegate = std::make_shared<Delegate>();
    tabs->setDelegate(delegate);
    tabs->setViewControllers({a, b});
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(tabs->tabBar()->frame().size.height, 49);
    journal.clear();
    // A tap on the second slot of the bar.
    window->sendTap({screen().width * 0.75, screen().height - 20});
    // With two tabs the slots are half the width each, so three quarters across is the middle of
    // the second. Twenty points above the bottom edge lies inside the bar, which is 49 high.
    EXPECT_EQ(tabs->selectedViewController(), b);
    // B's view is loaded when its tab is first chosen. There are no plus signs, because switching
    // tabs is not animated.
    EXPECT_EQ(journal, (Log {"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    EXPECT_EQ(delegate->seen, (std::vector<std::string> {"should:b", "did:b"}));
    delegate->allow = false;
    // A refused selection reports false and leaves the second tab in place.
    EXPECT_FALSE(tabs->selectByUser(0));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    tabs->setSelectedIndex(0); // in code: no delegate
    // The third entry is the refused question for A; the selection made in code added none.
    EXPECT_EQ(delegate->seen.size(), 3u);
    EXPECT_EQ(a->tabBarController(), tabs);
}

TEST_F(ViewControllerTest, AlertButtonTapReachesTheDelegate)
{
    // Writes the tag and then the button index, so "clicked 7 1" means the alert with tag 7 and
    // its second button.
    struct Delegate : AlertViewDelegate {
        std::vector<std::string> seen;
        void alertViewClickedButtonAtIndex(AlertView& alert, int index) override
        {
            seen.push_back("clicked " + std::to_string(alert.tag()) + " " + std::to_string(index));
        }
        void alertViewDidDismissWithButtonIndex(AlertView& alert, int index) override
        {
            seen.push_back("dismissed " + std::to_string(alert.tag()) + " " + std::to_string(index));
        }
    };
    auto delegate = std::make_shared<Delegate>();
    // The cancel button gets index 0 and the others follow in order, so "OK" is 1 and "Later" is
    // 2.
    auto alert = AlertView::make("Title", "Message", delegate, "Cancel", {"OK", "Later"});
    alert->setTag(7);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "OK");
    alert->show();
    EXPECT_TRUE(alert->isVisible());
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    // The alert stands in a window of its own at alert level, not in the fixture's window.
    EXPECT_EQ(alert->window()->windowLevel(), WindowLevelAlert);
    alert->tapButtonAtIndex(1);
    // The click is reported before the dismissal, and both arrive within the tap call.
    EXPECT_EQ(delegate->seen, (std::vector<std::string> {"clicked 7 1", "dismissed 7 1"}));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

// Will-present comes once, framed and in its window but before that window is key; a
// frame and a button row set there stay.
TEST_F(ViewControllerTest, AnAlertTellsItsDelegateBeforeItShows)
{
    struct Delegate : AlertViewDelegate {
        std::vector<std::string> seen;
        void willPresentAlertView(AlertView& alert) override
        {
            // Notes the state at the moment of the call, which could no longer be read once show()
            // has returned.
            seen.push_back(std::string("will ") + (alert.window() ? "in window" : "alone")
                + (alert.window() && alert.window()->isKeyWindow() ? " key" : " not key"));
            // These values differ from the alert's own layout, so the checks after show() prove
            // that it does not lay itself out over them.
            alert.setFrame(Rect {20, 30, 280, 200});
            alert.setButtonsTop(120);
        }
        void alertViewDidDismissWithButtonIndex(AlertView&, int index) override
        {
            seen.push_back("dismissed " + std::to_string(index));
        }
    };
    auto delegate = std::make_shared<Delegate>();
    auto alert = AlertView::make("Title", "Message", delegate, "Cancel", {"OK"});
    EXPECT_TRUE(alert->drawsOwnTexts());
    // No button position is set until the delegate gives one.
    EXPECT_FALSE(alert->buttonsTop());
    alert->show();
    alert->show(); // already up: no second call
    EXPECT_EQ(delegate->seen, (std::vector<std::string> {"will in window not key"}));
    EXPECT_EQ(alert->frame(), (Rect {20, 30, 280, 200}));
    EXPECT_EQ(alert->buttonsTop(), std::optional<double>(120));
    // The window is key now, though the delegate saw it before that.
    EXPECT_TRUE(alert->window()->isKeyWindow());
    alert->tapButtonAtIndex(0);
    EXPECT_EQ(delegate->seen.back(), "dismissed 0");
}

// A message of several lines makes the alert taller instead of being cut after two.
TEST_F(ViewControllerTest, AnAlertGrowsWithALongMessage)
{
    // The short alert is the measure for the long one; both have the same title and buttons, so
    // the message makes the difference.
    auto shortOne = AlertView::make("赚积分", "立刻签到+3", {}, "下次再说", {"立刻签到"});
    auto longOne = AlertView::make("赚积分",
        "立刻签到+3\n每天到签到页签到，连续签到最多每天可得3积分，断签从头算起，每月月底还有额外奖励哦", {}, "下次再说",
        {"立刻签到"});
    EXPECT_DOUBLE_EQ(shortOne->messageHeight(), 40);
    // The long message must need more than one line beyond the height the short one gets.
    EXPECT_GT(longOne->messageHeight(), 40 + Font::systemFont(13).lineHeight());
    shortOne->show();
    longOne->show();
    // Compared after both are shown, to prove that the alert's frame grows and not just the
    // measured text.
    EXPECT_GT(longOne->frame().size.height - shortOne->frame().size.height, Font::systemFont(13).lineHeight());
    // Both are dismissed, the one on top first, so neither is left on screen.
    longOne->tapButtonAtIndex(0);
    shortOne->tapButtonAtIndex(0);
}

TEST_F(ViewControllerTest, AnAlertLeftUpGoesWithTheSingletonsWithoutADismissal)
{
    struct Delegate : AlertViewDelegate {
        int dismissed = 0;
        void alertViewDidDismissWithButtonIndex(AlertView&, int) override { ++dismissed; }
    };
    auto delegate = std::make_shared<Delegate>();
    // Weak pointers watch the two objects without keeping them alive, so expiry proves they are
    // really gone.
    std::weak_ptr<AlertView> alert;
    std::weak_ptr<Window> alertWindow;
    {
        // The local owner ends with this block, so whatever still keeps the alert alive after it
        // is the alert's own display.
        auto shown = AlertView::make("Title", "Message", delegate, "OK");
        shown->show();
        alert = shown;
        alertWindow = shown->window()->sharedAs<Window>();
    }
    // The alert and its window hold each other while it is up.
    ASSERT_FALSE(alert.expired());
    ASSERT_FALSE(alertWindow.expired());
    resetSingletons();
    EXPECT_TRUE(alert.expired());
    EXPECT_TRUE(alertWindow.expired());
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    // The alert was torn down, not answered, so its delegate must not hear of a button.
    EXPECT_EQ(delegate->dismissed, 0);
}

TEST_F(ViewControllerTest, SheetTapTellsTheDelegateInOrderAndEachKindListsOnlyItsOwn)
{
    struct Delegate : ActionSheetDelegate {
        std::vector<std::string> seen;
        void actionSheetClickedButtonAtIndex(ActionSheet&, int index) override
        {
            seen.push_back("clicked " + std::to_string(index));
        }
        void actionSheetWillDismissWithButtonIndex(ActionSheet& sheet, int index) override
        {
            // Also notes whether the sheet is still up, which tells the will call from the did
            // call by more than its name.
            seen.push_back("will " + std::to_string(index) + (sheet.isVisible() ? " shown" : " gone"));
        }
        void actionSheetDidDismissWithButtonIndex(ActionSheet& sheet, int index) override
        {
            seen.push_back("did " + std::to_string(index) + (sheet.isVisible() ? " shown" : " gone"));
        }
    };
    auto delegate = std::make_shared<Delegate>();
    // The destructive button comes first, the others next and cancel last, so here Delete is 0,
    // Share 1 and Cancel 2.
    auto sheet = ActionSheet::make("Pick", delegate, "Cancel", "Delete", {"Share"});
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    auto from = View::make();
    auto alert = AlertView::make("Title", std::nullopt, {}, "OK");
    // An alert is up at the same time, to prove that the two kinds keep separate lists.
    alert->show();
    sheet->showInView(from);
    // The sheet is already up, so the second call is ignored and the first view remains its
    // origin.
    sheet->showInView(View::make());
    EXPECT_EQ(sheet->shownInView(), from);
    EXPECT_EQ(sheet->window()->windowLevel(), WindowLevelAlert);
    EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<AlertViewPtr> {alert}));
    EXPECT_EQ(ActionSheet::visibleSheets(), (std::vector<std::shared_ptr<ActionSheet>> {sheet}));

    // The valid indices are 0 to 2. One past the end and a negative one are both ignored, without
    // a call to the delegate.
    sheet->tapButtonAtIndex(3);
    sheet->tapButtonAtIndex(-1);
    EXPECT_TRUE(delegate->seen.empty());
    sheet->tapButtonAtIndex(1);
    // The sheet is still visible in the will call and gone by the did call.
    EXPECT_EQ(delegate->seen, (std::vector<std::string> {"clicked 1", "will 1 shown", "did 1 gone"}));
    EXPECT_TRUE(ActionSheet::visibleSheets().empty());
    // Closing the sheet leaves the alert up.
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(ViewControllerTest, StoryboardKeepsIdentifiersExactlyAndPreparesSegues)
{
    // Registrations are shared by the whole process, so they are cleared before and after the
    // test.
    Storyboard::unregisterAll();
    // Here the storyboard name and the identifier come in one string joined by an at sign; the
    // next line passes them separately. The space at the end belongs to the identifier.
    Storyboard::registerFactory("Main@KestoHomeVCL ", [] { return LoggingController::make("Home"); });
    Storyboard::registerFactory("Main", "Detail", [] { return LoggingController::make("Detail"); });
    Storyboard::registerInitialViewController("Main", "KestoHomeVCL ");
    Storyboard::registerSegue("Main", "KestoHomeVCL ", "showDetail", "Detail");
    auto board = Storyboard::storyboardWithName("Main");
    ASSERT_TRUE(board);
    // A storyboard exists under a name only if something was registered for it.
    EXPECT_FALSE(Storyboard::storyboardWithName("Other"));
    // Without the final space the identifier is a different one, so nothing is found.
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier("KestoHomeVCL"), nullptr);
    auto home = board->instantiateInitialViewController();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->storyboard(), board);

    // Puts the controller in a navigation stack, so its segue has somewhere to push.
    auto nav = showNavigation(home);
    EXPECT_FALSE(home->performSegueWithIdentifier("missing"));
    EXPECT_TRUE(home->performSegueWithIdentifier("showDetail"));
    // The prepare call is the first entry, ahead of the destination's load and of any appearance
    // call.
    EXPECT_EQ(journal.front(), "Home.prepare:showDetail");
    // The stack grows at once, though the push is animated and the clock is not advanced here.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    Storyboard::unregisterAll();
}

TEST_F(ViewControllerTest, LocalNotificationFiresAtItsDate)
{
    VirtualClockScope clock;
    struct Delegate : ApplicationDelegate {
        std::vector<Value> received;
        void applicationDidReceiveLocalNotification(Application&, const Value& userInfo) override
        {
            received.push_back(userInfo);
        }
    };
    auto& app = Application::sharedApplication();
    auto delegate = std::make_shared<Delegate>();
    app.setDelegate(delegate);
    auto once = LocalNotification::make();
    once->fireDate = Date::now().addingTimeInterval(60);
    once->applicationIconBadgeNumber = 3;
    // Tells this notification from the others in the delegate's list.
    once->userInfo = Value("first");
    auto daily = LocalNotification::make();
    daily->fireDate = Date::now().addingTimeInterval(120);
    daily->repeatInterval = CalendarUnit::Day;
    auto cancelled = LocalNotification::make();
    cancelled->fireDate = Date::now().addingTimeInterval(30);
    app.scheduleLocalNotification(once);
    app.scheduleLocalNotification(daily);
    app.scheduleLocalNotification(cancelled);
    // Cancelled before its date. Only the other two stay scheduled.
    app.cancelLocalNotification(cancelled.get());
    EXPECT_EQ(app.scheduledLocalNotifications().size(), 2u);
    // One second before the first date. The 30 second mark has passed too, so an empty list also
    // proves that the cancelled one stays silent.
    clock.advance(59);
    EXPECT_TRUE(delegate->received.empty());
    clock.advance(2);
    ASSERT_EQ(delegate->received.size(), 1u);
    EXPECT_EQ(delegate->received[0], Value("first"));
    EXPECT_EQ(app.applicationIconBadgeNumber(), 3);
    // The clock now stands at 61 + 60 + 86400 = 86521 seconds. The daily one fired at 120 and
    // again at 86520, which with the first makes three.
    clock.advance(60 + 86400);
    EXPECT_EQ(delegate->received.size(), 3u);
    // A notification without a repeat leaves the schedule once it has fired; the daily one stays
    // until it is cancelled.
    EXPECT_EQ(app.scheduledLocalNotifications(), (std::vector<LocalNotificationPtr> {daily}));
    app.cancelAllLocalNotifications();
    EXPECT_TRUE(app.scheduledLocalNotifications().empty());
}

TEST_F(ViewControllerTest, NavigationStackRendersTheBar)
{
    auto a = LoggingController::make("A");
    a->setTitle("Home");
    auto nav = showNavigation(a);
    // Frames are read below, so pending layout has to be done first.
    nav->view()->layoutIfNeeded();
    // The bar starts 20 points down, under the status bar, and reaches to y 64.
    EXPECT_EQ(nav->navigationBar()->frame(), (Rect {{0, 20}, {screen().width, 44}}));
    // At scale 1 a point is a pixel, so the positions below can be read as points.
    auto image = renderWindow(*window, 1);
    keepRender("ui-navigation-bar.png", image);
    // Stops the test before the image is dereferenced.
    ASSERT_TRUE(image);
    auto png = encodePNG(*image);
    ASSERT_TRUE(png);
    auto pixel = [&](int x, int y) {
        // A pixel takes four bytes, and a row starts at a multiple of the stride, which may be
        // wider than the pixels in it. The first three channels are compared and the fourth is
        // left out.
        const uint8_t* p
            = image->pixels() + static_cast<size_t>(y) * image->stride() + static_cast<size_t>(x) * 4;
        return std::vector<int> {p[0], p[1], p[2]};
    };
    // The bar's light grey, not the white of the screen below it.
    for (int channel : pixel(5, 40))
        EXPECT_NEAR(channel, 247, 2);
    // The grey sample at y 40 lies inside the bar, while y 300 is far below it on the screen's own
    // white background.
    EXPECT_EQ(pixel(5, 300), (std::vector<int> {255, 255, 255}));
    nav->setNavigationBarHidden(true);
    EXPECT_TRUE(nav->navigationBar()->isHidden());
}

} // namespace
