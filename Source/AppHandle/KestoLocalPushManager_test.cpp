/*
 * Checks how KestoLocalPushManager treats each kind of local notification, in the foreground and
 * in the background. Notifications arrive in two ways: scheduled with the application and fired by
 * a virtual clock, or handed directly to the manager by the fixture. Results are read from the
 * router's journal for start-sell reminders, from the opened list for storyboard screens, and from
 * the visible alerts. The manager's start-sell count carries over from one notification to the
 * next, so the order of calls within a test matters.
 */
#include "Source/AppHandle/KestoLocalPushManager.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "platform/foundation/Calendar.h"

#include <string>
#include <vector>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardDelegate.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"
#include "tests/support/Touch.h"

using platform::Value;

// Stand-ins of the screens the manager looks for in the stack, by their class names.
class KestoPromotionListScrollPageVCL : public platform::ViewController {
public:
    using ViewController::ViewController;
};
// Kept outside the unnamed namespace along with the class above, as the manager compares class
// names with the bare strings. It derives from QKBaseViewCTL so that it fits in the fixture's
// opened list.
class KestoPersonalCheckInVCL : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};

namespace {

class Router : public KestoForwardDelegate {
public:
    // One line for each forward, such as "start sell t2", with " model" added if the flag was set.
    // The manager passes false, so that ending would show a changed call.
    std::vector<std::string> journal;
    void startSellPushForward(const Value& info, bool openByModel) override
    {
        journal.push_back("start sell " + info["remindTime"].description() + (openByModel ? " model" : ""));
    }
};

// Hands every fired notification to the manager, as the app's delegate does.
struct Delegate : platform::ApplicationDelegate {
    // The controller the manager pushes on or searches. SetUp fills it in before the delegate is
    // installed, so a fired notification finds it there.
    std::shared_ptr<platform::NavigationController> navigation;
    void applicationDidReceiveLocalNotificationObject(
        platform::Application& application, const std::shared_ptr<platform::LocalNotification>& n) override
    {
        KestoLocalPushManager::sharedInstance().handleLocalPush(
            n, navigation, application.applicationState() == platform::ApplicationState::Active);
    }
};

// Gives the manager a real navigation stack but replacement screens, and a router that only writes
// down what it is asked. Tests choose between firing through the clock and calling handle, which
// sets the foreground flag directly.
class LocalPushTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        for (const auto& [name, identifier] : std::vector<std::pair<std::string, std::string>> {
                 {"KestoPersonalCheckInVCL", "first"}, {"KestoPromotionList", "KestoPromotionScrollPageVCL"},
                 {"KestoPushToShare", "KestoPushToShareWebVCL"}}) {
            platform::Storyboard::registerFactory(name, identifier, [this, name] {
                // Only the check-in screen needs its real class name, since a later reminder has
                // to find it in the stack. The others are recognised by the name stored beside
                // them.
                auto screen = name == "KestoPersonalCheckInVCL"
                    ? platform::makeShared<KestoPersonalCheckInVCL>()
                    : platform::makeShared<QKBaseViewCTL>();
                opened.push_back({name, screen});
                return screen;
            });
        }
        platform::Storyboard::registerInitialViewController("KestoPersonalCheckInVCL", "first");
        navigation = platform::NavigationController::make(platform::ViewController::make());
        // The same stack is given to the forward singleton and to the delegate: the share page is
        // opened through the singleton, the check-in and promotion pages through the controller
        // handed to the manager.
        KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
        delegate->navigation = navigation;
        platform::Application::sharedApplication().setDelegate(delegate);
    }
    void TearDown() override
    {
        // Visible alerts and scheduled notifications do not belong to the fixture, so they are
        // cleared here to keep them out of the next test.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        platform::Application::sharedApplication().cancelAllLocalNotifications();
        platform::Application::sharedApplication().setDelegate(nullptr);
        navigation.reset();
        opened.clear();
        platform::Storyboard::unregisterAll();
        KestoTest::TearDown();
    }

    // Builds the notification without scheduling it and leaves the fire date unset. Tests that
    // need it to fire, or to be in the scheduled list, add a date themselves.
    std::shared_ptr<platform::LocalNotification> notification(Value info, std::string body = "提醒")
    {
        auto n = platform::LocalNotification::make();
        n->userInfo = std::move(info);
        n->alertBody = std::move(body);
        return n;
    }
    void handle(const std::shared_ptr<platform::LocalNotification>& n, bool active)
    {
        KestoLocalPushManager::sharedInstance().handleLocalPush(n, navigation, active);
    }
    // The last of the visible alerts, or null if there is none, so it can be used directly as a
    // condition.
    std::shared_ptr<platform::AlertView> alert() const
    {
        const auto alerts = platform::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }

    VirtualClockScope clock;
    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<platform::NavigationController> navigation;
    std::vector<std::pair<std::string, std::shared_ptr<QKBaseViewCTL>>> opened;
};

