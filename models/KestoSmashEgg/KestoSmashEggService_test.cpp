// The smash-egg state and its three requests against a real HTTP server: configurations
// of every shape, the archive across a restart and the deal openings the router counts.
#include "models/KestoSmashEgg/KestoSmashEggService.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoSmashEgg/KestoSmashEggMgr.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

// A plain screen that the storyboard factory can make, so that openDealDetailPage has something to
// open.
class DealScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};

// Runs the real service against the loopback server. The configuration route reads the config
// field at each request, so a test changes the reply by changing the field, and the outcome is
// checked through the KestoSmashEggMgr singleton.
class KestoSmashEggServiceTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The hosts are redirected before a test sends its first request.
        pointHosts();
        server.handle("/UrlBase/hitegg/geteggconfig.json", [this](const LoopbackRequest&) { return config; });
    }
    void pointHosts() { QKHostSettings::sharedInstance().pointAllHostsAt(server.url("")); }
    // The configuration request; true when it completed (false: it failed).
    bool loadConfig(LoopbackReply reply)
    {
        config = std::move(reply);
        // Empty while neither block has run, then true or false by the block that did. A wait that
        // ends without an answer fails the expectation and is returned as false.
        std::optional<bool> completed;
        service->getUserSmashConfigInfo(
            nullptr,
            [&](const Value& result) {
                EXPECT_TRUE(result.isNil());
                completed = true;
            },
            [&](const QKErrorDescriptionPtr&) { completed = false; });
        EXPECT_TRUE(waitUntil([&] { return completed.has_value(); }));
        return completed.value_or(false);
    }
    // Runs startSmash or uploadPhoneNumber, whose signatures are the same, and waits for either
    // block. After a failure the result is nil, and failed is written only then, so the caller has
    // to start it at false.
    Value ask(void (KestoSmashEggService::*method)(
                  const DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure),
        DictionaryPtr params, bool* failed = nullptr)
    {
        bool done = false;
        Value result;
        ((*service).*method)(
            params,
            [&](const Value& reply) {
                result = reply;
                done = true;
            },
            [&](const QKErrorDescriptionPtr&) {
                if (failed) *failed = true;
                done = true;
            });
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return result;
    }
    KestoSmashEggMgr& state() { return KestoSmashEggMgr::sharedInstance(); }

    LoopbackReply config = LoopbackReply::json("[]");
    std::shared_ptr<KestoSmashEggService> service = std::make_shared<KestoSmashEggService>();
};

