/*
 * Builds a managed-object stack on demand and saves its work from one serial queue. An initialiser
 * claims the file name and makes the queue; the first call that needs the store loads the model
 * and opens the file in makeCoordinator, and contexts are then made on that store. Work given to
 * executeBlock or scheduleBlock is counted in pendingRequests_, and maybeSave writes the queue's
 * context once the count reaches zero or enough changes have gathered. Failures are collected in
 * errors_ under a separate mutex, so they can be read without a turn on the queue.
 */
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataStorage.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/store/Database.h"

using platform::DatabaseError;
using platform::ManagedObjectContext;
using platform::ManagedObjectModel;
using platform::PersistentStore;
using platform::Value;

namespace {

// Factories by model name. The transparent comparator std::less<> lets a lookup by string_view go
// ahead without building a string.
struct ModelRegistry {
    std::mutex mutex;
    std::map<std::string, std::function<ManagedObjectModel()>, std::less<>> factories;
};

// Never destroyed: stores held by process-wide objects unregister while the process
// exits, after function statics made later than those objects are gone.
ModelRegistry& models()
{
    static auto* registry = new ModelRegistry;
    return *registry;
}

struct FileNameRegistry {
    std::mutex mutex;
    std::set<std::string> names;
};

// Kept on the heap for the same reason as models(): a stack's destructor may still give its name
// back during process exit.
FileNameRegistry& fileNames()
{
    static auto* registry = new FileNameRegistry;
    return *registry;
}

constexpr std::string_view storageSuffix = "CoreDataStorage";

// Removes the database together with its side files, since a journal left behind could be applied
// to the new database made under the same name. A missing file is no error to remove, and other
// failures are dropped with ec.
void removeStoreFiles(const std::string& path)
{
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix, ec);
}

} // namespace

// Registries

void KestoCoreDataStorage::registerManagedObjectModel(
    std::string name, std::function<ManagedObjectModel()> factory)
{
    auto& registry = models();
    std::lock_guard lock(registry.mutex);
    registry.factories[std::move(name)] = std::move(factory);
}

bool KestoCoreDataStorage::isManagedObjectModelRegistered(std::string_view name)
{
    auto& registry = models();
    std::lock_guard lock(registry.mutex);
    return registry.factories.find(name) != registry.factories.end();
}

// False when the name is already held. Names are compared as exact text, so "Kesto.sqlite" and
// "kesto.sqlite" count as two.
bool KestoCoreDataStorage::registerDatabaseFileName(const std::string& name)
{
    auto& registry = fileNames();
    std::lock_guard lock(registry.mutex);
    return registry.names.insert(name).second;
}

void KestoCoreDataStorage::unregisterDatabaseFileName(const std::string& name)
{
    auto& registry = fileNames();
    std::lock_guard lock(registry.mutex);
    registry.names.erase(name);
}

// Creation

KestoCoreDataStorage::KestoCoreDataStorage() = default;

KestoCoreDataStorage::~KestoCoreDataStorage()
{
    if (observerToken_) platform::NotificationCenter::defaultCenter().removeObserver(observerToken_.get());
    // registeredName_ is set only by a stack that claimed the name itself. One whose claim failed,
    // or that was made unavailable, must not release the name of the stack still holding it.
    if (registeredName_ && databaseFileName_) unregisterDatabaseFileName(*databaseFileName_);
}

// The order matters: fileNameGiven_ decides how the model name is found, and databaseFileName_
// must be set before defaultStoreOptions, which answers nil without it. On false the object has no
// queue and must be discarded, as makeWithDatabaseFilename does.
bool KestoCoreDataStorage::initWithDatabaseFilename(
    std::optional<std::string> databaseFileName, Value storeOptions)
{
    fileNameGiven_ = databaseFileName.has_value();
    std::string name = databaseFileName ? std::move(*databaseFileName) : defaultDatabaseFileName();
    if (!registerDatabaseFileName(name)) return false;
    databaseFileName_ = std::move(name);
    registeredName_ = true;
    storeOptions_ = storeOptions.isNil() ? defaultStoreOptions() : std::move(storeOptions);
    commonInit();
    return true;
}

