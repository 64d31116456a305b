// Today's check-in state against a real HTTP server: the once-a-day query, the records of
// each reply status, and replies that say nothing.
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/store/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// The handler and the request counts share this path, so a count that stays the same proves that
// no check-in query reached the server.
constexpr const char* checkins = "/UrlBaseNeedLogin/checkins";

// Runs the manager against a loopback server that answers from the reply member, and collects what
// the manager posts. The hard-coded dates and hours in the tests rely on the virtual clock
// starting at 2026-01-01 08:00 in Shanghai.
class KestoCheckInManagerTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        // The lambda reads reply when a request arrives, not when it is registered, so a test sets
        // the next answer by assigning the member.
        server.handle(checkins, [this](const LoopbackRequest& request) {
            EXPECT_EQ(request.method, "POST");
            // Checked on each request: the automatic query must send "0" here, or the test that
            // caused it fails.
            EXPECT_EQ(request.formValue("checkin"), "0");
            return reply;
        });
        token = NotificationCenter::defaultCenter().addObserver(nullptr,
            KestoQueryCheckInInformationFinishNotification, nullptr, [this](const Notification& note) {
                // An object of another class would be kept as a null entry, so it still counts in
                // posted.size() and fails a comparison with the stored record.
                posted.push_back(std::dynamic_pointer_cast<KestoScoreVo>(note.object));
            });
    }
    void TearDown() override
    {
        // The observer captures this fixture, so it has to go before the fixture does; a later
        // post would otherwise write into a destroyed list.
        NotificationCenter::defaultCenter().removeObserver(token);
        LoopbackServiceTest::TearDown();
    }
    // A restart keeps the sandbox, the archives and the hosts on the server.
    void restartLoggedIn()
    {
        // The user is set again after the restart. Tests call sharedInstance() afresh afterwards
        // instead of using a manager reference taken earlier.
        restart();
        logIn();
    }
    void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        // Later tests spell this id out: it begins the user-defaults key of the page visit and
        // selects the rows of the history file.
        user->userId = "u1";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // The automatic query, waiting for its reply when it asked.
    bool autoQuery()
    {
        // Counted before the call, so that a request that arrives at once is still seen as new by
        // the wait below.
        const auto before = server.requestCount(checkins);
        const bool done = KestoCheckInManager::sharedInstance().appAutoQueryCheckInInformationFinishToday();
        // A logged-out call also answers false but sends nothing, so waiting for it would only run
        // into the time limit.
        if (!done && KestoDataModelSingleton::sharedInstance().isLoggedIn())
            waitUntil([&] {
                const auto& service = KestoCheckInManager::sharedInstance().businessService();
                // The server counts a request before the client has handled its reply. Waiting for
                // the service's request list to empty as well lets the tests check the outcome,
                // including that nothing was stored, without a race.
                return server.requestCount(checkins) > before && service && service->requestArray().empty();
            });
        // This is the manager's answer from before the reply: false for the call that asked,
        // although the record may be stored by now.
        return done;
    }

    VirtualClockScope clock;
    // An object without a "status", so a test that sets no reply of its own gets an answer that
    // stores and posts nothing.
    LoopbackReply reply = LoopbackReply::json("{}");
    std::vector<std::shared_ptr<KestoScoreVo>> posted;
    ObserverToken token;
};

TEST_F(KestoCheckInManagerTest, LoggedOutNothingIsAsked)
{
    // False alone does not tell "logged out" from "query started"; the request count of 0 below
    // does.
    EXPECT_FALSE(autoQuery());
    EXPECT_FALSE(KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday());
    EXPECT_EQ(server.requestCount(checkins), 0u);
}

