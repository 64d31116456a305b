#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/store/ManagedObjectStore.h"

// The store of earlier versions: model "CoreData", file "CoreData.sqlite" in the documents
// folder. Only read, to copy it into the current store once.
class KestoHistoryCoreData : public platform::Object {
public:
    static KestoHistoryCoreData& shareInstance();

    // The older model, as its files hold it.
    static platform::ManagedObjectModel olderModel();
    static constexpr const char* modelName = "CoreData";
    static constexpr const char* storeFileName = "CoreData.sqlite";

    std::shared_ptr<const platform::ManagedObjectModel> managedObjectModel();
    // The older store; nullptr when there is no file (none is made) or it cannot be read
    // as the older model (it is left as it is; lastError says why).
    std::shared_ptr<platform::PersistentStore> persistentStoreCoordinator();
    std::shared_ptr<platform::ManagedObjectContext> managedObjectContext();
    std::shared_ptr<platform::ManagedObjectContext> getNewManagedObjectContext();
    static std::string applicationDocumentsDirectory();
    static std::string storePath();

    const std::optional<platform::DatabaseError>& lastError() const { return lastError_; }
    // Lets go of the store, so its file can be removed and a later look starts afresh.
    void close();

private:
    std::shared_ptr<const platform::ManagedObjectModel> managedObjectModel_;
    std::shared_ptr<platform::PersistentStore> persistentStoreCoordinator_;
    std::shared_ptr<platform::ManagedObjectContext> managedObjectContext_;
    std::optional<platform::DatabaseError> lastError_;
};

// Entity names of the older model.
namespace KestoHistoryEntity {
inline constexpr const char* config = "KestoConfig";
inline constexpr const char* deal = "KestoDeal";
inline constexpr const char* dealFavorite = "KestoDealFavorite";
inline constexpr const char* dealHistory = "KestoDealHistory";
inline constexpr const char* shop = "KestoShop";
inline constexpr const char* shopFavorite = "KestoShopFavorite";
inline constexpr const char* shopHistory = "KestoShopHistory";
} // namespace KestoHistoryEntity
