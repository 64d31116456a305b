#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/store/Database.h"

// A small object store over SQLite in the shape of the platform's managed-object
// framework: a model declared in code, one store file per model, thread-confined
// contexts that collect inserts, changes and deletes and write them in one transaction.

namespace platform {

inline constexpr const char* NSManagedObjectContextDidSaveNotification
    = "NSManagedObjectContextDidSaveNotification";
// Keys of the did-save notification's userInfo: arrays of the saved objects.
inline constexpr const char* NSInsertedObjectsKey = "inserted";
inline constexpr const char* NSUpdatedObjectsKey = "updated";
inline constexpr const char* NSDeletedObjectsKey = "deleted";

enum class AttributeType { Text, Integer, Double, Date, Binary, Boolean };

struct AttributeDescription {
    std::string name;
    AttributeType type = AttributeType::Text;
};

// An entity is one table: a column per attribute beside a hidden integer key.
struct EntityDescription {
    std::string name;
    std::vector<AttributeDescription> attributes;

    std::optional<std::size_t> indexOfAttribute(std::string_view name) const;
    const AttributeDescription* attributeNamed(std::string_view name) const;
};

class ManagedObjectModel {
public:
    explicit ManagedObjectModel(std::string name = "")
        : name_(std::move(name))
    {
    }

    ManagedObjectModel& addEntity(std::string name, std::vector<AttributeDescription> attributes);

    const std::string& name() const { return name_; }
    const std::vector<EntityDescription>& entities() const { return entities_; }
    const EntityDescription* entityNamed(std::string_view name) const;
    std::optional<std::size_t> indexOfEntity(std::string_view name) const;
    // Why the model cannot be stored (a name that is not an identifier, a name used
    // twice, a reserved name), or nullopt.
    std::optional<std::string> validationError() const;

private:
    std::string name_;
    std::vector<EntityDescription> entities_;
};

struct PersistentStoreOptions {
    // A file that is not a database, is damaged, or was written for another model is
    // moved aside and a fresh store made; otherwise opening fails.
    bool recreateUnusableFile = true;
};

// The store file of one model. Opening creates missing tables and adds the columns of
// attributes added to the model since the file was written.
class PersistentStore : public Object {
public:
    static std::shared_ptr<PersistentStore> open(ManagedObjectModel model, std::string path,
        DatabaseError* error = nullptr, PersistentStoreOptions options = {});
    // open with an unusable file moved aside, what went wrong or was moved reported to the
    // store error log (StoreError.h); nullptr when no store could be made.
    static std::shared_ptr<PersistentStore> openReportingErrors(ManagedObjectModel model, std::string path);
    // Kept in memory while this object lives; contexts on it should share one thread.
    static std::shared_ptr<PersistentStore> openInMemory(
        ManagedObjectModel model, DatabaseError* error = nullptr);

    const ManagedObjectModel& model() const { return *model_; }
    const std::shared_ptr<const ManagedObjectModel>& sharedModel() const { return model_; }
    const std::string& path() const { return path_; }
    bool isInMemory() const { return inMemory_; }
    // What was done with an unusable file found at open, for the log.
    const std::optional<DatabaseRecovery>& recovery() const { return recovery_; }

    // A new connection to the store, for one context.
    DatabaseStatus openConnection(Database& database) const;
    // The calling thread's connection for reads outside any context, opened at its first
    // use and kept while the store lives, so a read costs no opening of the file (and its
    // statements stay prepared). Only for the calling thread; nullptr when it cannot be
    // opened (the next call tries again).
    Database* readerOfThisThread() const;
    // Counts the saves of the contexts on this store: unchanged since a read, nothing any
    // context wrote has reached the store since (for caches of what readers read).
    std::uint64_t saveCount() const { return saves_.load(std::memory_order_acquire); }

    // The key column of every table.
    static constexpr const char* primaryKeyColumn = "Z_PK";
    static constexpr const char* metadataTable = "Z_METADATA";

