// The count-down header of a wave page on the virtual clock: its texts, the remind control
// by the time left, a started wave, and the reminder notification shared by every page of
// one start time, which the push dispatcher turns back into the timed lists.
#include "Source/Promotion/KestoPromotionListTimerView.h"

#include <gtest/gtest.h>

#include "Source/AppHandle/KestoLocalPushManager.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/KestoTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Counts the two delegate calls separately, so a test can tell a reminder switched on from one
// switched off.
class Page : public KestoPromotionListTimerViewDelegate {
public:
    int opened = 0;
    int closed = 0;
    void remindOpened(KestoPromotionListTimerView&) override { ++opened; }
    void remindClosed(KestoPromotionListTimerView&) override { ++closed; }
};

class KestoPromotionListTimerViewTest : public KestoTest {
protected:
    // The application object is shared by all tests, so a reminder left pending here would turn up
    // in the next test's scheduled(). The window goes first, while the fixture's base is still set
    // up.
    void TearDown() override
    {
        window.reset();
        Application::sharedApplication().cancelAllLocalNotifications();
        KestoTest::TearDown();
    }
    // Writes a start time the given number of seconds from the virtual now, in the form the header
    // takes. With the clock at 08:00:00, at(7200) reads 10:00:00 of the same day, and a negative
    // number gives a wave already begun.
    static std::string at(double seconds)
    {
        return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date::now().addingTimeInterval(seconds));
    }
    // Builds a header as a page would and keeps the answer of reloadAndRestart in started: true
    // for a wave still ahead, false for one that has begun.
    std::shared_ptr<KestoPromotionListTimerView> header(const std::string& start)
    {
        auto view = KestoPromotionListTimerView::make(Rect::make(0, 0, 320, 44));
        view->setTimeString("2026-01-01 10:00:00,2026-01-01 20:00:00");
        started = view->reloadAndRestart(start);
        view->layoutIfNeeded();
        return view;
    }
    // Marks the layout dirty first, because layoutIfNeeded alone does nothing on a view already
    // laid out. The button and its label must both show, so a half-hidden control counts as
    // hidden.
    bool remindShown(KestoPromotionListTimerView& view)
    {
        view.setNeedsLayout();
        view.layoutIfNeeded();
        return !view.remindMeBtn()->isHidden() && !view.remindMeLabel()->isHidden();
    }
    static std::vector<LocalNotificationPtr> scheduled()
    {
        return Application::sharedApplication().scheduledLocalNotifications();
    }

    VirtualClockScope clock; // 08:00:00 in the device's zone
    bool started = false;
    std::shared_ptr<Window> window;
};

TEST_F(KestoPromotionListTimerViewTest, CountsDownOnceASecondAndHidesTheRemindControlAtFiveMinutes)
{
    struct Case {
        double left;
        const char* text;
    };
    // 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second. 3599 seconds lose the day
    // part but keep the hour, written as 0.
    for (const Case& c :
        {Case {86400 + 3600 + 60 + 1, "距离开始:1天1小时1分1秒"}, Case {3599, "距离开始:0小时59分59秒"}}) {
        auto view = header(at(c.left));
        EXPECT_TRUE(started);
        EXPECT_EQ(view->lblTime()->text(), c.text);
    }

    // 7500 seconds ahead, so the control starts out visible with two hours to go before the
    // five-minute limit.
    auto view = header(at(2 * 3600 + 300));
    EXPECT_TRUE(remindShown(*view));
    EXPECT_EQ(view->remindMeLabel()->text(), "提醒我");
    // As a picture: the count-down in its red on the white panel.
    auto picture = renderView(*view, 2);
    ASSERT_TRUE(picture);
    keepRender("promotion-countdown-header", picture);
    bool red = false;
    // One pixel of the exact colour is enough, and the scan ends there. Blended glyph edges do not
    // match, and only the left half of the picture is searched.
    for (int y = 0; y < picture->height() && !red; ++y)
        for (int x = 0; x < picture->width() / 2 && !red; ++x)
            red = picture->pixel(x, y) == Image::Pixel {0xE6, 0x39, 0x55, 0xFF};
    EXPECT_TRUE(red) << "the count-down text 0xE63955";
    // Takes 7199 of the 7500 seconds, which leaves 301: one second before the control has to go.
    clock.advance(2 * 3600 - 1);
    EXPECT_EQ(view->lblTime()->text(), "距离开始:0小时5分1秒");
    // The clock stands still here, yet the text drops from 301 to 300 seconds: a direct call
    // counts as one tick.
    view->countDown(); // the tick shows 5:00 and hides the control
    EXPECT_EQ(view->lblTime()->text(), "距离开始:0小时5分0秒");
    EXPECT_TRUE(view->remindMeBtn()->isHidden());

    // Four minutes ahead: no control from the start.
    auto soon = header(at(240));
    EXPECT_FALSE(soon->showRemind());
    EXPECT_FALSE(remindShown(*soon));

    // The count-down reaching the start says so and stops.
    clock.advance(241);
    EXPECT_EQ(soon->lblTime()->text(), "开抢中！");
    EXPECT_FALSE(soon->timerRunning());
}

