#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSaunterVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartInfoVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/DownloadCache.h"
#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

using platform::Value;
using Method = void (KestoWirelessService::*)(
    const platform::DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure);

struct Outcome {
    bool ended = false;
    bool completed = false;
    Value result;
    QKErrorDescriptionPtr error;
};

class WirelessServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        service = std::make_shared<KestoWirelessService>();
    }
    void TearDown() override
    {
        service.reset();
        LoopbackServiceTest::TearDown();
    }

    Outcome call(Method method, platform::DictionaryPtr params = nullptr)
    {
        Awaited<Value, QKErrorDescriptionPtr> answer;
        ((*service).*method)(params, answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        EXPECT_EQ(answer.calls(), 1);
        return {answer.ended(), answer.completed(), answer.result(), answer.error()};
    }

    LoopbackRequest lastRequest() const { return server.requests().back(); }

    std::shared_ptr<KestoWirelessService> service;
};

template <typename T> std::vector<std::shared_ptr<T>> records(const Value& list)
{
    std::vector<std::shared_ptr<T>> out;
    for (const Value& item : *list.array())
        out.push_back(item.objectAs<T>());
    return out;
}

TEST_F(WirelessServiceTest, ConfigurationOnTheWire)
{
    server.reply("/UrlBase/api/checkconfig/v3", LoopbackReply::json(R"({"soft": {"version": "3.7.0"},
        "tips": [{"key": "kesto.out.close", "content": "0"}]})"));
    const auto outcome = call(&KestoWirelessService::getConfigs,
        platform::makeDictionary({{"product", "kesto"}, {"imgModel", "png"}}));
    ASSERT_TRUE(outcome.completed);
    const auto config = outcome.result["item"].objectAs<KestoConfigBVO>();
    ASSERT_TRUE(config && config->softVo && config->configTipBVO);
    EXPECT_EQ(config->softVo->version, "3.7.0");
    EXPECT_TRUE(config->configTipBVO->kestoOutClose);
    const auto request = lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/UrlBase/api/checkconfig/v3");
    EXPECT_EQ(request.query, (LoopbackRequest::Pairs {{"product", "kesto"}, {"imgModel", "webp"}}));
}

// A configuration of the wrong shape gives an empty record and drops the stored answer
// for its address, so the next start asks again; a body that is no JSON at all gives an
// empty record too, and a readable one leaves the stored answer alone.
TEST_F(WirelessServiceTest, UnreadableConfigurationGivesAnEmptyRecordAndDropsTheStoredAnswer)
{
    auto& cache = platform::DownloadCache::shared();
    const std::string address = server.url("/UrlBase/api/checkconfig/v3?imgModel=webp");
    struct Case {
        const char* body;
        bool dropsStoredAnswer;
    };
    const std::vector<Case> cases {
        {R"({"tips": ["kesto.out.close"]})", true},
        {R"({"soft": "3.7.0", "tips": [{"key": "kesto.out.close", "content": "0"}]})", true},
        {"<html>oops</html>", false},
        {"", false},
        {R"({"soft": {"version": "3.7.0"}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        platform::CachedResponse stored;
        stored.url = address;
        stored.status = 200;
        stored.body = platform::dataFromString(R"({"soft": {"version": "1.0"}})");
        ASSERT_TRUE(cache.storeResponse(stored));
        server.reply("/UrlBase/api/checkconfig/v3", LoopbackReply::text(c.body));
        const auto outcome = call(&KestoWirelessService::getConfigs);
        ASSERT_TRUE(outcome.completed);
        const auto config = outcome.result["item"].objectAs<KestoConfigBVO>();
        ASSERT_TRUE(config);
        EXPECT_FALSE(config->configTipBVO && config->configTipBVO->kestoOutClose);
        EXPECT_EQ(cache.cachedResponseForURL(address).has_value(), !c.dropsStoredAnswer);
    }
    server.reply("/UrlBase/api/checkconfig/v3", LoopbackReply::json("{}", 500));
    const auto failed = call(&KestoWirelessService::getConfigs);
    EXPECT_FALSE(failed.completed);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->errorCode(), 500);
}

TEST_F(WirelessServiceTest, StartBannersAskForTheTallPictureOnTallPhones)
{
    server.reply("/UrlBase/kesto/startinfo.json", LoopbackReply::json(R"([{"id": 1, "title": "a"}, 3])"));
    auto outcome
        = call(&KestoWirelessService::getBannersOfStart, platform::makeDictionary({{"cityid", "1"}}));
    ASSERT_TRUE(outcome.completed);
    const auto items = records<KestoStartInfoVo>(outcome.result["items"]);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->title, "a");
    EXPECT_EQ(lastRequest().query,
        (LoopbackRequest::Pairs {{"cityid", "1"}, {"version", "iphone5"}, {"image_model", "webp"}}));

    platform::screen().width = 320;
    platform::screen().height = 480;
    call(&KestoWirelessService::getBannersOfStart);
    EXPECT_FALSE(lastRequest().queryValue("version"));
    platform::resetDeviceSettings();
    platform::device().userInterfaceIdiom = 1;
    call(&KestoWirelessService::getBannersOfStart);
    EXPECT_FALSE(lastRequest().queryValue("version"));
}

