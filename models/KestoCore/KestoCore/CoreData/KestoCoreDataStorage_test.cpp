/*
 * Runs the Core Data stack against real SQLite files and checks what callers can observe: names,
 * contexts, saves, merges and error records. Small subclasses override the class name, the hooks
 * or the step that adds the store, so a test can count calls or force a failure. The store is
 * opened only when a context or coordinator is first asked for, so options and faults have to be
 * set before that. Queue work is awaited through numberOfUnsavedChanges(), and merges into the
 * main context arrive only when the main run loop is pumped. A file name belongs to one living
 * stack at a time, which is why many tests drop one stack before making the next.
 */
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataStorage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataModel.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataSingleton.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"
#include "tests/support/KestoTest.h"

using platform::Value;

namespace {

// One entity with one text attribute is enough to insert rows, tell them apart by name and count
// them.
platform::ManagedObjectModel probeModel(std::string name)
{
    platform::ManagedObjectModel model(std::move(name));
    model.addEntity("Item", {{"name", platform::AttributeType::Text}});
    return model;
}

// The name ends in the suffix that the stack strips, leaving "Foo" for the model and the file.
class FooCoreDataStorage : public KestoCoreDataStorage {
public:
    std::string className() const override { return "FooCoreDataStorage"; }
};

// The name is nothing but that suffix, the edge case where stripping it would leave an empty name.
class BareCoreDataStorage : public KestoCoreDataStorage {
public:
    std::string className() const override { return "CoreDataStorage"; }
};

// Counts the hooks the stack calls.
class ProbeStorage : public KestoCoreDataStorage {
public:
    std::string className() const override { return "ProbeStorage"; }
    void didCreateManagedObjectContext() override { ++contextsMade; }
    void mainThreadManagedObjectContextDidMergeChanges() override { ++merges; }
    void didNotAddPersistentStoreWithPath(
        const std::optional<std::string>&, const Value&, const platform::DatabaseError&) override
    {
        ++notAdded;
    }
    // Atomic because the queue's own context can be created off the test's thread. The merge count
    // needs no such care, as merges are delivered while the test pumps the main run loop.
    std::atomic<int> contextsMade {0};
    int merges = 0;
    int notAdded = 0;
};

class StorageTest : public KestoTest {
protected:
    // Models are registered under the very names the tests pass as file names, because a stack
    // given a file name looks its model up by it. "NoSuchModel" is left unregistered on purpose.
    void SetUp() override
    {
        KestoTest::SetUp();
        KestoCoreDataStorage::registerManagedObjectModel("Probe", [] { return probeModel("Probe"); });
        KestoCoreDataStorage::registerManagedObjectModel("Other", [] { return probeModel("Other"); });
    }
};

TEST_F(StorageTest, ModelAndFileNamesComeFromTheClassOrTheGivenName)
{
    auto foo = KestoCoreDataStorage::make<FooCoreDataStorage>();
    ASSERT_TRUE(foo);
    EXPECT_EQ(foo->managedObjectModelName(), "Foo");
    EXPECT_EQ(foo->databaseFileName(), "Foo.sqlite");

    // The suffix is kept when it is the whole name, so the file becomes "CoreDataStorage.sqlite"
    // and not ".sqlite".
    auto bare = KestoCoreDataStorage::make<BareCoreDataStorage>();
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->databaseFileName(), "CoreDataStorage.sqlite");

