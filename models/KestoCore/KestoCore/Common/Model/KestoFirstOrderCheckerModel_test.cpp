// The first-order checker's decision against the loopback server: what it posts and what
// it stores for each answer of the order list, and who counts as logged in.
#include "models/KestoCore/KestoCore/Common/Model/KestoFirstOrderCheckerModel.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

constexpr const char* kOrders = "/UrlBaseNeedLogin/trade/list";

// Runs each test with the remote switch on and records every posted decision as "entry,mark", so
// "YES,NO" means the entry shows without its mark.
class FirstOrderCheckerTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        KestoDataModelSingleton::sharedInstance().setShowFirstOrderEntry(true);
        // The block captures the fixture by raw pointer, so TearDown has to remove the observer
        // before the fixture is destroyed.
        observer = NotificationCenter::defaultCenter().addObserver(
            nullptr, KestoFirstOrderStateDidChangeNotifyCation, nullptr, [this](const Notification& n) {
                posted.push_back(n.userInfo[KestoFirstOrderEntryKey].stringValue() + ","
                    + n.userInfo[KestoFirstOrderMarkKey].stringValue());
            });
    }
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(observer);
        LoopbackServiceTest::TearDown();
    }
    static void logIn(std::optional<std::string> id)
    {
        auto user = std::make_shared<QKUserVo>();
        // With nullopt there is still a user object, just one without an id, which is a different
        // path in checkLogin from having no user at all.
        user->userId = std::move(id);
        user->token = "t";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    static Value stored()
    {
        return UserDefaults::standard().dictionaryForKey(KestoFirstOrderStateDefaultsKey);
    }

    ObserverToken observer;
    std::vector<std::string> posted;
};

TEST_F(FirstOrderCheckerTest, TheServersOrdersDecideAndOnlyAnAnswerIsStored)
{
    // The mark is NO here because an empty store reads as YES; a result of NO therefore proves
    // that the stored value was used.
    const Value untouched = Value::dictionary({{"showEntry", Value("YES")}, {"showMark", Value("NO")}});
    const struct Case {
        const char* name;
        Value before; // the stored flags; nil: none
        // This also sets the expected request count: one when a reply is given, zero when it is
        // absent.
        std::optional<LoopbackReply> reply; // none: the server is not asked
        const char* posted;
        Value after;
    } cases[] = {
        {"one order", untouched, LoopbackReply::json(R"({"trades": [{"id": "1", "title": "t"}]})"), "NO,NO",
            Value::dictionary({{"showEntry", Value("NO")}, {"showMark", Value("NO")}})},
        {"no order, fresh install", Value(), LoopbackReply::json(R"({"trades": []})"), "YES,YES",
            Value::dictionary({{"showEntry", Value("YES")}, {"showMark", Value("YES")}})},
        {"no order, mark seen", untouched, LoopbackReply::json(R"({"trades": []})"), "YES,NO", untouched},
        {"server failure", untouched, LoopbackReply::json(R"({"error": "down"})", 503), "NO,NO", untouched},
        {"stored without showEntry", Value::dictionary({{"showMark", Value("YES")}}), std::nullopt, "NO,NO",
            Value::dictionary({{"showMark", Value("YES")}})},
    };
    logIn("10001");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A nil case has to remove the key, since flags left by the previous case would hide the
        // nothing-stored default.
        if (c.before.isNil())
            UserDefaults::standard().removeObjectForKey(KestoFirstOrderStateDefaultsKey);
        else
            UserDefaults::standard().setObject(c.before, KestoFirstOrderStateDefaultsKey);
        // Cleared for each case so that the count below covers this check alone.
        server.clearRequests();
        if (c.reply) server.reply(kOrders, *c.reply);
        posted.clear();
        // Held in a local until the wait ends, because the service callbacks only have a weak
        // reference and would otherwise drop the reply.
        auto checker = KestoFirstOrderCheckerModel::make();
        checker->checkFirstOrderState();
        // The post is the last step of handling an answer, after the flags are written, so the
        // stored value can be compared as soon as this returns. In the case without a request the
        // post has already happened.
        ASSERT_TRUE(waitUntil([&] { return !posted.empty(); }));
        // Comparing the whole vector also fails the case if a second decision was posted by then.
        EXPECT_EQ(posted, std::vector<std::string> {c.posted});
        EXPECT_EQ(server.requestCount(kOrders), c.reply ? 1u : 0u);
        if (c.reply) {
            EXPECT_EQ(server.lastRequest(kOrders)->queryValue("limit"), "20");
        }
        EXPECT_EQ(stored(), c.after);
    }
}

TEST_F(FirstOrderCheckerTest, AnEmptyUserIdIsNoLogin)
{
    // The stored entry is NO on purpose. Expecting YES for it below shows that the login test
    // comes before the entry flag.
    UserDefaults::standard().setObject(
        Value::dictionary({{"showEntry", Value("NO")}, {"showMark", Value("YES")}}),
        KestoFirstOrderStateDefaultsKey);
    for (const auto& id : {std::optional<std::string>(), std::optional<std::string>("")}) {
        posted.clear();
        logIn(id);
        // A temporary checker is enough here, as the logged-out path posts before
        // checkFirstOrderState returns.
        KestoFirstOrderCheckerModel::make()->checkFirstOrderState();
        // Logged out: the entry shows with the stored mark, and no order list is asked.
        EXPECT_EQ(posted, std::vector<std::string> {"YES,YES"});
    }
    // Checked once after the loop, so it covers both the missing and the empty id.
    EXPECT_EQ(server.requestCount(kOrders), 0u);
}

} // namespace
