// The check-in page against a real HTTP server on the virtual clock: its looks per reply,
// the check-in with its count-up, the follow gate, the reminder switch and a render.
#include "Source/Personal/ToCheckIn/KestoPersonalCheckInVCL.h"

#include <gtest/gtest.h>

#include "Source/Personal/ToCheckIn/KestoCheckInCalendarVCL.h"
#include "Source/Personal/ToCheckIn/KestoCheckInReminderSwitch.h"
#include "Source/Personal/ToCheckIn/KestoPersonalCheckInModel.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardDelegate.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/AlertCardTouch.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TipText.h"

using namespace platform;

namespace {

// The query and the check-in itself share this path; only the form field "checkin" tells them
// apart.
constexpr const char* checkins = "/UrlBaseNeedLogin/checkins";

// Stands in for the app's navigation and writes down each request by a short name, in the order of
// arrival. Tests compare the whole journal, so an extra or repeated screen fails them as surely as
// a missing one.
class Router : public KestoForwardDelegate {
public:
    std::vector<std::string> journal;
    // The parameters of the follow requests alone, so entry 0 belongs to the first "follow" in the
    // journal, whatever else came before it.
    std::vector<Value> follows;
    void openLoginPage(const Value&) override { journal.push_back("login"); }
    void openAwakeAcountPage(const Value&) override { journal.push_back("awake"); }
    void openAttentionPublicAccountPage(const Value& params) override
    {
        journal.push_back("follow");
        follows.push_back(params);
    }
    void openPromotionPage(const Value&) override { journal.push_back("promotion"); }
};

// Filters the scheduled notifications through the manager's own test, so an unrelated local
// notification does not disturb the counts.
std::vector<LocalNotificationPtr> reminders()
{
    std::vector<LocalNotificationPtr> list;
    for (const auto& n : Application::sharedApplication().scheduledLocalNotifications())
        if (KestoCheckInManager::isCheckInReminder(*n)) list.push_back(n);
    return list;
}

// The replies are members that the handlers read at the moment of each request. A test can
// therefore assign a new reply while a page is open, and the next request gets it.
class KestoPersonalCheckInVCLTest : public LoopbackScreenTest {
protected:
    // The base set-up runs first, because the server used below belongs to it. Delegate and routes
    // are in place before a test opens a page, so that even the first request finds its handler.
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        server.handle(checkins, [this](const LoopbackRequest& request) {
            // Only the exact value "1" counts as a check-in; a request with another value or
            // without the field is counted as a query.
            const bool checkIn = request.formValue("checkin") == "1";
            (checkIn ? checkInsSent : queriesSent)++;
            return checkIn ? checkInReply : queryReply;
        });
        server.handle("/UrlBase/integral/bill", [this](const LoopbackRequest&) { return bill; });
        server.reply("/UrlBase/kesto/salebanner.json", LoopbackReply::json("[]"));
        server.handle(
            "/MobileSiteHost/hd/wx_follow_check", [this](const LoopbackRequest&) { return weixinReply; });
        server.handle(
            "/UrlBaseNeedLogin/user/qq_follow_check", [this](const LoopbackRequest&) { return qqReply; });
    }
    // Puts the user straight into the shared data model without any login traffic. A second call
    // with another id switches the user, which the per-user follow marks depend on.
    void logIn(const char* id = "u5")
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = id;
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // Sets the switch of the follow gate. Tests that don't call this put no configuration of their
    // own in place.
    void configure(bool gate)
    {
        auto config = std::make_shared<KestoConfigBVO>();
        config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
        config->configTipBVO->weixinConcernSwitch = gate;
        KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
    }
    // Returns as soon as the page is shown, while its requests may still be running. Tests that
    // look at reply data wait for it first.
    std::shared_ptr<KestoPersonalCheckInVCL> open()
    {
        auto page = makeShared<KestoPersonalCheckInVCL>();
        showNavigation(page);
        return page;
    }
    // A label with no text and a label with an empty one both give "", so this can't tell them
    // apart.
    static std::string text(const std::shared_ptr<Label>& label) { return label->text().value_or(""); }
    static std::string title(const KestoPersonalCheckInVCL& page)
    {
        return page.newCheckInButton()->titleForState(ControlStateNormal).value_or("");
    }
    bool clientQuiet() { return waitForClientQuiet(); }
    // The page's check-in button, touched where it is drawn.
    static void checkIn(const KestoPersonalCheckInVCL& page) { EXPECT_TRUE(touch::tap(page.newCheckInButton())); }
    // The person leaves the app and comes back to the page.
    static void comeBackToTheApp()
    {
        // The four steps follow the platform's order for leaving and returning. Coming back makes
        // the page of a logged-in user query again, which is how tests deliver a second reply to a
        // page already open.
        auto& app = Application::sharedApplication();
        app.resignActive();
        app.enterBackground();
        app.enterForeground();
        app.becomeActive();
    }

