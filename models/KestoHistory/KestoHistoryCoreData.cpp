#include "models/KestoHistory/KestoHistoryCoreData.h"

#include <filesystem>

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"

using platform::AttributeType;

KestoHistoryCoreData& KestoHistoryCoreData::shareInstance()
{
    return platform::Singleton<KestoHistoryCoreData>::shared();
}

platform::ManagedObjectModel KestoHistoryCoreData::olderModel()
{
    using namespace KestoHistoryEntity;
    const platform::AttributeDescription updated {"updated", AttributeType::Date};
    const platform::AttributeDescription attribute1 {"attribute1", AttributeType::Text};
    const platform::AttributeDescription attribute2 {"attribute2", AttributeType::Text};
    platform::ManagedObjectModel model(modelName);
    model.addEntity(config, {{"configKey", AttributeType::Text}, {"configValue", AttributeType::Binary}});
    model.addEntity(deal,
        {{"dealId", AttributeType::Text}, updated, {"content", AttributeType::Binary}, attribute1,
            attribute2});
    model.addEntity(dealFavorite,
        {{"dealId", AttributeType::Text}, updated, {"userId", AttributeType::Text}, attribute1, attribute2});
    model.addEntity(dealHistory, {{"dealId", AttributeType::Text}, updated, attribute1, attribute2});
    model.addEntity(shop,
        {{"shopId", AttributeType::Text}, updated, {"content", AttributeType::Binary}, attribute1,
            attribute2});
    model.addEntity(shopFavorite,
        {{"shopId", AttributeType::Text}, updated, {"userId", AttributeType::Text}, attribute1, attribute2});
    model.addEntity(shopHistory, {{"shopId", AttributeType::Text}, updated, attribute1, attribute2});
    return model;
}

std::shared_ptr<const platform::ManagedObjectModel> KestoHistoryCoreData::managedObjectModel()
{
    if (!managedObjectModel_)
        managedObjectModel_ = std::make_shared<const platform::ManagedObjectModel>(olderModel());
    return managedObjectModel_;
}

std::shared_ptr<platform::PersistentStore> KestoHistoryCoreData::persistentStoreCoordinator()
{
    if (persistentStoreCoordinator_) return persistentStoreCoordinator_;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(storePath(), ec)) return nullptr;
    platform::DatabaseError error;
    // An older file that does not read is kept as it is: it may read at the next start,
    // and it holds the user's favourites.
    persistentStoreCoordinator_
        = platform::PersistentStore::open(*managedObjectModel(), storePath(), &error, {false});
    if (!persistentStoreCoordinator_) lastError_ = error;
    return persistentStoreCoordinator_;
}

std::shared_ptr<platform::ManagedObjectContext> KestoHistoryCoreData::managedObjectContext()
{
    if (!managedObjectContext_) managedObjectContext_ = getNewManagedObjectContext();
    return managedObjectContext_;
}

std::shared_ptr<platform::ManagedObjectContext> KestoHistoryCoreData::getNewManagedObjectContext()
{
    auto store = persistentStoreCoordinator();
    return store ? platform::ManagedObjectContext::make(store) : nullptr;
}

std::string KestoHistoryCoreData::applicationDocumentsDirectory()
{
    return platform::Sandbox::documentsPath();
}

std::string KestoHistoryCoreData::storePath()
{
    return applicationDocumentsDirectory() + "/" + storeFileName;
}

void KestoHistoryCoreData::close()
{
    managedObjectContext_.reset();
    persistentStoreCoordinator_.reset();
}