void KestoCoreDataStorage::initWithInMemoryStore()
{
    commonInit();
}

// The name is kept for reports but not claimed, as another stack may hold it. With
// coordinatorMade_ already true, makeCoordinator returns at once, so no open is tried and the
// state stays Unavailable. commonInit still runs, so blocks can be queued as usual.
void KestoCoreDataStorage::initUnavailable(
    std::optional<std::string> databaseFileName, KestoStoreErrorRecord why)
{
    databaseFileName_ = std::move(databaseFileName);
    commonInit();
    coordinatorMade_ = true;
    storeState_ = KestoStoreState::Unavailable;
    noteError(std::move(why));
}

// Calls the virtual className(), so it has to run after construction; inside the base constructor
// the queue would get the base class's label.
void KestoCoreDataStorage::commonInit()
{
    saveThreshold_ = 500;
    storageQueue_ = platform::DispatchQueue::serial(className());
    willSaveManagedObjectContextBlocks_.clear();
    didSaveManagedObjectContextBlocks_.clear();
    observerToken_ = std::make_shared<int>(0);
}

// Hooks

std::string KestoCoreDataStorage::managedObjectModelName() const
{
    // A given file name names the model too; a default one was made from the model name.
    if (fileNameGiven_ && databaseFileName_) return *databaseFileName_;
    // The model name is the class name less its suffix: "KestoCoreDataStorage" gives "Kesto". A
    // class called just "CoreDataStorage" keeps its whole name, because the result may not be
    // empty.
    std::string name = className();
    if (name.size() > storageSuffix.size() && name.ends_with(storageSuffix))
        name.resize(name.size() - storageSuffix.size());
    return name;
}

// The factory is copied under the lock and called after it is released, so a factory may itself
// use the registry without deadlocking on the non-recursive mutex.
std::optional<ManagedObjectModel> KestoCoreDataStorage::loadManagedObjectModel(const std::string& name) const
{
    std::function<ManagedObjectModel()> factory;
    {
        auto& registry = models();
        std::lock_guard lock(registry.mutex);
        auto found = registry.factories.find(name);
        if (found == registry.factories.end()) return std::nullopt;
        factory = found->second;
    }
    return factory();
}

// For a class named "KestoCoreDataStorage" this gives "Kesto.sqlite".
std::string KestoCoreDataStorage::defaultDatabaseFileName() const
{
    return platform::stringWithFormat("%@.sqlite", managedObjectModelName());
}

Value KestoCoreDataStorage::defaultStoreOptions() const
{
    if (!databaseFileName_) return Value();
    return Value::dictionary({{NSMigratePersistentStoresAutomaticallyOption, Value(true)},
        {NSInferMappingModelAutomaticallyOption, Value(true)}});
}

void KestoCoreDataStorage::willCreatePersistentStoreWithPath(const std::optional<std::string>&, const Value&)
{
}

bool KestoCoreDataStorage::addPersistentStoreWithPath(
    const std::optional<std::string>& path, const Value&, DatabaseError* error)
{
    if (!managedObjectModel_) return false;
    if (!path) {
        persistentStoreCoordinator_ = PersistentStore::openInMemory(*managedObjectModel_, error);
        return persistentStoreCoordinator_ != nullptr;
    }
    // A file that is not a database, is damaged or holds another schema is moved aside
    // and a fresh store made: the settings are lost, the app keeps working.
    persistentStoreCoordinator_ = PersistentStore::open(*managedObjectModel_, *path, error, {true});
    // A recovered store still counts as added. The loss is only noted here, and makeCoordinator
    // reads the same recovery to set the state to Recovered.
    if (persistentStoreCoordinator_ && persistentStoreCoordinator_->recovery()) {
        const auto& recovery = *persistentStoreCoordinator_->recovery();
        noteError({"recover", *path, 0,
            recovery.message
                + (recovery.movedAsidePath.empty() ? std::string(" (the file could not be moved aside)")
                                                   : " (moved aside to " + recovery.movedAsidePath + ")")});
    }
    return persistentStoreCoordinator_ != nullptr;
}