    std::shared_ptr<Router> router = std::make_shared<Router>();
    int queriesSent = 0, checkInsSent = 0;
    // Status 4 is the look of a day not yet checked in: 100 points in total and 5 to gain today.
    // The check-in reply below fits it, as 100 + 5 gives 105.
    LoopbackReply queryReply = LoopbackReply::json(
        R"({"status":4,"score":100,"current_score":5,"tomorrow_score":6,"day":2,"signin":1})");
    LoopbackReply checkInReply = LoopbackReply::json(
        R"({"status":1,"score":105,"current_score":5,"tomorrow_score":6,"day":3,"signin":1})");
    LoopbackReply bill = LoopbackReply::json(R"({"score_histories":[]})");
    LoopbackReply weixinReply = LoopbackReply::json(R"({"ret":1,"code":"W1","followed":false})");
    // This service answers "followed" as a number or a string, where the one above sends a
    // boolean.
    LoopbackReply qqReply = LoopbackReply::json(R"({"followed":0,"code":"Q1"})");
};

// Without a user both touches lead to the login page and neither a query nor a check-in goes out,
// while the four earn-points rows are still listed.
TEST_F(KestoPersonalCheckInVCLTest, LoggedOutTheTotalAndTheButtonBothOpenLogin)
{
    auto page = open();
    ASSERT_TRUE(clientQuiet());
    EXPECT_EQ(text(page->totalScoreLabel()), "未登录");
    EXPECT_EQ(title(*page), "签到赚积分");
    EXPECT_TRUE(touch::tap(page->totalScoreLabel()));
    EXPECT_EQ(router->journal, std::vector<std::string>({"login"}));
    checkIn(*page);
    EXPECT_EQ(router->journal, std::vector<std::string>({"login", "login"}));
    EXPECT_EQ(queriesSent + checkInsSent, 0);
    EXPECT_EQ(page->checkInModel()->earnScoreItemsArray().size(), 4u);
}

// Runs one page per reply and compares title, points, total and the finished flag.
TEST_F(KestoPersonalCheckInVCLTest, EachQueryReplyGivesItsLook)
{
    struct Case {
        const char* body;
        const char* title;
        const char* points;
        const char* total;
        bool finished;
    };
    // The first score is a string and the second a number, and both must show alike. Status 4
    // shows today's points (+5), status 3 shows tomorrow's (+7). The null texts of the last case
    // mean that only the finished flag is checked for an unknown status.
    const Case cases[] = {
        {R"({"status":4,"score":"120","current_score":5,"tomorrow_score":6,"day":2,"signin":1})", "今日签到",
            "+5", "120", false},
        {R"({"status":3,"score":125,"current_score":0,"tomorrow_score":7,"day":3,"signin":1})", "明日签到",
            "+7", "125", true},
        {R"({"status":9,"score":1})", nullptr, nullptr, nullptr, false},
    };
    logIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        queryReply = LoopbackReply::json(c.body);
        // The stored record outlives a page. Without this, the record that says today is done,
        // left by the status 3 case, would still be there for the case after it.
        KestoCheckInManager::sharedInstance().clearCheckInDateAfterUserLogout();
        // The counter runs on through all cases, so each one waits for a rise above its own
        // starting value.
        const int before = queriesSent;
        auto page = open();
        // The counter rises while the server is still making its answer, so this wait proves only
        // that the query arrived. The wait for a quiet client after it lets the page take in the
        // reply.
        ASSERT_TRUE(waitFor([&] { return queriesSent > before; }));
        ASSERT_TRUE(clientQuiet());
        if (c.title) {
            EXPECT_EQ(title(*page), c.title);
            EXPECT_EQ(text(page->scoreCanBeAddedLabel()), c.points);
            EXPECT_EQ(text(page->totalScoreLabel()), c.total);
            EXPECT_EQ(text(page->totalScoreUnitLabel()), "分");
        }
        EXPECT_EQ(page->userCheckInFinished(), c.finished);
        if (c.finished) {
            EXPECT_EQ(
                page->newCheckInButton()->backgroundColor(), std::optional<Color>(Color::fromRGB(0xA0A0A0)));
            // The finished state must also reach the shared record, since the manager answers from
            // there and not from the page.
            ASSERT_TRUE(KestoCheckInManager::storedRecord());
            EXPECT_TRUE(KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday());
        }
    }
}

