/*
 * Checks that favourites are kept apart by user, come back newest first and show only items
 * present in the record cache. Most steps make a new dao, and with it a new context, so a result
 * has to come through the store and not from objects left in an earlier context. The last test
 * does the opposite and reuses one context on purpose, to show what a delete saves along with it.
 */
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoFavoriteDao.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoDealDao.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataModel.h"
#include "platform/foundation/Json.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

std::shared_ptr<QKUserVo> user(const char* id)
{
    auto u = std::make_shared<QKUserVo>();
    u->userId = id;
    return u;
}

// Only the id is set, which is all that favourite rows need and enough to recognise a deal read
// from the cache.
std::shared_ptr<KestoDealVo> deal(int id)
{
    auto d = std::make_shared<KestoDealVo>();
    KestoDealVo::convertJSONDict(platform::jsonDecode(R"({"id": )" + std::to_string(id) + "}"), d);
    return d;
}

// Takes raw JSON so that a test can choose a numeric or a textual shop id.
std::shared_ptr<KestoShopVo> shop(const char* json)
{
    return KestoShopVo::convertJSONShop(platform::jsonDecode(json));
}

using KestoFavoriteDaoTest = KestoTest;

TEST_F(KestoFavoriteDaoTest, DealRowsAreKeptPerUserAndReadNewestFirstFromTheDealCache)
{
    VirtualClockScope clock;
    {
        KestoDealDao cache;
        ASSERT_TRUE(cache.saveDeal(deal(5)));
        ASSERT_TRUE(cache.saveDeal(deal(7)));
    }
    KestoDealFavoriteDao().insertFavoriteDeal(deal(5), user("42"));
    // Each step of the clock gives the next favourite of user 42 a later date, which makes the
    // expected order definite.
    clock.advance(1);
    KestoDealFavoriteDao().insertFavoriteDeal(deal(9), user("42")); // not in the deal cache
    clock.advance(1);
    KestoDealFavoriteDao().insertFavoriteDeal(deal(7), user("42"));
    // The same deal for a second user; the delete for user 42 further down must leave this row
    // alone.
    KestoDealFavoriteDao().insertFavoriteDeal(deal(5), user("43"));

    auto row = KestoDealFavoriteDao().getFavoriteDeal("5", "42");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->valueForKey("userId").stringValue(), "42");
    // insertRow does not set this attribute, so it reads as nil.
    EXPECT_TRUE(row->valueForKey("attribute1").isNil());
    EXPECT_FALSE(KestoDealFavoriteDao().getFavoriteDeal("5", "44"));

    restart();
    auto deals = KestoDealFavoriteDao().getFavoreiteDealsOfUser(user("42"));
    // User 42 has three favourites, 5, 9 and 7, but 9 has no cached deal, which leaves 7 and 5.
    ASSERT_EQ(deals.size(), 2u);
    EXPECT_EQ(deals[0]->dealId, 7);
    EXPECT_EQ(deals[1]->dealId, 5);
    EXPECT_TRUE(KestoDealFavoriteDao().getFavoreiteDealsOfUser(user("99")).empty());
    // A null user searches for a nil user id, and the rows here all have one.
    EXPECT_TRUE(KestoDealFavoriteDao().getFavoreiteDealsOfUser(nullptr).empty());

    KestoDealFavoriteDao().deleteFavoriteDeal(deal(5), user("42"));
    EXPECT_FALSE(KestoDealFavoriteDao().getFavoriteDeal("5", "42"));
    EXPECT_TRUE(KestoDealFavoriteDao().getFavoriteDeal("5", "43"));
    // Deleting what has no row changes nothing and reports nothing.
    KestoDealFavoriteDao().deleteFavoriteDeal(deal(5), user("42"));
    // A null deal returns before any dao method touches the store.
    KestoDealFavoriteDao().deleteFavoriteDeal(nullptr, user("42"));
    EXPECT_TRUE(KestoDealFavoriteDao().getFavoriteDeal("7", "42"));
    EXPECT_TRUE(storeErrors().empty());
}