// The time is there to tell notifications apart: the router writes it to the journal, which shows
// whose info was used.
Value startSell(const char* type, const char* time = "2026-01-02 10:00:00")
{
    return Value::dictionary({{"type", type}, {"remindTime", time}});
}

} // namespace

TEST_F(LocalPushTest, StartSellReminderForTomorrowFiresDailyIsListedAndCancelled)
{
    auto& application = platform::Application::sharedApplication();
    auto reminder = notification(startSell("startSell"), "您关注的宝贝即将开卖");
    // One day is 86400 seconds. The daily repeat makes the later check meaningful, as the reminder
    // would stay scheduled after firing if the manager did not withdraw it.
    reminder->fireDate = platform::Date::now().addingTimeInterval(86400);
    reminder->repeatInterval = platform::CalendarUnit::Day;
    application.scheduleLocalNotification(reminder);
    ASSERT_EQ(application.scheduledLocalNotifications().size(), 1u);
    EXPECT_EQ(application.scheduledLocalNotifications()[0]->userInfo["type"], Value("startSell"));

    // Stops one second short of the fire date to show that nothing comes early; the next second
    // completes the day.
    clock.advance(86400 - 1);
    EXPECT_TRUE(router->journal.empty());
    clock.advance(1);
    // In the background: opened at once, no alert, and the reminder withdrawn.
    EXPECT_EQ(router->journal, std::vector<std::string> {"start sell 2026-01-02 10:00:00"});
    EXPECT_FALSE(alert());
    EXPECT_TRUE(application.scheduledLocalNotifications().empty());

    // A daily one left scheduled fires again the next day; cancelled, it does not.
    auto daily = notification(startSell("startSell"));
    daily->fireDate = platform::Date::now().addingTimeInterval(60);
    daily->repeatInterval = platform::CalendarUnit::Day;
    // Counts and does nothing else. With the manager's delegate in place the first firing would
    // cancel the notification, and the repeat could not be seen.
    struct Counting : platform::ApplicationDelegate {
        int fired = 0;
        void applicationDidReceiveLocalNotificationObject(
            platform::Application&, const std::shared_ptr<platform::LocalNotification>&) override
        {
            ++fired;
        }
    };
    auto counting = std::make_shared<Counting>();
    application.setDelegate(counting);
    application.scheduleLocalNotification(daily);
    // The first firing comes after 60 seconds and the second a day later, giving 2. After the
    // cancel another full day passes and the number is still 2.
    clock.advance(60);
    clock.advance(86400);
    EXPECT_EQ(counting->fired, 2);
    application.cancelLocalNotification(daily.get());
    clock.advance(86400);
    EXPECT_EQ(counting->fired, 2);
}

TEST_F(LocalPushTest, StartSellInTheForegroundAsksAndTheCounterTakesASecondOne)
{
    handle(notification(startSell("startSell"), "明日10:00开抢"), true);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "奎拉提醒您");
    EXPECT_EQ(alert()->message(), "明日10:00开抢");
    // The alert is unanswered at this point, so the count stays at 1 and the next notification
    // will be the second.
    EXPECT_EQ(KestoLocalPushManager::startSellCount(), 1);
    // A second before any answer: handled whatever its type, when it has none.
    handle(notification(Value::dictionary({{"type", ""}, {"remindTime", "t2"}})), false);
    // The empty type counts as none, but the count is now 2, so the early withdrawal does not
    // apply. Being in the background, it is forwarded at once without an alert.
    EXPECT_EQ(router->journal, std::vector<std::string> {"start sell t2"});
    // ...but a type this client does not know opens nothing.
    handle(notification(startSell("someday", "t3")), false);
    // Still one entry, though the unknown type did raise the count and did become the stored info;
    // the tap below shows the latter.
    EXPECT_EQ(router->journal.size(), 1u);
    // "去看看" opens the reminders of the last notification that reached this step.
    EXPECT_TRUE(touch::tapButton(*alert(), 0));
    // Any answer sets the count to 0, here from 3.
    EXPECT_EQ(KestoLocalPushManager::startSellCount(), 0);
    EXPECT_EQ(router->journal.back(), "start sell t3");
}

TEST_F(LocalPushTest, NotificationsOfNoKindOrAnUnknownTypeOpenNothing)
{
    auto& application = platform::Application::sharedApplication();
    // User info that is missing, no dictionary or empty, then types that are a number, unknown or
    // empty.
    for (Value info : {Value(), Value("x"), Value::dictionary({}), Value::dictionary({{"type", 3}}),
             startSell("someday"), startSell("")}) {
        auto n = notification(info);
        // Far enough ahead, about eleven and a half days, that it cannot fire during this test,
        // where the clock is not moved. Only the direct call handles it.
        n->fireDate = platform::Date::now().addingTimeInterval(1e6);
        application.scheduleLocalNotification(n);
        // A notification without a type that arrives at a count of 2 does get a start-sell alert.
        // Button 1 of that alert is "知道了", which sets the count to 0 and opens nothing, so the
        // journal stays empty on that path too.
        handle(n, true);
        // Each answer resets the counter, so every one is taken as the first.
        for (const auto& a : platform::AlertView::visibleAlerts())
            EXPECT_TRUE(touch::tapButton(*a, 1));
    }
    EXPECT_TRUE(router->journal.empty());
    EXPECT_TRUE(opened.empty());
    // Null is turned away before the user info is read or the count raised.
    handle(nullptr, true);
}