// Follows one page through an activation reply and then two replies without a status, to see which
// screens open and how often.
TEST_F(KestoPersonalCheckInVCLTest, ActivationAndLoginRepliesOpenTheirScreens)
{
    logIn();
    queryReply = LoopbackReply::json(R"({"status":-1,"score":3})");
    auto page = open();
    ASSERT_TRUE(waitFor([&] { return queriesSent == 1; }));
    ASSERT_TRUE(clientQuiet());
    EXPECT_EQ(text(page->totalScoreLabel()), "未登录");
    EXPECT_EQ(title(*page), "签到赚积分");
    // The look changes at once but the activation page opens after a delay. The journal is still
    // empty here and has its entry once the virtual clock moves on by two seconds.
    EXPECT_TRUE(router->journal.empty());
    clock.advance(2);
    EXPECT_EQ(router->journal, std::vector<std::string>({"awake"}));

    // Status 0 (or none at all) without a record: today's look with nothing, login once per page.
    router->journal.clear();
    KestoCheckInManager::sharedInstance().clearCheckInDateAfterUserLogout();
    queryReply = LoopbackReply::json(R"({"score":3})");
    comeBackToTheApp();
    ASSERT_TRUE(waitFor([&] { return queriesSent == 2; }));
    ASSERT_TRUE(clientQuiet());
    EXPECT_EQ(title(*page), "今日签到");
    EXPECT_EQ(text(page->scoreCanBeAddedLabel()), "+0");
    EXPECT_EQ(text(page->totalScoreLabel()), "0");
    // The same reply a second time must not open login again: the journal below still holds a
    // single entry after both.
    comeBackToTheApp();
    ASSERT_TRUE(waitFor([&] { return queriesSent == 3; }));
    ASSERT_TRUE(clientQuiet());
    EXPECT_EQ(router->journal, std::vector<std::string>({"login"}));
}

