// The share-back invitation: which exits schedule it, the counters across logins and
// logouts, one pending invitation at most, and the service's word on the reward.
#include "models/KestoCore/KestoCore/Share/KestoPushToShareManager.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoMyGradeService.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Path that the history request reaches; the login test keys both its handler and its request
// count by it.
constexpr const char* bill = "/UrlBase/integral/bill";

// Fixture that turns the switch on before each test, because with it off takeARecordWhenUserExit()
// returns before counting anything.
class KestoPushToShareManagerTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        setSwitch(true);
    }
    static void setSwitch(bool on)
    {
        auto config = std::make_shared<KestoConfigBVO>();
        config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
        config->configTipBVO->pushToShareSwitchIsOnOrOff = on;
        KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
    }
    // Puts a user straight into the data model and posts no login notification itself; a test that
    // needs userJustLogin() to run posts one.
    static void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "u1";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // Filters by the invitation's user info, so notifications scheduled for other purposes do not
    // disturb the counts the tests make.
    static std::vector<std::shared_ptr<LocalNotification>> invitations()
    {
        std::vector<std::shared_ptr<LocalNotification>> found;
        for (const auto& notification : Application::sharedApplication().scheduledLocalNotifications())
            if (notification->userInfo[KestoPushToShareInvitationKey].optionalString() == KestoPushToShareInvitationKey)
                found.push_back(notification);
        return found;
    }
    // Exits until the n-th; returns the exit numbers after which an invitation was scheduled.
    static std::vector<int> exitsThatInvite(int n)
    {
        std::vector<int> inviting;
        auto& manager = KestoPushToShareManager::shareInstance();
        for (int exit = 1; exit <= n; ++exit) {
            // Emptying the schedule before each exit means that whatever is found afterwards came
            // from this exit; otherwise the invitation of exit 3 would be seen again at exit 4.
            Application::sharedApplication().cancelAllLocalNotifications();
            manager.takeARecordWhenUserExit();
            if (!invitations().empty()) inviting.push_back(exit);
        }
        return inviting;
    }

    // Lets a test move time forward with advance() instead of waiting for it.
    VirtualClockScope clock;
};

// Fourteen exits run past the twelfth, where a fourth invitation would fall if the limit of three
// did not hold.
TEST_F(KestoPushToShareManagerTest, ALoggedInUserIsInvitedOnEveryThirdExitThreeTimesALogin)
{
    logIn();
    EXPECT_EQ(exitsThatInvite(14), (std::vector<int> {3, 6, 9}));
    EXPECT_EQ(KestoPushToShareManager::pushToShareTimes(), 3);

    // The invitation as the local-notification dispatcher recognises it, a minute ahead.
    Application::sharedApplication().cancelAllLocalNotifications();
    // Called directly, the scheduling consults neither the switch nor the counters, so it works
    // although the three invitations of this login are used up.
    KestoPushToShareManager::shareInstance().addPushToShareNotification();
    const auto pending = invitations();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]->alertBody, "感谢使用奎拉，分享好友还能获得额外奖励哦");
    EXPECT_EQ(pending[0]->soundName, std::string(LocalNotificationDefaultSoundName));
    EXPECT_EQ(pending[0]->applicationIconBadgeNumber, 1);
    ASSERT_TRUE(pending[0]->fireDate);
    EXPECT_NEAR(pending[0]->fireDate->timeIntervalSinceNow(), 60, 0.001);
}

