#include "models/KestoHistory/KestoCoreDataCompatible.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataModel.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataSingleton.h"
#include "models/KestoHistory/KestoHistoryCoreData.h"
#include "platform/store/Database.h"
#include "tests/support/KestoTest.h"

using platform::Date;
using platform::FetchRequest;
using platform::Value;

namespace {

struct OlderRow {
    const char* entity;
    std::vector<std::pair<const char*, Value>> values;
};

class MigrationTest : public KestoTest {
protected:
    void TearDown() override
    {
        context_.reset();
        KestoTest::TearDown();
    }

    // An older store as earlier versions left it.
    void writeOlderStore(const std::vector<OlderRow>& rows)
    {
        auto store = platform::PersistentStore::open(
            KestoHistoryCoreData::olderModel(), KestoHistoryCoreData::storePath());
        ASSERT_TRUE(store);
        auto context = platform::ManagedObjectContext::make(store);
        for (const auto& row : rows) {
            auto object = context->insertNewObject(row.entity);
            ASSERT_TRUE(object) << row.entity;
            for (const auto& [key, value] : row.values)
                ASSERT_TRUE(object->setValue(value, key)) << row.entity << "." << key;
        }
        ASSERT_TRUE(context->save());
    }

    std::vector<platform::ManagedObjectPtr> current(const char* entity)
    {
        if (!context_) context_ = KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext();
        return context_->executeFetchRequest(FetchRequest::fetchRequestWithEntityName(entity));
    }
    bool olderFileExists() { return std::filesystem::exists(KestoHistoryCoreData::storePath()); }
    void restart()
    {
        context_.reset();
        KestoTest::restart();
    }

    std::shared_ptr<platform::ManagedObjectContext> context_;
};

const std::vector<OlderRow> typicalOlderStore = {
    {"KestoDeal",
        {{"dealId", Value("101")}, {"updated", Value(Date {1000})}, {"content", Value(platform::Data {1, 2})},
            {"attribute1", Value("spare")}}},
    {"KestoDeal", {{"dealId", Value("102")}, {"updated", Value(Date {2000})}}},
    {"KestoConfig", {{"configKey", Value("-99990")}, {"configValue", Value(platform::dataFromString("2"))}}},
    {"KestoDealFavorite",
        {{"dealId", Value("101")}, {"updated", Value(Date {3000})}, {"userId", Value("u1")}}},
    {"KestoShop",
        {{"shopId", Value("S-shop")}, {"updated", Value(Date {4000})},
            {"content", Value(platform::Data {9})}}},
    {"KestoShopFavorite",
        {{"shopId", Value("S-fav")}, {"updated", Value(Date {5000})}, {"userId", Value("u2")}}},
    {"KestoDealHistory", {{"dealId", Value("900")}, {"updated", Value(Date {6000})}}},
    {"KestoShopHistory", {{"shopId", Value("S-history")}}},
};

TEST_F(MigrationTest, OlderRowsAreCopiedAndTheOlderFileRemoved)
{
    writeOlderStore(typicalOlderStore);
    auto report = KestoCoreDataCompatible::coreDataSynchronization();
    EXPECT_TRUE(report.foundOlderStore);
    EXPECT_EQ(report.copied, 6u);
    EXPECT_EQ(report.failed, 0u);
    EXPECT_TRUE(report.olderStoreRemoved);
    EXPECT_FALSE(olderFileExists());
    EXPECT_FALSE(std::filesystem::exists(KestoHistoryCoreData::storePath() + "-wal"));
    EXPECT_TRUE(storeErrors().empty());

    restart(); // what was copied is in the file, not only in memory
    auto deals = current("KestoCoreDeal");
    ASSERT_EQ(deals.size(), 2u);
    EXPECT_EQ(deals[0]->valueForKey("dealId"), Value("101"));
    EXPECT_EQ(deals[0]->valueForKey("dealContent"), Value(platform::Data {1, 2}));
    EXPECT_EQ(deals[0]->valueForKey("dealUpdated").date(), Date {1000});
    EXPECT_TRUE(deals[0]->valueForKey("attribute1").isNil()); // spare attributes stay behind
    EXPECT_TRUE(deals[1]->valueForKey("dealContent").isNil()); // absent stays absent

    EXPECT_EQ(KestoConfigManage().getBabySex(), "2");

    auto dealFavorites = current("KestoCoreDealFavorite");
    ASSERT_EQ(dealFavorites.size(), 1u);
    EXPECT_EQ(dealFavorites[0]->valueForKey("userId"), Value("u1"));
    EXPECT_EQ(dealFavorites[0]->valueForKey("dealFavoriteupdated").date(), Date {3000});

    // The shop favourite comes from its own row, not from the shop.
    auto shopFavorites = current("KestoCoreShopFavorite");
    ASSERT_EQ(shopFavorites.size(), 1u);
    EXPECT_EQ(shopFavorites[0]->valueForKey("shopId"), Value("S-fav"));
    EXPECT_EQ(shopFavorites[0]->valueForKey("shopFavoriteUpdated").date(), Date {5000});
    EXPECT_EQ(shopFavorites[0]->valueForKey("userId"), Value("u2"));
    auto shops = current("KestoCoreShop");
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->valueForKey("shopId"), Value("S-shop"));
    EXPECT_EQ(shops[0]->valueForKey("shopContent"), Value(platform::Data {9}));
}

