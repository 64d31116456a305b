/*
 * Applies a change of favourites on the device first and queues it for the service afterwards. The
 * four public requests go through one template, change, which differs only in the record type, the
 * dictionary key, the local step and the queue method. The local steps keep the data model's id
 * list, the user's stored list and the favourite store in line with each other.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoUserModel.h"

#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoDealDao.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoFavoriteDao.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

using platform::Value;

namespace {

// Null parameters give a null record, which the caller treats as nothing to change.
template <typename T> std::shared_ptr<T> recordOf(const platform::DictionaryPtr& params, const char* key)
{
    return params ? params->objectForKey(key).objectAs<T>() : nullptr;
}

Value created()
{
    return Value::dictionary({{"status", Value(201)}});
}

// The local step, the answer, then the queue: the caller's screen changes before the
// change is even queued.
template <typename T>
void change(const platform::DictionaryPtr& params, const char* key, void (*local)(const std::shared_ptr<T>&),
    void (KestoFavoriteModel::*queue)(const std::shared_ptr<T>&), const KestoServiceCompletion& completion)
{
    // A missing record skips the local step and the queue, but the completion still gets its 201.
    auto record = recordOf<T>(params, key);
    if (record) local(record);
    if (completion) completion(created());
    if (!record) return;
    // Looked up only after the completion has run, so the change goes to the queue that is current
    // at that moment. Without one, the local change stands and nothing is queued.
    if (auto favorites = KestoDataModelSingleton::sharedInstance().currentFavoriteModel())
        ((*favorites).*queue)(record);
}

// Makes sure there is a list to add to. A null pointer is replaced through the reference by an
// empty array and the given load is started; an existing list is returned untouched and nothing is
// loaded.
platform::ArrayPtr& idList(platform::ArrayPtr& ids, void (KestoBackgroundServiceManage::*load)())
{
    if (!ids) {
        ids = platform::makeArray();
        (KestoBackgroundServiceManage::sharedInstance().*load)();
    }
    return ids;
}

} // namespace

// Each model creates its own service object, which the subclasses share through the getter.
KestoUserModel::KestoUserModel()
    : kestoDealService_(std::make_shared<KestoDealService>())
{
}

KestoUserModel::~KestoUserModel() = default;

void KestoUserModel::addFavorite(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure)
{
    change<KestoDealVo>(params, "deal", &saveFavoriteDeal, &KestoFavoriteModel::addFavoriteDeal, completion);
}

void KestoUserModel::deleteFavorite(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure)
{
    change<KestoDealVo>(
        params, "deal", &deleteFavoriteDeal, &KestoFavoriteModel::deleteFavoriteDeal, completion);
}

void KestoUserModel::addShopConcern(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure)
{
    change<KestoShopVo>(params, "shop", &saveFavoriteShop, &KestoFavoriteModel::addFavoriteShop, completion);
}

void KestoUserModel::deleteShopConcern(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure)
{
    change<KestoShopVo>(
        params, "shop", &deleteFavoriteShop, &KestoFavoriteModel::deleteFavoriteShop, completion);
}

void KestoUserModel::saveFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    KestoDealDao().saveDeal(deal);
    // A copy of the pointer, so idList can fill it in without changing the model;
    // setFavoriteDealIds below hands a new list over.
    auto ids = model.favoriteDealIds();
    idList(ids, &KestoBackgroundServiceManage::loadFavoriteDealIds)->addObject(Value(deal->dealId));
    model.setFavoriteDealIds(ids);
    // Writes the whole list for the user, not just the new id, so it has to follow the addition.
    KestoConfigManage().saveFavoriteDealIdsOfUser(model.user(), Value(ids));
    KestoDealFavoriteDao().insertFavoriteDeal(deal, model.user());
}

void KestoUserModel::deleteFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Comes before the check for a list, so the favourite leaves the store even when no ids are in
    // memory.
    KestoDealFavoriteDao().deleteFavoriteDeal(deal, model.user());
    const auto& ids = model.favoriteDealIds();
    // Without a list in memory the stored one is not known yet: saving nothing over it would
    // drop every favourite of the user.
    if (!ids) return;
    // Edits the array the model handed out, so there is no set call as in saveFavoriteDeal.
    ids->removeObject(Value(deal->dealId));
    KestoConfigManage().saveFavoriteDealIdsOfUser(model.user(), Value(ids));
}

void KestoUserModel::saveFavoriteShop(const std::shared_ptr<KestoShopVo>& shop)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    KestoShopDao().saveShop(shop);
    auto ids = model.favoriteShopIds();
    // Called for its effect on ids, since the id below is added only under a condition.
    idList(ids, &KestoBackgroundServiceManage::loadFavoriteShopIds);
    // A shop without an id is still cached and passed to the favourite store; only the id list
    // goes without it.
    if (!shop->shopId.isNilOrNull()) ids->addObject(shop->shopId);
    model.setFavoriteShopIds(ids);
    KestoConfigManage().saveFavoriteShopIdsOfUser(model.user(), Value(ids));
    KestoShopFavoriteDao().insertFavoriteShop(shop, model.user());
}

void KestoUserModel::deleteFavoriteShop(const std::shared_ptr<KestoShopVo>& shop)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    KestoShopFavoriteDao().deleteFavoriteShop(shop, model.user());
    const auto& ids = model.favoriteShopIds();
    // The same rule as for deals: with no list in memory, the stored one is left as it is.
    if (!ids) return;
    ids->removeObject(shop->shopId);
    KestoConfigManage().saveFavoriteShopIdsOfUser(model.user(), Value(ids));
}