TEST_F(KestoPushToShareManagerTest, CountsAndCarryOverAcrossLoginsSwitchesAndTheReward)
{
    struct Case {
        const char* name;
        bool switchOn;
        bool done;
        int loggedOutExits;
        int expectedCount; // after the logged-out exits
        std::vector<int> invitingAfterLogin; // of the next four exits
    };
    // In the first row the logged-out count goes 1, 2, 3 and is then held at 3. The first exit
    // after login makes it 4, which invites and resets to 0; the next three count 1, 2, 3 and
    // invite again, hence {1, 4}.
    const Case cases[] = {
        {"logged out exits carry over, three at most", true, false, 5, 3, {1, 4}},
        {"switch off counts nothing", false, false, 5, 0, {}},
        {"reward earned counts nothing", true, true, 5, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one test, so the base fixture is taken down and set up again between
        // them. Naming KestoTest bypasses this fixture's own SetUp(), and each row sets the switch
        // itself.
        KestoTest::TearDown();
        KestoTest::SetUp();
        setSwitch(c.switchOn);
        KestoPushToShareManager::setUserFinishPushToShare(c.done);
        // The returned list is dropped here, since while logged out only the counter matters.
        exitsThatInvite(c.loggedOutExits);
        EXPECT_EQ(KestoPushToShareManager::userExistTimes(), c.expectedCount);
        logIn();
        EXPECT_EQ(exitsThatInvite(4), c.invitingAfterLogin);
    }
}

TEST_F(KestoPushToShareManagerTest, ASecondSchedulingReplacesThePendingInvitation)
{
    // An unrelated notification under another key, which must survive when the invitation is
    // cancelled and replaced.
    auto other = LocalNotification::make();
    other->userInfo = Value::dictionary({{"KestoPersonalCheckInReminderNotificationUserInfoKey", "x"}});
    other->fireDate = Date::now().addingTimeInterval(3600);
    Application::sharedApplication().scheduleLocalNotification(other);

    auto& manager = KestoPushToShareManager::shareInstance();
    manager.addPushToShareNotification();
    clock.advance(30);
    manager.addPushToShareNotification();
    const auto pending = invitations();
    ASSERT_EQ(pending.size(), 1u);
    // The first invitation would now have 30 seconds left, so a value of 60 shows that the second
    // call set a new time.
    EXPECT_NEAR(pending[0]->fireDate->timeIntervalSinceNow(), 60, 0.001);
    // The two are the unrelated notification and the single invitation.
    EXPECT_EQ(Application::sharedApplication().scheduledLocalNotifications().size(), 2u);
}

TEST_F(KestoPushToShareManagerTest, LogoutStartsAgainAndTheStateSurvivesARestart)
{
    logIn();
    KestoPushToShareManager::shareInstance();
    // The third exit invites, leaving the exit count at 0 and the invitation count at 1; the
    // fourth brings the exit count to 1. These are the values expected after the restart.
    exitsThatInvite(4);
    KestoPushToShareManager::setUserFinishPushToShare(true);
    restart();
    EXPECT_EQ(KestoPushToShareManager::userExistTimes(), 1);
    EXPECT_EQ(KestoPushToShareManager::pushToShareTimes(), 1);
    EXPECT_TRUE(KestoPushToShareManager::userFinishPushToShare());

    // The static getters above do not create the manager, so this call makes sure that one is
    // listening before the logout is posted.
    KestoPushToShareManager::shareInstance();
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingsViewCTLLogoutSuccessNotifyCation);
    EXPECT_EQ(KestoPushToShareManager::userExistTimes(), 0);
    EXPECT_FALSE(KestoPushToShareManager::userFinishPushToShare());
    // A logout keeps the invitation count; it is the login that sets it to 0.
    EXPECT_EQ(KestoPushToShareManager::pushToShareTimes(), 1);
}

TEST_F(KestoPushToShareManagerTest, ALoginAsksTheServiceWhetherTheRewardWasEarned)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
    struct Case {
        const char* name;
        LoopbackReply reply;
        bool before;
        bool after;
    };
    // The first two rows start from the opposite of the expected flag, so only a handled reply can
    // make them pass. The third starts from true, which an error treated as an empty history would
    // turn to false.
    const Case cases[] = {
        {"a share-back in the history", LoopbackReply::json(R"({"score_histories": [{"id": 1}]})"), false, true},
        {"an empty history", LoopbackReply::json(R"({"score_histories": []})"), true, false},
        {"a failed request changes nothing", LoopbackReply::json("{}", 500), true, true},
    };
    logIn();
    auto& manager = KestoPushToShareManager::shareInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.handle(bill, [&](const LoopbackRequest& request) {
            EXPECT_EQ(request.queryValue("user_id"), "u1");
            EXPECT_EQ(request.queryValue("query_type"), "all");
            // The manager passes only user_id and query_type; this parameter has to be added
            // further down, by the service.
            EXPECT_EQ(request.queryValue("rule_type"), "quit_share");
            return c.reply;
        });
        KestoPushToShareManager::setUserFinishPushToShare(c.before);
        KestoPushToShareManager::setPushToShareTimes(2);
        // Taken before the login is posted, so the wait below cannot be satisfied by the request
        // of an earlier row.
        const auto asked = server.requestCount(bill);
        NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation);
        // Checked before waiting, because the reset must not depend on the reply.
        EXPECT_EQ(KestoPushToShareManager::pushToShareTimes(), 0);
        // The arrival of the request does not mean that its reply was handled, so the wait also
        // needs the service's list of running requests to be empty. The service itself is created
        // by the first request, hence the null check.
        ASSERT_TRUE(waitUntil([&] {
            return server.requestCount(bill) > asked && manager.scoreService()
                && manager.scoreService()->requestArray().empty();
        }));
        EXPECT_EQ(KestoPushToShareManager::userFinishPushToShare(), c.after);
    }
}

