#include "models/KestoCore/KestoCore/Common/Services/KestoService.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAdvertVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

class RecordingServiceDelegate : public platform::Object, public KestoServiceDelegate {
public:
    void getStartSellRemindFinish(const platform::DictionaryPtr& result) override
    {
        record("remind", result);
    }
    void getTopicDetailForPushFinish(const platform::DictionaryPtr& result) override
    {
        record("topic", result);
    }
    void weixinFollowCheckFinish(const platform::DictionaryPtr& result) override { record("follow", result); }
    void getSellingDealsFinish(const platform::DictionaryPtr& result) override { record("selling", result); }
    void getTodayListBannerFinish(const platform::DictionaryPtr& result) override
    {
        record("banner", result);
    }
    void getCategoryFinish(const platform::DictionaryPtr& result) override { record("category", result); }
    void didNetworkError(const platform::DictionaryPtr& info) override
    {
        calls.push_back("error " + info->objectForKey("serviceMethod").stringValue());
    }

    void record(const std::string& name, const platform::DictionaryPtr& result)
    {
        calls.push_back(name);
        results.push_back(result);
    }
    std::vector<std::string> calls;
    std::vector<platform::DictionaryPtr> results;
};

class KestoServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        service = std::make_shared<KestoService>();
        delegate = std::make_shared<RecordingServiceDelegate>();
        service->setDelegate(delegate);
    }
    void TearDown() override
    {
        service.reset();
        LoopbackServiceTest::TearDown();
    }

    // Turns the main loop until the service has no request out.
    void settle()
    {
        ASSERT_TRUE(waitUntil([&] { return service->requestArray().empty(); }));
    }

    static std::vector<std::shared_ptr<KestoDealVo>> deals(const platform::DictionaryPtr& result)
    {
        std::vector<std::shared_ptr<KestoDealVo>> list;
        for (const auto& item : *result->objectForKey("items").array())
            list.push_back(item.objectAs<KestoDealVo>());
        return list;
    }

    std::shared_ptr<KestoService> service;
    std::shared_ptr<RecordingServiceDelegate> delegate;
};

TEST_F(KestoServiceTest, RemindDealsComeFromTheObjectsListOrTheBareArray)
{
    const std::string deal
        = R"({"id": 7, "title": "t", "price": 990, "shop": {"name": "s", "credibility": null}})";
    server.reply("/UrlBase/v3/deals",
        LoopbackReply::json(R"({"objects": [)" + deal + R"(], "meta": {"has_next": 0}})"));
    service->getStartSellRemind(platform::makeDictionary({{"ids", "7,8"}}));
    settle();
    server.reply("/UrlBase/v3/deals", LoopbackReply::json("[" + deal + "," + deal + "]"));
    service->getStartSellRemind(platform::makeDictionary({{"ids", "7"}}));
    settle();

    ASSERT_EQ(delegate->calls, (std::vector<std::string> {"remind", "remind"}));
    EXPECT_EQ(server.requests()[0].queryValue("ids"), "7,8");
    EXPECT_EQ(server.requests()[0].queryValue("per_page"), "100");
    EXPECT_EQ(server.requests()[0].queryValue("image_model"), "webp");
    const auto first = deals(delegate->results[0]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->dealId, 7);
    EXPECT_EQ(first[0]->price, 990);
    EXPECT_FALSE(first[0]->isTodayDeal);
    ASSERT_TRUE(first[0]->shopVo);
    EXPECT_EQ(first[0]->shopVo->name, std::optional<std::string>("s"));
    EXPECT_EQ(first[0]->shopVo->shopCreditOffset, 0); // a null credibility keeps the defaults
    EXPECT_EQ(deals(delegate->results[1]).size(), 2u);
}

TEST_F(KestoServiceTest, RepliesWithoutADelegateMethodOrWithABadStatusStillLeaveTheList)
{
    server.reply("/UrlBase/api/kesto/app.json", LoopbackReply::json(R"({"x": 1})"));
    server.reply("/UrlBase/kesto/banner.json", LoopbackReply::json("{}", 503));
    service->getAdvertisement();
    service->getTodayListBanner(platform::makeDictionary({{"urlName", "nvzhuang"}}));
    settle();
    EXPECT_EQ(delegate->calls, (std::vector<std::string> {"error 112"}));
    // The two went out together; the banner request is found by its path.
    ASSERT_EQ(server.requestCount("/UrlBase/kesto/banner.json"), 1u);
    for (const auto& request : server.requests()) {
        if (request.path == "/UrlBase/kesto/banner.json") {
            EXPECT_EQ(request.queryValue("url_name"), "nvzhuang");
        }
    }

    // Text that is no JSON: the conversions run on nothing and give empty lists.
    server.reply("/UrlBase/kesto/banner.json", LoopbackReply::text("<html>"));
    service->getTodayListBanner(nullptr);
    settle();
    ASSERT_EQ(delegate->calls.back(), "banner");
    EXPECT_EQ(delegate->results.back()->objectForKey("items").count(), 0u);
}

