// The favourite deal and shop list models against the user-data host of the loopback
// server: the first page, the id lists, the next-page rule and the removal of a row.
#include "Source/Personal/Favorite/KestoPersonalFavoriteDealModel.h"

#include <gtest/gtest.h>

#include "Source/Personal/Favorite/KestoPersonalFavoriteShopModel.h"
#include "Source/Shop/KestoShopListItem.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

using platform::Value;

// n records {"id": first + i, ...} of a list key.
std::string records(int first, int n, const char* extra = "")
{
    // records(10, 3) gives ids 10, 11 and 12 in a JSON array, and n of 0 gives an empty one. The
    // extra text lands directly behind the id, so it has to bring its own leading comma.
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(first + i) + extra + "}";
    return "[" + out + "]";
}

class FavoriteListModelTest : public LoopbackServiceTest {
protected:
    // Pages answer what the test sets; the ids-only requests always the ids 1 and 2.
    void serve(const char* path, const char* key, std::string page)
    {
        // The page text is copied into the handler, but key is kept as a bare pointer and must
        // outlive it, as the string literals passed here do.
        server.handle(path, [key, page](const LoopbackRequest& r) {
            // Both kinds of request arrive on the same path; the resultMode query value alone
            // tells them apart.
            if (r.queryValue("resultMode") == "ids")
                return LoopbackReply::json(std::string(R"({")") + key + R"(": [1, 2]})");
            return LoopbackReply::json(page);
        });
    }
    template <typename Model> void load(Model& model)
    {
        // Success and failure both set the flag, so a failed load ends the wait at once and shows
        // up in the checks on the model that follow.
        bool done = false;
        model.loadItems(
            platform::Dictionary(), [&](auto) { done = true; }, [&](auto) { done = true; });
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, 10));
    }
    void waitForIdLoads()
    {
        // The background id loads may still be out when the page completes. Waiting for both flags
        // to clear keeps a late reply from reaching the next case.
        auto& manager = KestoBackgroundServiceManage::sharedInstance();
        platform::RunLoop::main().runUntil(
            [&] {
                return !manager.isContainOperationFlag(KestoBackServiceOperation::FavoriteDealIds)
                    && !manager.isContainOperationFlag(KestoBackServiceOperation::FavoriteShopIds);
            },
            10);
    }
    static bool endsWithLoadMore(const QKModel& model)
    {
        // The emptiness check has to come first, because back() on an empty list is undefined.
        return !model.items().empty() && std::dynamic_pointer_cast<KestoLoadMoreItem>(model.items().back());
    }
};

TEST_F(FavoriteListModelTest, TheFirstDealPageHidesSoldCountsAndFillsOnlyAnEmptyIdList)
{
    struct Case {
        const char* name;
        std::string page;
        bool idsBefore;
        std::size_t deals;
        bool hasNext;
    };
    // The cases pin the next-page rule to has_next itself: a page of 20 records with false has no
    // next page, and the text "true" counts as true. Entries that are not records are dropped, so
    // 1, "x" and null leave no deals.
    const std::vector<Case> cases = {
        {"a page with has_next",
            R"({"deals": )" + records(10, 3, R"(, "sold_count": 88)") + R"(, "has_next": true})", false, 3,
            true},
        {"20 records and has_next false", R"({"deals": )" + records(10, 20) + R"(, "has_next": false})",
            false, 20, false},
        {"has_next as text", R"({"deals": )" + records(10, 2) + R"(, "has_next": "true"})", true, 2, true},
        {"no deals", R"({"has_next": false})", false, 0, false},
        {"deals that are no records", R"({"deals": [1, "x", null]})", false, 0, false},
    };
    auto user = std::make_shared<QKUserVo>();
    user->userId = "42";
    KestoDataModelSingleton::sharedInstance().setUser(user); // the id loads ask for a user
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve("/CheckInApiHost/cn/favorites", "deals", c.page);
        // Requests of the previous case would otherwise satisfy the path checks at the end of this
        // one.
        server.clearRequests();
        auto& state = KestoDataModelSingleton::sharedInstance();
        // The id list lives in a singleton and survives from case to case, so each case sets its
        // own starting state, while the model is created anew.
        state.setFavoriteDealIds(c.idsBefore ? platform::makeArray({Value(99)}) : nullptr);
        auto model = std::make_shared<KestoPersonalFavoriteDealModel>();
        EXPECT_EQ(model->dealDetailFrom(), 9);
        load(*model);
        waitForIdLoads();
        ASSERT_EQ(model->deals().size(), c.deals);
        // The first case sends a sold count of 88, so finding -1 there shows that the model
        // overwrote the served value.
        for (const auto& deal : model->deals())
            EXPECT_EQ(deal->soldCount, -1);
        EXPECT_EQ(model->hasNext(), c.hasNext);
        EXPECT_EQ(endsWithLoadMore(*model), c.hasNext);
        // The load-more row counts as an item: 3 deals with a next page make 4 rows, 20 deals
        // without one make 20.
        EXPECT_EQ(model->items().size(), c.deals + (c.hasNext ? 1 : 0));
        // One load must produce two requests on this path, the page itself and the ids-only one;
        // their order does not matter to the loop.
        bool page = false, ids = false;
        for (const auto& r : server.requests()) {
            if (r.path != "/CheckInApiHost/cn/favorites") continue;
            if (r.queryValue("resultMode") == "ids")
                ids = true;
            else
                page = r.queryValue("page") == "1" && r.queryValue("pageset") == "20";
        }
        EXPECT_TRUE(page);
        EXPECT_TRUE(ids) << "the first page reloads the user's favourite ids";
    }
}