    // With a file name the model is looked up under that same name.
    auto named = KestoCoreDataStorage::makeWithDatabaseFilename<FooCoreDataStorage>(std::string("Probe"));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->managedObjectModelName(), "Probe");
    EXPECT_TRUE(named->storeOptions()[NSMigratePersistentStoresAutomaticallyOption].boolValue());
    // Asking for a context is what opens the store and creates the file, so this has to come
    // before the check that the path exists.
    EXPECT_TRUE(named->getNewManagedObjectContext());
    // A given name is used as it stands: "Probe" ends the path with no ".sqlite" added, unlike a
    // name derived from the class.
    EXPECT_EQ(*named->persistentStorePath(), named->persistentStoreDirectory() + "/Probe");
    EXPECT_TRUE(std::filesystem::exists(*named->persistentStorePath()));

    // A store in memory has neither a file name nor migration options, even though the class name
    // could supply a name.
    auto memory = KestoCoreDataStorage::makeWithInMemoryStore<FooCoreDataStorage>();
    EXPECT_FALSE(memory->databaseFileName());
    EXPECT_TRUE(memory->storeOptions().isNil());
}

TEST_F(StorageTest, StoreFolderIsNamedAfterTheAppInApplicationSupport)
{
    auto storage = KestoCoreDataStorage::makeWithDatabaseFilename(std::string("Probe"));
    EXPECT_EQ(storage->persistentStoreDirectory(), platform::Sandbox::applicationSupportPath() + "/奎拉");
    // No context has been requested here, so the folder has to be there before any store is opened
    // in it.
    EXPECT_TRUE(std::filesystem::is_directory(storage->persistentStoreDirectory()));
}

TEST_F(StorageTest, AFileNameHeldByALivingStackRefusesASecondOne)
{
    auto first = KestoCoreDataStorage::makeWithDatabaseFilename(std::string("Probe"));
    ASSERT_TRUE(first);
    // Refusal shows as an empty pointer from the factory. The name is taken when the stack is
    // made, not when its file is opened: no context was requested from the first one.
    EXPECT_FALSE(KestoCoreDataStorage::makeWithDatabaseFilename(std::string("Probe")));
    // Destroying the holder gives the name back, so the same call succeeds on the next line.
    first.reset();
    EXPECT_TRUE(KestoCoreDataStorage::makeWithDatabaseFilename(std::string("Probe")));
}

TEST_F(StorageTest, WithoutAModelThereIsNoContext)
{
    auto storage = KestoCoreDataStorage::makeWithDatabaseFilename(std::string("NoSuchModel"));
    // A missing model does not stop the stack from being made. It shows later, step by step: no
    // model, hence no coordinator, hence neither a new context nor the queue's own.
    ASSERT_TRUE(storage);
    EXPECT_FALSE(storage->managedObjectModel());
    EXPECT_FALSE(storage->persistentStoreCoordinator());
    EXPECT_FALSE(storage->getNewManagedObjectContext());
    EXPECT_FALSE(storage->managedObjectContext());
}

TEST_F(StorageTest, QuickBlocksOnTheQueueAreSavedTogetherAfterTheLast)
{
    auto storage = KestoCoreDataStorage::makeWithDatabaseFilename<ProbeStorage>(std::string("Probe"));
    ASSERT_TRUE(storage);
    std::vector<std::uint32_t> savesSeen;
    // Each insert notes the save count it sees before its own request ends. A save after every
    // block would give 0, 1, 2 instead of three zeros.
    auto insert = [&] {
        storage->managedObjectContext()->insertNewObject("Item")->setValue(Value("x"), "name");
        savesSeen.push_back(storage->saveCount());
    };
    // Run from work of the queue itself, so no decrement can slip in between the three.
    storage->scheduleBlock([&] {
        // Called from the queue itself, these are queued behind the running block. All three are
        // pending before the first one runs, so the pending count reaches zero, and the save
        // happens, only after the third.
        storage->executeBlock(insert);
        storage->executeBlock(insert);
        storage->executeBlock(insert);
    });
    storage->numberOfUnsavedChanges(); // after the block, before the steps it queued
    EXPECT_EQ(storage->numberOfUnsavedChanges(), 0u); // after those steps
    // One save covers all three inserts, and the same context served them all, as the hook count
    // below confirms.
    EXPECT_EQ(storage->saveCount(), 1u);
    EXPECT_EQ(savesSeen, (std::vector<std::uint32_t> {0, 0, 0}));
    EXPECT_EQ(storage->pendingRequests(), 0);
    EXPECT_EQ(storage->contextsMade.load(), 1);

    // A new context reads from the store, so three rows here prove that the inserts reached the
    // file and not just the queue's context.
    auto reader = storage->getNewManagedObjectContext();
    EXPECT_EQ(reader->countForFetchRequest(platform::FetchRequest::fetchRequestWithEntityName("Item")), 3u);
}