TEST_F(KestoCheckInManagerTest, EachStatusGivesItsRecordAndClosesTheDay)
{
    struct Case {
        const char* body;
        bool finished;
        std::int32_t todayScore, tomorrowScore;
        bool neverCheckedIn;
    };
    // Status 4 is a day still open and keeps today's score, here sent as the text "5" and expected
    // as the number 5. Status 3 is a finished day and status -1 an unfinished one; both expect
    // today's score 0 although the body says 5. Only the last body has "signin" 0, which raises
    // the never-checked-in mark.
    const Case cases[] = {
        {R"({"status":4,"current_score":"5","tomorrow_score":6,"score":120,"day":2,"signin":1})", false, 5, 6,
            false},
        {R"({"status":3,"current_score":5,"tomorrow_score":7,"score":125,"day":3,"signin":1})", true, 0, 7,
            false},
        {R"({"status":-1,"current_score":5,"tomorrow_score":8,"score":0,"day":0,"signin":0})", false, 0, 8,
            true},
    };
    logIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Without this the record of the case before, dated the same day, would answer the query
        // and no request would be sent.
        KestoDataModelSingleton::sharedInstance().setUserScoreInfoVo(Value());
        posted.clear();
        reply = LoopbackReply::json(c.body);
        EXPECT_FALSE(autoQuery());
        auto record = KestoCheckInManager::storedRecord();
        ASSERT_TRUE(record);
        ASSERT_EQ(posted.size(), 1u);
        // Compares pointers: the posted object is the stored record itself, not a copy of it.
        EXPECT_EQ(posted[0], record);
        EXPECT_EQ(record->checkInFinishToday, c.finished);
        EXPECT_EQ(record->todayScore, c.todayScore);
        EXPECT_EQ(record->tomorrowScore, c.tomorrowScore);
        EXPECT_EQ(record->queryCheckInInforDateString, "2026-01-01");
        // The query date is set for each status, but the check-in date only for a finished day. An
        // unfinished record has no date at all rather than an empty one.
        EXPECT_EQ(
            record->checkInDateString, c.finished ? std::optional<std::string>("2026-01-01") : std::nullopt);
        EXPECT_EQ(KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday(), c.finished);
        EXPECT_EQ(KestoCheckInManager::sharedInstance().userNeverDidCheckIn(), c.neverCheckedIn);
        // The same day: no second request.
        const auto asked = server.requestCount(checkins);
        EXPECT_TRUE(autoQuery());
        EXPECT_EQ(server.requestCount(checkins), asked);
    }
    // The record survives a restart in the data model's archive; the next day asks anew
    // and the checked-in day is over.
    restartLoggedIn();
    ASSERT_TRUE(KestoCheckInManager::storedRecord());
    // Not used by the next call, which is answered by the restored record of the same day; it
    // waits for the query of the following day.
    reply = LoopbackReply::json(R"({"status":3,"tomorrow_score":7})");
    EXPECT_TRUE(autoQuery());
    // One full day takes the clock to 2026-01-02 08:00, so the record's query date is no longer
    // today.
    clock.advance(86400);
    EXPECT_FALSE(KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday());
    const auto asked = server.requestCount(checkins);
    EXPECT_FALSE(autoQuery());
    EXPECT_EQ(server.requestCount(checkins), asked + 1);
    // The record restored above came from the status -1 case and had no check-in date, so this
    // true can only come from the new reply.
    EXPECT_TRUE(KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday());
}

TEST_F(KestoCheckInManagerTest, AFailureOrAReplyWithoutStatusChangesNothingAndLeavesTheDayOpen)
{
    logIn();
    // Four ways to say nothing: a server error, a body that is not JSON, an object without
    // "status" and one whose "status" is null.
    const LoopbackReply silent[] = {LoopbackReply::text("busy", 500), LoopbackReply::text("<html>ok</html>"),
        LoopbackReply::json(R"({"score":10})"), LoopbackReply::json(R"({"status":null})")};
    for (const auto& r : silent) {
        SCOPED_TRACE(r.body);
        reply = r;
        const auto asked = server.requestCount(checkins);
        EXPECT_FALSE(autoQuery());
        // One more request in each round shows that the round before did not close the day,
        // although all of them run on the same date.
        EXPECT_EQ(server.requestCount(checkins), asked + 1);
        EXPECT_FALSE(KestoCheckInManager::storedRecord());
        EXPECT_TRUE(posted.empty());
    }
    // After four silent replies a proper one on the same day is still asked for and stored, and it
    // is the only one that posts.
    reply = LoopbackReply::json(R"({"status":4,"current_score":5})");
    EXPECT_FALSE(autoQuery());
    EXPECT_TRUE(KestoCheckInManager::storedRecord());
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(KestoCheckInManagerTest, TheRecordArchivesByItsFieldNames)
{
    auto record = std::make_shared<KestoScoreVo>();
    record->checkInFinishToday = true;
    record->checkInDateString = "2026-01-01";
    record->totalScore = 300;
    record->todayScore = 0;
    record->tomorrowScore = 9;
    record->continuousCheckInDays = 4;
    record->queryCheckInInforDateString = "2026-01-01";
    // The values differ from a fresh record's, so a field lost on the way through the archive
    // shows up below.
    auto back = archiveRoundTrip(record);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->checkInFinishToday);
    EXPECT_EQ(back->checkInDateString, "2026-01-01");
    EXPECT_EQ(back->totalScore, 300);
    EXPECT_EQ(back->tomorrowScore, 9);
    EXPECT_EQ(back->continuousCheckInDays, 4);
    EXPECT_EQ(back->queryCheckInInforDateString, "2026-01-01");
    // A record without a check-in date must come back without one; an empty text in its place
    // would count as a date that is set.
    auto empty = archiveRoundTrip(std::make_shared<KestoScoreVo>());
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->checkInDateString);
}