TEST_F(LocalPushTest, CheckInPromotionAndShareInvitation)
{
    const Value checkIn = Value::dictionary({{"KestoPersonalCheckInReminderNotificationUserInfoKey",
        "KestoPersonalCheckInReminderNotificationUserInfoKey"}});
    // In the background the page opens without asking, and it remains on the stack for the second
    // reminder below.
    handle(notification(checkIn), false);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "KestoPersonalCheckInVCL");
    // The delivered reminder moves to tomorrow evening: one is scheduled, the next day at 20.
    {
        std::vector<std::shared_ptr<platform::LocalNotification>> reminders;
        for (const auto& n : platform::Application::sharedApplication().scheduledLocalNotifications())
            if (KestoCheckInManager::isCheckInReminder(*n)) reminders.push_back(n);
        // The notification handled above was never scheduled, so this single reminder can only be
        // the one the manager had set anew.
        ASSERT_EQ(reminders.size(), 1u);
        const auto at = platform::dateComponents(*reminders[0]->fireDate);
        EXPECT_EQ(at.hour, 20);
        EXPECT_EQ(at.day, platform::dateComponents(platform::Date::now()).day + 1);
    }
    // The same kind in the foreground must ask first, so nothing opens until the button is tapped.
    handle(notification(checkIn), true);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "签到提醒");
    EXPECT_EQ(alert()->message(), "亲，墨维签到时间到了~");
    EXPECT_TRUE(touch::tapButton(*alert(), 1)); // "去签到": the page is on the stack now, so it is popped to
    EXPECT_EQ(opened.size(), 1u);

    // A promotion reminder while the promotion list is on screen replaces that list.
    navigation->pushViewController(platform::makeShared<KestoPromotionListScrollPageVCL>(), false);
    // Counts the root, the check-in page and the list just pushed, so 3. The manager takes the
    // list off, leaving 2, and the new page makes it 3 again; an equal size therefore means
    // replaced and not stacked.
    const std::size_t before = navigation->viewControllers().size();
    // The key carries a time after the marker, so this also covers finding the marker inside a
    // longer key. The separate "timeString" is what reaches the new page.
    const Value promotion = Value::dictionary(
        {{"KestoPromotionRemindNotificationUserInfoKey_2026-01-02 10:00:00", "x"}, {"timeString", "10:00"}});
    handle(notification(promotion), false);
    ASSERT_EQ(opened.back().first, "KestoPromotionList");
    EXPECT_EQ(opened.back().second->paramDict()["timeString"], Value("10:00"));
    EXPECT_EQ(navigation->viewControllers().size(), before);
    EXPECT_FALSE(std::dynamic_pointer_cast<KestoPromotionListScrollPageVCL>(navigation->topViewController()));

    // The share invitation opens its page only with an address configured.
    const Value share = Value::dictionary(
        {{"KestoPushToShareLocalNotificationkey", "KestoPushToShareLocalNotificationkey"}});
    // Remembered because opened already holds earlier screens. Without a configured address the
    // number must stay the same, and with one it must grow by exactly one.
    const std::size_t count = opened.size();
    handle(notification(share), false);
    EXPECT_EQ(opened.size(), count);
    auto config = std::make_shared<KestoConfigBVO>();
    config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
    config->configTipBVO->pushToShareUrl = "http://m.kesto.invalid/share";
    KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
    // Handled as in the foreground, yet the page opens at once: the share invitation is the one
    // kind handled here that shows no alert of its own.
    handle(notification(share), true);
    ASSERT_EQ(opened.size(), count + 1);
    EXPECT_EQ(opened.back().first, "KestoPushToShare");
    EXPECT_EQ(opened.back().second->paramDict()["url"], Value("http://m.kesto.invalid/share"));

    // First run after an install: the text only.
    KestoLocalPushManager::sharedInstance().handleEasyLocalPush(
        notification(startSell("startSell"), "开卖啦"), navigation);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), "开卖啦");
    // Only the cancel title is given, so there is nothing to choose.
    EXPECT_EQ(alert()->numberOfButtons(), 1);
    EXPECT_TRUE(touch::tapButton(*alert(), 0));
    // The type was "startSell", which handleLocalPush would forward, and yet nothing reached the
    // router, neither on showing the text nor on closing it.
    EXPECT_TRUE(router->journal.empty());
}