TEST_F(KestoSmashEggServiceTest, ConfigurationsTurnTheActivityOnOrOff)
{
    // The state before a configuration: off, no smashes, and a nil list rather than an empty
    // array.
    EXPECT_FALSE(state().showActivity());
    EXPECT_EQ(state().smashCount(), 0);
    EXPECT_TRUE(state().configList().isNil());

    struct Case {
        const char* body;
        bool on;
        std::int32_t smashCount;
        std::size_t thresholds;
    };
    // smashCount is the number of thresholds less hit_count: 3 - 3 = 0 in the first row and 3 - 0
    // = 3 in the second, where the numbers come as strings. An object as hit_count reads as 0, so
    // the last row gives 2 - 0 = 2.
    const Case cases[] = {
        {R"([{"id":7,"switch":1,"hit_count":3,"outlist":[3,5,8]}])", true, 0, 3},
        {R"([{"id":"7","switch":"1","hit_count":"0","outlist":["3","5","8"]}])", true, 3, 3},
        {R"([{"id":7,"switch":0,"hit_count":2,"outlist":[3,5]}])", false, 0, 2},
        // A count outside the thresholds' is held to them: never an overflow, never an
        // index past the list.
        {R"([{"id":7,"switch":1,"hit_count":2147483648,"outlist":[3,5,8]}])", true, 0, 3},
        {R"([{"id":7,"switch":1,"hit_count":-2147483649,"outlist":[3,5,8]}])", true, 3, 3},
        {R"([{"id":7,"switch":1,"hit_count":"99999999999999999999","outlist":[3,5]}])", true, 0, 2},
        {R"([{"id":7,"switch":1,"hit_count":1e300,"outlist":[3,5]}])", true, 0, 2},
        {R"([{"id":7,"switch":1,"hit_count":-5,"outlist":[3,5]}])", true, 2, 2},
        {R"([{"id":7,"switch":1,"hit_count":{"v":1},"outlist":[3,5]}])", true, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_TRUE(loadConfig(LoopbackReply::json(c.body)));
        EXPECT_EQ(state().showActivity(), c.on);
        EXPECT_EQ(state().activityId(), 7);
        EXPECT_EQ(state().smashCount(), c.smashCount);
        EXPECT_EQ(state().thresholdCount(), c.thresholds);
        // The second threshold is 5 in each list above, so one check fits every row.
        EXPECT_EQ(state().thresholdAt(1), 5);
    }

    // No activity, and nothing archived, for each reply that names none; still completes.
    std::filesystem::remove(KestoSmashEggMgr::archivePath());
    // The last reply, [3], is an array with an element, so it passes the first test in
    // applyConfiguration and is turned away by isDictionary().
    const LoopbackReply none[] = {LoopbackReply::json("[]"), LoopbackReply::json(R"({"id":7,"switch":1})"),
        LoopbackReply::text("not json"), LoopbackReply::text("busy", 500), LoopbackReply::json("[3]")};
    for (const auto& r : none) {
        SCOPED_TRACE(r.body);
        // Turned on before each reply, so that the off seen afterwards comes from this reply and
        // not from the one before.
        state().setShowActivity(true);
        EXPECT_TRUE(loadConfig(r));
        EXPECT_FALSE(state().showActivity());
        EXPECT_FALSE(std::filesystem::exists(KestoSmashEggMgr::archivePath()));
    }

    // A transport failure turns it off and fails.
    state().setShowActivity(true);
    LoopbackReply dropped = LoopbackReply::json("[]");
    dropped.dropConnection = true;
    // Unlike the 500 above, which completes, a dropped connection reaches the failure block.
    EXPECT_FALSE(loadConfig(dropped));
    EXPECT_FALSE(state().showActivity());
}

TEST_F(KestoSmashEggServiceTest, SmashAndPhoneRepliesComeBackAsTheyAre)
{
    server.reply("/UrlBase/hitegg/geteggprize.json", LoopbackReply::json(R"({"status":0,"msg":"再接再厉"})"));
    server.reply("/UrlBase/hitegg/setprizemobile.json", LoopbackReply::json(R"({"status":1})"));
    const Value smash = ask(&KestoSmashEggService::startSmash, makeDictionary({{"aid", Value(7)}}));
    EXPECT_EQ(smash["msg"], Value("再接再厉"));
    EXPECT_TRUE(smash["prize"].isNil());
    // Numbers in the params go out as query text, so aid 7 is compared with a string.
    EXPECT_EQ(server.lastRequest()->queryValue("aid"), "7");
    const Value phone = ask(&KestoSmashEggService::uploadPhoneNumber,
        makeDictionary({{"pid", Value(3)}, {"mobile", "13800138000"}}));
    EXPECT_EQ(phone["status"].intValue(), 1);
    EXPECT_EQ(server.lastRequest()->queryValue("pid"), "3");
    EXPECT_EQ(server.lastRequest()->queryValue("mobile"), "13800138000");

    // For the smash a 404 is a failure, whereas the configuration request completes on an error
    // status.
    server.reply("/UrlBase/hitegg/geteggprize.json", LoopbackReply::text("gone", 404));
    bool failed = false;
    ask(&KestoSmashEggService::startSmash, makeDictionary({{"aid", Value(7)}}), &failed);
    EXPECT_TRUE(failed);
}

TEST_F(KestoSmashEggServiceTest, TheRouterCountsDealOpeningsWhileTheActivityIsOnAndTheCountSurvivesARestart)
{
    Storyboard::registerFactory(
        "KestoDealDetail", "KestoDealDetailVCL", [] { return makeShared<DealScreen>(); });
    auto root = makeShared<QKBaseViewCTL>();
    auto navigation = KestoNavigationVCL::makeWithRoot(root);
    show(navigation);
    auto router = KestoForwardController::make();
    KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    KestoForwardSingleton::sharedInstance().setAppRootViewController(navigation);
    // Loaded before the openings because the router counts only while the activity is on. With
    // hit_count 2 and two thresholds, smashCount is 0 from the start.
    ASSERT_TRUE(loadConfig(LoopbackReply::json(R"([{"id":7,"switch":1,"hit_count":2,"outlist":[3,5]}])")));

    // Apart from the deal, the four differ in pageFrom: 0, the string 11, 1 and none. The count
    // afterwards is 2, so not every opening is counted.
    const Value opened[] = {
        Value::dictionary({{"dealId", 1}, {"pageFrom", 0}}),
        Value::dictionary({{"dealId", 2}, {"pageFrom", "11"}}),
        Value::dictionary({{"dealId", 3}, {"pageFrom", 1}}),
        Value::dictionary({{"dealId", 4}}),
    };
    for (const Value& params : opened)
        router->openDealDetailPage(params);
    EXPECT_EQ(state().outClicks(), 2);
    state().setShowActivity(false);
    // Repeats the first opening with the activity off; the count stays at 2.
    router->openDealDetailPage(opened[0]);
    EXPECT_EQ(state().outClicks(), 2);

    // Only the count comes back after a restart.
    router.reset();
    window.reset();
    restart();
    EXPECT_EQ(state().outClicks(), 2);
    EXPECT_FALSE(state().showActivity());
    // The configuration had set two thresholds, so a nil list shows that the state was built anew.
    EXPECT_TRUE(state().configList().isNil());
    EXPECT_EQ(state().smashCount(), 0);
}

} // namespace