TEST_F(KestoServiceTest, SaleListQueryCountsPagesAndReadsTheHourOfToday)
{
    VirtualClockScope clock; // 2026-01-01 08:00 in the device's zone
    EXPECT_EQ(KestoService::sellListQuery(platform::makeDictionary({{"pageSize", 20}, {"pageNum", 3}}))
                  .substr(0, 36),
        "?limit=20&offset=40&beginTime=-2&mod");
    const auto query = KestoService::sellListQuery(
        platform::makeDictionary({{"pageSize", 10}, {"pageNum", 1}, {"beginTime", "10"}, {"oos", "1"}}));
    // 10:00:00 today, UTC+8: 1767232800.
    EXPECT_NE(query.find("?limit=10&offset=0&oos=1&beginTime=1767232800&model="), std::string::npos) << query;
    EXPECT_NE(
        KestoService::sellListQuery(platform::makeDictionary({{"beginTime", "-1"}})).find("&beginTime=-1&"),
        std::string::npos);

    server.reply("/UrlBaseNeedLogin/deals/hot_deals",
        LoopbackReply::json(
            R"({"sellingCount": 3, "toSellCount": "4", "deals": [{"id": 1, "share_url": "u"}]})"));
    service->getSellingDeals(platform::makeDictionary({{"pageSize", 20}, {"pageNum", 1}}));
    settle();
    ASSERT_EQ(delegate->calls, (std::vector<std::string> {"selling"}));
    const auto& result = delegate->results[0];
    EXPECT_EQ(result->objectForKey("sellingCount").stringValue(), "3");
    EXPECT_EQ(result->objectForKey("toSellCount").stringValue(), "4");
    ASSERT_EQ(deals(result).size(), 1u);
    EXPECT_FALSE(deals(result)[0]->shareUrl);
}

TEST_F(KestoServiceTest, TopicFollowCheckAndCategoryReplies)
{
    server.reply("/WirelessBaseUrl/pushv3/topic",
        LoopbackReply::json(R"({"id": "9", "type": "2", "title": "专题", "show_model": 1})"));
    server.reply("/MobileSiteHost/hd/wx_follow_check", LoopbackReply::json(R"({"status": 1})"));
    server.reply("/UrlBase/kesto/category.json", LoopbackReply::json(R"([{"id": 1}])"));
    service->getTopicDetailForPush(platform::makeDictionary({{"topicId", "9"}}));
    settle();
    service->weixinFollowCheck();
    settle();
    service->getCategory();
    settle();
    ASSERT_EQ(delegate->calls, (std::vector<std::string> {"topic", "follow", "category"}));
    EXPECT_EQ(server.requests()[0].queryValue("topicid"), "9");
    const auto advert = delegate->results[0]->objectForKey("item").objectAs<KestoAdvertVo>();
    ASSERT_TRUE(advert);
    EXPECT_EQ(advert->aId, std::optional<std::string>("9"));
    EXPECT_EQ(advert->title, std::optional<std::string>("专题"));
    EXPECT_TRUE(advert->show_model);
    EXPECT_EQ(delegate->results[1]->objectForKey("status").intValue(), 1);
    EXPECT_EQ(delegate->results[2]->objectForKey("dataStr").stringValue(), R"([{"id": 1}])");
}

TEST_F(KestoServiceTest, PulledPushesEndInExactlyOneBlock)
{
    struct Case {
        LoopbackReply reply;
        bool completes;
    };
    const std::vector<Case> cases {
        {LoopbackReply::json(R"([{"id": 1}])"), true},
        {LoopbackReply::json("{}", 500), false},
        {LoopbackReply::json("{}", 404), false},
    };
    for (const auto& c : cases) {
        server.reply("/UrlBase/push/ios/tpush", c.reply);
        int completions = 0;
        int failures = 0;
        service->getRemotePushes(
            platform::makeDictionary({{"device_id", "d1"}}),
            [&](const Value& json) {
                ++completions;
                EXPECT_TRUE(json.isArray());
            },
            [&](const QKErrorDescriptionPtr& error) {
                ++failures;
                EXPECT_TRUE(error);
            });
        ASSERT_TRUE(waitUntil([&] { return completions + failures > 0; }));
        platform::RunLoop::main().runPending();
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_EQ(failures, c.completes ? 0 : 1);
        EXPECT_TRUE(service->requestArray().empty());
    }
    EXPECT_EQ(server.requests()[0].queryValue("device_id"), "d1");

    // A service released while its request is out never completes; its failure hears of
    // the end at most once, without an error record.
    server.reply("/UrlBase/push/ios/tpush", LoopbackReply::json("[]"));
    int completed = 0;
    std::vector<QKErrorDescriptionPtr> failed;
    service->getRemotePushes(
        nullptr, [&](const Value&) { ++completed; },
        [&](const QKErrorDescriptionPtr& error) { failed.push_back(error); });
    service.reset();
    waitUntil([&] { return !failed.empty(); });
    platform::RunLoop::main().runPending();
    EXPECT_EQ(completed, 0);
    ASSERT_LE(failed.size(), 1u);
    if (!failed.empty()) {
        EXPECT_FALSE(failed[0]);
    }
}

TEST_F(KestoServiceTest, CallersValuesCannotAddPathsOrQueryEntries)
{
    server.reply("/UrlBase/v3/deals", LoopbackReply::json("[]"));
    server.reply("/UrlBase/v2/deals", LoopbackReply::json("[]"));
    service->getStartSellRemind(platform::makeDictionary({{"ids", "7,8&per_page=1"}}));
    service->getDealDetail(platform::makeDictionary({{"dealId", "5#x"}}));
    settle();
    // The two go out together and may arrive in either order.
    ASSERT_EQ(server.requests().size(), 2u);
    ASSERT_EQ(server.requestCount("/UrlBase/v3/deals"), 1u);
    ASSERT_EQ(server.requestCount("/UrlBase/v2/deals"), 1u);
    for (const auto& request : server.requests()) {
        if (request.path == "/UrlBase/v3/deals") {
            EXPECT_EQ(request.queryValue("ids"), "7,8&per_page=1");
            EXPECT_EQ(request.queryValue("per_page"), "100");
        } else {
            EXPECT_EQ(request.queryValue("ids"), "5#x");
        }
    }
}

} // namespace