TEST_F(MigrationTest, ASecondRunCopiesNothingAndMakesNoFile)
{
    writeOlderStore(typicalOlderStore);
    KestoCoreDataCompatible::coreDataSynchronization();
    auto again = KestoCoreDataCompatible::coreDataSynchronization();
    EXPECT_FALSE(again.foundOlderStore);
    EXPECT_EQ(again.copied, 0u);
    EXPECT_FALSE(olderFileExists());
    EXPECT_EQ(current("KestoCoreDeal").size(), 2u);
    restart();
    EXPECT_EQ(KestoCoreDataCompatible::coreDataSynchronization().copied, 0u);
    EXPECT_EQ(current("KestoCoreDeal").size(), 2u);
}

TEST_F(MigrationTest, NoOlderStoreIsNothingToDo)
{
    auto report = KestoCoreDataCompatible::coreDataSynchronization();
    EXPECT_FALSE(report.foundOlderStore);
    EXPECT_FALSE(olderFileExists());
    EXPECT_TRUE(storeErrors().empty());
}

TEST_F(MigrationTest, AnEmptyOlderStoreIsRemoved)
{
    writeOlderStore({});
    auto report = KestoCoreDataCompatible::coreDataSynchronization();
    EXPECT_TRUE(report.olderStoreRemoved);
    EXPECT_EQ(report.copied, 0u);
    EXPECT_FALSE(olderFileExists());
}

struct UnreadableCase {
    const char* name;
    std::function<void(const std::string& path)> write;
};

TEST_F(MigrationTest, AnOlderStoreThatDoesNotOpenIsKeptAndLogged)
{
    const std::vector<UnreadableCase> cases = {
        {"not SQLite",
            [](const std::string& path) { std::ofstream(path, std::ios::binary) << "garbage bytes"; }},
        {"foreign schema",
            [](const std::string& path) {
                platform::Database db;
                ASSERT_TRUE(db.open(path).ok());
                ASSERT_TRUE(db.execute("CREATE TABLE notes (body TEXT)").ok());
            }},
        {"another model's store",
            [](const std::string& path) {
                ASSERT_TRUE(platform::PersistentStore::open(KestoCoreDataModel(), path));
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        clearStoreErrors();
        std::filesystem::remove(KestoHistoryCoreData::storePath());
        c.write(KestoHistoryCoreData::storePath());
        auto size = std::filesystem::file_size(KestoHistoryCoreData::storePath());
        auto report = KestoCoreDataCompatible::coreDataSynchronization();
        EXPECT_TRUE(report.foundOlderStore);
        EXPECT_FALSE(report.olderStoreRemoved);
        ASSERT_TRUE(olderFileExists());
        EXPECT_EQ(std::filesystem::file_size(KestoHistoryCoreData::storePath()), size); // untouched
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_EQ(report.errors[0].operation, "migrate");
        EXPECT_EQ(storeErrors().size(), 1u);
        EXPECT_TRUE(current("KestoCoreDeal").empty());
    }
}

TEST_F(MigrationTest, ARowThatDoesNotSaveKeepsTheOlderStoreAndTheNextStartFinishes)
{
    writeOlderStore(typicalOlderStore);
    // The current store loses its shop table behind the stack's back: shops do not save.
    {
        ASSERT_TRUE(KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext());
        platform::Database db;
        ASSERT_TRUE(db.open(*KestoCoreDataSingleton::shareInstance().persistentStorePath()).ok());
        ASSERT_TRUE(db.execute("DROP TABLE \"KestoCoreShop\"").ok());
    }
    auto first = KestoCoreDataCompatible::coreDataSynchronization();
    EXPECT_EQ(first.copied, 5u);
    EXPECT_EQ(first.failed, 1u);
    EXPECT_FALSE(first.olderStoreRemoved);
    EXPECT_TRUE(olderFileExists());
    ASSERT_EQ(first.errors.size(), 1u);
    EXPECT_NE(first.errors[0].message.find("shops"), std::string::npos);
    EXPECT_EQ(storeErrors().size(), 1u);

    restart(); // the next start makes the missing table again
    auto second = KestoCoreDataCompatible::coreDataSynchronization();
    EXPECT_EQ(second.copied, 1u);
    EXPECT_TRUE(second.olderStoreRemoved);
    EXPECT_FALSE(olderFileExists());
    // Nothing was copied twice.
    EXPECT_EQ(current("KestoCoreDeal").size(), 2u);
    EXPECT_EQ(current("KestoCoreConfig").size(), 1u);
    EXPECT_EQ(current("KestoCoreDealFavorite").size(), 1u);
    EXPECT_EQ(current("KestoCoreShopFavorite").size(), 1u);
    EXPECT_EQ(current("KestoCoreShop").size(), 1u);
}

} // namespace
