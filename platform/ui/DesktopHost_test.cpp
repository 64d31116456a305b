/*
 * Drives a real desktop window with simulated mouse, wheel and key input and checks what reaches
 * the views, the alert and the back handler. The fixture's show() puts a view in a key window,
 * opens a host on it and waits for the first picture, so each test begins with something drawn.
 * Simulated input travels through the window system or the toolkit's event queue, so results are
 * awaited with waitUntil; only close() is checked straight after the call.
 */
#include "platform/ui/DesktopHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/Await.h"
#include "tests/support/Display.h"
#include "tests/support/KestoTest.h"

namespace platform {
namespace {

// Keeps each touch's start in the view's own coordinates but only counts the ends. The view fills
// the screen at the origin, so its coordinates are the window's points.
class TouchRecordingView : public View {
public:
    using View::View;
    void touchesBegan(const TouchSet& touches) override
    {
        for (const auto& touch : touches)
            began.push_back(touch->locationInView(this));
    }
    void touchesEnded(const TouchSet& touches) override { ended += int(touches.size()); }

    std::vector<Point> began;
    int ended = 0;
};

class DesktopHostTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        // The test helpers send core pointer events, which GTK reads only without XInput 2.
        setenv("GDK_CORE_DEVICE_EVENTS", "1", 1);
        // The variable has to be set before this call: displayAvailable() initialises GTK, and GDK
        // reads its environment as it opens the display.
        KESTO_NEED_DISPLAY(DesktopHost::displayAvailable(), "the desktop window needs an X server");
    }
    void TearDown() override
    {
        // The host goes first, so it never outlives the window it has been drawing, and both are
        // gone before the base class tears down.
        host.reset();
        window.reset();
        KestoTest::TearDown();
    }

    // A failed assertion in here returns from show() only; the calling test carries on.
    void show(std::shared_ptr<View> view)
    {
        auto root = ViewController::make();
        root->setView(std::move(view));
        window = Window::make();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        host = std::make_unique<DesktopHost>();
        ASSERT_TRUE(host->open("test"));
        // Mapped at the screen's size in points, with its first picture shown.
        ASSERT_TRUE(waitUntil([&] {
            return host->framesShown() > 0 && host->windowSize().width == screenBounds().size.width;
        }));
    }

    std::shared_ptr<Window> window;
    std::unique_ptr<DesktopHost> host;
};

TEST_F(DesktopHostTest, AClickIsATapAtItsPointInPoints)
{
    auto view = makeShared<TouchRecordingView>(screenBounds());
    show(view);
    EXPECT_EQ(host->windowSize().height, screenBounds().size.height);
    ASSERT_TRUE(host->simulateClick({120, 340}));
    ASSERT_TRUE(waitUntil([&] { return view->ended > 0; }));
    // Exactly one start, asserted before began[0] is read: one click must not arrive as two
    // touches.
    ASSERT_EQ(view->began.size(), 1u);
    EXPECT_EQ(view->began[0].x, 120);
    EXPECT_EQ(view->began[0].y, 340);
    EXPECT_EQ(view->ended, 1);
}

TEST_F(DesktopHostTest, AMouseDragPansAScrollView)
{
    auto scroll = ScrollView::make(screenBounds());
    scroll->setContentSize({screenBounds().size.width, 3000});
    show(scroll);
    // The finger moves up 200 points, from 500 to 300. The wait below asks for an offset of 150,
    // which leaves 50 points of slack for movement spent before the pan is recognised.
    ASSERT_TRUE(host->simulateDrag({180, 500}, {180, 300}));
    // The content follows the finger up by about the drag's length (it may glide on).
    ASSERT_TRUE(waitUntil([&] { return scroll->contentOffset().y >= 150; }));
    ASSERT_TRUE(waitUntil([&] { return window->activeTouchCount() == 0; }));
}

TEST_F(DesktopHostTest, TheWheelDragsAScrollViewAndClosingTerminates)
{
    auto scroll = ScrollView::make(screenBounds());
    scroll->setContentSize({screenBounds().size.width, 3000});
    show(scroll);
    ASSERT_TRUE(host->simulateScroll({180, 400}, 1));
    ASSERT_TRUE(host->simulateScroll({180, 400}, 1));
    ASSERT_TRUE(host->simulateScroll({180, 400}, 1));
    ASSERT_TRUE(waitUntil([&] { return scroll->contentOffset().y > 20; }));
    // The finger lifts a moment after the last step.
    ASSERT_TRUE(waitUntil([&] { return window->activeTouchCount() == 0; }));

    bool terminated = false;
    struct Delegate : ApplicationDelegate {
        bool* flag;
        explicit Delegate(bool* f)
            : flag(f)
        {
        }
        void applicationWillTerminate(Application&) override { *flag = true; }
    };
    Application::sharedApplication().setDelegate(std::make_shared<Delegate>(&terminated));
    // Termination happens inside close(), so the flag can be checked with no wait, while the local
    // it points to is still in scope.
    host->close();
    EXPECT_FALSE(host->isOpen());
    EXPECT_TRUE(terminated);
    host->run(); // returns at once: the window is gone
}

// The window system's click lands in the alert's window, on the button as drawn; its keys
// answer the alert on top before anything else.
TEST_F(DesktopHostTest, AnAlertAnswersAClickOnItsButtonAndTheKeys)
{
    struct Journal : AlertViewDelegate {
        std::vector<int> clicked;
        void alertViewClickedButtonAtIndex(AlertView&, int index) override { clicked.push_back(index); }
    };
    auto journal = std::make_shared<Journal>();
    int backs = 0;
    show(View::make(screenBounds()));
    host->setBackHandler([&] { ++backs; });

    auto clicked = AlertView::make("退出登录", "确定要退出吗?", journal, "取消", {"退出"});
    clicked->show();
    // Button 0 is the cancel button and 1 the first of the others. Converting to a null view gives
    // the rectangle in the coordinates simulateClick takes; a button at (150, 400) of 100 by 40
    // would be clicked at its middle, (200, 420).
    const Rect quit = clicked->convertRectToView(clicked->buttonRect(1), nullptr);
    ASSERT_TRUE(host->simulateClick({quit.origin.x + quit.size.width / 2, quit.origin.y + quit.size.height / 2}));
    ASSERT_TRUE(waitUntil([&] { return !clicked->isVisible(); }));
    EXPECT_EQ(journal->clicked, (std::vector<int> {1}));

    for (const auto& [key, index] : {std::pair {"Escape", 0}, std::pair {"Return", 1}}) {
        SCOPED_TRACE(key);
        // The journal is shared by all the alerts, so it is emptied for each key and the
        // comparison sees just that alert's answer.
        journal->clicked.clear();
        auto alert = AlertView::make("t", "m", journal, "取消", {"确定"});
        alert->show();
        ASSERT_TRUE(host->simulateKey(key));
        ASSERT_TRUE(waitUntil([&] { return !alert->isVisible(); }));
        EXPECT_EQ(journal->clicked, (std::vector<int> {index}));
    }
    // The Escape that cancelled the alert was used up there and did not also reach the back
    // handler.
    EXPECT_EQ(backs, 0);
    // With no alert up, Escape goes back.
    ASSERT_TRUE(host->simulateKey("Escape"));
    ASSERT_TRUE(waitUntil([&] { return backs == 1; }));
}

} // namespace
} // namespace platform