TEST_F(WirelessServiceTest, PictureEntriesOnTheWire)
{
    server.reply("/UrlBase/kesto/bannerv2.json", LoopbackReply::json(R"([{"id": 5, "banner_type": 1}])"));
    auto outcome = call(&KestoWirelessService::getBanners,
        platform::makeDictionary({{"platform", "android"}, {"image_model", "jpg"}, {"page", 1}}));
    ASSERT_EQ(records<KestoBannerVo>(outcome.result["items"]).size(), 1u);
    EXPECT_EQ(lastRequest().query,
        (LoopbackRequest::Pairs {{"platform", "iphone"}, {"image_model", "webp"}, {"page", "1"}}));

    server.reply("/UrlBase/kesto/salebanner.json", LoopbackReply::json(R"([{"id": 3}, null])"));
    outcome = call(&KestoWirelessService::getPromotionItem);
    ASSERT_EQ(records<KestoPromotionEntranceItem>(outcome.result["items"]).size(), 1u);
    EXPECT_EQ(lastRequest().queryValue("platform"), "iphone");

    server.reply("/UrlBase/kesto/hotbanner.json",
        LoopbackReply::json(R"([{"id": 1, "status": "3"}, "x", {"id": 2}])"));
    outcome = call(&KestoWirelessService::getHotActivityList);
    const auto hot = records<KestoActivityVo>(outcome.result["items"]);
    ASSERT_EQ(hot.size(), 1u);
    EXPECT_EQ(hot[0]->status, 3);
    EXPECT_EQ(lastRequest().queryValue("image_model"), "webp");

    server.reply("/UrlBase/v2/guang/tags", LoopbackReply::json(R"([{"category_name": "女装", "id": 9}])"));
    outcome = call(&KestoWirelessService::getSaunterCategory, platform::makeDictionary({{"user_type", 0}}));
    ASSERT_EQ(records<KestoSaunterVo>(outcome.result["items"]).size(), 1u);
    EXPECT_EQ(lastRequest().query, (LoopbackRequest::Pairs {{"user_type", "0"}}));

    server.reply("/UrlBase/v3/deals/count/zaojiuwanba", LoopbackReply::json(R"({"zao": 9})"));
    outcome = call(&KestoWirelessService::getZaoJiuWanBa);
    EXPECT_EQ(outcome.result["zao"], Value(9));

    server.reply("/UrlBase/dressroom/banner",
        LoopbackReply::json(R"({"id": "12", "name": "n", "image_ios_url": "u"})"));
    outcome = call(&KestoWirelessService::getVirtualFittingEntrance);
    const auto fitting = records<KestoBannerVo>(outcome.result["items"]);
    ASSERT_EQ(fitting.size(), 1u);
    EXPECT_EQ(fitting[0]->bannerId, Value(12));
    EXPECT_TRUE(fitting[0]->bannerId.isInteger());
    EXPECT_EQ(fitting[0]->title, "n");
    EXPECT_EQ(fitting[0]->imageBigUrl, "u");
    EXPECT_EQ(outcome.result["dic"]["name"], Value("n"));
}

TEST_F(WirelessServiceTest, BadBodiesGiveEmptyListsNeverACrash)
{
    const std::vector<std::pair<const char*, Method>> lists = {
        {"/UrlBase/kesto/bannerv2.json", &KestoWirelessService::getBanners},
        {"/UrlBase/kesto/salebanner.json", &KestoWirelessService::getPromotionItem},
        {"/UrlBase/kesto/hotbanner.json", &KestoWirelessService::getHotActivityList},
        {"/UrlBase/v2/guang/tags", &KestoWirelessService::getSaunterCategory},
        {"/UrlBase/kesto/startinfo.json", &KestoWirelessService::getBannersOfStart},
    };
    for (const auto& body : badreplies::bodies()) {
        for (const auto& [path, method] : lists) {
            server.reply(path, LoopbackReply::text(body.text));
            const auto outcome = call(method);
            ASSERT_TRUE(outcome.completed) << body.name << " " << path;
            EXPECT_TRUE(outcome.result["items"].isArray()) << body.name << " " << path;
        }
        server.reply("/UrlBase/dressroom/banner", LoopbackReply::text(body.text));
        EXPECT_TRUE(call(&KestoWirelessService::getVirtualFittingEntrance).completed) << body.name;
        server.reply("/UrlBase/api/checkconfig/v3", LoopbackReply::text(body.text));
        EXPECT_TRUE(call(&KestoWirelessService::getConfigs).result["item"].objectAs<KestoConfigBVO>())
            << body.name;
    }
    // An HTML error page is no list.
    server.reply("/UrlBase/kesto/bannerv2.json", LoopbackReply::text("<html>502</html>"));
    EXPECT_EQ(call(&KestoWirelessService::getBanners).result["items"].count(), 0u);
}