void KestoCoreDataStorage::didNotAddPersistentStoreWithPath(
    const std::optional<std::string>&, const Value&, const DatabaseError&)
{
}

// Refuses only this stack's own storage queue, compared by address; the parent is not looked at.
bool KestoCoreDataStorage::configureWithParent(const void*, const platform::DispatchQueue* queue)
{
    return queue != storageQueue_.get();
}

// Stack

void KestoCoreDataStorage::onStorageQueue(const std::function<void()>& work)
{
    // Work already on the queue runs in place, since a synchronous call from a serial queue to
    // itself would never return. This is what lets save, maybeSave and numberOfUnsavedChanges call
    // one another freely. Before commonInit there is no queue, and the work runs on the caller.
    if (!storageQueue_ || storageQueue_->isCurrent()) {
        work();
        return;
    }
    storageQueue_->sync(work);
}

void KestoCoreDataStorage::makeModel()
{
    if (modelLoaded_) return;
    // Set before the lookup, so a name that is not registered is looked up once only; a model
    // registered later is not picked up by this stack.
    modelLoaded_ = true;
    if (auto model = loadManagedObjectModel(managedObjectModelName()))
        managedObjectModel_ = std::make_shared<const ManagedObjectModel>(std::move(*model));
    // Binary values always live in their rows here: external storage has nothing to switch.
}

// Runs on the storage queue. It loads the model, opens the store, if allowed replaces a file that
// would not open, and then records the state. A missing model is final for this stack, because
// coordinatorMade_ stays true.
void KestoCoreDataStorage::makeCoordinator()
{
    if (coordinatorMade_) return;
    coordinatorMade_ = true;
    makeModel();
    if (!managedObjectModel_) {
        storeState_ = KestoStoreState::Unavailable;
        noteError({"open", databaseFileName_.value_or(":memory:"), 0,
            "no managed object model named " + managedObjectModelName()});
        return;
    }
    DatabaseError error;
    std::optional<std::string> path = persistentStorePath();
    if (path && autoRemovePreviousDatabaseFile_ && std::filesystem::exists(*path)) removeStoreFiles(*path);
    willCreatePersistentStoreWithPath(path, storeOptions_);
    bool added = addPersistentStoreWithPath(path, storeOptions_, &error);
    // Busy, locked, I/O, out of memory: the file may hold good data and the cause may
    // pass, so it is left alone and tried again later. A store that failed for another
    // reason is replaced by an empty one when asked, its file moved aside, never deleted.
    const bool passing = error.code > 0 && !error.isDamage();
    if (!added && path && autoRecreateDatabaseFile_ && !passing) {
        if (auto aside = platform::Database::moveAside(*path)) {
            noteError({"recreate", *path, error.code, error.message + "; moved aside to " + *aside});
            // Cleared so that a second failure is reported with its own code and message, not
            // those of the first.
            error = {};
            added = addPersistentStoreWithPath(path, storeOptions_, &error);
        }
    }
    if (!added) {
        persistentStoreCoordinator_.reset();
        storeState_ = KestoStoreState::Unavailable;
        noteError({"open", path.value_or(":memory:"), error.code, error.message});
        didNotAddPersistentStoreWithPath(path, storeOptions_, error);
        // Decided by the first attempt. When the file was moved aside passing was false, so a
        // failure of the fresh store is final whatever its cause.
        if (passing) coordinatorMade_ = false; // tried again when the store is next needed
        return;
    }
    if (!path) {
        storeState_ = KestoStoreState::InMemory;
    } else if (persistentStoreCoordinator_->recovery()) {
        storeState_ = KestoStoreState::Recovered;
    } else {
        storeState_ = KestoStoreState::Open;
    }
    // Comes last: the release store pairs with the acquire load in persistentStoreCoordinator(),
    // so a thread that sees true also sees the finished pointer. After a failure it stays false
    // and callers keep going through the queue.
    coordinatorOpen_.store(true, std::memory_order_release);
}

