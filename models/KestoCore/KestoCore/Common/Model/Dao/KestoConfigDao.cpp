#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoConfigDao.h"

#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataModel.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataSingleton.h"
#include "platform/foundation/Format.h"

#include <mutex>
#include <unordered_map>

using platform::Data;
using platform::ManagedObjectPtr;
using platform::Value;

KestoConfigDao::KestoConfigDao()
    : managedObjectContext_(KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext())
{
}

std::string KestoConfigDao::stringKey(int key)
{
    return std::to_string(key); // what "%i" writes, without the formatter
}

std::vector<ManagedObjectPtr> KestoConfigDao::rowsWithKey(const std::string& key, std::size_t limit)
{
    if (!managedObjectContext_) return {};
    auto request = platform::FetchRequest::fetchRequestWithEntityName(KestoCoreConfig::entityName)
                       .where(KestoCoreConfig::configKey, Value(key))
                       .limit(limit);
    // A failed fetch reads as no row.
    return managedObjectContext_->executeFetchRequest(request);
}

bool KestoConfigDao::saveOrRollback()
{
    platform::DatabaseError error;
    if (managedObjectContext_->save(&error)) return true;
    // Nothing of a failed change may ride along with the next save.
    managedObjectContext_->rollback();
    reportKestoStoreError(
        {"save", managedObjectContext_->persistentStore()->path(), error.code, error.message});
    return false;
}

bool KestoConfigDao::saveConfig(int key, const std::optional<Data>& value)
{
    return saveConfigWithKey(stringKey(key), value);
}

bool KestoConfigDao::saveConfigWithKey(const std::string& key, const std::optional<Data>& value)
{
    if (!managedObjectContext_) return false;
    // Every row of the key goes: a store filled by the copy of an older store may hold
    // the same key twice, and a later read must see this value.
    for (const auto& row : rowsWithKey(key, 0))
        managedObjectContext_->deleteObject(row);
    auto row = managedObjectContext_->insertNewObject(KestoCoreConfig::entityName);
    if (!row) return false;
    row->setValue(Value(key), KestoCoreConfig::configKey);
    row->setValue(value ? Value(*value) : Value(), KestoCoreConfig::configValue);
    return saveOrRollback();
}

ManagedObjectPtr KestoConfigDao::getConfig(int key)
{
    return getConfigWithKey(stringKey(key));
}

ManagedObjectPtr KestoConfigDao::getConfigWithKey(const std::string& key)
{
    auto rows = rowsWithKey(key, 1);
    return rows.empty() ? nullptr : rows.front();
}

std::optional<Data> KestoConfigDao::configValue(int key)
{
    return configValueWithKey(stringKey(key));
}

std::optional<Data> KestoConfigDao::configValueWithKey(const std::string& key)
{
    Value value = configDataWithKey(key);
    if (!value.isData()) return std::nullopt;
    return *value.data();
}

namespace {

// The values read lately, for as long as no save reaches their store: a list reads a
// setting for every row it sets up, and each read is a transaction of the file's.
class ReadSettings {
public:
    // `saves`: the store's count of saves, taken before the value is read.
    std::optional<Value> find(const platform::PersistentStore* store, std::uint64_t saves, const std::string& key)
    {
        std::lock_guard lock(mutex_);
        if (store_.lock().get() != store || saves_ != saves) return std::nullopt;
        const auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void keep(const std::shared_ptr<platform::PersistentStore>& store, std::uint64_t saves, const std::string& key,
        const Value& value)
    {
        std::lock_guard lock(mutex_);
        if (store_.lock() != store || saves_ != saves) {
            values_.clear();
            store_ = store;
            saves_ = saves;
        }
        if (values_.size() >= kMostKept) values_.clear(); // per-user and per-deal keys are many
        values_[key] = value;
    }

private:
    static constexpr std::size_t kMostKept = 256;

    std::mutex mutex_;
    std::weak_ptr<platform::PersistentStore> store_;
    std::uint64_t saves_ = 0;
    std::unordered_map<std::string, Value> values_;
};

ReadSettings& readSettings()
{
    static ReadSettings* settings = new ReadSettings;
    return *settings;
}

} // namespace

// Read straight from the store through one prepared statement on the store's reader of
// this thread: the context never holds unsaved settings (every change is saved or rolled
// back at once), so this reads what a fetch would, without making an object per read nor
// opening the file for each settings object made (a list cell makes one per row).
Value KestoConfigDao::configDataWithKey(const std::string& key)
{
    if (!managedObjectContext_) return Value();
    const auto& store = managedObjectContext_->persistentStore();
    platform::Database* reader = managedObjectContext_->isOnOwningThread() ? store->readerOfThisThread() : nullptr;
    if (reader) {
        const std::uint64_t saves = store->saveCount();
        if (auto kept = readSettings().find(store.get(), saves, key)) return *kept;
        auto result = reader->query("SELECT \"configValue\" FROM \"KestoCoreConfig\" WHERE \"configKey\" = ? "
                                    "ORDER BY \"Z_PK\" LIMIT 1",
            {Value(key)});
        if (result.ok()) {
            Value value;
            if (!result.rows.empty()) {
                value = result.rows.front().value(std::size_t {0});
                if (value.isString()) value = Value(platform::dataFromString(*value.string()));
                if (!value.isData()) value = Value();
            }
            readSettings().keep(store, saves, key, value);
            return value;
        }
    }
    auto row = getConfigWithKey(key);
    if (!row) return Value();
    Value value = row->valueForKey(KestoCoreConfig::configValue);
    return value.isData() ? value : Value();
}

bool KestoConfigDao::deleteConfig(const std::string& key)
{
    if (!managedObjectContext_) return false;
    auto rows = rowsWithKey(key, 0);
    if (rows.empty()) return true;
    for (const auto& row : rows)
        managedObjectContext_->deleteObject(row);
    return saveOrRollback();
}