TEST_F(FavoriteListModelTest, AFirstPageKeepsTheIdsItFoundAndFillsAMissingList)
{
    serve("/CheckInApiHost/cn/favorites", "deals",
        R"({"deals": )" + records(10, 2) + R"(, "has_next": false})");
    auto& state = KestoDataModelSingleton::sharedInstance();
    state.setFavoriteDealIds(nullptr);
    auto model = std::make_shared<KestoPersonalFavoriteDealModel>();
    // With no callbacks to set a flag, the wait watches the deals themselves. wrapperItems fills
    // the id list in the same call that appends them, so the list can be checked as soon as the
    // wait ends.
    model->loadItems(platform::Dictionary(), nullptr, nullptr);
    // Nobody is logged in, so the background id load leaves the list to the page.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !model->deals().empty(); }, 10));
    ASSERT_TRUE(state.favoriteDealIds());
    EXPECT_EQ(state.favoriteDealIds()->count(), 2u);
    // The count alone would prove little, since the ids-only reply also holds two ids. That reply
    // starts with 1 and the page with 10, so the first value tells which of them filled the list.
    EXPECT_EQ(state.favoriteDealIds()->objectAtIndex(0), Value(10));
    waitForIdLoads();
}

TEST_F(FavoriteListModelTest, ShopPagesBecomeShopRowsAndTheThirdOfThreeIsRemovedByNumber)
{
    serve("/CheckInApiHost/cn/shop_concerns", "shops",
        R"({"shops": )" + records(301, 3) + R"(, "has_next": false})");
    KestoDataModelSingleton::sharedInstance().setFavoriteShopIds(nullptr);
    auto model = std::make_shared<KestoPersonalFavoriteShopModel>();
    load(*model);
    waitForIdLoads();
    ASSERT_EQ(model->shops().size(), 3u);
    // With has_next false no load-more row is added, so rows and shops are equal in number.
    ASSERT_EQ(model->items().size(), 3u);
    // Shop records are kept apart from the deal records, which stay empty here.
    EXPECT_TRUE(model->deals().empty());
    // The same shop with its id as a text and as a double.
    auto third = KestoShopVo::convertJSONShop(platform::jsonDecode(R"({"id": 303.0})"));
    // The argument is a newly converted object, not the one in the list, so the removal has to
    // match by id, and 303.0 has to equal 303.
    model->deleteSelectedShopVoFromItems(third);
    ASSERT_EQ(model->shops().size(), 2u);
    EXPECT_EQ(model->shops()[0]->shopIdText(), "301");
    EXPECT_EQ(model->shops()[1]->shopIdText(), "302");
    // Records and rows must shrink together; the last row now has to be shop 302, or the table
    // would still show the removed shop.
    ASSERT_EQ(model->items().size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<KestoShopListItem>(model->items()[1])->shopVo->shopIdText(), "302");
    // An id that is not in the list, such as 999, must leave both remaining shops in place.
    model->deleteSelectedShopVoFromItems(
        KestoShopVo::convertJSONShop(platform::jsonDecode(R"({"id": 999})")));
    EXPECT_EQ(model->shops().size(), 2u);
}

} // namespace
