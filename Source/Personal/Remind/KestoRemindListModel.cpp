/*
 * Loads the records of the stored reminders in one request and reports start, finish and failure
 * under the names a subclass gives. loadItems() joins the stored ids, and the outcome arrives in
 * getStartSellRemindFinish() or didNetworkError(). An empty store goes straight to the finish,
 * with a null result and no start notification.
 */
#include "Source/Personal/Remind/KestoRemindListModel.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"

void KestoRemindListModel::loadItems()
{
    // While a load runs, a later page is ignored, but page 1 drops the running request and starts
    // over.
    if (isLoading()) {
        if (pageNum() != 1) return;
        kestoService()->removeAllRequestFromArray();
    }
    setIsLoading(true);
    std::string ids;
    if (const auto records = reminderRecords()) {
        for (const auto& record : *records) {
            if (!ids.empty()) ids += ",";
            ids += platform::stringWithFormat("%d", record.objectForKey("dealId").intValue());
        }
    }
    if (ids.empty()) return getStartSellRemindFinish(nullptr);
    kestoService()->getStartSellRemind(platform::makeDictionary({{"ids", ids}}));
    platform::NotificationCenter::defaultCenter().postNotificationName(names().didStart);
}

void KestoRemindListModel::getStartSellRemindFinish(const platform::DictionaryPtr& result)
{
    setIsLoading(false);
    if (pageNum() == 1) items()->removeAllObjects();
    const platform::Value list = result ? result->objectForKey("items") : platform::Value();
    const long count = list.array() ? long(list.array()->count()) : 0;
    // Three deals against a page of 100 mean the list is complete; a null reply counts as zero
    // deals.
    setAllItemsLoaded(count < pageSize());
    if (list.array())
        for (const auto& deal : *list.array())
            items()->addObject(deal);
    platform::NotificationCenter::defaultCenter().postNotificationName(
        names().didLoadFinish, result ? std::make_shared<KestoRemindReply>(result) : nullptr);
}

void KestoRemindListModel::didNetworkError(const platform::DictionaryPtr& info)
{
    KestoDealModel::didNetworkError(info);
    const Names n = names();
    platform::NotificationCenter::defaultCenter().postNotificationName(
        n.didNetworkError, nullptr, n.errorInfo && info ? platform::Value(info) : platform::Value());
}