TEST_F(StorageTest, PendingWorkSavesOnlyAtTheThreshold)
{
    auto storage = KestoCoreDataStorage::makeWithDatabaseFilename(std::string("Probe"));
    std::vector<std::uint32_t> counts;
    std::vector<int> order;
    // Both blocks are added before any work is queued. The numbers they push show the order around
    // the single save: 1 before it, 2 after it.
    storage->addWillSaveManagedObjectContextBlock([&] { order.push_back(1); });
    storage->addDidSaveManagedObjectContextBlock([&] { order.push_back(2); });
    storage->scheduleBlock([&] {
        auto context = storage->managedObjectContext();
        for (int i = 0; i < 3; ++i)
            context->insertNewObject("Item");
        // Three changes are unsaved while five requests are said to be pending, so only the
        // threshold can trigger a save. The initial threshold is not reached, and the count stays
        // 0.
        storage->maybeSave(5);
        counts.push_back(storage->saveCount());
        // Now three unsaved changes meet a threshold of three, so the same call saves and the
        // count becomes 1. Reaching the threshold is enough; it need not be exceeded.
        storage->setSaveThreshold(3);
        storage->maybeSave(5);
        counts.push_back(storage->saveCount());
    });
    // Nothing has waited for the block yet, so this read has to see a value set inside work that
    // was only just queued.
    EXPECT_EQ(storage->saveThreshold(), 3u);
    storage->numberOfUnsavedChanges();
    EXPECT_EQ(counts, (std::vector<std::uint32_t> {0, 1}));
    EXPECT_EQ(order, (std::vector<int> {1, 2}));
}

TEST_F(StorageTest, AFailedSaveRollsBackAndDropsTheDidSaveBlocks)
{
    auto storage = KestoCoreDataStorage::makeWithDatabaseFilename(std::string("Probe"));
    bool didSaveRan = false;
    storage->executeBlock([&] {
        // Fetching the context first opens the store and creates the table, so that there is
        // something for the second connection to drop.
        auto context = storage->managedObjectContext();
        context->insertNewObject("Item");
        // The table went away behind the stack's back: the save fails.
        platform::Database other;
        ASSERT_TRUE(other.open(*storage->persistentStorePath()).ok());
        ASSERT_TRUE(other.execute("DROP TABLE \"Item\"").ok());
        storage->addDidSaveManagedObjectContextBlock([&] { didSaveRan = true; });
        storage->save();
        // The rollback happens within save() itself: the insert is already gone from the context
        // when the call returns.
        EXPECT_FALSE(context->hasChanges());
    });
    // Waits for the block to finish. Only then are the flag and the error list below final, and
    // the locals captured by reference no longer in use.
    EXPECT_EQ(storage->numberOfUnsavedChanges(), 0u);
    EXPECT_FALSE(didSaveRan);
    // A failed save does not count, and the save that follows the block has nothing left to write
    // after the rollback.
    EXPECT_EQ(storage->saveCount(), 0u);
    ASSERT_FALSE(storeErrors().empty());
    EXPECT_EQ(storeErrors().back().operation, "save");
}

