#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/store/ManagedObjectStore.h"

// Writes copy dictionaries of the older store into the current store's entities: one
// insert and one save per dictionary, in order, without looking for existing rows. Each
// answers how many dictionaries were saved; a row that does not save is left out and the
// writer goes on with the next. Histories are not kept any more.
class KestoCoreDataDao {
public:
    KestoCoreDataDao();

    // "configKey", "configValue".
    std::size_t saveKestoConfigs(const std::vector<platform::Value>& configs);
    // "dealId", "dealVo", "dealUpdated".
    std::size_t saveKestoDeals(const std::vector<platform::Value>& deals);
    // "dealId", "dealFavoriteupdated", "userId".
    std::size_t saveKestoDealFavorites(const std::vector<platform::Value>& favorites);
    // "shopId", "shopFavoriteUpdated", "userId".
    std::size_t saveKestoShopFavorites(const std::vector<platform::Value>& favorites);
    // "shopId", "shopUpdated", "shopContent".
    std::size_t saveKestoShops(const std::vector<platform::Value>& shops);
    std::size_t saveKestoKestoDealHistories(const std::vector<platform::Value>&) { return 0; }
    std::size_t saveKestoShopHistories(const std::vector<platform::Value>&) { return 0; }

    const std::shared_ptr<platform::ManagedObjectContext>& managedObjectContext() const
    {
        return managedObjectContext_;
    }
    // Why the last failed row did not save.
    const std::optional<platform::DatabaseError>& lastError() const { return lastError_; }

private:
    struct Mapping {
        const char* dictionaryKey;
        const char* attribute;
    };
    std::size_t save(
        const char* entity, const std::vector<Mapping>& mappings, const std::vector<platform::Value>& rows);

    std::shared_ptr<platform::ManagedObjectContext> managedObjectContext_;
    std::optional<platform::DatabaseError> lastError_;
};
