#include "models/KestoCore/KestoCore/Common/Services/KestoService.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAdvertVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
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

TEST_F(KestoServiceTest, EachTipSetsItsSwitchByItsOwnRule)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto text = [](const std::optional<std::string>& value) { return value.value_or("(none)"); };
    const auto yesNo = [](bool on) { return std::string(on ? "YES" : "NO"); };
    using Read = std::function<std::string()>;
    const Read closeLogin = [&] { return text(model.kestoCloseLoginUrl()); };
    const Read protocols = [&] {
        std::set<std::string> sorted;
        for (const auto& [key, value] : *model.kestoOutProtocol())
            sorted.insert(key + (value.boolValue() ? "" : "=NO"));
        std::string keys;
        for (const auto& key : sorted)
            keys += (keys.empty() ? "" : ",") + key;
        return keys;
    };
    const Read outClose = [&] { return yesNo(model.kestoOutClose()); };
    const Read comingSoon = [&] { return yesNo(model.isShowPreviewDealButton()); };
    const Read beginTime = [&] { return text(model.showPreviewDealTime()); };
    const Read score = [&] { return text(model.weixinScore()); };
    const Read recharge = [&] { return text(model.isShowPhoneRechargeButton()); };
    const Read cookie = [&] { return yesNo(model.isClearTaobaoCookie()); };
    struct Case {
        const char* tip; // one entry of "tips"
        const Read* read;
        const char* expected; // "kept" marks the value set before the tip
    } cases[] = {
        {R"({"key": "kesto.closelogin.url", "content": "http://close.invalid/x"})", &closeLogin,
            "http://close.invalid/x"},
        {R"({"key": "kesto.closelogin.url", "content": ""})", &closeLogin, "kept"},
        {R"({"key": "kesto.closelogin.url"})", &closeLogin, "kept"},
        {R"({"key": "kesto.out.protocol", "content": "tmall,taobao,jd"})", &protocols, "jd,taobao,tmall"},
        {R"({"key": "kesto.out.protocol", "content": ""})", &protocols, "kept"},
        {R"({"key": "kesto.out.close", "content": "0"})", &outClose, "YES"},
        {R"({"key": "kesto.out.close", "content": "1"})", &outClose, "NO"},
        {R"({"key": "kesto.out.close"})", &outClose, "NO"},
        {R"({"key": "kesto.deals.comingsoon", "content": "true"})", &comingSoon, "YES"},
        {R"({"key": "kesto.deals.comingsoon", "content": "1"})", &comingSoon, "NO"},
        {R"({"key": "kesto.deals.comingsoon", "content": "TRUE"})", &comingSoon, "NO"},
        {R"({"key": "kesto.deals.begintime", "content": "10"})", &beginTime, "10"},
        {R"({"key": "kesto.deals.begintime", "content": ""})", &beginTime, "kept"},
        {R"({"key": "kesto.weixin.score", "content": "50"})", &score, "50"},
        {R"({"key": "kesto.weixin.score", "content": "0"})", &score, "kept"},
        {R"({"key": "kesto.weixin.score", "content": ""})", &score, "kept"},
        {R"({"key": "kesto.rechargelottery.switch", "content": "1"})", &recharge, "1"},
        {R"({"key": "kesto.rechargelottery.switch", "content": ""})", &recharge, "kept"},
        {R"({"key": "kesto.clear.cookie", "content": "true"})", &cookie, "YES"},
        {R"({"key": "kesto.clear.cookie", "content": "yes"})", &cookie, "NO"},
        {R"({"key": "kesto.clear.cookies", "content": "true"})", &cookie, "kept"},
    };
    for (const auto& c : cases) {
        // Every switch holds a value of its own first, the booleans on.
        model.setKestoCloseLoginUrl("old");
        model.setKestoOutProtocol(platform::makeDictionary({{"old", true}}));
        model.setKestoOutClose(true);
        model.setIsShowPreviewDealButton(true);
        model.setShowPreviewDealTime("old");
        model.setWeixinScore("old");
        model.setIsShowPhoneRechargeButton(std::string("old"));
        model.setIsClearTaobaoCookie(true);
        const std::string kept = (*c.read)();
        const auto soft = service->convertJsonToSoftVo(
            platform::jsonDecode(std::string(R"({"soft": {"version": "5.4.0"}, "tips": [)") + c.tip + "]}"));
        EXPECT_EQ(text(soft->version), "5.4.0");
        const std::string expected = std::string(c.expected) == "kept" ? kept : c.expected;
        EXPECT_EQ((*c.read)(), expected) << c.tip;
    }
}

TEST_F(KestoServiceTest, PostFormsCarryTheirFieldsEscapedOnce)
{
    VirtualClockScope clock(virtualClockDefaultStart + 16.5 * 3600); // 00:30 of 2 January, UTC+8
    // A partner whose name needs escaping in a form.
    const std::string bundle = sandbox.file("bundle");
    std::filesystem::create_directories(bundle);
    std::ofstream(bundle + "/ApplicationConfig.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
           R"(<key>platform</key><string>iPhone</string><key>product</key><string>kesto</string>)"
           R"(<key>partner</key><string>应用 商店&amp;a=b|c</string></dict></plist>)";
    platform::Bundle::setMainBundlePath(bundle);
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.loadApplicationConfig();
    platform::Bundle::setMainBundlePath(std::nullopt);
    ASSERT_EQ(model.partner(), std::optional<std::string>("应用 商店&a=b|c"));
    model.setApnsDeviceToken(std::string("token 1"));
    const auto header = model.getHeaderVo();
    ASSERT_TRUE(header);
    const std::string channel = "kesto|" + header->deviceId.value_or("") + "|iPhone|"
        + model.currentVersion().value_or("") + "|应用 商店&a=b|c";

    for (const char* path : {"/UrlBaseNeedLogin/checkins", "/UrlBaseNeedLogin/cn/kt/add",
             "/UrlBaseNeedLogin/cn/kt/del", "/UrlBase/cn/deal_subscibe"})
        server.reply(path, LoopbackReply::json("{}"));
    service->checkins(platform::makeDictionary({{"checkin", "1"}}));
    service->addOpenGroupRemind(platform::makeDictionary({{"dealId", "7"}}));
    service->deleteOpenGroupRemind(platform::makeDictionary({{"ids", "7,8"}}));
    service->dealSubscibe(platform::makeDictionary({{"dealId", "9"}}));
    settle();
    struct Expected {
        const char* path;
        std::vector<std::pair<std::string, std::string>> fields;
    } expected[] = {
        {"/UrlBaseNeedLogin/checkins", {{"check_phone", "1"}, {"checkin", "1"}, {"channel", channel}}},
        {"/UrlBaseNeedLogin/cn/kt/add", {{"deal_id", "7"}, {"device_id", "token 1"}, {"product", "kesto"}}},
        {"/UrlBaseNeedLogin/cn/kt/del", {{"deal_id", "7,8"}, {"device_id", "token 1"}, {"product", "kesto"}}},
        {"/UrlBase/cn/deal_subscibe", {{"date", "20260102"}, {"deal_id", "9"}}},
    };
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    for (const auto& e : expected) {
        const auto request = std::find_if(
            requests.begin(), requests.end(), [&](const auto& r) { return r.path == e.path; });
        ASSERT_NE(request, requests.end()) << e.path;
        EXPECT_EQ(request->method, "POST") << e.path;
        auto fields = request->form;
        std::sort(fields.begin(), fields.end());
        auto wanted = e.fields;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(fields, wanted) << e.path;
    }
}

} // namespace