// Picks the reminders by their marker, so that other scheduled notifications do not change the
// counts the tests make.
std::vector<LocalNotificationPtr> reminders()
{
    std::vector<LocalNotificationPtr> list;
    for (const auto& n : Application::sharedApplication().scheduledLocalNotifications())
        if (KestoCheckInManager::isCheckInReminder(*n)) list.push_back(n);
    return list;
}

TEST_F(KestoCheckInManagerTest, TheReminderMinuteAlwaysHasTwoDigits)
{
    // 5 shows the leading zero, 70 the modulo (70 % 60 = 10), and 0 and 59 the two ends of the
    // range.
    const std::pair<std::uint32_t, const char*> cases[]
        = {{0, "20:00"}, {5, "20:05"}, {70, "20:10"}, {59, "20:59"}};
    // The source is shared by the whole process, so it is put back at the end; later tests would
    // otherwise draw this test's fixed numbers.
    const auto saved = KestoCheckInManager::randomSource();
    for (const auto& [drawn, text] : cases) {
        // The init-capture gives the lambda its own copy of the number; before C++20 a structured
        // binding cannot be captured by its plain name.
        KestoCheckInManager::randomSource() = [drawn = drawn] { return drawn; };
        EXPECT_EQ(KestoCheckInManager::checkInNotificationRemindingTimeString(), text);
    }
    KestoCheckInManager::randomSource() = saved;
}

TEST_F(KestoCheckInManagerTest, ReminderOperationsLeaveOneReminderOnTheRightDay)
{
    const auto saved = KestoCheckInManager::randomSource();
    KestoCheckInManager::randomSource() = [] { return 65u; }; // minute 5
    auto& app = Application::sharedApplication();
    auto& manager = KestoCheckInManager::sharedInstance();
    // 2026-01-01 08:00 in Shanghai.
    struct Case {
        const char* name;
        bool scheduledBefore;
        std::function<void()> call;
        int expectedDay; // 0: no reminder
    };
    // The clock stands at 1 January, so day 1 is today and day 2 tomorrow. The two "moved" cases
    // begin with a reminder for today. "none to move" begins without one and must not create one.
    const Case cases[] = {
        {"from today", false, [&] { manager.justAddACheckInNotification(); }, 1},
        {"from tomorrow", true,
            [&] { manager.addOneCheckInNotificationAfterUserClickCheckInLocalNotification(); }, 2},
        {"moved to today", true, [&] { manager.addCheckInNotificationAfterLoginSuccessfully(false); }, 1},
        {"moved to tomorrow", true, [&] { manager.addCheckInNotificationAfterLoginSuccessfully(true); }, 2},
        {"none to move", false, [&] { manager.addCheckInNotificationAfterLoginSuccessfully(true); }, 0},
        {"cancelled", true, [&] { KestoCheckInManager::deleteLocalCheckInRemindNotification(); }, 0},
    };
    // Two notifications that must outlive each operation: one with another key, and one with the
    // reminder's key but another value. Together they show that the marker needs both key and
    // value.
    auto startSell = LocalNotification::make();
    startSell->fireDate = Date::now().addingTimeInterval(7 * 86400);
    startSell->userInfo = Value::dictionary({{"KestoStartSellRemind", "1"}});
    auto lookalike = LocalNotification::make();
    lookalike->fireDate = Date::now().addingTimeInterval(7 * 86400);
    lookalike->userInfo = Value::dictionary({{KestoPersonalCheckInReminderNotificationUserInfoKey, "other"}});
    app.scheduleLocalNotification(startSell);
    app.scheduleLocalNotification(lookalike);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no reminder, whatever the one before left behind.
        KestoCheckInManager::deleteLocalCheckInRemindNotification();
        if (c.scheduledBefore) manager.justAddACheckInNotification();
        c.call();
        const auto list = reminders();
        // expectedDay also gives the count: 0 means an empty list, any other day exactly one
        // reminder. A second one left by a move would fail here.
        ASSERT_EQ(list.size(), c.expectedDay ? 1u : 0u);
        // The 2 are the unrelated notifications from above, which no reminder operation may
        // cancel.
        EXPECT_EQ(app.scheduledLocalNotifications().size(), 2u + list.size());
        if (list.empty()) continue;
        const auto& reminder = *list[0];
        ASSERT_TRUE(reminder.fireDate);
        const auto at = dateComponents(*reminder.fireDate);
        EXPECT_EQ(at.day, c.expectedDay);
        EXPECT_EQ(at.hour, 20);
        // The drawn 65 modulo 60.
        EXPECT_EQ(at.minute, 5);
        EXPECT_EQ(at.second, 0);
        EXPECT_EQ(reminder.repeatInterval, CalendarUnit::Day);
        EXPECT_EQ(reminder.timeZone, std::optional<std::string>("Asia/Shanghai"));
        EXPECT_EQ(reminder.alertBody, std::optional<std::string>("亲，今天还没有签到呦。"));
        EXPECT_EQ(reminder.soundName, std::optional<std::string>(LocalNotificationDefaultSoundName));
        EXPECT_EQ(reminder.applicationIconBadgeNumber, 1);
    }
    KestoCheckInManager::randomSource() = saved;
}

