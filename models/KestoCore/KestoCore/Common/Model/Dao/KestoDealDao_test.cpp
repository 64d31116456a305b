/*
 * Runs the deal and shop caches against a store: replacing a row, reading after a restart,
 * skipping unknown ids and meeting content that cannot be read. The fixture builds deals through
 * the JSON conversion and counts rows in a separate context, so the count does not lean on the
 * objects held by the cache under test.
 */
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoDealDao.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataModel.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataSingleton.h"
#include "platform/foundation/Json.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

class KestoDealDaoTest : public KestoTest {
protected:
    static std::shared_ptr<KestoDealVo> deal(int id, const char* title)
    {
        auto d = std::make_shared<KestoDealVo>();
        KestoDealVo::convertJSONDict(platform::jsonDecode(std::string(R"({"id": )") + std::to_string(id)
                                         + R"(, "title": ")" + title + R"(", "share_url": "http://s"})"),
            d);
        return d;
    }
    std::size_t rows(const char* entity, const char* key, const std::string& id)
    {
        auto context = KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext();
        return context->countForFetchRequest(
            platform::FetchRequest::fetchRequestWithEntityName(entity).where(key, Value(id)));
    }
};

TEST_F(KestoDealDaoTest, SavingTwiceLeavesOneRowWithTheLaterDateAndContent)
{
    VirtualClockScope clock;
    KestoDealDao dao;
    ASSERT_TRUE(dao.saveDeal(deal(5, "第一次")));
    // Moves the time between the two saves; otherwise both rows would carry the same date and the
    // check on the date could not tell which save had won.
    clock.advance(60);
    ASSERT_TRUE(dao.saveDeal(deal(5, "第二次")));
    EXPECT_EQ(rows(KestoCoreDeal::entityName, KestoCoreDeal::dealId, "5"), 1u);
    auto row = dao.getDealByDealId("5");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->valueForKey(KestoCoreDeal::dealUpdated).date()->timeIntervalSince1970,
        platform::Date::now().timeIntervalSince1970);
    EXPECT_EQ(dao.getDealVoByDealId("5")->title, "第二次");
    EXPECT_FALSE(dao.getDealByDealId("6"));
    EXPECT_FALSE(dao.getDealVoByDealId("6"));
}

TEST_F(KestoDealDaoTest, ReadsBackAfterRestartInTheOrderOfTheIds)
{
    {
        // The inner scope destroys this dao and its context before the restart, so the reads below
        // need a new dao.
        KestoDealDao dao;
        ASSERT_TRUE(dao.saveDeal(deal(5, "五")));
        ASSERT_TRUE(dao.saveDeal(deal(7, "七")));
    }
    restart();
    KestoDealDao dao;
    // The ids mix numbers and a text, and 6 was never saved. The result is 7 then 5, which follows
    // the request and not the order of saving (5, then 7).
    const auto deals = dao.getDealsByDealIds(platform::makeArray({Value(7), Value(6), Value("5")}));
    ASSERT_EQ(deals.size(), 2u);
    EXPECT_EQ(deals[0]->dealId, 7);
    EXPECT_EQ(deals[1]->dealId, 5);
    EXPECT_EQ(deals[1]->title, "五");
    EXPECT_EQ(deals[1]->shareUrl, "http://s"); // cached deals can still be shared
    EXPECT_TRUE(dao.getDealsByDealIds(nullptr).empty());

    dao.deleteDeal(deals[0]);
    EXPECT_FALSE(dao.getDealVoByDealId("7"));
    // The deal object outlives its row, so it can be passed to a second delete, which must pass
    // quietly.
    dao.deleteDeal(deals[0]); // nothing left to delete
}

TEST_F(KestoDealDaoTest, ShopsByTheirIdText)
{
    KestoShopDao dao;
    auto shop = KestoShopVo::convertJSONShop(platform::jsonDecode(R"({"id": 31, "name": "三一"})"));
    ASSERT_TRUE(dao.saveShop(shop));
    ASSERT_TRUE(dao.saveShop(shop));
    EXPECT_EQ(rows(KestoCoreShop::entityName, KestoCoreShop::shopId, "31"), 1u);
    // Shop 30 has no row, so two ids give one shop.
    const auto shops = dao.getShopsByShopIds(platform::makeArray({Value(30), Value(31)}));
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->name, "三一");
    dao.deleteShop(shop);
    EXPECT_FALSE(dao.getShopVoByShopId("31"));
}

TEST_F(KestoDealDaoTest, ContentThatDoesNotUnarchiveGivesNoRecord)
{
    KestoDealDao dao;
    auto context = dao.managedObjectContext();
    // The first content is data and fails in the unarchiver; the second is nil and is already
    // turned away by the type check in recordById.
    for (const Value& content : {Value(platform::dataFromString("not an archive")), Value()}) {
        auto row = context->insertNewObject(KestoCoreDeal::entityName);
        row->setValue(Value("9"), KestoCoreDeal::dealId);
        row->setValue(content, KestoCoreDeal::dealContent);
        ASSERT_TRUE(context->save());
        // The row itself is found, which shows that the missing deal below is due to its content
        // and not to the lookup.
        EXPECT_TRUE(dao.getDealByDealId("9"));
        EXPECT_FALSE(dao.getDealVoByDealId("9"));
        EXPECT_TRUE(dao.getDealsByDealIds(platform::makeArray({Value(9)})).empty());
        // Both rounds use id "9" and rowById takes a single row, so this one has to go before the
        // next is inserted.
        context->deleteObject(row);
        ASSERT_TRUE(context->save());
    }
}

} // namespace
