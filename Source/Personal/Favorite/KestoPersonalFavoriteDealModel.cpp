/*
 * Keeps the favourite deals as two lists, the deal records and the table rows that
 * wrapperDealItems builds from them. loadItems hands its two service calls to the shared loadPage
 * helper, and wrapperItems turns a reply into appended records, next-page state and rows.
 * refreshDealCache leaves both lists alone and works on the deal cache from a global queue.
 */
#include "Source/Personal/Favorite/KestoPersonalFavoriteDealModel.h"

#include <algorithm>

#include "Source/Personal/Favorite/KestoPersonalFavoritePaging.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoDealDao.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Queues.h"

using platform::Value;
using namespace kestofavoritepaging;

KestoPersonalFavoriteDealModel::KestoPersonalFavoriteDealModel()
{
    setCId(std::string());
    setDealDetailFrom(9);
}

void KestoPersonalFavoriteDealModel::loadItems(
    const platform::Dictionary&, Completion completion, Failure failure)
{
    loadPage(*this, &KestoBackgroundServiceManage::loadFavoriteDealIds, &KestoDealService::getFavoriteDeals,
        std::move(completion), std::move(failure));
}

void KestoPersonalFavoriteDealModel::wrapperItems(const Value& result)
{
    // Page 1, or any lower number, starts the list over; without the clearing a reload would
    // append the same deals a second time.
    if (pageNumber() <= 1) {
        kestoDealService()->removeAllRequestFromArray();
        deals().clear();
        items().clear();
    }
    const auto page = recordsOf<KestoDealVo>(result);
    deals().insert(deals().end(), page.begin(), page.end());
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Ids already present are kept. A missing or empty list is built from the records held so far,
    // so a first page with deals 10 and 11 gives 10, 11.
    if (!model.favoriteDealIds() || model.favoriteDealIds()->count() == 0) {
        auto ids = platform::makeArray();
        for (const auto& deal : deals())
            ids->addObject(Value(deal->dealId));
        model.setFavoriteDealIds(ids);
    }
    setHasNext(nextOf(result, !page.empty()));
    // The page shares its records with deals(), so the -1 shows there too.
    for (const auto& deal : page)
        deal->soldCount = -1;
    wrapperDealItems(page);
}

void KestoPersonalFavoriteDealModel::deleteDealFromItems(const std::shared_ptr<KestoDealVo>& deal)
{
    if (!deal) return;
    auto& rows = items();
    // Rows that are not deal rows fail the cast and are passed over. The match is by id, so the
    // caller may pass another object for the same deal.
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& item) {
        auto listItem = std::dynamic_pointer_cast<KestoDealListItem>(item);
        return listItem && listItem->dealVo && listItem->dealVo->dealId == deal->dealId;
    });
    if (row != rows.end()) rows.erase(row);
    auto record = std::find_if(
        deals().begin(), deals().end(), [&](const auto& d) { return d && d->dealId == deal->dealId; });
    if (record != deals().end()) deals().erase(record);
}

void KestoPersonalFavoriteDealModel::loadLocalDealCache()
{
    deals().clear();
    const auto& ids = KestoDataModelSingleton::sharedInstance().favoriteDealIds();
    if (!ids || ids->count() == 0) return;
    const auto found = KestoDealDao().getDealsByDealIds(ids);
    if (found.empty()) return;
    deals().insert(deals().end(), found.begin(), found.end());
    wrapperDealItems(found);
}

void KestoPersonalFavoriteDealModel::refreshDealCache(const Value& result)
{
    const Value items = result["items"];
    // Only an array that is present and empty stops here.
    if (items.isArray() && items.array()->count() == 0) return;
    const auto deals = recordsOf<KestoDealVo>(result);
    // The records are captured by value, since the block can run after this call has returned.
    platform::dispatchAsync(platform::DispatchQueue::global(), [deals] {
        KestoDealDao cache;
        for (const auto& deal : deals) {
            // A cached deal takes over just these four fields and keeps the rest as cached; an
            // unknown deal is saved whole.
            if (auto cached = cache.getDealVoByDealId(std::to_string(deal->dealId))) {
                cached->expireTime = deal->expireTime;
                cached->isBaoyou = deal->isBaoyou;
                cached->isFanjifen = deal->isFanjifen;
                cached->oos = deal->oos;
                cache.saveDeal(cached);
            } else {
                cache.saveDeal(deal);
            }
        }
    });
}
