#include "models/KestoHistory/KestoCoreDataDao.h"

#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataModel.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataSingleton.h"

using platform::Value;

KestoCoreDataDao::KestoCoreDataDao()
    : managedObjectContext_(KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext())
{
}

std::size_t KestoCoreDataDao::save(
    const char* entity, const std::vector<Mapping>& mappings, const std::vector<Value>& rows)
{
    if (!managedObjectContext_) {
        if (!rows.empty())
            lastError_ = platform::DatabaseError {platform::DatabaseError::NotOpen, "no current store"};
        return 0;
    }
    std::size_t saved = 0;
    for (const auto& row : rows) {
        auto object = managedObjectContext_->insertNewObject(entity);
        if (!object) continue;
        for (const auto& mapping : mappings)
            object->setValue(row[mapping.dictionaryKey], mapping.attribute);
        platform::DatabaseError error;
        if (managedObjectContext_->save(&error)) {
            ++saved;
        } else {
            // Not left pending, or it would ride along with the next row's save.
            managedObjectContext_->rollback();
            lastError_ = error;
        }
    }
    return saved;
}

std::size_t KestoCoreDataDao::saveKestoConfigs(const std::vector<Value>& configs)
{
    return save(KestoCoreConfig::entityName,
        {{"configKey", KestoCoreConfig::configKey}, {"configValue", KestoCoreConfig::configValue}}, configs);
}

std::size_t KestoCoreDataDao::saveKestoDeals(const std::vector<Value>& deals)
{
    return save(KestoCoreDeal::entityName,
        {{"dealId", KestoCoreDeal::dealId}, {"dealVo", KestoCoreDeal::dealContent},
            {"dealUpdated", KestoCoreDeal::dealUpdated}},
        deals);
}

std::size_t KestoCoreDataDao::saveKestoDealFavorites(const std::vector<Value>& favorites)
{
    return save(KestoCoreDealFavorite::entityName,
        {{"dealId", KestoCoreDealFavorite::dealId},
            {"dealFavoriteupdated", KestoCoreDealFavorite::dealFavoriteupdated},
            {"userId", KestoCoreDealFavorite::userId}},
        favorites);
}

std::size_t KestoCoreDataDao::saveKestoShopFavorites(const std::vector<Value>& favorites)
{
    return save(KestoCoreShopFavorite::entityName,
        {{"shopId", KestoCoreShopFavorite::shopId},
            {"shopFavoriteUpdated", KestoCoreShopFavorite::shopFavoriteUpdated},
            {"userId", KestoCoreShopFavorite::userId}},
        favorites);
}

std::size_t KestoCoreDataDao::saveKestoShops(const std::vector<Value>& shops)
{
    return save(KestoCoreShop::entityName,
        {{"shopId", KestoCoreShop::shopId}, {"shopUpdated", KestoCoreShop::shopUpdated},
            {"shopContent", KestoCoreShop::shopContent}},
        shops);
}
