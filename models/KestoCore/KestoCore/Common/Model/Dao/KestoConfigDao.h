#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/store/ManagedObjectStore.h"

// Settings as key-value rows of KestoCoreConfig. Takes a context of its own from the
// app's stack when made, so an instance belongs to the thread that made it. Without a
// store every read gives nothing and every write fails.
class KestoConfigDao : public platform::Object {
public:
    KestoConfigDao();

    // "%i" of the key: -99999 is stored as "-99999".
    static std::string stringKey(int key);

    // Replaces the rows of the key by one row with the value, in one save. Whether the save
    // succeeded; a failed save leaves the store and the context as they were.
    bool saveConfig(int key, const std::optional<platform::Data>& value);
    bool saveConfigWithKey(const std::string& key, const std::optional<platform::Data>& value);
    // The first row of the key, or nullptr.
    platform::ManagedObjectPtr getConfig(int key);
    platform::ManagedObjectPtr getConfigWithKey(const std::string& key);
    // The value bytes of the first row of the key; nullopt without a row or a value.
    std::optional<platform::Data> configValue(int key);
    std::optional<platform::Data> configValueWithKey(const std::string& key);
    // The same as a data value, shared rather than copied; nil without a row or a value.
    platform::Value configDataWithKey(const std::string& key);
    // Deletes the rows of the key and saves; whether nothing is left of the key.
    bool deleteConfig(const std::string& key);

    const std::shared_ptr<platform::ManagedObjectContext>& managedObjectContext() const
    {
        return managedObjectContext_;
    }

private:
    std::vector<platform::ManagedObjectPtr> rowsWithKey(const std::string& key, std::size_t limit);
    bool saveOrRollback();

    std::shared_ptr<platform::ManagedObjectContext> managedObjectContext_;
};