TEST_F(StorageTest, MainContextHearsSavesOfItsOwnStoreOnly)
{
    auto storage = KestoCoreDataStorage::makeWithDatabaseFilename<ProbeStorage>(std::string("Probe"));
    // Both models have an entity named "Item", so only the store a save belongs to can tell the
    // two stacks apart.
    auto other = KestoCoreDataStorage::makeWithDatabaseFilename(std::string("Other"));
    auto main = storage->mainThreadManagedObjectContext();
    ASSERT_TRUE(main);
    // The main context is made once and handed out again, so objects fetched through it stay in
    // one context.
    EXPECT_EQ(storage->mainThreadManagedObjectContext(), main);

    auto foreign = other->getNewManagedObjectContext();
    foreign->insertNewObject("Item");
    ASSERT_TRUE(foreign->save());
    main->insertNewObject("Item");
    ASSERT_TRUE(main->save());
    // Pumping the loop first gives the check its meaning: a merge wrongly queued for the foreign
    // save, or for the main context's own save, would be counted here.
    platform::RunLoop::main().runPending();
    EXPECT_EQ(storage->merges, 0);

    auto own = storage->getNewManagedObjectContext();
    own->insertNewObject("Item")->setValue(Value("seen"), "name");
    ASSERT_TRUE(own->save());
    EXPECT_EQ(storage->merges, 0); // delivered on the main run loop, not during the save
    platform::RunLoop::main().runPending();
    EXPECT_EQ(storage->merges, 1);
    auto rows = main->executeFetchRequest(
        platform::FetchRequest::fetchRequestWithEntityName("Item").where("name", Value("seen")));
    EXPECT_EQ(rows.size(), 1u);
}

// Joins before returning, so work may capture the caller's locals by reference and its save is
// complete afterwards. An ASSERT that fails inside work leaves only the lambda; the test itself
// goes on.
void onAnotherThread(const std::function<void()>& work)
{
    std::thread thread(work);
    thread.join();
}

TEST_F(StorageTest, ObjectsTheMainContextHoldsShowWhatABackgroundContextSaved)
{
    auto storage = KestoCoreDataStorage::makeWithDatabaseFilename<ProbeStorage>(std::string("Probe"));
    auto main = storage->mainThreadManagedObjectContext();
    ASSERT_TRUE(main);
    const auto all = platform::FetchRequest::fetchRequestWithEntityName("Item");
    {
        auto seed = storage->getNewManagedObjectContext();
        seed->insertNewObject("Item")->setValue(Value("old"), "name");
        seed->insertNewObject("Item")->setValue(Value("gone"), "name");
        ASSERT_TRUE(seed->save());
    }
    // Delivers the merge caused by the seed save now, so that the baseline taken next does not
    // include it.
    platform::RunLoop::main().runPending();
    const int mergesBefore = storage->merges;
    // Keeping these objects alive is the point: the merge has to refresh the instances already
    // held, without another fetch. The indexes used below rely on both contexts returning the rows
    // in the same order.
    auto held = main->executeFetchRequest(all);
    ASSERT_EQ(held.size(), 2u);

    // Saved on a thread of its own.
    onAnotherThread([&] {
        auto background = storage->getNewManagedObjectContext();
        auto rows = background->executeFetchRequest(all);
        ASSERT_EQ(rows.size(), 2u);
        rows[0]->setValue(Value("new"), "name");
        background->deleteObject(rows[1]);
        ASSERT_TRUE(background->save());
    });
    EXPECT_EQ(held[0]->valueForKey("name"), Value("old")); // merged on the main thread
    platform::RunLoop::main().runPending();
    EXPECT_EQ(storage->merges, mergesBefore + 1);
    EXPECT_EQ(held[0]->valueForKey("name"), Value("new"));
    // Merged values count as the saved state, not as an edit, so the main context would have
    // nothing to write back.
    EXPECT_FALSE(held[0]->hasChanges());
    // Two rows were seeded and the background context deleted one, so one is left.
    EXPECT_EQ(main->countForFetchRequest(all), 1u);

    // An unsaved change of the main context's own wins over the merge.
    held[0]->setValue(Value("mine"), "name");
    onAnotherThread([&] {
        auto background = storage->getNewManagedObjectContext();
        background->executeFetchRequest(all)[0]->setValue(Value("theirs"), "name");
        ASSERT_TRUE(background->save());
    });
    platform::RunLoop::main().runPending();
    EXPECT_EQ(held[0]->valueForKey("name"), Value("mine"));
}

