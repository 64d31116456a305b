#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/store/ManagedObjectStore.h"
#include "platform/store/StoreError.h"

namespace platform {
class DispatchQueue;
struct Notification;
} // namespace platform

// Store errors go through the store layer's one handler (platform/store/StoreError.h).
using KestoStoreErrorRecord = platform::StoreErrorRecord;
inline void setKestoStoreErrorHandler(std::function<void(const KestoStoreErrorRecord&)> handler)
{
    platform::setStoreErrorHandler(std::move(handler));
}
inline void reportKestoStoreError(const KestoStoreErrorRecord& record)
{
    platform::reportStoreError(record);
}

// Store options (keys of the options dictionary).
inline constexpr const char* NSMigratePersistentStoresAutomaticallyOption
    = "NSMigratePersistentStoresAutomaticallyOption";
inline constexpr const char* NSInferMappingModelAutomaticallyOption
    = "NSInferMappingModelAutomaticallyOption";

// What became of a stack's store, for the app to report.
enum class KestoStoreState {
    NotOpened, // not asked for yet
    Open, // the store file is open as it was
    Recovered, // a damaged file was moved aside and a fresh store made
    InMemory, // an in-memory stack by construction
    Unavailable, // no store: every save fails; errorRecords() says why
};

// A managed-object stack: the model, one store file (or an in-memory store), a serial
// storage queue with its own context, a main-thread context and fresh thread-confined
// contexts for data-access objects. Models are declared in code and registered by name
// (registerManagedObjectModel); a stack finds its model under managedObjectModelName().
//
// Made in two steps so the hooks below reach the subclass: make<T>(...) constructs T and
// runs the initialiser, and answers nullptr when the file name is held by a living stack.
class KestoCoreDataStorage : public platform::Object {
public:
    KestoCoreDataStorage();
    ~KestoCoreDataStorage() override;

    template <typename T = KestoCoreDataStorage>
    static std::shared_ptr<T> makeWithDatabaseFilename(
        std::optional<std::string> databaseFileName, platform::Value storeOptions = {})
    {
        auto storage = std::make_shared<T>();
        if (!static_cast<KestoCoreDataStorage&>(*storage).initWithDatabaseFilename(
                std::move(databaseFileName), std::move(storeOptions)))
            return nullptr;
        return storage;
    }
    // No file name: the default name of the model, default options.
    template <typename T = KestoCoreDataStorage> static std::shared_ptr<T> make()
    {
        return makeWithDatabaseFilename<T>(std::nullopt);
    }
    template <typename T = KestoCoreDataStorage> static std::shared_ptr<T> makeWithInMemoryStore()
    {
        auto storage = std::make_shared<T>();
        static_cast<KestoCoreDataStorage&>(*storage).initWithInMemoryStore();
        return storage;
    }

    // The class name the model name and the queue label derive from; subclasses override.
    virtual std::string className() const { return "KestoCoreDataStorage"; }

    // Model declarations, by name. A later registration replaces an earlier one.
    static void registerManagedObjectModel(
        std::string name, std::function<platform::ManagedObjectModel()> factory);
    static bool isManagedObjectModelRegistered(std::string_view name);
    // The set of file names held by living stacks.
    static bool registerDatabaseFileName(const std::string& name);
    static void unregisterDatabaseFileName(const std::string& name);

    // Hooks, in the order they are used.
    virtual std::string managedObjectModelName() const;
    // The registered model of that name; nullopt when none is.
    virtual std::optional<platform::ManagedObjectModel> loadManagedObjectModel(const std::string& name) const;
    virtual std::string defaultDatabaseFileName() const;
    virtual platform::Value defaultStoreOptions() const;
    virtual void willCreatePersistentStoreWithPath(
        const std::optional<std::string>& path, const platform::Value& options);
    // With a path, the store file there; without, an in-memory store. Whether one was added.
    virtual bool addPersistentStoreWithPath(const std::optional<std::string>& path,
        const platform::Value& options, platform::DatabaseError* error);
    virtual void didNotAddPersistentStoreWithPath(const std::optional<std::string>& path,
        const platform::Value& options, const platform::DatabaseError& error);
    virtual void didCreateManagedObjectContext() { }
    virtual void mainThreadManagedObjectContextDidMergeChanges() { }
    virtual bool configureWithParent(const void* parent, const platform::DispatchQueue* queue);

