/*
 * Loads paged lists of points-mall offers and tells observers through notifications. loadItems
 * asks the subclass's request for the current page; a reply goes through wrapperItems, which
 * merges the records into the shared items, renews the load-more row and posts the change. A
 * failure leaves the items alone and posts the error. Subclasses supply the service call and the
 * item type, and the zero-yuan kind adds a parameter and numbers its records.
 */
#include "Source/Point/List/KestoPointListBaseModel.h"

#include "Source/Point/List/KestoPointListItems.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "platform/foundation/NotificationCenter.h"

using platform::Value;

platform::DictionaryPtr KestoPointListBaseModel::requestParameters() const
{
    // Pages count from 1, so the first has offset 0; with a page size of 20, page 3 asks for
    // offset 40. Both numbers are sent as strings.
    return platform::makeDictionary({{"limit", Value(std::to_string(pageSize()))},
        {"offset", Value(std::to_string(pageSize() * (pageNumber() - 1)))}});
}

void KestoPointListBaseModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    // The callbacks hold the model weakly, so a pending request does not keep it alive. If it is
    // gone when the reply arrives, neither completion nor failure is called.
    std::weak_ptr<KestoPointListBaseModel> weak = sharedAs<KestoPointListBaseModel>();
    request(
        requestParameters(),
        [weak, completion](const Value& result) {
            auto self = weak.lock();
            if (!self) return;
            self->wrapperItems(result);
            if (completion) completion(nullptr);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            // Cleared before anyone is told, so an observer or the failure handler already sees
            // the model as idle.
            self->setLoading(false);
            auto info = platform::makeDictionary({{"model", Value(std::static_pointer_cast<platform::Object>(self))}});
            if (error) info->setObject("error", Value(std::static_pointer_cast<platform::Object>(error)));
            platform::NotificationCenter::defaultCenter().postNotificationName(
                KestoPointDealsDidErrorNotification, nullptr, Value(info));
            if (failure) failure(error);
        });
}

void KestoPointListBaseModel::wrapperItems(const Value& result)
{
    const platform::Array* records = result["items"].array();
    // Any non-empty reply counts as a sign of more, so the list ends with the first empty page or
    // a reply without an array.
    setHasNext(records && !records->empty());
    // Page 1 replaces the list; later pages first drop the load-more row at the end, so that new
    // rows join directly onto the old ones.
    if (pageNumber() == 1) items().clear();
    else if (!items().empty() && std::dynamic_pointer_cast<KestoLoadMoreItem>(items().back())) items().pop_back();
    if (records) {
        // A page holds at most the "limit" it asked for: any record past it belongs to the
        // next page, which asks for it again, so a reply of any length adds one page's rows.
        const int limit = pageSize();
        int place = 0;
        for (const Value& record : *records) {
            if (place >= limit) break;
            auto deal = record.objectAs<KestoPointDetailCommonDealVo>();
            // A record of another type is passed over without using up a place, so the numbering
            // has no gaps.
            if (!deal) continue;
            // The first record of page 1 gets 0, and the fifth one kept on page 3 gets 2 * 20 + 4
            // = 44.
            if (numbersRecords()) deal->sortId = (pageNumber() - 1) * 20 + place;
            ++place;
            auto item = makeItem();
            item->dealVo = deal;
            items().push_back(item);
        }
    }
    // The load-more row and the loading flag are settled before the post, so observers read a
    // finished list.
    wrapperLoadMoreItem();
    setLoading(false);
    platform::NotificationCenter::defaultCenter().postNotificationName(KestoPointDealsDidChangeNotification, nullptr,
        Value::dictionary({{"model", Value(std::static_pointer_cast<platform::Object>(sharedAs<KestoPointListBaseModel>()))}}));
}

void KestoPointListBaseModel::wrapperLoadMoreItem()
{
    auto& rows = items();
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (std::dynamic_pointer_cast<KestoLoadMoreItem>(*it)) {
            // Erasing invalidates the iterator, so the loop must stop here.
            rows.erase(it);
            break;
        }
    // Tested after the removal, so the last page leaves no load-more row behind.
    if (!hasNext()) return;
    auto more = std::make_shared<KestoLoadMoreItem>();
    more->loading = false;
    more->text = "努力加载中...";
    rows.push_back(more);
}

platform::DictionaryPtr KestoPointListZeroModel::requestParameters() const
{
    auto params = KestoPointListBaseModel::requestParameters();
    // scoreCash() is virtual, so the points-plus-cash list sends "2" through this same code, where
    // the zero list sends "0".
    params->setObject("scoreCash", Value(scoreCash()));
    return params;
}

void KestoPointListZeroModel::request(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    pointService()->getZeroExchangeDeals(params, std::move(completion), std::move(failure));
}

std::shared_ptr<KestoPointListBaseItem> KestoPointListZeroModel::makeItem() const
{
    return std::make_shared<KestoPointListZeroItem>();
}

void KestoPointListDrawModel::request(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    pointService()->getRewardDeals(params, std::move(completion), std::move(failure));
}

std::shared_ptr<KestoPointListBaseItem> KestoPointListDrawModel::makeItem() const
{
    return std::make_shared<KestoPointListDrawItem>();
}

void KestoPointListAuctionModel::request(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    pointService()->getAuctionDeals(params, std::move(completion), std::move(failure));
}

std::shared_ptr<KestoPointListBaseItem> KestoPointListAuctionModel::makeItem() const
{
    return std::make_shared<KestoPointListAuctionItem>();
}