    struct Token { };
    PersistentStore(Token, std::shared_ptr<const ManagedObjectModel> model, std::string path, bool inMemory);

private:
    friend class ManagedObjectContext; // counts its saves
    void noteSaved() { saves_.fetch_add(1, std::memory_order_acq_rel); }
    DatabaseStatus prepareSchema(Database& db);

    std::shared_ptr<const ManagedObjectModel> model_;
    std::string path_;
    bool inMemory_ = false;
    std::optional<DatabaseRecovery> recovery_;
    Database keeper_; // holds an in-memory store alive
    mutable std::mutex readersMutex_;
    mutable std::map<std::thread::id, std::unique_ptr<Database>> readers_;
    std::atomic<std::uint64_t> saves_ {0};
};

class ManagedObjectContext;

// One row of an entity, as a context sees it.
class ManagedObject : public Object {
public:
    const std::string& entityName() const;
    const EntityDescription& entity() const;
    // The hidden key of the row; 0 until the object is saved.
    std::int64_t objectID() const { return objectID_; }

    // nil for an attribute without a value or of another entity. Values read back in the
    // kind of the attribute: text, integer, double, Date, Data, bool.
    Value valueForKey(std::string_view key) const;
    // false (and nothing changed) for an unknown attribute, a value of another kind, an
    // object no longer in a context, or a call from a thread other than the context's.
    // nil and null clear the value; integers are accepted for booleans and doubles,
    // booleans for integers.
    bool setValue(Value value, std::string_view key);

    bool isInserted() const { return state_ == State::Inserted; }
    bool isUpdated() const { return updated_; }
    bool isDeleted() const { return deleted_; }
    bool hasChanges() const { return isInserted() || isUpdated() || isDeleted(); }
    std::shared_ptr<ManagedObjectContext> managedObjectContext() const { return context_.lock(); }

    std::string description() const override;

    struct Token { };
    ManagedObject(Token, std::shared_ptr<const ManagedObjectModel> model, std::size_t entityIndex,
        std::weak_ptr<ManagedObjectContext> context, std::thread::id owner);

private:
    friend class ManagedObjectContext;
    enum class State { Inserted, Saved, Detached };

    std::shared_ptr<const ManagedObjectModel> model_;
    std::size_t entityIndex_ = 0;
    std::weak_ptr<ManagedObjectContext> context_;
    std::thread::id owner_;
    std::int64_t objectID_ = 0;
    State state_ = State::Inserted;
    bool updated_ = false;
    bool deleted_ = false;
    std::vector<Value> values_; // by attribute index
    std::vector<Value> committed_; // as last read from or written to the store
};

using ManagedObjectPtr = std::shared_ptr<ManagedObject>;

struct SortDescriptor {
    std::string key;
    bool ascending = true;
};

// Which objects of one entity a fetch gives: every attribute == value pair holds
// (a nil or null value matches an attribute without value), in the order of the sort
// descriptors (then the order of insertion), at most fetchLimit of them (0: all).
// Beside them, every text attribute of beginsWith begins with its prefix, ignoring case and
// diacritics (an attribute without value never does).
struct FetchRequest {
    std::string entityName;
    std::vector<std::pair<std::string, Value>> predicate;
    std::vector<std::pair<std::string, std::string>> beginsWith;
    std::vector<SortDescriptor> sortDescriptors;
    std::size_t fetchLimit = 0;

    static FetchRequest fetchRequestWithEntityName(std::string entityName);
    FetchRequest& where(std::string key, Value value);
    FetchRequest& whereBeginsWith(std::string key, std::string prefix);
    FetchRequest& sortedBy(std::string key, bool ascending = true);
    FetchRequest& limit(std::size_t count);
    // Equality predicates in the platform's format: "key=%@", "key == %@" joined by
    // "and" ("AND", "&&"), one argument per %@. false (request unchanged) for any other
    // form or a count of arguments that does not match.
    bool setPredicateWithFormat(std::string_view format, const std::vector<Value>& arguments);
};

// A scratch pad on one store, confined to the thread that made it. Fetches read the
// store and see this context's unsaved changes; save writes every change in one
// transaction, or none. Calls from another thread fail with DatabaseError::WrongThread
// and touch nothing.
class ManagedObjectContext : public Object {
public:
    static std::shared_ptr<ManagedObjectContext> make(std::shared_ptr<PersistentStore> store);

