#include "models/KestoHistory/KestoHistoryCoreDataDao.h"

#include "models/KestoHistory/KestoHistoryCoreData.h"

KestoHistoryCoreDataDao::KestoHistoryCoreDataDao()
    : managedObjectContext_(KestoHistoryCoreData::shareInstance().getNewManagedObjectContext())
{
}

KestoHistoryCoreDataDao::Rows KestoHistoryCoreDataDao::fetchAll(std::string_view entityName)
{
    if (!managedObjectContext_) return std::nullopt;
    platform::DatabaseError error;
    auto rows = managedObjectContext_->executeFetchRequest(
        platform::FetchRequest::fetchRequestWithEntityName(std::string(entityName)), &error);
    if (error.code != 0) return std::nullopt;
    return rows;
}

KestoHistoryCoreDataDao::Rows KestoHistoryCoreDataDao::getKestoConfigs()
{
    return fetchAll(KestoHistoryEntity::config);
}

KestoHistoryCoreDataDao::Rows KestoHistoryCoreDataDao::getKestoDeals()
{
    return fetchAll(KestoHistoryEntity::deal);
}

KestoHistoryCoreDataDao::Rows KestoHistoryCoreDataDao::getKestoDealFavorites()
{
    return fetchAll(KestoHistoryEntity::dealFavorite);
}

KestoHistoryCoreDataDao::Rows KestoHistoryCoreDataDao::getKestoKestoDealHistories()
{
    return fetchAll(KestoHistoryEntity::dealHistory);
}

KestoHistoryCoreDataDao::Rows KestoHistoryCoreDataDao::getKestoShops()
{
    return fetchAll(KestoHistoryEntity::shop);
}

KestoHistoryCoreDataDao::Rows KestoHistoryCoreDataDao::getKestoShopFavorites()
{
    return fetchAll(KestoHistoryEntity::shopFavorite);
}

KestoHistoryCoreDataDao::Rows KestoHistoryCoreDataDao::getKestoShopHistories()
{
    return fetchAll(KestoHistoryEntity::shopHistory);
}

bool KestoHistoryCoreDataDao::deleteRows(
    const std::vector<platform::ManagedObjectPtr>& rows, platform::DatabaseError* error)
{
    if (!managedObjectContext_) return false;
    for (const auto& row : rows)
        managedObjectContext_->deleteObject(row);
    if (managedObjectContext_->save(error)) return true;
    managedObjectContext_->rollback();
    return false;
}
