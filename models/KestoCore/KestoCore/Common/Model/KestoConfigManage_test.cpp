/*
 * Checks that settings written through KestoConfigManage come back intact from the store, and what
 * happens when rows, bytes or the store file itself are bad. Values go in through the typed
 * setters and are read back by the same instance, by a second one, or after restart(). Where the
 * setters could not produce the state under test, it is planted beneath them through the dao, a
 * separate context or the file system. Instances and helper contexts all reach one store through
 * KestoCoreDataSingleton, so a change saved by one is there for the others to read.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"

#include <gtest/gtest.h>

#include "platform/foundation/Format.h"
#include "platform/foundation/KeyedArchive.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <thread>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataModel.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataSingleton.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/Database.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

using platform::Value;

namespace {

// Only the id is filled in, since the per-user keys are built from it: "42" leads to the rows
// "deal_42", "shop_42" and "__sign_42".
std::shared_ptr<QKUserVo> userWithId(std::optional<std::string> id)
{
    auto user = std::make_shared<QKUserVo>();
    user->userId = std::move(id);
    return user;
}

class ConfigStoreTest : public KestoTest {
protected:
    // Asking for the path goes through the singleton, so a test that wants to tamper with the file
    // asks first and calls restart() afterwards.
    std::string storePath() { return *KestoCoreDataSingleton::shareInstance().persistentStorePath(); }

    // Counts rows instead of fetching a value, because a getter looks the same whether a key is
    // held once or twice. The context is new on each call, so the count does not depend on what
    // the instance under test has already loaded.
    std::size_t rowsWithKey(const std::string& key)
    {
        auto context = KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext();
        return context->countForFetchRequest(
            platform::FetchRequest::fetchRequestWithEntityName("KestoCoreConfig")
                .where("configKey", Value(key)));
    }
};

TEST_F(ConfigStoreTest, SavedValuesSurviveARestart)
{
    auto user = userWithId("42");
    auto share = std::make_shared<KestoShareSocialBVO>();
    share->socialType = 7;
    share->shareTitle = "标题";
    {
        // The writing instance lives only in this block, so it and its context are gone before
        // restart().
        KestoConfigManage config;
        config.saveBabyBirthday("2024-03-05");
        config.saveSearchKeywords(Value::array({"奶粉", "尿不湿"}));
        // The half second shows that the fraction of a date survives archiving.
        config.saveAppInstallUpdateDate(platform::Date {1700000000.5});
        config.saveFavoriteDealIdsOfUser(user, Value::array({"1", "2"}));
        config.saveSignSate(3, user);
        config.saveSocialShare(share);
        config.savePromotionHomeSettingModel(Value::dictionary({{"start", Value(1)}}));
    }
    restart();
    KestoConfigManage config;
    EXPECT_EQ(config.getBabyBirthday(), "2024-03-05");
    EXPECT_EQ(config.getSearchKeywords(), Value::array({"奶粉", "尿不湿"}));
    EXPECT_EQ(config.getAppInstallUpdateDate(), platform::Date {1700000000.5});
    EXPECT_EQ(config.getFavoriteDealIdsOfUser(user), Value::array({"1", "2"}));
    EXPECT_EQ(config.getSignStateOfUser(user), 3);
    auto read = config.getSocialShare(7);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->shareTitle, "标题");
    // Type 8 was not saved, so its key "socialShareBVO_8" has no row and the result is a null
    // pointer, not an empty share.
    EXPECT_FALSE(config.getSocialShare(8));
    EXPECT_EQ(config.getPromotionHomeSettingModel()["start"], Value(1));
    // The store is the file KestoCoreData in the app's Application Support folder.
    EXPECT_EQ(std::filesystem::path(storePath()).filename(), "KestoCoreData");
    EXPECT_TRUE(storeErrors().empty());
}

// Pins the key texts and byte formats. Stores already on devices hold them, so a changed format
// would leave the saved settings unreachable even though a save and read within one version still
// agreed.
TEST_F(ConfigStoreTest, KeysAreStoredAsTheyAlwaysWere)
{
    EXPECT_EQ(KestoConfigDao::stringKey(-99999), "-99999");
    KestoConfigManage config;
    auto user = userWithId("u7");
    config.saveUserState(1);
    config.saveFavoriteDealIdsOfUser(user, Value::array({"9"}));
    config.saveFavoriteShopIdsOfUser(user, Value::array({"5"}));
    config.saveSignSate(2, user);
    auto share = std::make_shared<KestoShareSocialBVO>();
    share->socialType = 40;
    config.saveSocialShare(share);
    // A null user is not refused: the key format prints it as "(null)", so the ids land in the row
    // "deal_(null)" that the loop below expects.
    config.saveFavoriteDealIdsOfUser(nullptr, Value::array({"1"}));
    for (const char* key : {"-99996", "deal_u7", "shop_u7", "__sign_u7", "socialShareBVO_40", "deal_(null)"})
        EXPECT_EQ(rowsWithKey(key), 1u) << key;
    // Texts are their UTF-8 bytes; objects keyed archives.
    EXPECT_EQ(config.configDao()->configValueWithKey("__sign_u7"), platform::dataFromString("2"));
    // The user type is passed as a number but stored as the one-character text "1", not as the
    // bytes of an int.
    EXPECT_EQ(config.configDao()->configValue(KestoConfigKey::userState), platform::dataFromString("1"));
    // Decoding the raw bytes directly proves that the row is a plain keyed archive, without
    // relying on the getter to undo whatever the setter did.
    EXPECT_EQ(platform::KeyedUnarchiver::unarchiveObjectWithData(
                  *config.configDao()->configValueWithKey("shop_u7")),
        Value::array({"5"}));
}

TEST_F(ConfigStoreTest, PerUserKeysKeepUsersApart)
{
    KestoConfigManage config;
    auto alice = userWithId("1001"), bob = userWithId("1002");
    config.saveFavoriteDealIdsOfUser(alice, Value::array({"a"}));
    config.saveFavoriteShopIdsOfUser(alice, Value::array({"s"}));
    config.saveSignSate(5, alice);
    // Alice's rows exist at this point, so a key that left out the user id would hand her ids to
    // Bob here.
    EXPECT_TRUE(config.getFavoriteDealIdsOfUser(bob).isNil());
    EXPECT_TRUE(config.getFavoriteShopIdsOfUser(bob).isNil());
    EXPECT_EQ(config.getSignStateOfUser(bob), 0);
    EXPECT_EQ(config.getSignStateOfUser(alice), 5);

    // No array removes the row.
    config.saveFavoriteDealIdsOfUser(alice, Value());
    EXPECT_TRUE(config.getFavoriteDealIdsOfUser(alice).isNil());
    EXPECT_EQ(rowsWithKey("deal_1001"), 0u);
    // Deleting "deal_1001" must not touch "shop_1001", which belongs to the same user.
    EXPECT_EQ(config.getFavoriteShopIdsOfUser(alice), Value::array({"s"}));
    config.saveFavoriteShopIdsOfUser(alice, Value());
    EXPECT_EQ(rowsWithKey("shop_1001"), 0u);
}

TEST_F(ConfigStoreTest, SavingAKeyTwiceLeavesOneRowWithTheSecondValue)
{
    KestoConfigManage config;
    config.saveBabySex("1");
    config.saveBabySex("2");
    // Reading "2" back would not be enough: a save that inserted a second row could still return
    // the right value by luck of the fetch order.
    EXPECT_EQ(rowsWithKey("-99990"), 1u);
    EXPECT_EQ(config.getBabySex(), "2");
    // A second instance reads what the first wrote.
    EXPECT_EQ(KestoConfigManage().getBabySex(), "2");
}

TEST_F(ConfigStoreTest, ReplacingAKeyHeldTwiceLeavesOneRow)
{
    // A copy of an older store inserts without looking: the key may be there twice.
    auto context = KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext();
    // Rows are inserted through a raw context because the dao replaces a key it finds and so
    // cannot create the duplicate.
    for (const char* value : {"old", "older"}) {
        auto row = context->insertNewObject("KestoCoreConfig");
        row->setValue(Value("-99994"), "configKey");
        row->setValue(Value(platform::dataFromString(value)), "configValue");
    }
    // Other contexts see the two rows only once they are saved, so this has to come before the
    // first read.
    ASSERT_TRUE(context->save());
    KestoConfigManage config;
    // With two rows for the key, the read gives the one inserted first.
    EXPECT_EQ(config.getBubbleStateOfHome(), "old");
    config.saveBubbleStateOfHome("1");
    // The save has to clear the spare row as well. If it changed just one of the two, "older"
    // would stay behind and could come back in a later read.
    EXPECT_EQ(rowsWithKey("-99994"), 1u);
    EXPECT_EQ(config.getBubbleStateOfHome(), "1");
}

// Settings read often are read again only after a save: every way a save reaches the
// store must show in the next read on the main thread.
struct LaterSaveCase {
    // Printed through SCOPED_TRACE, so that a failure in the shared loop names its case.
    const char* name;
    std::function<void()> save; // writes "new" for the bubble state, or removes it
    // Empty for the case that deletes the row.
    std::optional<std::string> expected;
};

TEST_F(ConfigStoreTest, AReadAfterASaveSeesItWhicheverContextSaved)
{
    // The rows returned belong to the context passed in, so changes to them are saved or lost with
    // that context.
    const auto contextRows = [](const std::shared_ptr<platform::ManagedObjectContext>& context) {
        return context->executeFetchRequest(
            platform::FetchRequest::fetchRequestWithEntityName("KestoCoreConfig").where("configKey", Value("-99994")));
    };
    // A context of its own with the row's value changed to "new", not yet saved.
    const auto changedRow = [&] {
        // The context is returned with its change still pending. The caller decides how it is
        // saved, and must hold on to it until then.
        auto context = KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext();
        for (const auto& row : contextRows(context))
            row->setValue(Value(platform::dataFromString("new")), "configValue");
        return context;
    };
    const std::vector<LaterSaveCase> cases = {
        {"another instance on another thread",
            [] { std::thread([] { KestoConfigManage().saveBubbleStateOfHome("new"); }).join(); }, "new"},
        {"a context of its own, its row changed", [&] { ASSERT_TRUE(changedRow()->save()); }, "new"},
        {"a context of its own, its row deleted",
            [&] {
                // Rows are fetched and deleted in the same context; the deletion reaches the store
                // at save().
                auto context = KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext();
                for (const auto& row : contextRows(context))
                    context->deleteObject(row);
                ASSERT_TRUE(context->save());
            },
            std::nullopt},
        {"a save held to the end of the main loop's turn",
            [&] {
                // Kept in a local variable so that the context is still alive when the main loop
                // performs the held save.
                auto context = changedRow();
                ASSERT_TRUE(context->saveInTurn());
                // Until the turn ends the file still holds the old value.
                EXPECT_EQ(KestoConfigManage().getBubbleStateOfHome(), "old");
                // Ends the turn by hand, which writes the held save. Without it the checks after
                // this case would still read "old".
                platform::RunLoop::main().runPending();
            },
            "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KestoConfigManage reader;
        // Puts every case back to the same start, including the one that follows the deletion and
        // finds no row.
        reader.saveBubbleStateOfHome("old");
        // Two reads, so that the value has been both fetched and served again before the other
        // save. A remembered value that is not dropped would then show up as "old" below.
        for (int read = 0; read < 2; ++read)
            ASSERT_EQ(reader.getBubbleStateOfHome(), "old");
        c.save();
        // The long-lived reader is the one that could hold a stale value; the new instance on the
        // next line checks that nothing stale is shared between instances either.
        EXPECT_EQ(reader.getBubbleStateOfHome(), c.expected);
        EXPECT_EQ(KestoConfigManage().getBubbleStateOfHome(), c.expected);
    }
}

// A code as it is saved and the group code the getter makes of it; empty on both sides means no
// value.
struct IdentityCase {
    std::optional<std::string> stored;
    std::optional<std::string> read;
};

TEST_F(ConfigStoreTest, IdentityCodesReadAsTheirGroup)
{
    // "12" shows that codes are compared as numbers: as text it sorts before "3" and would read
    // "1". The empty text stays empty instead of counting as zero, which would also read "1".
    const std::vector<IdentityCase> cases = {{"2", "1"}, {"3", "1"}, {"0", "1"}, {"4", "4"}, {"5", "4"},
        {"7", "7"}, {"12", "12"}, {"", ""}, {std::nullopt, std::nullopt}};
    KestoConfigManage config;
    for (const auto& c : cases) {
        // All cases use one key, so the last one also shows that saving no value hides the ""
        // stored just before it.
        config.saveUserIdentity(c.stored);
        EXPECT_EQ(config.getUserIdentity(), c.read) << c.stored.value_or("(none)");
    }
}

TEST_F(ConfigStoreTest, TheRecommendedTagsKeptAreBoundedWhateverTheReply)
{
    KestoConfigManage config;
    // A reply of 100,000 tags keeps the first few only.
    auto huge = platform::makeArray();
    for (int i = 0; i < 100000; ++i)
        huge->addObject(Value(platform::stringWithFormat("tag-%d", i)));
    config.saveTagsOfRecommend(Value(huge));
    const Value kept = config.getTagsOfRecommend();
    // The cut keeps the front of the reply: 24 tags, "tag-0" to "tag-23".
    ASSERT_EQ(kept.count(), KestoConfigManage::maxKeptRecommendedTags);
    EXPECT_EQ(kept[0], Value("tag-0"));
    EXPECT_LE(config.configDao()->configDataWithKey(KestoConfigDao::stringKey(KestoConfigKey::tagsOfRecommend))
                  .data()
                  ->size(),
        KestoConfigManage::maxKeptRecommendedTagsBytes);

    // What an older version kept whole is dropped unread, once.
    const auto archive = platform::KeyedArchiver::archivedDataWithRootObject(Value(huge));
    ASSERT_TRUE(archive);
    // Guards the premise of the next steps. The limit is 262,144 bytes, and the tag texts alone
    // come to 888,890 characters; an archive under the limit would be read normally and prove
    // nothing.
    ASSERT_GT(archive->size(), KestoConfigManage::maxKeptRecommendedTagsBytes);
    // Goes through the dao because saveTagsOfRecommend would cut the array to 24 first.
    ASSERT_TRUE(config.configDao()->saveConfig(KestoConfigKey::tagsOfRecommend, *archive));
    EXPECT_TRUE(config.getTagsOfRecommend().isNil());
    // The getter above has deleted the row as well as returning nothing, so the oversized archive
    // is not loaded again on later reads. This check therefore has to follow that call.
    EXPECT_FALSE(config.configDao()->configDataWithKey(KestoConfigDao::stringKey(KestoConfigKey::tagsOfRecommend)));
}

TEST_F(ConfigStoreTest, AReplyTooLargeToKeepIsNotKept)
{
    KestoConfigManage config;
    // A small model is saved first, so that the test can tell "refused and cleared" from "refused,
    // old one kept".
    config.saveOperationModel(Value::array({Value::dictionary({{"id", Value(3)}})}));
    auto huge = platform::makeArray();
    // Two leaves in each of 100,000 dictionaries make 200,000 values, ten times maxKeptValues.
    for (int i = 0; i < 100000; ++i)
        huge->addObject(Value::dictionary({{"homekey", Value(i % 7)}, {"title", Value("slot")}}));
    config.saveOperationModel(Value(huge));
    // Neither the huge one nor the one before it: that would show a home the service no
    // longer offers.
    EXPECT_TRUE(config.getOperationModel().isNil() || config.getOperationModel().count() == 0);
    // A refusal does not block the key: a later reply of 100 small dictionaries is kept whole.
    auto fits = platform::makeArray();
    for (int i = 0; i < 100; ++i)
        fits->addObject(Value::dictionary({{"homekey", Value(i % 7)}}));
    config.saveOperationModel(Value(fits));
    EXPECT_EQ(config.getOperationModel().count(), 100u);
}

TEST_F(ConfigStoreTest, EveryIntegerKeyKeepsItsOwnValue)
{
    KestoConfigManage config;
    // "6" is above the grouped codes and so reads back unchanged; "5" would come back as "4".
    config.saveUserIdentity("6");
    config.saveSearchKeywords(Value::array({"k"}));
    config.saveStartImageDatas(Value::array({"img"}));
    config.saveStartBigBannerData(Value::array({"banner"}));
    config.saveUserState(1);
    config.saveAppInstallUpdateDate(platform::Date {10});
    config.saveBubbleStateOfHome("1");
    config.saveTagsOfRecommend(Value::array({"tag"}));
    config.saveAppLastActiveTime(platform::Date {20});
    config.saveBabyBirthday("2025-01-02");
    config.saveBabySex("2");
    config.saveMYFirstTime("1");
    config.saveMYFirstTimeSet("s");
    config.saveMYFirstTimeReset("r");
    config.saveOperationModel(Value::array({Value::dictionary({{"id", Value(3)}})}));
    config.saveUserStudentIdentity("true");
    config.savePromotionHomeSettingModel(Value::dictionary({{"p", Value("q")}}));

    // Reading starts only after all the keys are written. If two accessors shared a key, the later
    // save would have replaced the earlier value and one of these checks would fail.
    EXPECT_EQ(config.getUserIdentity(), "6");
    EXPECT_EQ(config.getSearchKeywords(), Value::array({"k"}));
    EXPECT_EQ(config.getStartImageDatas(), Value::array({"img"}));
    EXPECT_EQ(config.getStartBigBannerData(), Value::array({"banner"}));
    EXPECT_EQ(config.getUserState(), "1");
    EXPECT_EQ(config.getAppInstallUpdateDate(), platform::Date {10});
    EXPECT_EQ(config.getBubbleStateOfHome(), "1");
    EXPECT_EQ(config.getTagsOfRecommend(), Value::array({"tag"}));
    EXPECT_EQ(config.getAppLastActiveTime(), platform::Date {20});
    EXPECT_EQ(config.getBabyBirthday(), "2025-01-02");
    EXPECT_EQ(config.getBabySex(), "2");
    EXPECT_EQ(config.getMYFirstTime(), "1");
    EXPECT_EQ(config.getMYFirstTimeSet(), "s");
    EXPECT_EQ(config.getMYFirstTimeReset(), "r");
    EXPECT_EQ(config.getOperationModel()[0]["id"], Value(3));
    EXPECT_EQ(config.getUserStudentIdentity(), "true");
    EXPECT_EQ(config.getPromotionHomeSettingModel()["p"], Value("q"));
    // Runs over the 17 consecutive integer keys, so a key added to the end of the range needs a
    // save above and a new bound here.
    for (int key = -100000; key <= -99984; ++key)
        EXPECT_EQ(rowsWithKey(KestoConfigDao::stringKey(key)), 1u) << key;
}

TEST_F(ConfigStoreTest, InstancesOnOtherThreadsHaveTheirOwnContexts)
{
    KestoConfigManage here;
    here.saveMYFirstTime("main");
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes its own element and the vector never
    // reallocates under them. That is why no lock is needed.
    std::vector<std::optional<std::string>> seen(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&seen, t] {
            // Made inside the thread, because an instance works only on the thread it was made on.
            KestoConfigManage there;
            seen[t] = there.getMYFirstTime();
            there.configDao()->saveConfigWithKey(
                "thread_" + std::to_string(t), platform::dataFromString("x"));
        });
    // The joins must come before the results are read; until then the threads may still be writing
    // to them.
    for (auto& thread : threads)
        thread.join();
    for (const auto& value : seen)
        EXPECT_EQ(value, "main");
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(rowsWithKey("thread_" + std::to_string(t)), 1u);
    // A context is not for another thread: a call from one reads nothing and writes nothing.
    std::thread([&here] {
        // The instance from the main thread is used here on purpose: the getter reports absence
        // and the save returns false, neither throws.
        EXPECT_FALSE(here.getMYFirstTime());
        EXPECT_FALSE(here.saveStringValue(KestoConfigKey::myFirstTime, "other"));
    }).join();
    // Back on its own thread the instance still works, and "other" was not written.
    EXPECT_EQ(here.getMYFirstTime(), "main");
}

TEST_F(ConfigStoreTest, NothingForTheStartListsKeepsWhatIsStored)
{
    KestoConfigManage config;
    config.saveStartImageDatas(Value::array({"a"}));
    config.saveStartBigBannerData(Value::array({"b"}));
    config.saveStartImageDatas(Value());
    // An explicit null is treated like nil here: neither overwrites a stored list.
    config.saveStartBigBannerData(Value::null());
    EXPECT_EQ(config.getStartImageDatas(), Value::array({"a"}));
    EXPECT_EQ(config.getStartBigBannerData(), Value::array({"b"}));
}

TEST_F(ConfigStoreTest, AbsentValuesReadAsNothing)
{
    KestoConfigManage config;
    EXPECT_FALSE(config.getUserIdentity());
    EXPECT_FALSE(config.getUserState());
    EXPECT_FALSE(config.getAppLastActiveTime());
    EXPECT_TRUE(config.getSearchKeywords().isNil());
    EXPECT_TRUE(config.getOperationModel().isNil());
    EXPECT_EQ(config.getSignStateOfUser(userWithId("nobody")), 0);
    // A null user is accepted and gives the same 0 as a user without a row.
    EXPECT_EQ(config.getSignStateOfUser(nullptr), 0);
    EXPECT_FALSE(config.getSocialShare(0));
}

// Bytes put under a key as they are, which must read as absent and not fail.
struct BadBytesCase {
    const char* name;
    platform::Data bytes;
};

TEST_F(ConfigStoreTest, BytesThatDoNotReadBackAreAbsent)
{
    const std::vector<BadBytesCase> cases = {
        {"not an archive", platform::dataFromString("hello")},
        {"empty", {}},
        {"not UTF-8", {0xff, 0xfe, 0x80}},
        {"truncated archive",
            [] {
                // Half of a real archive starts out correctly and breaks off, so it gets past a
                // check of the opening bytes alone.
                auto archive = *platform::KeyedArchiver::archivedDataWithRootObject(Value::array({"x", "y"}));
                archive.resize(archive.size() / 2);
                return archive;
            }()},
    };
    KestoConfigManage config;
    for (const auto& c : cases) {
        // The dao stores bytes unexamined, which is what lets these reach the getter; the typed
        // setter would archive them properly.
        ASSERT_TRUE(config.configDao()->saveConfig(KestoConfigKey::searchKeywords, c.bytes)) << c.name;
        ASSERT_TRUE(config.configDao()->saveConfigWithKey("socialShareBVO_1", c.bytes));
        EXPECT_TRUE(config.getSearchKeywords().isNil()) << c.name;
        EXPECT_FALSE(config.getSocialShare(1)) << c.name;
    }
    // Covers the text getters, which decode UTF-8 and not an archive. The byte 0xff cannot occur
    // in UTF-8.
    ASSERT_TRUE(config.configDao()->saveConfig(KestoConfigKey::babySex, platform::Data {0xff, 0xfe}));
    EXPECT_FALSE(config.getBabySex());
    // An archive of another kind than the key holds reads as absent too.
    config.saveObjectValue(KestoConfigKey::searchKeywords, Value("one text"));
    EXPECT_TRUE(config.getSearchKeywords().isNil());
    config.saveObjectValue(KestoConfigKey::appLastActiveTime, Value("not a date"));
    EXPECT_FALSE(config.getAppLastActiveTime());
}

TEST_F(ConfigStoreTest, DeletingAMissingKeyIsHarmless)
{
    KestoConfigDao dao;
    // Having nothing to delete counts as success.
    EXPECT_TRUE(dao.deleteConfig("nothing"));
    EXPECT_FALSE(dao.getConfigWithKey("nothing"));
    // Saving no value still makes a row: the key is found, but its value is empty. This differs
    // from the favorite ids, where nil removes the row.
    EXPECT_TRUE(dao.saveConfigWithKey("k", std::nullopt));
    ASSERT_TRUE(dao.getConfigWithKey("k"));
    EXPECT_FALSE(dao.configValueWithKey("k"));
}

struct DamagedFileCase {
    const char* name;
    // Called with the folder emptied and the store closed, so it has to create the file it
    // damages.
    std::function<void(const std::string& path)> damage;
};

TEST_F(ConfigStoreTest, AnUnusableStoreFileIsMovedAsideAndAFreshOneMade)
{
    const std::vector<DamagedFileCase> cases = {
        {"not SQLite",
            [](const std::string& path) {
                std::ofstream(path, std::ios::binary) << "these are not the bytes";
            }},
        {"truncated",
            [this](const std::string& path) {
                {
                    KestoConfigManage config;
                    // 200 rows of 300 bytes hold 60,000 bytes of values, enough that cutting the
                    // file to a third must lose content.
                    for (int i = 0; i < 200; ++i)
                        config.configDao()->saveConfigWithKey(
                            "k" + std::to_string(i), platform::Data(300, 'x'));
                }
                // The store has to be closed before the file is cut, or an open connection would
                // still be working on it.
                restart();
                std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3);
            }},
        {"foreign schema",
            [](const std::string& path) {
                // A sound SQLite file that lacks the tables of this store, so opening it succeeds
                // and only its schema gives it away.
                platform::Database db;
                ASSERT_TRUE(db.open(path).ok());
                ASSERT_TRUE(db.execute("CREATE TABLE people (name TEXT)").ok());
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Errors from the case before would spoil the counts of exactly one below.
        clearStoreErrors();
        std::string path = storePath();
        std::string folder = std::filesystem::path(path).parent_path();
        restart(); // the path is known; nothing holds the file
        // Also removes the file set aside by the previous case, which would otherwise satisfy the
        // movedAside check for this one.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
        c.damage(path);

        KestoConfigManage config;
        // The save and the read go to the fresh store, so recovery needs no help from the caller
        // and no second attempt.
        config.saveBabySex("1");
        EXPECT_EQ(config.getBabySex(), "1");
        auto records = KestoCoreDataSingleton::shareInstance().errorRecords();
        // One record for several accesses: the recovery happens once, not again on each use.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].operation, "recover");
        EXPECT_NE(records[0].message.find(".corrupt-"), std::string::npos) << records[0].message;
        ASSERT_EQ(storeErrors().size(), 1u);
        bool movedAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            movedAside |= entry.path().filename().string().starts_with("KestoCoreData.corrupt-");
        EXPECT_TRUE(movedAside);
    }
}

TEST_F(ConfigStoreTest, WithoutAStoreGettersGiveNothingAndSettersDoNothing)
{
    std::string path = storePath();
    restart();
    // Unlike a damaged file, a folder at this path leaves the settings with no store at all, as
    // the null context below shows.
    std::filesystem::create_directories(path); // a folder where the file belongs
    KestoConfigManage config;
    EXPECT_FALSE(config.configDao()->managedObjectContext());
    config.saveBabySex("1");
    EXPECT_FALSE(config.getBabySex());
    // The typed setter returns nothing, so the generic one is used to see that the save is
    // reported as failed.
    EXPECT_FALSE(config.saveStringValue(KestoConfigKey::babySex, "1"));
    // The label falls back to the text for nothing set, so callers get something to show even
    // without a store.
    EXPECT_EQ(config.getBabyInfo(), "母婴");
    EXPECT_FALSE(storeErrors().empty());
}

// Sex and birthday as stored, and the whole label expected from them on the fixed date.
struct BabyCase {
    const char* name;
    std::optional<std::string> sex;
    std::optional<std::string> birthday;
    std::string label;
};

TEST_F(ConfigStoreTest, BabyLabelTellsAgeAndSex)
{
    // 2026-01-15 12:00 in Asia/Shanghai.
    VirtualClockScope clock(platform::dateFromComponents(2026, 1, 15, 12).timeIntervalSince1970);
    // Age is the difference of calendar months, whatever the day: 2024-11-30 gives 2 * 12 + 1 - 11
    // = 14 months, so 1 year, and 2025-02-28 gives 12 + 1 - 2 = 11 months. From 12 months on,
    // whole years are shown. In the current month the day decides: the 20th is still unborn, the
    // 3rd and the 15th itself are under a month. Without a readable birthday only the noun is
    // left, and without a sex as well, the channel label.
    const std::vector<BabyCase> cases = {
        {"nothing set", std::nullopt, std::nullopt, "母婴"},
        {"sex not set, no birthday", "0", "", "母婴"},
        {"boy due later this month", "1", "2026-01-20", "未出生男孩"},
        {"boy born earlier this month", "1", "2026-01-03", "未满月男孩"},
        {"boy born today", "1", "2026-01-15", "未满月男孩"},
        {"girl of 14 months", "2", "2024-11-30", "1岁女孩"},
        {"girl of 25 months", "2", "2023-12-01", "2岁女孩"},
        {"no sex, 3 months", std::nullopt, "2025-10-15", "3个月孩子"},
        {"sex 0, 11 months", "0", "2025-02-28", "11个月孩子"},
        {"due next year", "2", "2026-03-01", "未出生女孩"},
        {"sex without birthday", "1", std::nullopt, "男孩"},
        {"birthday that is no date", "2", "soon", "女孩"},
    };
    KestoConfigManage config;
    for (const auto& c : cases) {
        // Both values are written in every case, absent ones included, so nothing is carried over
        // from the case before.
        config.saveBabySex(c.sex);
        config.saveBabyBirthday(c.birthday);
        EXPECT_EQ(config.getBabyInfo(), c.label) << c.name;
    }
}

} // namespace