    // Stack access. The model and store are made once, on the storage queue.
    std::shared_ptr<const platform::ManagedObjectModel> managedObjectModel();
    // The store; nullptr when there is no model or no store could be added.
    std::shared_ptr<platform::PersistentStore> persistentStoreCoordinator();
    // The storage queue's own context: only for work run through executeBlock/scheduleBlock.
    std::shared_ptr<platform::ManagedObjectContext> managedObjectContext();
    // The main thread's context; saves of other contexts on this store are merged into it.
    std::shared_ptr<platform::ManagedObjectContext> mainThreadManagedObjectContext();
    // A new context for the calling thread; nullptr without a store.
    std::shared_ptr<platform::ManagedObjectContext> getNewManagedObjectContext();
    // Application Support/<display name of the app>, created when missing.
    std::string persistentStoreDirectory() const;
    // The store file; nullopt for an in-memory store.
    std::optional<std::string> persistentStorePath() const;

    // Work on the storage queue.
    void executeBlock(const std::function<void()>& block);
    void scheduleBlock(std::function<void()> block);
    // Saving the storage queue's context (from work on the queue).
    void save();
    void maybeSave();
    void maybeSave(std::int32_t currentPendingRequests);
    std::size_t numberOfUnsavedChanges();
    void addWillSaveManagedObjectContextBlock(std::function<void()> block);
    void addDidSaveManagedObjectContextBlock(std::function<void()> block);

    const std::optional<std::string>& databaseFileName() const { return databaseFileName_; }
    const platform::Value& storeOptions() const { return storeOptions_; }
    std::uint32_t saveThreshold();
    void setSaveThreshold(std::uint32_t threshold);
    std::uint32_t saveCount() const { return saveCount_.load(); }
    std::int32_t pendingRequests() const { return pendingRequests_.load(); }
    bool autoRemovePreviousDatabaseFile();
    void setAutoRemovePreviousDatabaseFile(bool on);
    bool autoRecreateDatabaseFile();
    void setAutoRecreateDatabaseFile(bool on);
    bool autoAllowExternalBinaryDataStorage();
    void setAutoAllowExternalBinaryDataStorage(bool on);

    // Errors met by this stack (opening, recovering a damaged file), oldest first.
    std::vector<KestoStoreErrorRecord> errorRecords() const;
    // After a store that could not be opened for a passing reason (busy, I/O), the next
    // call that needs the store tries again.
    KestoStoreState storeState() const { return storeState_.load(); }

protected:
    bool initWithDatabaseFilename(std::optional<std::string> databaseFileName, platform::Value storeOptions);
    void initWithInMemoryStore();
    // A stack that has no store and never makes one (the file is unusable for it): its
    // state is Unavailable and the record says why.
    void initUnavailable(std::optional<std::string> databaseFileName, KestoStoreErrorRecord why);
    void noteError(KestoStoreErrorRecord record);

private:
    void commonInit();
    void onStorageQueue(const std::function<void()>& work);
    void makeModel();
    void makeCoordinator();
    void mainContextSawSave(const platform::Notification& note);

    std::atomic<std::int32_t> pendingRequests_ {0};
    std::shared_ptr<const platform::ManagedObjectModel> managedObjectModel_;
    bool modelLoaded_ = false;
    std::shared_ptr<platform::PersistentStore> persistentStoreCoordinator_;
    bool coordinatorMade_ = false;
    // Set once the store is open: it is never replaced after, so any thread may read it
    // without a turn on the storage queue (a list row asks for it at every setting read).
    std::atomic<bool> coordinatorOpen_ {false};
    std::shared_ptr<platform::ManagedObjectContext> managedObjectContext_;
    std::shared_ptr<platform::ManagedObjectContext> mainThreadManagedObjectContext_;
    std::vector<std::function<void()>> willSaveManagedObjectContextBlocks_;
    std::vector<std::function<void()>> didSaveManagedObjectContextBlocks_;
    std::optional<std::string> databaseFileName_;
    platform::Value storeOptions_;
    std::uint32_t saveThreshold_ = 500;
    std::atomic<std::uint32_t> saveCount_ {0};
    bool autoRemovePreviousDatabaseFile_ = false;
    bool autoRecreateDatabaseFile_ = false;
    bool autoAllowExternalBinaryDataStorage_ = false;
    std::shared_ptr<platform::DispatchQueue> storageQueue_;
    bool registeredName_ = false;
    bool fileNameGiven_ = false;
    std::shared_ptr<int> observerToken_; // identity for the notification centre
    std::atomic<KestoStoreState> storeState_ {KestoStoreState::NotOpened};

    mutable std::mutex errorsMutex_;
    std::vector<KestoStoreErrorRecord> errors_;
};
