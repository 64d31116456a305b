/*
 * Tests the shared Application through delegates that record what they are told: windows, life
 * cycle, addresses, remote registration and local notifications. Work posted to the main run loop
 * is run by hand, and timed cases move a virtual clock to one second before the expected moment
 * and then onto it. The fixture resets the singletons after each test, but the token and
 * availability settings outlive that reset, so the test that changes them puts them back.
 */
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/Window.h"
#include "tests/support/TempSandbox.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // The tests change both the shared application and the screen's settings, so both are reset
    // before the next one.
    void TearDown() override
    {
        resetSingletons();
        resetDeviceSettings();
    }
};

TEST_F(ApplicationTest, WindowsByLevelAndTheKeyWindow)
{
    Application& app = Application::sharedApplication();
    auto main = Window::make();
    EXPECT_EQ(main->frame(), screenBounds());
    EXPECT_TRUE(app.windows().empty()); // hidden until shown
    auto alert = Window::make();
    alert->setWindowLevel(WindowLevelAlert);
    alert->setHidden(false);
    main->makeKeyAndVisible();
    auto toast = Window::make();
    toast->setWindowLevel(WindowLevelStatusBar);
    toast->setHidden(false);
    // Ordered by level, not by when they were shown: the alert appeared first but comes last.
    EXPECT_EQ(app.windows(), (std::vector<WindowPtr> {main, toast, alert}));
    EXPECT_EQ(app.keyWindow(), main);
    EXPECT_TRUE(main->isKeyWindow());

    alert->makeKeyWindow();
    EXPECT_FALSE(main->isKeyWindow());
    alert->setHidden(true);
    // Hiding the key window leaves no key window; main does not take the role back by itself.
    EXPECT_EQ(app.keyWindow(), nullptr);
    EXPECT_EQ(app.windows(), (std::vector<WindowPtr> {main, toast}));
    // The application does not keep windows alive, so dropping the last reference takes the toast
    // off the list.
    toast.reset();
    EXPECT_EQ(app.windows(), (std::vector<WindowPtr> {main}));
}

// Records the calls by name in one list, so that their order across methods can be compared.
struct Delegate : ApplicationDelegate {
    std::vector<std::string> calls;
    bool applicationDidFinishLaunchingWithOptions(Application&, const Value&) override
    {
        calls.push_back("launch");
        return true;
    }
    void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
    void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { calls.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
    bool applicationHandleOpenURL(Application&, const std::string& url) override
    {
        calls.push_back("open " + url);
        return true;
    }
};

TEST_F(ApplicationTest, LifecycleReachesTheDelegateAndTheNotificationCentre)
{
    Application& app = Application::sharedApplication();
    auto delegate = std::make_shared<Delegate>();
    app.setDelegate(delegate);
    // The value is unused; the pointer only identifies the observer when it is removed.
    auto observer = std::make_shared<int>(0);
    int backgrounds = 0;
    NotificationCenter::defaultCenter().addObserver(observer, ApplicationDidEnterBackgroundNotification,
        nullptr, [&](const Notification&) { ++backgrounds; });

    EXPECT_TRUE(app.launch());
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    app.enterBackground();
    app.enterForeground();
    EXPECT_TRUE(app.receiveOpenURL("kesto://deal/1", std::string("com.example")));
    // Going to the background resigns active first, and coming back becomes active after entering
    // the foreground.
    EXPECT_EQ(delegate->calls,
        (std::vector<std::string> {
            "launch", "active", "resign", "background", "foreground", "active", "open kesto://deal/1"}));
    EXPECT_EQ(backgrounds, 1);
    // The callback refers to a local counter, so it must be gone before the test returns.
    NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST_F(ApplicationTest, StatusBarBadgeAndAddresses)
{
    Application& app = Application::sharedApplication();
    app.setStatusBarOrientation(InterfaceOrientationLandscapeLeft);
    EXPECT_EQ(screen().statusBarOrientation, InterfaceOrientationLandscapeLeft);
    // Turning the status bar to landscape also turns the screen's bounds, which are now wider than
    // tall.
    EXPECT_EQ(screenBounds().size, Size::make(667, 375));
    app.setStatusBarHidden(true);
    EXPECT_TRUE(screen().statusBarHidden);
    EXPECT_EQ(app.statusBarFrame(), Rect::zero());

    app.setApplicationIconBadgeNumber(3);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 3);

    EXPECT_TRUE(app.canOpenURL("https://example.com"));
    EXPECT_FALSE(app.canOpenURL("weixin://"));
    app.registerInstalledScheme("weixin");
    // The scheme was registered in lower case, so this shows that case is ignored.
    EXPECT_TRUE(app.canOpenURL("WEIXIN://"));
    EXPECT_TRUE(app.openURL("http://example.com"));
    EXPECT_FALSE(app.openURL("tel:10086"));
    // An address that could not be opened is recorded as well.
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string> {"http://example.com", "tel:10086"}));
}

} // namespace

