#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

#include "framework/Network/QKHostSettings.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"

namespace {

using platform::Value;

class KestoDealServiceTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        ASSERT_TRUE(server.start());
        QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
    }
    LoopbackServer server;
    std::shared_ptr<KestoDealService> service = std::make_shared<KestoDealService>();
};

TEST_F(KestoDealServiceTest, FavouriteChangesArePostedWithThePlatformHeader)
{
    using Post = void (KestoDealService::*)(
        const platform::DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure);
    struct Case {
        Post post;
        const char* path;
        const char* key;
    };
    const Case cases[] = {
        {&KestoDealService::addFavoriteDeal, "/CheckInApiHost/cn/favorites", "dealId"},
        {&KestoDealService::addFavoriteShop, "/CheckInApiHost/cn/shop_concerns", "shopId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        server.reply(c.path, LoopbackReply::json(R"({"status":201})"));
        Awaited<Value, QKErrorDescriptionPtr> answer;
        ((*service).*c.post)(
            platform::makeDictionary({{c.key, "1,2"}}), answer.completion(), answer.failure());
        ASSERT_TRUE(answer.wait());
        EXPECT_EQ(answer.calls(), 1);
        EXPECT_EQ(answer.result()["status"].intValue(), 201);
        const auto request = server.lastRequest();
        EXPECT_EQ(request->method, "POST");
        EXPECT_EQ(request->formValue(c.key), "1,2");
        EXPECT_TRUE(request->header("X-Morvel-Platform"));
    }
}

TEST_F(KestoDealServiceTest, FailuresEndInTheFailureBlockOnce)
{
    server.reply("/UrlBase/v1/cn/get_cid", LoopbackReply::text("busy", 503));
    Awaited<Value, QKErrorDescriptionPtr> refused;
    service->getCid(platform::makeDictionary({{"device_id", "x"}}), refused.completion(), refused.failure());
    ASSERT_TRUE(refused.wait());
    EXPECT_EQ(refused.calls(), 1);
    ASSERT_TRUE(refused.failed());
    EXPECT_TRUE(refused.error());

    // A service released while its request is out still ends the caller's wait.
    Awaited<Value, QKErrorDescriptionPtr> orphaned;
    server.reply("/UrlBase/v4/homesetting", [] {
        LoopbackReply slow = LoopbackReply::json("[]");
        slow.delaySeconds = 0.5;
        return slow;
    }());
    service->getHomePageOperationInfo(nullptr, orphaned.completion(), orphaned.failure());
    service.reset();
    ASSERT_TRUE(orphaned.wait());
    EXPECT_EQ(orphaned.calls(), 1);
    EXPECT_TRUE(orphaned.failed());
}

} // namespace
