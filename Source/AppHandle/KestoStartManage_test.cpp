/*
 * Runs KestoStartManage against a loopback server and checks what ends up in the data model, the
 * configuration store and the server's request log. Each test sets a reply for a path, calls one
 * load and then settles on a running total of requests before it looks at results. The data model
 * is a singleton, so the tests read it directly and not through the manager. Good replies come
 * first in each test, since the later steps check that bad ones leave the good data in place.
 */
#include "Source/AppHandle/KestoStartManage.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartInfoVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/TestImages.h"

using platform::Value;

namespace {

constexpr const char* configPath = "/UrlBase/api/checkconfig/v3";
constexpr const char* strategyPath = "/UrlBase/kesto/clientcontrol/iphone/1/client.json";
constexpr const char* bannerPath = "/UrlBase/kesto/startinfo.json";

class StartManageTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        // The manager is made after the base set-up and released before the base tear-down, so it
        // lives wholly inside what the base fixture provides.
        LoopbackServiceTest::SetUp();
        manage = std::make_shared<KestoStartManage>();
    }
    void TearDown() override
    {
        manage.reset();
        LoopbackServiceTest::TearDown();
    }
    // Turns the run loop until the server has had n requests in all and the client is
    // quiet: their blocks have run.
    void settle(std::size_t n)
    {
        // The count is cumulative over the test, not per call: a second load after settle(1) needs
        // settle(2). Passing 1 again would be met at once by the old request.
        ASSERT_TRUE(waitUntil([&] { return server.requestCount() >= n; }));
        ASSERT_TRUE(waitForClientQuiet());
    }
    std::string banners(const std::string& picture) const
    {
        // For "/pic/a" this names /pic/a-big.png as the largest picture and /pic/a.png as the
        // middle one. The body is a bare list, although loadBanners reads reply["items"]: the
        // wrapping happens between the server and the success block.
        return R"([{"id": 7, "type": 1, "title": "开学季", "wap_url": "http://m.kesto.test/hd", )"
               R"("image_largest_ios_url": ")"
            + server.url(picture + "-big.png") + R"(", "image_middle_ios_url": ")"
            + server.url(picture + ".png")
            + R"(", "begin_time": "2026-01-01 00:00:00", "expire_time": "2027-12-31 23:59:59"}])";
    }

    std::shared_ptr<KestoStartManage> manage;
};

} // namespace

TEST_F(StartManageTest, EachConfigurationReplyReplacesTheWholeConfiguration)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // The content of the last tip is JSON held inside a JSON string. The raw literal keeps its
    // backslashes, so they reach the client as escapes. With this tip the test expects
    // taoBaoSwitchBVO to be set, and without it to be empty.
    server.reply(configPath, LoopbackReply::json(R"({"soft": {"version": "9.9.9", "must-update": 1},
            "tips": [{"key": "kesto.closelogin.url", "content": "http://m.kesto.test/login"},
                     {"key": "kesto.clear.cookie", "content": "1"},
                     {"key": "kesto.shangcheng.checkconfig", "content": "{\"quilla_h5_pj\": 2}"}]})"));
    manage->loadRemoteConfig();
    settle(1);
    ASSERT_TRUE(model.configBVO());
    EXPECT_TRUE(model.configBVO()->taoBaoSwitchBVO);
    EXPECT_EQ(model.configBVO()->softVo->version, "9.9.9");
    EXPECT_EQ(model.kestoCloseLoginUrl(), "http://m.kesto.test/login");
    // Compares the model with the decoded tip, so the test checks the copying and not how "1" is
    // decoded.
    EXPECT_EQ(model.isClearTaobaoCookie(), model.configBVO()->configTipBVO->isClearTaobaoCookie);
    const auto request = server.lastRequest();
    EXPECT_TRUE(request->queryValue("product"));
    EXPECT_TRUE(request->queryValue("trackid"));

    // No marketplace rules this time: none are kept from before.
    server.reply(configPath, LoopbackReply::json(R"({"soft": {"version": "9.9.9"}, "tips": []})"));
    manage->loadRemoteConfig();
    settle(2);
    ASSERT_TRUE(model.configBVO());
    EXPECT_FALSE(model.configBVO()->taoBaoSwitchBVO);
    // The empty tips list still passes through the copying, which is why the address from the
    // first reply is cleared.
    EXPECT_EQ(model.kestoCloseLoginUrl(), std::nullopt);

    // A failure or a reply that does not decode keeps the configuration.
    const auto kept = model.configBVO();
    server.reply(configPath, LoopbackReply::json("{}", 500));
    manage->loadRemoteConfig();
    settle(3);
    server.reply(configPath, LoopbackReply::json(R"({"tips": {"not": "a list"}})"));
    manage->loadRemoteConfig();
    settle(4);
    // Compared with the object taken before the two bad replies, to show that neither put a new
    // one in its place.
    EXPECT_EQ(model.configBVO(), kept);
}