namespace {

struct PushDelegate : ApplicationDelegate {
    std::vector<Data> tokens;
    std::vector<std::string> failures;
    std::vector<Value> payloads;
    std::vector<std::shared_ptr<LocalNotification>> fired;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&, const Data& token) override
    {
        tokens.push_back(token);
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(
        Application&, const std::string& e) override
    {
        failures.push_back(e);
    }
    void applicationDidReceiveRemoteNotification(Application&, const Value& payload) override
    {
        payloads.push_back(payload);
    }
    // Overrides the form that carries the object, so tests can check that the very notification
    // they scheduled comes back.
    void applicationDidReceiveLocalNotificationObject(
        Application&, const std::shared_ptr<LocalNotification>& notification) override
    {
        fired.push_back(notification);
    }
};

} // namespace

TEST_F(ApplicationTest, DeviceTokenIsTheSandboxsOwnUnlessATestSetsOne)
{
    auto delegate = std::make_shared<PushDelegate>();
    // Stands for one launch: a new Application with the same delegate. The answer is posted to the
    // run loop, so nothing arrives until runPending.
    const auto registerOnce = [&] {
        resetSingletons();
        Application::sharedApplication().setDelegate(delegate);
        Application::sharedApplication().registerForRemoteNotifications();
        RunLoop::main().runPending();
    };
    // Declared outside the blocks so the second sandbox's token can be compared with it.
    Data first;
    {
        TempSandbox sandbox;
        registerOnce();
        registerOnce(); // a later launch in the same sandbox
        ASSERT_EQ(delegate->tokens.size(), 2u);
        first = delegate->tokens[0];
        EXPECT_EQ(first.size(), 32u);
        // The second launch reads the token back from the file the first one wrote.
        EXPECT_EQ(delegate->tokens[1], first);
    }
    {
        TempSandbox other;
        registerOnce();
        // The delegate outlives the launches, so its lists keep growing: two tokens from the first
        // sandbox and one from this one.
        ASSERT_EQ(delegate->tokens.size(), 3u);
        EXPECT_NE(delegate->tokens[2], first);

        Application::setRemoteNotificationDeviceToken(Data {1, 2, 3});
        registerOnce();
        // The token survives the reset inside registerOnce, and its three bytes are passed on
        // unchanged.
        EXPECT_EQ(delegate->tokens.back(), (Data {1, 2, 3}));
        Application::setRemoteNotificationDeviceToken(std::nullopt);

        Application::setRemoteNotificationsAvailable(false);
        registerOnce();
        Application::setRemoteNotificationsAvailable(true);
        // The refused registration adds a failure and no token: the count stays at four after the
        // one that was set.
        EXPECT_EQ(delegate->tokens.size(), 4u);
        EXPECT_EQ(delegate->failures.size(), 1u);
    }
}

TEST_F(ApplicationTest, PushesAndLocalNotificationsReachTheDelegateOrTheLaunchOptions)
{
    // In place before any date is taken, so that Date::now and the timers follow the same clock.
    VirtualClockScope clock;
    auto delegate = std::make_shared<PushDelegate>();
    auto& app = Application::sharedApplication();
    app.setDelegate(delegate);
    const Value payload = Value::dictionary({{"p", 22}, {"u", "1001"}});
    app.receiveRemoteNotification(payload);
    ASSERT_EQ(delegate->payloads.size(), 1u);
    EXPECT_EQ(delegate->payloads[0], payload);
    EXPECT_EQ(Application::launchOptionsForRemoteNotification(
                  payload)["UIApplicationLaunchOptionsRemoteNotificationKey"],
        payload);

    auto daily = LocalNotification::make();
    daily->fireDate = Date::now().addingTimeInterval(86400);
    daily->repeatInterval = CalendarUnit::Day;
    daily->alertBody = "time";
    app.scheduleLocalNotification(daily);
    clock.advance(86400);
    ASSERT_EQ(delegate->fired.size(), 1u);
    EXPECT_EQ(delegate->fired[0], daily);
    // Firing puts the same object back with its fireDate moved on a day, so it is still listed.
    EXPECT_EQ(app.scheduledLocalNotifications().size(), 1u); // again tomorrow
    clock.advance(86400);
    EXPECT_EQ(delegate->fired.size(), 2u);
    app.cancelLocalNotification(daily.get());
    // A full period with no new call shows that cancelling also stopped the timer of the next
    // turn.
    clock.advance(86400);
    EXPECT_EQ(delegate->fired.size(), 2u);

    const Value options = Application::launchOptionsForLocalNotification(daily);
    EXPECT_EQ(options["UIApplicationLaunchOptionsLocalNotificationKey"].objectAs<LocalNotification>(), daily);
}