// Scheduled at 21:00 for 20:30 of the same day, so the fire date is already past. The reminder
// must stay silent until 20:30 the next day and then repeat daily.
TEST_F(KestoCheckInManagerTest, AReminderWhoseTimeHasPassedRingsTomorrowAndThenEveryDay)
{
    const auto saved = KestoCheckInManager::randomSource();
    KestoCheckInManager::randomSource() = [] { return 30u; };
    struct Delegate : ApplicationDelegate {
        int fired = 0;
        void applicationDidReceiveLocalNotification(Application&, const Value&) override { ++fired; }
    };
    // The local pointer keeps the delegate and its counter alive while the test reads it; the
    // application lets go of it before the test ends.
    auto delegate = std::make_shared<Delegate>();
    Application::sharedApplication().setDelegate(delegate);
    clock.advance(13 * 3600); // 21:00 in Shanghai
    KestoCheckInManager::sharedInstance().justAddACheckInNotification();
    ASSERT_EQ(reminders().size(), 1u);
    // 23 hours 29 minutes after 21:00 is one minute before the reminder is due, so a ring for the
    // missed evening would show as a count above 0.
    clock.advance(23 * 3600 + 29 * 60); // 20:29 the next day
    EXPECT_EQ(delegate->fired, 0);
    clock.advance(60);
    EXPECT_EQ(delegate->fired, 1);
    // Nothing is scheduled again in between: the second ring comes from the daily repeat alone.
    clock.advance(86400);
    EXPECT_EQ(delegate->fired, 2);
    Application::sharedApplication().setDelegate(nullptr);
    KestoCheckInManager::randomSource() = saved;
}

TEST_F(KestoCheckInManagerTest, TheHistoryFileKeepsEachPairOnceAndReadsPerUserInOrder)
{
    auto& manager = KestoCheckInManager::sharedInstance();
    EXPECT_FALSE(manager.requestCheckInHistoryFromLocalDatabase()); // logged out
    logIn();
    EXPECT_TRUE(manager.useCheckInDatabaseOrNot());
    // Logged in but without rows the answer is an empty list, as opposed to the nullopt of a
    // logged-out user.
    ASSERT_TRUE(manager.requestCheckInHistoryFromLocalDatabase());
    EXPECT_TRUE(manager.requestCheckInHistoryFromLocalDatabase()->empty());
    // The later date goes in first, so the read below can tell insertion order from date order.
    // The third call repeats the first pair and must add no row; the fourth uses the same date for
    // another user.
    manager.addToCheckInHistoryDatabaseContent("u1", "2026-01-03 09:00:00");
    manager.addToCheckInHistoryDatabaseContent("u1", "2026-01-01 10:00:00");
    manager.addToCheckInHistoryDatabaseContent("u1", "2026-01-03 09:00:00");
    manager.addToCheckInHistoryDatabaseContent("u2", "2026-01-01 10:00:00");
    const auto items = manager.requestCheckInHistoryFromLocalDatabase();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].checkInIndex, 0);
    EXPECT_EQ((*items)[0].checkInTime, "2026-01-03 09:00:00");
    EXPECT_EQ((*items)[1].checkInIndex, 1);
    EXPECT_EQ((*items)[1].checkInTime, "2026-01-01 10:00:00");

    // Looks into the file through a connection of its own, since the manager's reads show only the
    // current user's rows.
    Database db;
    ASSERT_TRUE(db.open(Sandbox::cachesPath() + "/CheckinHistoryDatabase.sqlite").ok());
    // Users and dates are stored once each and paired by the log: two users, two dates, and the
    // three pairs u1 with both dates and u2 with one.
    EXPECT_EQ(db.scalar("select count(*) from UserIdTable").intValue(), 2);
    EXPECT_EQ(db.scalar("select count(*) from DateTable").intValue(), 2);
    EXPECT_EQ(db.scalar("select count(*) from CheckInLogTable").intValue(), 3);
    db.close();

    // The file outlives a restart.
    restartLoggedIn();
    EXPECT_EQ(KestoCheckInManager::sharedInstance().requestCheckInHistoryFromLocalDatabase()->size(), 2u);
}