TEST_F(KestoPromotionListTimerViewTest, APastStartReadsStartedAndDropsItsReminder)
{
    const std::string start = at(-60);
    auto earlier = LocalNotification::make();
    // A wave's reminder is recognised by this key, a fixed prefix followed by the start time, so
    // the text must match what the header builds from the same start.
    const std::string key = "KestoPromotionRemindNotificationUserInfoKey_" + start;
    // Due an hour from now and the clock is not moved, so the reminder cannot leave the list by
    // firing; only the header can have removed it.
    earlier->fireDate = Date::now().addingTimeInterval(3600);
    earlier->userInfo = Value::dictionary({{key, Value(key)}});
    Application::sharedApplication().scheduleLocalNotification(earlier);
    auto view = header(start);
    EXPECT_FALSE(started);
    EXPECT_EQ(view->lblTime()->text(), "开抢中！");
    EXPECT_FALSE(view->timerRunning());
    EXPECT_TRUE(scheduled().empty());
}

TEST_F(KestoPromotionListTimerViewTest, TheReminderOfAStartTimeIsSharedAndReopensTheLists)
{
    // Twelve hours ahead of the fixture's 08:00:00. A fixed hour lets the test spell out the fire
    // time and the hour named in the alert.
    const std::string start = DateFormatter("yyyy-MM-dd").stringFromDate(Date::now()) + " 20:00:00";
    auto page = std::make_shared<Page>();
    auto view = header(start);
    view->setDelegate(page);
    // The header needs a window before touches can reach its button.
    window = touch::showAlone(view);
    EXPECT_TRUE(touch::tap(view->remindMeBtn()));
    EXPECT_EQ(page->opened, 1);
    EXPECT_EQ(view->remindMeLabel()->text(), "已设定");
    ASSERT_EQ(scheduled().size(), 1u);
    const auto reminder = scheduled()[0];
    // Five minutes before the 20:00:00 start.
    EXPECT_EQ(DateFormatter("HH:mm:ss").stringFromDate(*reminder->fireDate), "19:55:00");
    EXPECT_EQ(reminder->alertBody, "你关注的20点大促还有5分钟就要开始了,赶快来看看");
    EXPECT_EQ(reminder->timeZone, platform::deviceTimeZone());
    // The key is stored as its own value, and the time string travels beside it for the page that
    // the reminder opens.
    EXPECT_EQ(reminder->userInfo[view->notificationKey()], Value(view->notificationKey()));
    EXPECT_EQ(reminder->userInfo["timeString"], Value("2026-01-01 10:00:00,2026-01-01 20:00:00"));

    // Another page of the same start time shows the reminder set.
    auto other = header(start);
    EXPECT_TRUE(other->remindOpen());
    EXPECT_TRUE(remindShown(*other));
    EXPECT_EQ(other->remindMeLabel()->text(), "已设定");

    // The fired reminder reopens the timed lists with the stored time string.
    Storyboard::registerFactory("KestoPromotionList", "KestoPromotionScrollPageVCL",
        [] { return std::static_pointer_cast<ViewController>(makeShared<QKBaseViewCTL>()); });
    auto navigation = NavigationController::make(ViewController::make());
    KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
    KestoLocalPushManager::sharedInstance().handleLocalPush(reminder, navigation, false);
    auto shown = std::dynamic_pointer_cast<QKBaseViewCTL>(navigation->topViewController());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->paramDict()["timeString"], reminder->userInfo["timeString"]);

    // Switching off cancels exactly that reminder.
    auto unrelated = LocalNotification::make();
    unrelated->fireDate = Date::now().addingTimeInterval(60);
    unrelated->userInfo = Value::dictionary({{"type", Value("startSell")}});
    Application::sharedApplication().scheduleLocalNotification(unrelated);
    EXPECT_TRUE(touch::tap(view->remindMeBtn()));
    EXPECT_EQ(page->closed, 1);
    EXPECT_EQ(view->remindMeLabel()->text(), "提醒我");
    ASSERT_EQ(scheduled().size(), 1u);
    EXPECT_EQ(scheduled()[0]->userInfo["type"], Value("startSell"));
    // Takes the factory out of the shared registry, so that later tests do not get this page.
    Storyboard::unregisterAll();
}

} // namespace

namespace {

TEST_F(KestoPromotionListTimerViewTest, TheReminderFiresAtItsTimeOnTheClockOfTheZoneTheDeviceIsIn)
{
    // The zone is set before the start time is written and the reminder scheduled, so both follow
    // Shanghai's clock.
    setDeviceTimeZone("Asia/Shanghai");
    auto view = header(at(7200));
    window = touch::showAlone(view);
    EXPECT_TRUE(touch::tap(view->remindMeBtn()));
    ASSERT_EQ(scheduled().size(), 1u);
    // Taken an hour east, the device's clock shows five to the start an hour sooner.
    setDeviceTimeZone("Asia/Tokyo");
    // The reminder was due 6900 seconds ahead. Tokyo's clock is 3600 seconds further on and shows
    // the same time of day after 3300, so 3299 leaves it pending and the next second fires it.
    clock.advance(7200 - 300 - 3600 - 1);
    EXPECT_EQ(scheduled().size(), 1u);
    clock.advance(1);
    EXPECT_TRUE(scheduled().empty());
    // Leaves the zone as the test first set it, not on Tokyo.
    setDeviceTimeZone("Asia/Shanghai");
}

} // namespace