// Steps the virtual clock through the whole animation, so each intermediate total can be seen
// without real waiting.
TEST_F(KestoPersonalCheckInVCLTest, ACheckInFliesThePointsAndCountsUpToTheNewTotal)
{
    logIn();
    // Schedules a reminder beforehand, so that there is one for the check-in to move to the next
    // day.
    KestoCheckInManager::sharedInstance().justAddACheckInNotification();
    // No "signin" in the reply reads as 0, as every missing value: the user never checked in.
    queryReply = LoopbackReply::json(R"({"status":4,"score":100,"current_score":5,"tomorrow_score":6})");
    auto page = open();
    ASSERT_TRUE(waitFor([&] { return queriesSent >= 1; }));
    ASSERT_TRUE(clientQuiet());
    ASSERT_EQ(text(page->totalScoreLabel()), "100");
    EXPECT_TRUE(page->userNeverCheckedIn());
    // Opening the page has already asked for the bill, so the later check compares with this
    // number and expects exactly one more.
    const auto bills = server.requestCount("/UrlBase/integral/bill");
    checkIn(*page);
    // The counter alone would show only that the request arrived. The text on the flying label
    // shows that the page has also handled the reply.
    ASSERT_TRUE(
        waitFor([&] { return checkInsSent == 1 && text(page->scoreCanBeAddedCloneLabel()) == "+5"; }));
    ASSERT_TRUE(clientQuiet());
    EXPECT_EQ(takeTipText(*window), "签到成功");
    // The reply is in, yet button and total keep their old look until the animation has run.
    EXPECT_EQ(title(*page), "今日签到");
    EXPECT_EQ(text(page->totalScoreLabel()), "100");
    // The resting place of the points label, taken before the flight. The copy must be away from
    // it during the flight and exactly on it afterwards.
    const Rect from = page->scoreCanBeAddedLabel()->frame();
    clock.advance(0.99);
    EXPECT_NE(page->scoreCanBeAddedCloneLabel()->frame(), from); // flying to the total
    EXPECT_EQ(text(page->totalScoreLabel()), "100");
    for (int value = 101; value <= 105; ++value) {
        // The first step brings the time to 0.99 + 0.02 = 1.01 s, just past the one-second flight,
        // and the total turns to 101. Each further half second adds one point, so 105 is reached
        // at 3.01 s.
        clock.advance(value == 101 ? 0.02 : 0.5);
        EXPECT_EQ(text(page->totalScoreLabel()), std::to_string(value));
        EXPECT_EQ(title(*page), "今日签到");
    }
    EXPECT_EQ(page->scoreCanBeAddedCloneLabel()->frame(), from); // back in place
    // The look of the finished day comes one half-second step after the last point, not together
    // with it.
    clock.advance(0.5);
    EXPECT_EQ(title(*page), "明日签到");
    EXPECT_EQ(page->newCheckInButton()->backgroundColor(), std::optional<Color>(Color::fromRGB(0xA0A0A0)));
    EXPECT_EQ(text(page->scoreCanBeAddedLabel()), "+6");
    // The record, the reminder moved to tomorrow, the calendar asked again, and a first
    // check-in made by the button opens the public-account page.
    auto record = KestoCheckInManager::storedRecord();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->checkInFinishToday);
    EXPECT_EQ(record->totalScore, 105);
    // The reply gave 5 points for today, but the record keeps 0 because they are already part of
    // the total of 105.
    EXPECT_EQ(record->todayScore, 0);
    ASSERT_EQ(reminders().size(), 1u);
    // The virtual clock starts on January 1, so day 2 is tomorrow.
    EXPECT_EQ(dateComponents(*reminders()[0]->fireDate).day, 2);
    EXPECT_EQ(server.requestCount("/UrlBase/integral/bill"), bills + 1);
    EXPECT_EQ(router->journal, std::vector<std::string>({"follow"}));
    EXPECT_EQ(router->follows[0]["attentionType"], Value("weixin"));
    // W1 comes from the fixture's follow-check reply, which shows that the code travels from that
    // check to the opened page.
    EXPECT_EQ(router->follows[0]["followCode"], Value("W1"));
    // Done for today: the button does nothing more.
    checkIn(*page);
    ASSERT_TRUE(clientQuiet());
    EXPECT_EQ(checkInsSent, 1);
}