TEST_F(KestoPushToShareManagerTest, TheRewardIsSignedAndOnlyAStatusOfZeroEarnsIt)
{
    constexpr const char* reward = "/UrlBase/integral/pointv2";
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
    struct Case {
        const char* name;
        LoopbackReply reply;
        bool earned;
    };
    // The last row carries a body that would earn the reward, so it shows that the HTTP status
    // counts as well.
    const Case cases[] = {
        {"status 0", LoopbackReply::json(R"({"status": 0})"), true},
        {"status 1", LoopbackReply::json(R"({"status": 1})"), false},
        {"status as text", LoopbackReply::json(R"({"status": "0"})"), false},
        {"no status", LoopbackReply::json(R"({})"), false},
        {"not JSON", LoopbackReply::text("<html>ok</html>"), false},
        {"an error status", LoopbackReply::json(R"({"status": 0})", 503), false},
    };
    auto& manager = KestoPushToShareManager::shareInstance();
    // Logged out: nothing is asked.
    manager.addScoreForUserAfterPushToShareSuccessful();
    logIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the "status 0" row leaves behind, so that a later row cannot pass or fail on
        // an earlier result.
        KestoPushToShareManager::setUserFinishPushToShare(false);
        server.reply(reward, c.reply);
        const auto asked = server.requestCount(reward);
        manager.addScoreForUserAfterPushToShareSuccessful();
        ASSERT_TRUE(waitUntil([&] {
            return server.requestCount(reward) > asked && manager.gradeService()
                && manager.gradeService()->requestArray().empty();
        }));
        EXPECT_EQ(KestoPushToShareManager::userFinishPushToShare(), c.earned);
    }
    // One request for each row and no more, which also proves that the logged-out call at the
    // start sent nothing.
    ASSERT_EQ(server.requestCount(reward), std::size(cases));
    const auto request = server.lastRequest();
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->queryValue("user_id"), "u1");
    EXPECT_EQ(request->queryValue("point_key"), "qox-backpush");
    EXPECT_EQ(request->queryValue("api_key"), KestoMyGradeService::apiKey());
    const std::string stamp = request->queryValue("timestamp").value_or("");
    EXPECT_TRUE(RegularExpression::make("[0-9]+\\.[0-9]{2}")->matches(stamp)) << stamp;
    // The timestamp differs from run to run, so the expected signature is worked out from the one
    // the request carried.
    EXPECT_EQ(request->queryValue("sign"),
        KestoMyGradeService::addPointSign(KestoMyGradeService::apiKey(), "qox-backpush", "u1", stamp));
    EXPECT_TRUE(RegularExpression::make("[0-9A-F]{32}")->matches(request->queryValue("sign").value_or("")));
    // The signature of a known join: URL-encoded, MD5, upper case.
    EXPECT_EQ(KestoMyGradeService::addPointSign("K", "a b", "u", "1.00"),
        platform::asciiUppercase(md5Hex(std::string_view("Kpoint_keya%20buser_idu1.00"))));

    // A logout after the reward: done again NO.
    KestoPushToShareManager::setUserFinishPushToShare(true);
    // The manager obtained at the start of this test hears this and clears the flag through
    // userJustLogout().
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingsViewCTLLogoutSuccessNotifyCation);
    EXPECT_FALSE(KestoPushToShareManager::userFinishPushToShare());
}

} // namespace