TEST_F(WirelessServiceTest, RulesWishWordsAddressesAndReports)
{
    server.reply("/UrlBase/kesto/ruledesc.json", LoopbackReply::json(R"({"desc": "r"})"));
    auto outcome = call(
        &KestoWirelessService::getCheckInRules, platform::makeDictionary({{"ruletype", "sign"}, {"x", 1}}));
    EXPECT_EQ(outcome.result["desc"], Value("r"));
    EXPECT_EQ(lastRequest().query, (LoopbackRequest::Pairs {{"ruletype", "sign"}}));

    server.reply("/UrlBase/kesto/wishlist", LoopbackReply::json("{}"));
    outcome = call(&KestoWirelessService::uploadWishWord, platform::makeDictionary({{"wishWord", "连衣裙"}}));
    EXPECT_TRUE(outcome.completed);
    const std::string wish = lastRequest().queryValue("wish").value_or("");
    EXPECT_EQ(wish.substr(0, 12), "|" + KestoWirelessService::getShortDateString() + "|");
    EXPECT_NE(wish.find("||iPhone|"), std::string::npos) << wish; // no user: empty id
    EXPECT_NE(wish.find("|连衣裙"), std::string::npos) << wish;
    // What the user typed arrives as typed: not split at URL syntax, not decoded.
    for (const std::string word : {"a&b=c#d", "%41", "50%25", "a b+c", "?x=/y;z", "连衣裙😀"}) {
        SCOPED_TRACE(word);
        outcome = call(&KestoWirelessService::uploadWishWord, platform::makeDictionary({{"wishWord", word}}));
        EXPECT_TRUE(outcome.completed);
        const auto sent = server.lastRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->path, "/UrlBase/kesto/wishlist");
        ASSERT_EQ(sent->query.size(), 1u);
        const std::string value = sent->queryValue("wish").value_or("");
        ASSERT_GE(value.size(), word.size());
        EXPECT_EQ(value.substr(value.size() - word.size() - 1), "|" + word) << value;
    }
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "123";
        KestoDataModelSingleton::sharedInstance().setUser(user);
        outcome
            = call(&KestoWirelessService::uploadWishWord, platform::makeDictionary({{"wishWord", "连衣裙"}}));
        const std::string withUser = lastRequest().queryValue("wish").value_or("");
        EXPECT_NE(withUser.find("|123|iPhone|"), std::string::npos) << withUser;
        KestoDataModelSingleton::sharedInstance().setUser(nullptr);
    }

    server.reply("/AddressEchoUrl/get_remote_addr", LoopbackReply::text("1.2.3.4\n"));
    outcome = call(&KestoWirelessService::getIpAddress);
    EXPECT_EQ(outcome.result["ipAddress"], Value("1.2.3.4"));
    server.reply("/AddressEchoUrl/get_remote_addr", LoopbackReply::text("bad gateway", 502));
    outcome = call(&KestoWirelessService::getIpAddress);
    EXPECT_FALSE(outcome.completed);
    EXPECT_FALSE(outcome.error);

    server.reply("/WirelessBaseUrl/mobilelog/errorlog/ios", LoopbackReply::text(""));
    outcome = call(&KestoWirelessService::uploadErrorInfo, platform::makeDictionary({{"log", "crash"}}));
    EXPECT_TRUE(outcome.completed);
    EXPECT_TRUE(outcome.result.isNil());
    EXPECT_EQ(lastRequest().method, "POST");
    EXPECT_EQ(lastRequest().formValue("log"), "crash");
    server.reply("/WirelessBaseUrl/mobilelog/errorlog/ios", LoopbackReply::text("", 500));
    outcome = call(&KestoWirelessService::uploadErrorInfo);
    EXPECT_FALSE(outcome.completed);
    EXPECT_FALSE(outcome.error);

    server.reply("/UrlSSO/m/login", LoopbackReply::json("{}"));
    call(&KestoWirelessService::testSSOQuilla, platform::makeDictionary({{"ignored", 1}}));
    EXPECT_EQ(lastRequest().query, (LoopbackRequest::Pairs {{"ticket", KestoWirelessService::ssoTicket()}}));

    server.reply(
        "/UrlBase/socialshare/content", LoopbackReply::json(R"({"share_type": 2, "share_title": "t"})"));
    outcome = call(&KestoWirelessService::getSocialShareContent, platform::makeDictionary({{"type", 2}}));
    EXPECT_TRUE(outcome.result["item"].isObject());
    EXPECT_EQ(lastRequest().queryValue("type"), "2");
}

TEST_F(WirelessServiceTest, ReleasedServiceGivesNil)
{
    server.reply("/UrlBase/kesto/bannerv2.json", LoopbackReply::json("[]"));
    Outcome outcome;
    service->getBanners(
        nullptr, [&](const Value&) { outcome.ended = outcome.completed = true; },
        [&](const QKErrorDescriptionPtr& error) {
            outcome.ended = true;
            outcome.error = error;
        });
    service.reset();
    ASSERT_TRUE(waitUntil([&] { return outcome.ended; }));
    EXPECT_FALSE(outcome.completed);
    EXPECT_FALSE(outcome.error);
}

} // namespace