// Uses a single page for all failures, so each case also shows that the button takes a touch again
// after the failure before it.
TEST_F(KestoPersonalCheckInVCLTest, FailedAndRefusedCheckInsTellTheUser)
{
    logIn();
    auto page = open();
    ASSERT_TRUE(waitFor([&] { return queriesSent >= 1; }));
    ASSERT_TRUE(clientQuiet());
    struct Case {
        LoopbackReply reply;
        const char* tip;
    };
    // A refusal by status and an HTTP 500 both give the failure tip. A body that can't be parsed
    // gives no tip at all, which is why the last expected text is empty.
    const Case cases[] = {
        {LoopbackReply::json(R"({"status":2})"), "签到失败"},
        {LoopbackReply::text("<html>no</html>", 500), "签到失败"},
        {LoopbackReply::text("not json"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.body);
        checkInReply = c.reply;
        const int before = checkInsSent;
        // Takes away a tip left by the previous case. Otherwise the case that expects no tip would
        // read the old one.
        takeTipText(*window);
        checkIn(*page);
        ASSERT_TRUE(waitFor([&] { return checkInsSent > before; }));
        ASSERT_TRUE(clientQuiet());
        EXPECT_EQ(takeTipText(*window), c.tip);
        EXPECT_FALSE(page->userCheckInFinished());
        EXPECT_EQ(title(*page), "今日签到");
    }
}

// The default reply has "signin" 1, so this user counts as one who has checked in before and the
// gate applies.
TEST_F(KestoPersonalCheckInVCLTest, TheFollowGateStopsAUserWhoCheckedInBefore)
{
    logIn();
    configure(true);
    auto page = open();
    ASSERT_TRUE(waitFor([&] { return queriesSent >= 1; }));
    ASSERT_TRUE(clientQuiet());
    checkIn(*page);
    ASSERT_TRUE(page->followUsOnWeixinAlertView());
    EXPECT_EQ(
        page->followUsOnWeixinAlertView()->detailLabel()->text(), "关注奎拉微信并领取积分后才能继续签到呦~");
    ASSERT_TRUE(clientQuiet());
    // The gate acts before the request: the alert is up and the server has seen no check-in.
    EXPECT_EQ(checkInsSent, 0);
    clock.advance(0.5); // the card has faded in
    EXPECT_TRUE(touch::tapCardButton(*page->followUsOnWeixinAlertView(), 0));
    EXPECT_EQ(router->journal, std::vector<std::string>({"follow"}));

    // A user who never checked in gets the first check-in without it.
    queryReply = LoopbackReply::json(R"({"status":4,"score":0,"current_score":1,"signin":0})");
    comeBackToTheApp();
    // Waits on the flag and not on the request counter, because the next touch must find the page
    // already knowing that this is a first check-in.
    ASSERT_TRUE(waitFor([&] { return page->userNeverCheckedIn(); }));
    checkIn(*page);
    ASSERT_TRUE(waitFor([&] { return checkInsSent == 1; }));
}

// The finished flag and the stored record both come from the day before, and neither may block the
// new day.
TEST_F(KestoPersonalCheckInVCLTest, APageLeftOpenPastMidnightChecksInAgain)
{
    logIn();
    queryReply = LoopbackReply::json(R"({"status":3,"score":10,"tomorrow_score":2,"signin":1})");
    auto page = open();
    ASSERT_TRUE(waitFor([&] { return page->userCheckInFinished(); }));
    ASSERT_TRUE(clientQuiet());
    // Exactly one day in seconds, so the clock lands on the next date at the same time of day.
    clock.advance(86400);
    queryReply = LoopbackReply::json(R"({"status":4,"score":10,"current_score":2,"signin":1})");
    comeBackToTheApp();
    ASSERT_TRUE(waitFor([&] { return title(*page) == "今日签到"; }));
    EXPECT_FALSE(page->userCheckInFinished());
    checkIn(*page);
    ASSERT_TRUE(waitFor([&] { return checkInsSent == 1; }));
}

// The switch takes its state from the scheduled notifications whenever it is laid out, so the test
// calls layoutSubviews before reading it back.
TEST_F(KestoPersonalCheckInVCLTest, TheReminderSwitchSchedulesCancelsAndReadsBack)
{
    logIn();
    auto page = open();
    ASSERT_TRUE(clientQuiet());
    auto control = page->checkInReminderSwitch();
    ASSERT_TRUE(control);
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Nothing scheduled: off, knob at x 3, preference NO.
    control->layoutSubviews();
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(control->clockImageView()->frame().origin.x, 3);
    EXPECT_FALSE(model.isAcceptCheckInNotification());
    std::vector<bool> told;
    // Keeps the page's own action before putting a recorder in its place. The recorder calls it,
    // so scheduling and tips still work. Both are captured by reference and must stay alive while
    // the switch can be touched.
    auto pageAction = control->userClickCheckInReminderAction;
    control->userClickCheckInReminderAction = [&](bool on) {
        told.push_back(on);
        pageAction(on);
    };
    EXPECT_TRUE(touch::tap(control));
    EXPECT_EQ(takeTipText(*window), "已开启，小奎晚饭后提醒你哦~");
    EXPECT_EQ(reminders().size(), 1u);
    EXPECT_TRUE(model.isAcceptCheckInNotification());
    control->layoutSubviews();
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(control->clockImageView()->frame().origin.x, KestoCheckInReminderSwitch::trackWidth - 2 - 18);
    EXPECT_TRUE(touch::tap(control));
    EXPECT_EQ(takeTipText(*window), "已关闭");
    EXPECT_TRUE(reminders().empty());
    EXPECT_FALSE(model.isAcceptCheckInNotification());
    // One entry per touch, in order. The layouts in between also set the state but must not report
    // it.
    EXPECT_EQ(told, std::vector<bool>({true, false}));
    // Set silently: the owner hears nothing.
    control->initSwitchState(true);
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(told.size(), 2u);
    // A look-alike with another value is not the reminder.
    auto other = LocalNotification::make();
    // Due in an hour, so it is still pending when the switch looks through the scheduled
    // notifications.
    other->fireDate = Date::now().addingTimeInterval(3600);
    other->userInfo = Value::dictionary({{KestoPersonalCheckInReminderNotificationUserInfoKey, "x"}});
    Application::sharedApplication().scheduleLocalNotification(other);
    // The silent call above scheduled nothing and the look-alike doesn't count, so this layout
    // turns the switch back to off.
    control->layoutSubviews();
    EXPECT_FALSE(control->isOn());
}

TEST_F(KestoPersonalCheckInVCLTest, TheRulesAlertHasItsDefaultText)
{
    auto page = open();
    ASSERT_TRUE(clientQuiet());
    EXPECT_TRUE(touch::tapButton(*page->view(), "签到规则"));
    std::shared_ptr<EFAlertView> alert;
    // The page has no accessor for this alert, so it is looked for among the direct subviews of
    // every window; the last match is taken.
    for (const auto& w : Application::sharedApplication().windows())
        for (const auto& v : w->subviews())
            if (auto a = std::dynamic_pointer_cast<EFAlertView>(v)) alert = a;
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->titleLabel()->text(), "签到规则");
    EXPECT_EQ(alert->detailLabel()->text(), std::string(KestoPersonalCheckInVCL::defaultRules));
    // The comparison above uses the constant on both sides and would still hold if the constant
    // changed. This pins the space, semicolon and CR LF in the constant itself.
    EXPECT_NE(std::string(KestoPersonalCheckInVCL::defaultRules).find("积分 ;\r\n连续"), std::string::npos);
}