std::shared_ptr<const ManagedObjectModel> KestoCoreDataStorage::managedObjectModel()
{
    std::shared_ptr<const ManagedObjectModel> model;
    onStorageQueue([&] {
        makeModel();
        model = managedObjectModel_;
    });
    return model;
}

std::shared_ptr<PersistentStore> KestoCoreDataStorage::persistentStoreCoordinator()
{
    if (coordinatorOpen_.load(std::memory_order_acquire)) return persistentStoreCoordinator_;
    std::shared_ptr<PersistentStore> store;
    onStorageQueue([&] {
        makeCoordinator();
        store = persistentStoreCoordinator_;
    });
    return store;
}

// The hook is called after the turn on the queue, on the caller's thread, and only by the call
// that made the context. Without a store nothing is made, and a later call may still succeed.
std::shared_ptr<ManagedObjectContext> KestoCoreDataStorage::managedObjectContext()
{
    std::shared_ptr<ManagedObjectContext> context;
    bool made = false;
    onStorageQueue([&] {
        makeCoordinator();
        if (!managedObjectContext_ && persistentStoreCoordinator_) {
            managedObjectContext_ = ManagedObjectContext::make(persistentStoreCoordinator_);
            made = managedObjectContext_ != nullptr;
        }
        context = managedObjectContext_;
    });
    if (made) didCreateManagedObjectContext();
    return context;
}

// The member is checked and set without a turn on the storage queue, so call this on the main
// thread only. Nothing is observed until a store exists and the context has been asked for once.
std::shared_ptr<ManagedObjectContext> KestoCoreDataStorage::mainThreadManagedObjectContext()
{
    if (mainThreadManagedObjectContext_) return mainThreadManagedObjectContext_;
    auto store = persistentStoreCoordinator();
    if (!store) return nullptr;
    mainThreadManagedObjectContext_ = ManagedObjectContext::make(store);
    // A weak reference, so that the observer does not keep the stack alive; the destructor is what
    // removes it.
    std::weak_ptr<KestoCoreDataStorage> weakSelf = weakAs<KestoCoreDataStorage>();
    platform::NotificationCenter::defaultCenter().addObserver(observerToken_,
        platform::NSManagedObjectContextDidSaveNotification, nullptr,
        [weakSelf](const platform::Notification& note) {
            if (auto self = weakSelf.lock()) self->mainContextSawSave(note);
        });
    return mainThreadManagedObjectContext_;
}

void KestoCoreDataStorage::mainContextSawSave(const platform::Notification& note)
{
    auto saving = std::dynamic_pointer_cast<ManagedObjectContext>(note.object);
    // The observer names no sender, so saves from other stacks arrive too. A sender that is not a
    // context, the main context itself, and contexts on another store are passed over.
    if (!saving || saving == mainThreadManagedObjectContext_) return;
    if (saving->persistentStore() != persistentStoreCoordinator_) return;
    // The merge: on the main thread, the objects the main context holds read the saved
    // values back from the store; then the subclass hears of it.
    std::weak_ptr<KestoCoreDataStorage> weakSelf = weakAs<KestoCoreDataStorage>();
    platform::RunLoop::main().post([weakSelf] {
        // The stack may have been destroyed between the save and this turn of the main run loop.
        auto self = weakSelf.lock();
        if (!self) return;
        if (self->mainThreadManagedObjectContext_) self->mainThreadManagedObjectContext_->refreshAllObjects();
        self->mainThreadManagedObjectContextDidMergeChanges();
    });
}

