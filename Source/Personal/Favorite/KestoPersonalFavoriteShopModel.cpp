/*
 * Fetches the favourite shops page by page and keeps them twice: as records in shops_ and as table
 * rows in items(). loadItems goes through the shared loadPage, whose reply comes back to
 * wrapperItems; a first page empties both lists, later pages append. The row list can also hold a
 * load-more row and so be longer than the record list. Removal searches each list by shop id.
 */
#include "Source/Personal/Favorite/KestoPersonalFavoriteShopModel.h"

#include <algorithm>

#include "Source/Personal/Favorite/KestoPersonalFavoritePaging.h"
#include "Source/Shop/KestoShopListItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoDealDao.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "platform/foundation/Queues.h"

using platform::Value;
using namespace kestofavoritepaging;

void KestoPersonalFavoriteShopModel::loadItems(
    const platform::Dictionary&, Completion completion, Failure failure)
{
    loadPage(*this, &KestoBackgroundServiceManage::loadFavoriteShopIds, &KestoDealService::getFavoriteShops,
        std::move(completion), std::move(failure));
}

void KestoPersonalFavoriteShopModel::wrapperItems(const Value& result)
{
    if (pageNumber() <= 1) {
        kestoDealService()->removeAllRequestFromArray();
        shops_.clear();
        items().clear();
    }
    const auto page = recordsOf<KestoShopVo>(result);
    shops_.insert(shops_.end(), page.begin(), page.end());
    auto& model = KestoDataModelSingleton::sharedInstance();
    // The shared id list is filled from the loaded shops only while it is missing or empty; ids
    // already there are left alone.
    if (!model.favoriteShopIds() || model.favoriteShopIds()->count() == 0) {
        auto ids = platform::makeArray();
        for (const auto& shop : shops_)
            ids->addObject(shop->shopId);
        model.setFavoriteShopIds(ids);
    }
    // Set before the rows are wrapped, because the load-more row depends on hasNext. When the
    // reply has no has_next, a page with 20 shops counts as having a next one and a page with none
    // does not.
    setHasNext(nextOf(result, !page.empty()));
    wrapperShopItems(page);
}

void KestoPersonalFavoriteShopModel::wrapperShopItems(const std::vector<std::shared_ptr<KestoShopVo>>& shops)
{
    for (const auto& shop : shops) {
        auto row = std::make_shared<KestoShopListItem>();
        row->shopVo = shop;
        items().push_back(std::move(row));
    }
    wrapperLoadMoreItem();
}

void KestoPersonalFavoriteShopModel::deleteSelectedShopVoFromItems(const std::shared_ptr<KestoShopVo>& shop)
{
    if (!shop) return;
    const auto same = [&](const std::shared_ptr<KestoShopVo>& other) {
        return other && other->shopId.doubleValue() == shop->shopId.doubleValue();
    };
    auto& rows = items();
    // Rows of another class, such as the load-more row, fail the cast and are passed over.
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& item) {
        auto shopItem = std::dynamic_pointer_cast<KestoShopListItem>(item);
        return shopItem && same(shopItem->shopVo);
    });
    if (row != rows.end()) rows.erase(row);
    auto record = std::find_if(shops_.begin(), shops_.end(), same);
    if (record != shops_.end()) shops_.erase(record);
}

void KestoPersonalFavoriteShopModel::loadLocalShopCache()
{
    shops_.clear();
    const auto& ids = KestoDataModelSingleton::sharedInstance().favoriteShopIds();
    if (!ids || ids->count() == 0) return;
    const auto found = KestoShopDao().getShopsByShopIds(ids);
    if (found.empty()) return;
    shops_.insert(shops_.end(), found.begin(), found.end());
    wrapperShopItems(found);
}

void KestoPersonalFavoriteShopModel::refreshShopCache(const Value& result)
{
    const auto shops = recordsOf<KestoShopVo>(result);
    // The task copies the vector of shared pointers, so the records live until they are written,
    // even if the model goes first.
    platform::dispatchAsync(platform::DispatchQueue::global(), [shops] {
        KestoShopDao cache;
        for (const auto& shop : shops)
            cache.saveShop(shop);
    });
}