// Each calendar row is worth 30 points of panel height: 35 positions make five rows and 200, 28
// make four and 170, 42 make six and 230.
TEST_F(KestoPersonalCheckInVCLTest, TheHeaderGrowsForSixRowsAndShrinksForFour)
{
    struct Case {
        double at;
        double panel;
    };
    // January 2026: 35 positions; August 2026: 42; February 2026: 28.
    const Case cases[] = {{virtualClockDefaultStart, 200}, {virtualClockDefaultStart + 31 * 86400, 170},
        {virtualClockDefaultStart + 212 * 86400, 230}};
    for (const auto& c : cases) {
        // The month is taken from the clock when the page opens, so the time must be set first.
        clock::setVirtualNow(c.at);
        auto page = open();
        EXPECT_EQ(page->calendarBackgroundView()->frame().size.height, c.panel);
        // The header follows the panel with a fixed 170 around it: 370, 340 and 400 for the three
        // months.
        EXPECT_EQ(page->checkInBackgroundView()->frame().size.height, 150 + c.panel + 20);
    }
}

// Covers what a follow reply does to the rows and how long the answer is remembered.
TEST_F(KestoPersonalCheckInVCLTest, FollowedAccountsLoseTheirRows)
{
    logIn();
    weixinReply = LoopbackReply::json(R"({"ret":1,"code":"W9","followed":true})");
    // The string "0" must read as not followed, while the code beside it is still taken.
    qqReply = LoopbackReply::json(R"({"followed":"0","code":"Q9"})");
    auto page = open();
    ASSERT_TRUE(waitFor([&] { return page->weixinFollowed(); }));
    ASSERT_TRUE(clientQuiet());
    EXPECT_EQ(page->qqzoneFollowCode(), "Q9");
    EXPECT_FALSE(page->qqZoneFollowed());
    const auto& rows = page->checkInModel()->earnScoreItemsArray();
    ASSERT_EQ(rows.size(), 3u);
    // With the other follow row gone, the one with FollowMethod 1 has moved up to index 1.
    EXPECT_EQ(std::dynamic_pointer_cast<KestoFollowingUsItem>(rows[1])->FollowMethod, 1);
    // The mark is kept: the next page asks no more.
    const auto asked = server.requestCount("/MobileSiteHost/hd/wx_follow_check");
    auto next = open();
    ASSERT_TRUE(clientQuiet());
    EXPECT_TRUE(next->weixinFollowed());
    // An equal count proves that the second page knew the answer from the stored mark and sent no
    // new check.
    EXPECT_EQ(server.requestCount("/MobileSiteHost/hd/wx_follow_check"), asked);
    // Another user is asked again.
    logIn("u6");
    weixinReply = LoopbackReply::json(R"({"ret":1,"followed":false,"code":"W2"})");
    auto third = open();
    ASSERT_TRUE(clientQuiet());
    // The mark belongs to u5, so for u6 the service is asked anew and its answer, not the stored
    // one, decides.
    EXPECT_GT(server.requestCount("/MobileSiteHost/hd/wx_follow_check"), asked);
    EXPECT_FALSE(third->weixinFollowed());
    EXPECT_EQ(third->weixinFollowCode(), "W2");
}