TEST_F(StorageTest, RemovePreviousFileStartsEmpty)
{
    {
        // The inner scope ends this stack and with it the hold on "Probe"; otherwise the factory
        // below would return an empty pointer.
        auto storage = KestoCoreDataStorage::makeWithDatabaseFilename(std::string("Probe"));
        auto context = storage->getNewManagedObjectContext();
        context->insertNewObject("Item");
        ASSERT_TRUE(context->save());
    }
    auto storage = KestoCoreDataStorage::makeWithDatabaseFilename(std::string("Probe"));
    // Has to be set before the first context is requested, since opening the store is the moment
    // the old file with its one row is discarded.
    storage->setAutoRemovePreviousDatabaseFile(true);
    EXPECT_TRUE(storage->autoRemovePreviousDatabaseFile());
    auto context = storage->getNewManagedObjectContext();
    EXPECT_EQ(context->countForFetchRequest(platform::FetchRequest::fetchRequestWithEntityName("Item")), 0u);
}

// Fails to add its store the first `failures` times with the given error.
class FailingStorage : public ProbeStorage {
public:
    bool addPersistentStoreWithPath(
        const std::optional<std::string>& path, const Value& options, platform::DatabaseError* error) override
    {
        // Every call counts, failed or not. With failures = 1 the first call reports the given
        // error and the second goes on to the real implementation.
        ++attempts;
        if (attempts <= failures) {
            *error = failure;
            return false;
        }
        return ProbeStorage::addPersistentStoreWithPath(path, options, error);
    }
    int failures = 0;
    platform::DatabaseError failure;
    int attempts = 0;
};

// Lists files in the folder that were renamed instead of deleted, recognised by ".corrupt-" in
// their name.
std::vector<std::string> movedAside(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            names.push_back(entry.path().string());
    return names;
}

