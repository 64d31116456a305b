#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/store/ManagedObjectStore.h"

// Reads every row of an entity of the older store, in no particular order. nullopt when
// the fetch fails; an empty list when there is nothing.
class KestoHistoryCoreDataDao {
public:
    KestoHistoryCoreDataDao();

    using Rows = std::optional<std::vector<platform::ManagedObjectPtr>>;
    Rows getKestoConfigs();
    Rows getKestoDeals();
    Rows getKestoDealFavorites();
    Rows getKestoKestoDealHistories();
    Rows getKestoShops();
    Rows getKestoShopFavorites();
    Rows getKestoShopHistories();

    // Removes rows already copied, so that a copy cut short resumes where it stopped.
    bool deleteRows(
        const std::vector<platform::ManagedObjectPtr>& rows, platform::DatabaseError* error = nullptr);

    const std::shared_ptr<platform::ManagedObjectContext>& managedObjectContext() const
    {
        return managedObjectContext_;
    }

private:
    Rows fetchAll(std::string_view entityName);

    std::shared_ptr<platform::ManagedObjectContext> managedObjectContext_;
};
