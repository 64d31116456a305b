/*
 * Records which deals and shops a user has marked, and lists them newest first. A favourite row
 * holds just the item's id, the user's id and a date; the deal or shop itself comes from the
 * separate record cache, so an item must be saved there as well to show up in a list. The base
 * class works on rows of either entity, while the derived classes turn objects into id texts and
 * join the ids with the cache.
 */
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoFavoriteDao.h"

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoDealDao.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataModel.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataSingleton.h"

using platform::Value;

namespace {

// A missing user id becomes nil both when a row is written and when rows are searched, so the two
// sides use the same value.
Value userIdValue(const std::optional<std::string>& userId)
{
    return userId ? Value(*userId) : Value();
}

// A null user and a user without an id are treated alike.
std::optional<std::string> userIdOf(const std::shared_ptr<QKUserVo>& user)
{
    return user ? user->userId : std::nullopt;
}

} // namespace

// The store may give no context; each method that uses it checks for that first and then does
// nothing or returns an empty result.
KestoFavoriteRows::KestoFavoriteRows(Entity entity)
    : entity_(entity)
    , managedObjectContext_(KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext())
{
}

void KestoFavoriteRows::insertRow(const std::string& id, const std::shared_ptr<QKUserVo>& user)
{
    if (!managedObjectContext_) return;
    auto row = managedObjectContext_->insertNewObject(entity_.name);
    if (!row) return;
    row->setValue(Value(id), entity_.idKey);
    row->setValue(Value(platform::Date::now()), entity_.updatedKey);
    // The user key of the deal entity serves shop rows too, here and in both fetches, so the two
    // entities must keep the same name for this attribute.
    row->setValue(userIdValue(userIdOf(user)), KestoCoreDealFavorite::userId);
    managedObjectContext_->save();
}

platform::ManagedObjectPtr KestoFavoriteRows::rowFor(
    const std::string& id, const std::optional<std::string>& userId)
{
    if (!managedObjectContext_) return nullptr;
    // Both conditions must hold: the same deal marked by users 42 and 43 has two rows, and the id
    // alone would not tell them apart.
    auto request = platform::FetchRequest::fetchRequestWithEntityName(entity_.name)
                       .where(entity_.idKey, Value(id))
                       .where(KestoCoreDealFavorite::userId, userIdValue(userId))
                       .limit(1);
    auto rows = managedObjectContext_->executeFetchRequest(request);
    return rows.empty() ? nullptr : rows.front();
}

void KestoFavoriteRows::deleteRow(const std::string& id, const std::shared_ptr<QKUserVo>& user)
{
    if (!managedObjectContext_) return;
    if (auto row = rowFor(id, userIdOf(user))) managedObjectContext_->deleteObject(row);
    managedObjectContext_->save();
}

std::vector<std::string> KestoFavoriteRows::idsOfUser(const std::shared_ptr<QKUserVo>& user)
{
    std::vector<std::string> ids;
    if (!managedObjectContext_) return ids;
    // False asks for descending dates: deal 5 marked first and deal 7 two seconds later are listed
    // as 7, 5.
    auto request = platform::FetchRequest::fetchRequestWithEntityName(entity_.name)
                       .where(KestoCoreDealFavorite::userId, userIdValue(userIdOf(user)))
                       .sortedBy(entity_.updatedKey, false);
    for (const auto& row : managedObjectContext_->executeFetchRequest(request))
        ids.push_back(row->valueForKey(entity_.idKey).stringValue());
    return ids;
}

KestoDealFavoriteDao::KestoDealFavoriteDao()
    : KestoFavoriteRows({KestoCoreDealFavorite::entityName, KestoCoreDealFavorite::dealId,
        KestoCoreDealFavorite::dealFavoriteupdated})
{
}

void KestoDealFavoriteDao::insertFavoriteDeal(
    const std::shared_ptr<KestoDealVo>& deal, const std::shared_ptr<QKUserVo>& user)
{
    // The id text must equal the one KestoDealDao saves under, since getFavoreiteDealsOfUser
    // passes it to the cache unchanged.
    if (deal) insertRow(std::to_string(deal->dealId), user);
}

void KestoDealFavoriteDao::deleteFavoriteDeal(
    const std::shared_ptr<KestoDealVo>& deal, const std::shared_ptr<QKUserVo>& user)
{
    if (deal) deleteRow(std::to_string(deal->dealId), user);
}

std::vector<std::shared_ptr<KestoDealVo>> KestoDealFavoriteDao::getFavoreiteDealsOfUser(
    const std::shared_ptr<QKUserVo>& user)
{
    std::vector<std::shared_ptr<KestoDealVo>> deals;
    // One cache, with a context of its own, serves the whole loop.
    KestoDealDao cache;
    // An id that the cache does not know is left out of the list, but its favourite row stays, so
    // the item appears once the cache holds it.
    for (const auto& id : idsOfUser(user))
        if (auto deal = cache.getDealVoByDealId(id)) deals.push_back(std::move(deal));
    return deals;
}

KestoShopFavoriteDao::KestoShopFavoriteDao()
    : KestoFavoriteRows({KestoCoreShopFavorite::entityName, KestoCoreShopFavorite::shopId,
        KestoCoreShopFavorite::shopFavoriteUpdated})
{
}

void KestoShopFavoriteDao::insertFavoriteShop(
    const std::shared_ptr<KestoShopVo>& shop, const std::shared_ptr<QKUserVo>& user)
{
    if (shop) insertRow(shop->shopIdText(), user);
}

void KestoShopFavoriteDao::deleteFavoriteShop(
    const std::shared_ptr<KestoShopVo>& shop, const std::shared_ptr<QKUserVo>& user)
{
    if (shop) deleteRow(shop->shopIdText(), user);
}

std::vector<std::shared_ptr<KestoShopVo>> KestoShopFavoriteDao::getFavoreiteShopsOfUser(
    const std::shared_ptr<QKUserVo>& user)
{
    std::vector<std::shared_ptr<KestoShopVo>> shops;
    KestoShopDao cache;
    // Keeps the order of idsOfUser and drops shops without a readable cached record.
    for (const auto& id : idsOfUser(user))
        if (auto shop = cache.getShopVoByShopId(id)) shops.push_back(std::move(shop));
    return shops;
}