// Each call makes a separate context and so calls didCreateManagedObjectContext each time, on the
// calling thread.
std::shared_ptr<ManagedObjectContext> KestoCoreDataStorage::getNewManagedObjectContext()
{
    auto store = persistentStoreCoordinator();
    if (!store) return nullptr;
    auto context = ManagedObjectContext::make(std::move(store));
    if (context) didCreateManagedObjectContext();
    return context;
}

std::string KestoCoreDataStorage::persistentStoreDirectory() const
{
    auto& bundle = platform::Bundle::main();
    std::optional<std::string> name
        = bundle.objectForInfoDictionaryKey("CFBundleDisplayName").optionalString();
    if (!name || name->empty()) name = bundle.objectForInfoDictionaryKey("CFBundleName").optionalString();
    // "." and ".." would point at Application Support itself or its parent instead of a folder of
    // the app's own. A slash would add a path level, so "A/B" becomes "A_B" below.
    if (!name || name->empty() || *name == "." || *name == "..") name = "Kesto";
    for (auto& c : *name)
        if (c == '/') c = '_';
    std::string folder = platform::Sandbox::applicationSupportPath() + "/" + *name;
    platform::Sandbox::createDirectory(folder);
    return folder;
}

// Asking for the path also creates the folder, through persistentStoreDirectory.
std::optional<std::string> KestoCoreDataStorage::persistentStorePath() const
{
    if (!databaseFileName_) return std::nullopt;
    return persistentStoreDirectory() + "/" + *databaseFileName_;
}

// Work and saving

void KestoCoreDataStorage::executeBlock(const std::function<void()>& block)
{
    // Counted before the block runs, so a save check that comes up meanwhile sees this request as
    // pending and holds back below the threshold.
    pendingRequests_.fetch_add(1);
    onStorageQueue(block);
    // The decrement is queued so that a run of synchronous calls saves once, after the last.
    auto self = sharedAs<KestoCoreDataStorage>();
    storageQueue_->async([self] { self->maybeSave(self->pendingRequests_.fetch_sub(1) - 1); });
}

// Returns without waiting. The strong reference keeps the stack alive until the block has run.
// With two blocks queued the first leaves a count of 1 and normally does not save; the second
// leaves 0 and does. An empty block is skipped but still counted down.
void KestoCoreDataStorage::scheduleBlock(std::function<void()> block)
{
    pendingRequests_.fetch_add(1);
    auto self = sharedAs<KestoCoreDataStorage>();
    storageQueue_->async([self, block = std::move(block)] {
        if (block) block();
        self->maybeSave(self->pendingRequests_.fetch_sub(1) - 1);
    });
}

void KestoCoreDataStorage::maybeSave(std::int32_t currentPendingRequests)
{
    onStorageQueue([&] {
        if (!managedObjectContext_ || !managedObjectContext_->hasChanges()) return;
        // With the threshold at 500, 499 changes wait while a request is pending, and 500 are
        // saved at once. With no request pending, a single change is enough.
        if (currentPendingRequests == 0 || numberOfUnsavedChanges() >= saveThreshold_) save();
    });
}

// Called from inside a queued block, this still counts that block's own request, so only the
// threshold can trigger a save there.
void KestoCoreDataStorage::maybeSave()
{
    maybeSave(pendingRequests_.load());
}

// Inserted, updated and deleted objects added together; 0 while the queue's context has not been
// made, and asking does not make it.
std::size_t KestoCoreDataStorage::numberOfUnsavedChanges()
{
    std::size_t count = 0;
    onStorageQueue([&] {
        if (!managedObjectContext_) return;
        count = managedObjectContext_->insertedObjects().size()
            + managedObjectContext_->updatedObjects().size() + managedObjectContext_->deletedObjects().size();
    });
    return count;
}