TEST_F(KestoCheckInManagerTest, AHistoryFileThatIsNoDatabaseIsSetAsideForAFreshOne)
{
    const std::string path = Sandbox::cachesPath() + "/CheckinHistoryDatabase.sqlite";
    // fopen creates the file but not its folder, so the folder has to exist first.
    Sandbox::createDirectory(Sandbox::cachesPath());
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        // sizeof counts the closing zero byte, so 200 copies of 70 bytes make 14,000 bytes, far
        // more than an SQLite header.
        const char junk[] = "this is not a database, only some bytes that look like nothing at all";
        for (int i = 0; i < 200; ++i)
            std::fwrite(junk, 1, sizeof junk, f);
        std::fclose(f);
    }
    // The restart comes after the junk is written and closed, so the new manager finds the bad
    // file when it first opens its history.
    restartLoggedIn();
    auto& manager = KestoCheckInManager::sharedInstance();
    ASSERT_TRUE(manager.requestCheckInHistoryFromLocalDatabase());
    EXPECT_TRUE(manager.requestCheckInHistoryFromLocalDatabase()->empty());
    // An empty answer alone could also come from a file that failed to open; a row that is written
    // and read back shows the fresh one works.
    manager.addToCheckInHistoryDatabaseContent("u1", "2026-01-01 10:00:00");
    EXPECT_EQ(manager.requestCheckInHistoryFromLocalDatabase()->size(), 1u);
}

// The first call of a day answers false and records the day, the second answers true. The same
// pair of answers repeats once the date changes.
TEST_F(KestoCheckInManagerTest, TheFirstVisitOfTheDayIsRecordedPerUser)
{
    logIn();
    auto& manager = KestoCheckInManager::sharedInstance();
    UserDefaults::standard().setInteger(7, "u1*userDidVisitCheckInPageKey"); // another kind: no visit
    EXPECT_FALSE(manager.userVisitCheckInPageFristTimeToday());
    EXPECT_TRUE(manager.userVisitCheckInPageFristTimeToday());
    // The first call replaced the number stored under this key with the day's text.
    EXPECT_EQ(UserDefaults::standard().stringForKey("u1*userDidVisitCheckInPageKey"), "2026-01-01");
    clock.advance(86400);
    EXPECT_FALSE(manager.userVisitCheckInPageFristTimeToday());
    EXPECT_TRUE(manager.userVisitCheckInPageFristTimeToday());
}

TEST_F(KestoCheckInManagerTest, LogoutClearsTheRecordAndTheNeverCheckedInMark)
{
    logIn();
    reply = LoopbackReply::json(R"({"status":4,"current_score":5,"signin":0})");
    EXPECT_FALSE(autoQuery());
    auto& manager = KestoCheckInManager::sharedInstance();
    EXPECT_TRUE(manager.userNeverDidCheckIn());
    auto record = std::make_shared<KestoScoreVo>();
    record->checkInFinishToday = true;
    record->checkInDateString = "2026-01-01";
    record->queryCheckInInforDateString = "2026-01-01";
    // The page's own record replaces the queried one without a request, and its date makes the day
    // count as finished.
    manager.userFinishCheckIn(record);
    EXPECT_TRUE(manager.checkIfUserFinishCheckInToday());
    // Only the check-in state is cleared here. The user stays set in the data model, which is why
    // the query below can ask without another login.
    manager.clearCheckInDateAfterUserLogout();
    EXPECT_FALSE(KestoCheckInManager::storedRecord());
    EXPECT_FALSE(manager.checkIfUserFinishCheckInToday());
    EXPECT_FALSE(manager.userNeverDidCheckIn());
    // The next user's query asks again.
    reply = LoopbackReply::json(R"({"status":4,"current_score":5,"signin":1})");
    // It asks on the same date because the record that closed the day is gone.
    EXPECT_FALSE(autoQuery());
    EXPECT_FALSE(manager.userNeverDidCheckIn());
}

} // namespace
