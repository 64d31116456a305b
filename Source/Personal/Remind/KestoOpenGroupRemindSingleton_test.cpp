/*
 * Tests the reminder store against real files: one entry per deal, changes that survive a restart,
 * and the move from the cache folder. Each restart is followed by a new sharedInstance call, which
 * has to rebuild the store from disk, so the counts after it reflect what was written and not what
 * was in memory.
 */
#include "Source/Personal/Remind/KestoOpenGroupRemindSingleton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/Core/QKFileUtil.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "tests/support/KestoTest.h"

namespace fs = std::filesystem;

namespace {

std::shared_ptr<KestoDealVo> deal(std::int32_t id, const char* title)
{
    auto d = std::make_shared<KestoDealVo>();
    d->dealId = id;
    d->title = title;
    return d;
}

// Gives no title when the entry's dealVo is not a KestoDealVo, so a badly restored entry fails the
// comparison instead of dereferencing null.
std::optional<std::string> titleOf(const platform::Value& entry)
{
    auto d = entry["dealVo"].objectAs<KestoDealVo>();
    return d ? d->title : std::nullopt;
}

using OpenGroupRemindTest = KestoTest;

} // namespace

TEST_F(OpenGroupRemindTest, OneEntryPerDealKeptAcrossRestarts)
{
    auto* store = &KestoOpenGroupRemindSingleton::sharedInstance();
    EXPECT_EQ(store->getDataArray()->count(), 0u);
    store->save(deal(11, "双层笔袋"));
    store->save(deal(12, "收纳箱"));
    // Saving id 11 again replaces its deal, so three saves and an ignored null leave two entries.
    store->save(deal(11, "双层笔袋 新款"));
    store->save(nullptr);
    ASSERT_EQ(store->getDataArray()->count(), 2u);
    EXPECT_EQ(titleOf(store->getByDealId(11)), "双层笔袋 新款");
    EXPECT_TRUE(store->getByDealId(99).isNil());

    restart();
    // The pointer is fetched again because the earlier one belongs to the store from before the
    // restart.
    store = &KestoOpenGroupRemindSingleton::sharedInstance();
    ASSERT_EQ(store->getDataArray()->count(), 2u);
    // Id 11 is still first: replacing its deal did not move it behind 12.
    EXPECT_EQ(store->getDataArray()->objectAtIndex(0)["dealId"].intValue(), 11);
    EXPECT_EQ(titleOf(store->getByDealId(12)), "收纳箱");

    // Deleting a deal without an entry still writes the file.
    const auto path = KestoOpenGroupRemindSingleton::archivePath();
    // Removes the file so that its presence afterwards can only come from the delete call.
    fs::remove(path);
    store->deleteByDealVo(deal(99, "无"));
    EXPECT_TRUE(fs::exists(path));
    store->deleteByDealVo(deal(11, "双层笔袋"));
    restart();
    EXPECT_EQ(KestoOpenGroupRemindSingleton::sharedInstance().getDataArray()->count(), 1u);
}

TEST_F(OpenGroupRemindTest, AFileInTheCacheFolderMovesOverTheDocumentsCopy)
{
    KestoOpenGroupRemindSingleton::sharedInstance().save(deal(21, "旧的"));
    restart();
    const auto documents = KestoOpenGroupRemindSingleton::archivePath();
    const auto kept = documents + ".kept";
    // Saves a snapshot holding only deal 21, before deal 22 is added to the documents copy.
    fs::copy_file(documents, kept);
    KestoOpenGroupRemindSingleton::sharedInstance().save(deal(22, "新的"));
    restart();
    const auto cache
        = QKFileUtil::getCacheDirWithCreate(true) + "/" + KestoOpenGroupRemindSingleton::fileName;
    // Must happen after the restart and before the next sharedInstance call, because the cache
    // folder is looked at only while the store is being made.
    fs::rename(kept, cache);
    // The cache copy (one entry) replaced the documents copy (two) and is gone.
    auto& store = KestoOpenGroupRemindSingleton::sharedInstance();
    EXPECT_EQ(store.getDataArray()->count(), 1u);
    EXPECT_FALSE(fs::exists(cache));
    store.save(deal(23, "再来"));
    restart();
    // Deal 21 from the moved file and the new 23 make two. Deal 22 existed only in the replaced
    // copy and stays gone.
    EXPECT_EQ(KestoOpenGroupRemindSingleton::sharedInstance().getDataArray()->count(), 2u);

    // An unreadable file gives an empty store.
    {
        std::ofstream(documents) << "not an archive";
    }
    restart();
    EXPECT_EQ(KestoOpenGroupRemindSingleton::sharedInstance().getDataArray()->count(), 0u);
}