TEST_F(StorageTest, AutoRecreateMovesAnUnusableFileAsideButLeavesABusyOneForLater)
{
    struct Case {
        const char* name;
        bool autoRecreate;
        platform::DatabaseError failure;
        int failures;
        // The recreated case needs two within one request: the failed attempt, then another after
        // the old file was moved away. The others stop after the first.
        int attempts; // by the first request for the store
        bool movedAside;
        KestoStoreState state;
    };
    const Case cases[] = {
        {"unusable, recreated", true, {platform::DatabaseError::InvalidArgument, "no such column"}, 1, 2,
            true, KestoStoreState::Open},
        {"unusable, not asked to recreate", false, {platform::DatabaseError::InvalidArgument, "x"}, 1, 1,
            false, KestoStoreState::Unavailable},
        {"busy", true, {5, "database is locked"}, 1, 1, false, KestoStoreState::Unavailable},
        {"I/O error", true, {10, "disk I/O error"}, 1, 1, false, KestoStoreState::Unavailable},
        {"out of memory", true, {7, "out of memory"}, 1, 1, false, KestoStoreState::Unavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path;
        {
            // Leaves a file with one row behind, then ends so that the failing stack can take the
            // name. The row later tells a kept file from a recreated one.
            auto seed = KestoCoreDataStorage::makeWithDatabaseFilename(std::string("Probe"));
            auto context = seed->getNewManagedObjectContext();
            context->insertNewObject("Item")->setValue(Value("kept"), "name");
            ASSERT_TRUE(context->save());
            path = *seed->persistentStorePath();
        }
        const std::string folder = std::filesystem::path(path).parent_path();
        // The error list outlives a single stack, so it is emptied to make sure the check below
        // sees only this case's errors.
        clearStoreErrors();

        auto storage = KestoCoreDataStorage::makeWithDatabaseFilename<FailingStorage>(std::string("Probe"));
        storage->failures = c.failures;
        storage->failure = c.failure;
        storage->setAutoRecreateDatabaseFile(c.autoRecreate);
        EXPECT_TRUE(storage->autoRecreateDatabaseFile() == c.autoRecreate);
        // The first request for the store; the failure and the recreate flag had to be in place by
        // now.
        auto context = storage->getNewManagedObjectContext();
        EXPECT_EQ(storage->attempts, c.attempts);
        EXPECT_EQ(storage->storeState(), c.state);
        EXPECT_EQ(movedAside(folder).size(), c.movedAside ? 1u : 0u);
        EXPECT_FALSE(storeErrors().empty());
        // The seeded row went away with the file that was moved aside, so the new store opens
        // empty.
        if (c.state == KestoStoreState::Open) {
            ASSERT_TRUE(context);
            EXPECT_EQ(
                context->countForFetchRequest(platform::FetchRequest::fetchRequestWithEntityName("Item")),
                0u);
        } else {
            EXPECT_FALSE(context);
            EXPECT_EQ(storage->notAdded, 1);
        }
        // Positive codes mark the busy, I/O and memory cases. The next request is attempt 2, past
        // failures = 1, so it reaches the real file.
        if (c.failure.code > 0) {
            // A passing failure is tried again when the store is next needed: the file,
            // left alone, still holds its row.
            auto later = storage->getNewManagedObjectContext();
            ASSERT_TRUE(later);
            EXPECT_EQ(storage->storeState(), KestoStoreState::Open);
            EXPECT_EQ(
                later->countForFetchRequest(platform::FetchRequest::fetchRequestWithEntityName("Item")), 1u);
        }
        // The context and the stack go before their files are deleted. That also frees "Probe" for
        // the next case, and the emptied folder lets its count of moved files start from zero.
        context.reset();
        storage.reset();
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
    }
}

TEST_F(StorageTest, TheAppsStoreHeldByAnotherStackIsUnavailableAndSaysSo)
{
    KestoCoreDataStorage::registerManagedObjectModel(KestoCoreDataModelName, &KestoCoreDataModel);
    // Takes the app's file name before the singleton is first asked for, so the singleton is the
    // one that finds it held.
    auto other = KestoCoreDataStorage::makeWithDatabaseFilename(std::string(KestoCoreDataModelName));
    ASSERT_TRUE(other);
    auto& app = KestoCoreDataSingleton::shareInstance();
    EXPECT_EQ(app.storeState(), KestoStoreState::Unavailable);
    EXPECT_FALSE(app.getNewManagedObjectContext());
    EXPECT_FALSE(app.persistentStoreCoordinator());
    // The context and the coordinator were both refused, yet one error is recorded: asking again
    // does not repeat the report.
    ASSERT_EQ(app.errorRecords().size(), 1u);
    EXPECT_EQ(app.errorRecords()[0].operation, "open");
    EXPECT_NE(app.errorRecords()[0].message.find("held by another stack"), std::string::npos);
    ASSERT_EQ(storeErrors().size(), 1u);

    // Alone, it opens its file.
    other.reset();
    restart();
    EXPECT_TRUE(KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext());
    EXPECT_EQ(KestoCoreDataSingleton::shareInstance().storeState(), KestoStoreState::Open);
}

TEST_F(StorageTest, AStoreThatCannotBeAddedIsReported)
{
    auto storage = KestoCoreDataStorage::makeWithDatabaseFilename<ProbeStorage>(std::string("Probe"));
    // A folder where the file should be: nothing can open it, nothing moves it aside.
    std::filesystem::create_directories(*storage->persistentStorePath());
    EXPECT_FALSE(storage->getNewManagedObjectContext());
    // One failed request gives one hook call, one record on the stack and one entry in the shared
    // list.
    EXPECT_EQ(storage->notAdded, 1);
    ASSERT_EQ(storage->errorRecords().size(), 1u);
    EXPECT_EQ(storage->errorRecords()[0].operation, "open");
    ASSERT_EQ(storeErrors().size(), 1u);
}

} // namespace