TEST_F(KestoFavoriteDaoTest, ShopRowsUseTheTextOfTheShopId)
{
    KestoShopFavoriteDao().insertFavoriteShop(shop(R"({"id": 3001, "name": "小店"})"), user("42"));
    // This shop gets a favourite row but is not put in the shop cache, so the list below has one
    // entry although both rows exist.
    KestoShopFavoriteDao().insertFavoriteShop(shop(R"({"id": "abc"})"), user("42"));
    EXPECT_TRUE(KestoShopFavoriteDao().getShopFavorite("3001", "42"));
    EXPECT_TRUE(KestoShopFavoriteDao().getShopFavorite("abc", "42"));
    KestoShopDao().saveShop(shop(R"({"id": 3001, "name": "小店"})"));
    auto shops = KestoShopFavoriteDao().getFavoreiteShopsOfUser(user("42"));
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->name, "小店");
    // The shop has no name here: a delete needs nothing but the id text.
    KestoShopFavoriteDao().deleteFavoriteShop(shop(R"({"id": 3001})"), user("42"));
    EXPECT_FALSE(KestoShopFavoriteDao().getShopFavorite("3001", "42"));
    EXPECT_TRUE(KestoShopFavoriteDao().getShopFavorite("abc", "42"));
}

TEST_F(KestoFavoriteDaoTest, ADeleteWithoutARowStillSavesItsContextAndANumericUserIdIsStoredAsText)
{
    // The user record of a reply whose id is a number.
    auto numeric = KestoUtil::convertJSONToUser(platform::jsonDecode(R"({"id": 42})"));
    KestoDealFavoriteDao().insertFavoriteDeal(deal(5), numeric);
    auto row = KestoDealFavoriteDao().getFavoriteDeal("5", "42");
    ASSERT_TRUE(row);
    // Compares with a text value, so a user id stored as the number 42 would not pass.
    EXPECT_EQ(row->valueForKey("userId"), Value("42"));

    // What the context holds unsaved is written by a delete that finds nothing to delete.
    for (bool shops : {false, true}) {
        SCOPED_TRACE(shops ? "shops" : "deals");
        // The loop needs the base type for the shared context; the casts below return to the
        // derived type, where the delete methods are declared.
        std::shared_ptr<KestoFavoriteRows> dao = shops
            ? std::shared_ptr<KestoFavoriteRows>(std::make_shared<KestoShopFavoriteDao>())
            : std::make_shared<KestoDealFavoriteDao>();
        // Inserted straight into the dao's context and left unsaved, so only a later save of that
        // same context can write it.
        auto pending = dao->managedObjectContext()->insertNewObject(
            shops ? KestoCoreShopFavorite::entityName : KestoCoreDealFavorite::entityName);
        pending->setValue(Value("8"), shops ? KestoCoreShopFavorite::shopId : KestoCoreDealFavorite::dealId);
        pending->setValue(Value("43"), KestoCoreDealFavorite::userId);
        if (shops)
            std::static_pointer_cast<KestoShopFavoriteDao>(dao)->deleteFavoriteShop(
                shop(R"({"id": 99})"), user("43"));
        else
            std::static_pointer_cast<KestoDealFavoriteDao>(dao)->deleteFavoriteDeal(deal(99), user("43"));
        // A new dao reads through another context, so it finds row "8" only because the delete for
        // the unknown id 99 saved the pending row.
        EXPECT_TRUE(shops ? bool(KestoShopFavoriteDao().getShopFavorite("8", "43"))
                          : bool(KestoDealFavoriteDao().getFavoriteDeal("8", "43")));
    }
    EXPECT_TRUE(KestoShopFavoriteDao().getFavoreiteShopsOfUser(user("77")).empty());
}

} // namespace