TEST_F(StartManageTest, TheStrategyIsKeptOnlyWhenItNamesSites)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    server.reply(strategyPath, LoopbackReply::json(R"({"sites": [{"host": "shop.example"}]})"));
    manage->loadWapUrlStrategy();
    settle(1);
    ASSERT_TRUE(model.urlFilterDict().isDictionary());
    EXPECT_EQ(model.urlFilterDict()["sites"].count(), 1u);
    // None of these is a dictionary with sites: the first lacks the key, the second is a list and
    // the third is not JSON.
    for (const char* reply : {R"({"other": 1})", "[1, 2]", "not json"}) {
        server.reply(strategyPath, LoopbackReply::json(reply));
        manage->loadWapUrlStrategy();
    }
    server.reply(strategyPath, LoopbackReply::json("{}", 404));
    manage->loadWapUrlStrategy();
    // Five requests in all: the good one, three from the loop and the 404.
    settle(5);
    EXPECT_EQ(model.urlFilterDict()["sites"].count(), 1u);
}

TEST_F(StartManageTest, StartBannersAreSavedAndOnlyMissingPicturesFetched)
{
    LoopbackReply png;
    png.body = platform::stringFromData(makeTestPng(4, 4));
    png.contentType = "image/png";
    server.reply("/pic/a.png", png);
    server.reply("/pic/a-big.png", png);
    server.reply(bannerPath, LoopbackReply::json(banners("/pic/a")));
    manage->loadStartBanner();
    // Three requests: the banner list and its two pictures.
    settle(3);
    // The banner request is surely the first, because the picture addresses are known only from
    // its reply.
    const auto request = server.requests()[0];
    EXPECT_EQ(request.queryValue("startType"), "1");
    EXPECT_TRUE(request.queryValue("productkey"));
    EXPECT_TRUE(request.queryValue("channelid"));
    EXPECT_EQ(server.requestCount("/pic/a.png"), 1u);
    EXPECT_EQ(server.requestCount("/pic/a-big.png"), 1u);
    // Read through a new KestoConfigManage, so the banners must be reachable outside the manager's
    // own instance.
    const Value saved = KestoConfigManage().getStartBigBannerData();
    ASSERT_EQ(saved.count(), 1u);
    EXPECT_EQ(saved[std::size_t {0}].objectAs<KestoStartInfoVo>()->title, "开学季");

    // Pictures on disk already: saved again without downloads.
    ASSERT_TRUE(waitUntil(
        [&] { return QKURLCache::sharedCache()->hasImageForURL(server.url("/pic/a-big.png"), true); }));
    // The wait above matters: a picture not yet on disk would be requested again and break the
    // counts below.
    manage->loadStartBanner();
    // Only one request is added, the banner list itself.
    settle(4);
    EXPECT_EQ(server.requestCount("/pic/a.png"), 1u);
    EXPECT_EQ(server.requestCount("/pic/a-big.png"), 1u);

    // An empty list or a failure keeps the saved one.
    server.reply(bannerPath, LoopbackReply::json("[]"));
    manage->loadStartBanner();
    server.reply(bannerPath, LoopbackReply::json("[]", 503));
    manage->loadStartBanner();
    settle(6);
    EXPECT_EQ(KestoConfigManage().getStartBigBannerData().count(), 1u);
}