    const std::shared_ptr<PersistentStore>& persistentStore() const { return store_; }
    bool isOnOwningThread() const { return std::this_thread::get_id() == owner_; }

    // A new object of the entity, inserted into the context (saved with the next save);
    // nullptr for an unknown entity or a call from another thread.
    ManagedObjectPtr insertNewObject(std::string_view entityName);
    std::vector<ManagedObjectPtr> executeFetchRequest(
        const FetchRequest& request, DatabaseError* error = nullptr);
    std::size_t countForFetchRequest(const FetchRequest& request, DatabaseError* error = nullptr);
    // The sum of a number attribute over the objects the request selects: an integer
    // for integer and boolean attributes, a double for double attributes; 0 when none.
    Value sumForFetchRequest(
        const FetchRequest& request, std::string_view key, DatabaseError* error = nullptr);
    // Marks the object for deletion at the next save (an object inserted since the last
    // save simply leaves the context). false for an object of another context.
    bool deleteObject(const ManagedObjectPtr& object);

    bool hasChanges() const;
    std::vector<ManagedObjectPtr> insertedObjects() const { return inserted_; }
    std::vector<ManagedObjectPtr> updatedObjects() const { return updated_; }
    std::vector<ManagedObjectPtr> deletedObjects() const { return deleted_; }

    // Writes every change in one transaction. On failure the store is as before and the
    // changes stay pending in the context. An open turn transaction (below) is committed
    // with them.
    bool save(DatabaseError* error = nullptr);
    // Writes every change into the main run loop's turn transaction, opened here when
    // none is, and committed by work posted to the end of the turn (or by the next save,
    // or when the context goes): a burst of saves in one turn costs one commit. Fetches
    // of this context read through the open transaction. Off the main thread, or when
    // no transaction can be opened, the same as save.
    bool saveInTurn(DatabaseError* error = nullptr);
    // Commits the open turn transaction now; true when none is open. A failed commit
    // rolls the turn back.
    bool commitTurn(DatabaseError* error = nullptr);
    // Discards every unsaved change: inserted objects leave the context, changed values
    // go back to their saved values, deleted objects stay.
    void rollback();
    // Reads every object the context holds again from the store, so saves of other
    // contexts show in objects already fetched; an object whose row is gone leaves the
    // context. Objects with unsaved changes keep them. The merge after another
    // context's save (read from the store, never from the other thread's objects).
    void refreshAllObjects();

    // After every successful save, on the saving thread: the default notification centre
    // posts NSManagedObjectContextDidSaveNotification with this context as object and the
    // saved objects in userInfo, and this handler (when set) is called with that userInfo.
    void setDidSaveHandler(std::function<void(const Value& userInfo)> handler)
    {
        didSave_ = std::move(handler);
    }

    struct Token { };
    ManagedObjectContext(Token, std::shared_ptr<PersistentStore> store);
    ~ManagedObjectContext() override;

private:
    friend class ManagedObject;

    bool saveChanges(DatabaseError* error);

    bool checkThread(DatabaseError* error) const;
    bool connect(DatabaseError* error);
    void noteUpdated(ManagedObject& object);
    ManagedObjectPtr objectForRow(std::size_t entityIndex, const Row& row);
    struct Plan;
    std::optional<Plan> plan(const FetchRequest& request, DatabaseError* error);
    std::vector<ManagedObjectPtr> fetchPlanned(const Plan& plan, bool applyLimit, DatabaseError* error);
    bool hasChangesForEntity(std::size_t entityIndex) const;

    std::shared_ptr<PersistentStore> store_;
    std::thread::id owner_;
    Database db_;
    std::vector<ManagedObjectPtr> inserted_, updated_, deleted_;
    std::map<std::pair<std::size_t, std::int64_t>, std::weak_ptr<ManagedObject>> registered_; // (entity, key)
    std::function<void(const Value&)> didSave_;
    bool turnOpen_ = false;
};

} // namespace platform
