// The older mall-order service against the loopback server: its three addresses, the
// delegate callbacks by flag (each optional), the deal's own price, and failures.
#include "models/KestoCore/KestoCore/Common/Services/KestoMypresentService.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoAuctionOrderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoRewardOrderVo.h"
#include "platform/foundation/Value.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

// Hears what it answers; with only the raffle callback when told so.
class Listener : public KestoMypresentServiceDelegate {
public:
    bool rafflesOnly = false;
    std::vector<std::pair<std::string, Value>> heard;
    int errors = 0;
    void getMyPresentListRewardFinish(const Value& v) override { heard.emplace_back("reward", v); }
    void getMyPresentListScoreFinish(const Value& v) override
    {
        if (!rafflesOnly) heard.emplace_back("score", v);
    }
    void getMyPresentListAuctionFinish(const Value& v) override
    {
        if (!rafflesOnly) heard.emplace_back("auction", v);
    }
    void didNetworkError(const DictionaryPtr&) override { ++errors; }
};

class MypresentServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        service->setDelegate(listener);
        const std::string two = R"({"status": 0, "count": 2, "orders": [
            {"id": 1, "score": 30, "deal": {"title": "杯子", "price": 1990, "list_price": 2990}, "addr": null, "topics": null},
            {"id": 2, "deal": null}]})";
        for (const char* path : {"/UrlBaseNeedLogin/profile/orders/raffle",
                 "/UrlBaseNeedLogin/profile/orders/welfare", "/UrlBaseNeedLogin/profile/orders/auction"})
            server.reply(path, LoopbackReply::json(two));
    }
    bool settled(std::size_t n)
    {
        return waitUntil([&] {
            return listener->heard.size() + listener->errors >= n && service->requestArray().empty();
        });
    }
    std::shared_ptr<KestoMypresentService> service = KestoMypresentService::make();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(MypresentServiceTest, AddressesCallbacksAndRecords)
{
    const auto asked
        = makeDictionary({{"limit", Value("100")}, {"offset", Value("0")}, {"cashOrder", Value("2")}});
    service->getMyPresentList(asked);
    service->getExchangeDealList(asked);
    service->getMyPresentAuctinList(asked);
    ASSERT_TRUE(settled(3));
    std::vector<std::string> queries;
    for (const auto& r : server.requests()) {
        std::string line = r.path + "?";
        for (const auto& [key, value] : r.query)
            line += key + "=" + value + "&";
        queries.push_back(line);
    }
    std::sort(queries.begin(), queries.end());
    EXPECT_EQ(queries,
        (std::vector<std::string> {"/UrlBaseNeedLogin/profile/orders/auction?",
            "/UrlBaseNeedLogin/profile/orders/raffle?limit=100&offset=0&cash_order=1&",
            "/UrlBaseNeedLogin/profile/orders/welfare?limit=100&offset=0&cash_order=1&"}));
    ASSERT_EQ(listener->heard.size(), 3u);
    for (const auto& [which, result] : listener->heard) {
        const Array* items = result["items"].array();
        ASSERT_TRUE(items) << which;
        ASSERT_EQ(items->count(), 2u) << "a \"status\" 0 is not read: " << which;
        auto first = items->objectAtIndex(0).objectAs<KestoRewardOrderVo>();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->price, std::optional<std::string>("1990")) << "the deal's own price: " << which;
        EXPECT_EQ(first->count, 2);
        EXPECT_EQ(which == "auction", items->objectAtIndex(0).objectAs<KestoAuctionOrderVo>() != nullptr)
            << which;
    }
}

TEST_F(MypresentServiceTest, OptionalCallbacksAndFailures)
{
    listener->rafflesOnly = true;
    service->getMyPresentList(nullptr);
    service->getExchangeDealList(nullptr);
    ASSERT_TRUE(waitUntil([&] { return service->requestArray().empty(); }));
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].first, "reward");

    // Not JSON: an empty list. A 500: only the error, and the request leaves the list.
    server.reply("/UrlBaseNeedLogin/profile/orders/raffle", LoopbackReply::text("<html>"));
    service->getMyPresentList(nullptr);
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(listener->heard[1].second["items"].array()->count(), 0u);
    server.reply("/UrlBaseNeedLogin/profile/orders/raffle", LoopbackReply::json("{}", 500));
    service->getMyPresentList(nullptr);
    ASSERT_TRUE(waitUntil([&] { return listener->errors == 1 && service->requestArray().empty(); }));
    EXPECT_EQ(listener->heard.size(), 2u);
}

} // namespace