// Takes a position in points and gives the pixel's colour as 0xRRGGBB, leaving out the fourth
// byte. At scale 2 the point (3, 200) reads row 400 at byte offset 4 * 6 = 24. The point must lie
// inside the image, as there is no range check.
std::uint32_t rgbAt(const Image& image, double x, double y, double scale)
{
    const auto* p = image.row(static_cast<int>(y * scale)) + 4 * static_cast<int>(x * scale);
    return (p[0] << 16) | (p[1] << 8) | p[2];
}

TEST_F(KestoPersonalCheckInVCLTest, RendersWithBandsAndTags)
{
    logIn();
    // Six check-in dates: January 5 to 7 and 10 to 11 form runs, and the 14th stands alone.
    bill = LoopbackReply::json(R"({"score_histories":[{"create_at":"2026-01-05 09:00:00"},
        {"create_at":"2026-01-06 09:00:00"},{"create_at":"2026-01-07 09:00:00"},{"create_at":"2026-01-10 09:00:00"},
        {"create_at":"2026-01-11 09:00:00"},{"create_at":"2026-01-14 09:00:00"}]})");
    server.reply("/UrlBase/kesto/salebanner.json",
        LoopbackReply::json(
            R"([{"banner_type":1,"value":"2026-01-14 10:00:00","wap_url":"http://x.invalid/a"},
            {"banner_type":15,"value":"2026-01-20 10:00:00"}])"));
    auto page = open();
    auto calendar = page->calendarViewController();
    // Calendar and promotions arrive by separate requests in either order. The booleans add up as
    // 0 or 1, so six check-ins and two promotion days make 8; January 14 has both and counts
    // twice.
    ASSERT_TRUE(waitFor([&] {
        int marks = 0;
        for (const auto& item : calendar->dateItemsArray())
            marks += item->checkInFinish + item->hasPromotionInformation;
        return marks == 8;
    }));
    ASSERT_TRUE(clientQuiet());
    // Settles pending layout first, so the frames used for sampling below match the drawn picture.
    window->layoutIfNeeded();
    auto image = renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("checkin-page.png", image);
    EXPECT_EQ(rgbAt(*image, 3, 200, 2), 0xE63955u); // the page
    // January 6 sits in the middle of a band (row 1, column 2).
    auto grid = calendar->gridView();
    // Gives the centre of a cell in window coordinates, which is what converting to a null view
    // means. The rendered image uses the same origin.
    auto cellCentre = [&](int index) {
        const Rect f = grid->frameOfCellAtIndex(index);
        return grid->convertPointToView(
            Point {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2}, nullptr);
    };
    // January 2026 begins on a Thursday, so four cells precede the 1st and the 6th has index 4 + 5
    // = 9. Sampling 12 points left of the centre reads the band and not the middle of the cell.
    Point band = cellCentre(9);
    EXPECT_EQ(rgbAt(*image, band.x - 12, band.y, 2), 0xFD8092u);
    // January 20 (not checked in) carries the red tag.
    const Rect tag = grid->frameOfCellAtIndex(23);
    Point tagPoint = grid->convertPointToView(
        Point {tag.origin.x + tag.size.width * 0.8, tag.origin.y + tag.size.height * 0.2}, nullptr);
    EXPECT_EQ(rgbAt(*image, tagPoint.x, tagPoint.y, 2), 0xE63955u);
    // The grey strip below the calendar.
    const Rect panel = page->calendarBackgroundView()->frame();
    // The header ends 20 points below the panel, so a point 15 below it is still inside the strip.
    Point strip = page->checkInBackgroundView()->convertPointToView(
        Point {5, panel.origin.y + panel.size.height + 15}, nullptr);
    EXPECT_EQ(rgbAt(*image, strip.x, strip.y, 2), 0xF0F0F0u);
}

} // namespace
