// Today's check-in state against a real HTTP server: the once-a-day query, the records of
// each reply status, and replies that say nothing.
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

constexpr const char* checkins = "/UrlBaseNeedLogin/checkins";

class KestoCheckInManagerTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        server.handle(checkins, [this](const LoopbackRequest& request) {
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.formValue("checkin"), "0");
            return reply;
        });
        token = NotificationCenter::defaultCenter().addObserver(nullptr,
            KestoQueryCheckInInformationFinishNotification, nullptr, [this](const Notification& note) {
                posted.push_back(std::dynamic_pointer_cast<KestoScoreVo>(note.object));
            });
    }
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(token);
        LoopbackServiceTest::TearDown();
    }
    // A restart keeps the sandbox, the archives and the hosts on the server.
    void restartLoggedIn()
    {
        restart();
        logIn();
    }
    void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "u1";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // The automatic query, waiting for its reply when it asked.
    bool autoQuery()
    {
        const auto before = server.requestCount(checkins);
        const bool done = KestoCheckInManager::sharedInstance().appAutoQueryCheckInInformationFinishToday();
        if (!done && KestoDataModelSingleton::sharedInstance().isLoggedIn())
            waitUntil([&] {
                const auto& service = KestoCheckInManager::sharedInstance().businessService();
                return server.requestCount(checkins) > before && service && service->requestArray().empty();
            });
        return done;
    }

    VirtualClockScope clock;
    LoopbackReply reply = LoopbackReply::json("{}");
    std::vector<std::shared_ptr<KestoScoreVo>> posted;
    ObserverToken token;
};

TEST_F(KestoCheckInManagerTest, LoggedOutNothingIsAsked)
{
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
        KestoDataModelSingleton::sharedInstance().setUserScoreInfoVo(Value());
        posted.clear();
        reply = LoopbackReply::json(c.body);
        EXPECT_FALSE(autoQuery());
        auto record = KestoCheckInManager::storedRecord();
        ASSERT_TRUE(record);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0], record);
        EXPECT_EQ(record->checkInFinishToday, c.finished);
        EXPECT_EQ(record->todayScore, c.todayScore);
        EXPECT_EQ(record->tomorrowScore, c.tomorrowScore);
        EXPECT_EQ(record->queryCheckInInforDateString, "2026-01-01");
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
    reply = LoopbackReply::json(R"({"status":3,"tomorrow_score":7})");
    EXPECT_TRUE(autoQuery());
    clock.advance(86400);
    EXPECT_FALSE(KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday());
    const auto asked = server.requestCount(checkins);
    EXPECT_FALSE(autoQuery());
    EXPECT_EQ(server.requestCount(checkins), asked + 1);
    EXPECT_TRUE(KestoCheckInManager::sharedInstance().checkIfUserFinishCheckInToday());
}

TEST_F(KestoCheckInManagerTest, AFailureOrAReplyWithoutStatusChangesNothingAndLeavesTheDayOpen)
{
    logIn();
    const LoopbackReply silent[] = {LoopbackReply::text("busy", 500), LoopbackReply::text("<html>ok</html>"),
        LoopbackReply::json(R"({"score":10})"), LoopbackReply::json(R"({"status":null})")};
    for (const auto& r : silent) {
        SCOPED_TRACE(r.body);
        reply = r;
        const auto asked = server.requestCount(checkins);
        EXPECT_FALSE(autoQuery());
        EXPECT_EQ(server.requestCount(checkins), asked + 1);
        EXPECT_FALSE(KestoCheckInManager::storedRecord());
        EXPECT_TRUE(posted.empty());
    }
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
    auto back = archiveRoundTrip(record);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->checkInFinishToday);
    EXPECT_EQ(back->checkInDateString, "2026-01-01");
    EXPECT_EQ(back->totalScore, 300);
    EXPECT_EQ(back->tomorrowScore, 9);
    EXPECT_EQ(back->continuousCheckInDays, 4);
    EXPECT_EQ(back->queryCheckInInforDateString, "2026-01-01");
    auto empty = archiveRoundTrip(std::make_shared<KestoScoreVo>());
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->checkInDateString);
}

} // namespace