TEST_F(ApplicationTest, ARepeatingNotificationWhoseTimeHasPassedWaitsForItsNextTurn)
{
    VirtualClockScope clock;
    auto delegate = std::make_shared<PushDelegate>();
    auto& app = Application::sharedApplication();
    app.setDelegate(delegate);
    auto daily = LocalNotification::make();
    // An hour late on a daily repeat: the next turn is 86400 - 3600 = 82800 seconds from now.
    daily->fireDate = Date::now().addingTimeInterval(-3600);
    daily->repeatInterval = CalendarUnit::Day;
    auto once = LocalNotification::make();
    once->fireDate = Date::now().addingTimeInterval(-3600);
    app.scheduleLocalNotification(daily);
    app.scheduleLocalNotification(once);
    // Moves no time; it only lets a timer with zero delay run.
    clock.advance(0);
    ASSERT_EQ(delegate->fired.size(), 1u); // the single one at once
    EXPECT_EQ(delegate->fired[0], once);
    clock.advance(86400 - 3600 - 1);
    EXPECT_EQ(delegate->fired.size(), 1u);
    clock.advance(1);
    ASSERT_EQ(delegate->fired.size(), 2u);
    EXPECT_EQ(delegate->fired[1], daily);
    // The turn after 82800 is 169200, one whole day later. Counting from the old fireDate alone
    // would give 82800 again.
    clock.advance(86400);
    EXPECT_EQ(delegate->fired.size(), 3u);
    app.cancelAllLocalNotifications();
}

TEST_F(ApplicationTest, AFireDateWithAZoneIsAWallClockTimeThatFollowsTheDevice)
{
    // Shanghai is GMT+8 all year, Tokyo GMT+9, UTC GMT+0.
    const struct {
        const char* name;
        std::optional<std::string> zone; // the notification's
        const char* movedTo; // the device's zone once scheduled (null: stays in Shanghai)
        bool moveFirst; // moved before the scheduling instead
        double firesAfter; // seconds from the scheduling
    } cases[] = {
        {"zoned, the device stays", "Asia/Shanghai", nullptr, false, 7200},
        {"no zone, moved east", std::nullopt, "Asia/Tokyo", false, 7200},
        {"no zone, moved west", std::nullopt, "UTC", false, 7200},
        {"zoned, moved an hour east", "Asia/Shanghai", "Asia/Tokyo", false, 3600},
        {"zoned, moved eight hours west", "Asia/Shanghai", "UTC", false, 7200 + 8 * 3600},
        {"zoned, moved east before it was scheduled", "Asia/Shanghai", "Asia/Tokyo", true, 3600},
        {"zoned in Tokyo, fired in Shanghai", "Asia/Tokyo", nullptr, false, 7200 + 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown runs only after the whole loop, so each case clears the previous application
        // itself.
        resetSingletons();
        setDeviceTimeZone("Asia/Shanghai");
        VirtualClockScope clock;
        auto delegate = std::make_shared<PushDelegate>();
        auto& app = Application::sharedApplication();
        app.setDelegate(delegate);
        auto reminder = LocalNotification::make();
        reminder->fireDate = Date::now().addingTimeInterval(7200);
        reminder->timeZone = c.zone;
        // Moving first tests the due date worked out at scheduling; moving afterwards tests the
        // re-arming when the zone changes.
        if (c.movedTo && c.moveFirst) setDeviceTimeZone(c.movedTo);
        app.scheduleLocalNotification(reminder);
        if (c.movedTo && !c.moveFirst) setDeviceTimeZone(c.movedTo);
        clock.advance(c.firesAfter - 1);
        EXPECT_TRUE(delegate->fired.empty());
        EXPECT_EQ(app.scheduledLocalNotifications().size(), 1u);
        clock.advance(1);
        ASSERT_EQ(delegate->fired.size(), 1u);
        EXPECT_EQ(delegate->fired[0], reminder);
        EXPECT_TRUE(app.scheduledLocalNotifications().empty());
        // Another day without a second call shows that re-arming left no earlier timer running.
        clock.advance(86400);
        EXPECT_EQ(delegate->fired.size(), 1u);
    }
    setDeviceTimeZone("Asia/Shanghai");
}