// Blocks serve one save only. The lists are emptied before their blocks run, so a will-save block
// added by another waits for the next save. The did-save list is taken after the will-save blocks
// have run, so what they add to it belongs to this save.
void KestoCoreDataStorage::save()
{
    onStorageQueue([&] {
        auto willSave = std::move(willSaveManagedObjectContextBlocks_);
        willSaveManagedObjectContextBlocks_.clear();
        for (auto& block : willSave)
            block();
        auto didSave = std::move(didSaveManagedObjectContextBlocks_);
        didSaveManagedObjectContextBlocks_.clear();
        auto context = managedObjectContext_;
        DatabaseError error;
        if (context && context->save(&error)) {
            saveCount_.fetch_add(1);
            for (auto& block : didSave)
                block();
        } else if (context) {
            // The failed changes are discarded; if they stayed, each later maybeSave would attempt
            // them again. The did-save blocks taken above are dropped without running, and
            // saveCount_ does not move.
            context->rollback();
            noteError({"save", persistentStorePath().value_or(":memory:"), error.code, error.message});
        }
    });
}

void KestoCoreDataStorage::addWillSaveManagedObjectContextBlock(std::function<void()> block)
{
    // Capturing the block by reference works because onStorageQueue returns only after the work
    // has run.
    onStorageQueue([&] { willSaveManagedObjectContextBlocks_.push_back(std::move(block)); });
}

void KestoCoreDataStorage::addDidSaveManagedObjectContextBlock(std::function<void()> block)
{
    onStorageQueue([&] { didSaveManagedObjectContextBlocks_.push_back(std::move(block)); });
}

// Settings, read and written on the storage queue

std::uint32_t KestoCoreDataStorage::saveThreshold()
{
    std::uint32_t value = 0;
    onStorageQueue([&] { value = saveThreshold_; });
    return value;
}

// Off the queue this does not wait, but the queue is serial, so a saveThreshold() call made
// afterwards from the same thread reads the new value.
void KestoCoreDataStorage::setSaveThreshold(std::uint32_t threshold)
{
    if (storageQueue_->isCurrent()) {
        saveThreshold_ = threshold;
        return;
    }
    auto self = sharedAs<KestoCoreDataStorage>();
    storageQueue_->async([self, threshold] { self->saveThreshold_ = threshold; });
}

bool KestoCoreDataStorage::autoRemovePreviousDatabaseFile()
{
    bool value = false;
    onStorageQueue([&] { value = autoRemovePreviousDatabaseFile_; });
    return value;
}

// Read only when makeCoordinator opens the store, so it has to be set before the first call that
// needs the store.
void KestoCoreDataStorage::setAutoRemovePreviousDatabaseFile(bool on)
{
    onStorageQueue([&] { autoRemovePreviousDatabaseFile_ = on; });
}

bool KestoCoreDataStorage::autoRecreateDatabaseFile()
{
    bool value = false;
    onStorageQueue([&] { value = autoRecreateDatabaseFile_; });
    return value;
}

// Like the removal flag, this has no effect once the store is open.
void KestoCoreDataStorage::setAutoRecreateDatabaseFile(bool on)
{
    onStorageQueue([&] { autoRecreateDatabaseFile_ = on; });
}

bool KestoCoreDataStorage::autoAllowExternalBinaryDataStorage()
{
    bool value = false;
    onStorageQueue([&] { value = autoAllowExternalBinaryDataStorage_; });
    return value;
}

void KestoCoreDataStorage::setAutoAllowExternalBinaryDataStorage(bool on)
{
    onStorageQueue([&] { autoAllowExternalBinaryDataStorage_ = on; });
}

// Errors

void KestoCoreDataStorage::noteError(KestoStoreErrorRecord record)
{
    {
        // The lock covers the list only. The handler is called after it is released, so a handler
        // may call errorRecords() without deadlocking.
        std::lock_guard lock(errorsMutex_);
        errors_.push_back(record);
    }
    reportKestoStoreError(record);
}

// Returns a copy, so the caller can walk it while other threads add records.
std::vector<KestoStoreErrorRecord> KestoCoreDataStorage::errorRecords() const
{
    std::lock_guard lock(errorsMutex_);
    return errors_;
}
