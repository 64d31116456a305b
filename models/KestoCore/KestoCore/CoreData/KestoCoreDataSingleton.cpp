#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataSingleton.h"

#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataModel.h"
#include "platform/foundation/Singleton.h"
#include "platform/store/Database.h"

KestoCoreDataSingleton& KestoCoreDataSingleton::shareInstance()
{
    return platform::Singleton<KestoCoreDataSingleton>::shared();
}

std::shared_ptr<KestoCoreDataSingleton> KestoCoreDataSingleton::makeSingleton()
{
    if (!isManagedObjectModelRegistered(KestoCoreDataModelName))
        registerManagedObjectModel(KestoCoreDataModelName, &KestoCoreDataModel);
    if (auto storage = makeWithDatabaseFilename<KestoCoreDataSingleton>(std::string(KestoCoreDataModelName)))
        return storage;
    // Another living stack holds the file. Sharing it would mix two stacks' writes, and a
    // store in memory would lose every setting at exit unseen: no store, said plainly.
    auto storage = std::make_shared<KestoCoreDataSingleton>();
    storage->initUnavailable(std::string(KestoCoreDataModelName),
        {"open", KestoCoreDataModelName, 0, "the store file is held by another stack; no store"});
    return storage;
}

bool KestoCoreDataSingleton::addPersistentStoreWithPath(
    const std::optional<std::string>& path, const platform::Value& options, platform::DatabaseError* error)
{
    if (!KestoCoreDataStorage::addPersistentStoreWithPath(path, options, error)) return false;
    if (!path) return true;
    // Settings are found by key on every read and write: index it. Without the index the
    // store still works, only slower, so a failure here is not one of the store.
    platform::Database db;
    if (db.open(*path).ok()) {
        auto status = db.execute("CREATE INDEX IF NOT EXISTS KestoCoreConfig_configKey ON "
                                 "KestoCoreConfig (configKey)");
        if (!status.ok()) noteError({"index", *path, status.code(), status.message()});
    }
    return true;
}
