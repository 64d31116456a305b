/*
 * Pages through the locally stored reminders and turns their ids into rows holding freshly fetched
 * deals. loadItems takes the next records from the store, notes their ids in ids_ and asks the
 * deal service for them; wrapperItems then appends rows for the reply. The length of ids_ is the
 * paging offset, so it has to move in step with the store.
 */
#include "Source/Personal/Remind/KestoPersonalRemindModel.h"

#include <algorithm>

#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

using platform::Value;

KestoPersonalRemindModel::KestoPersonalRemindModel()
    : dealService_(std::make_shared<KestoDealService>())
{
    ids_.reserve(100);
    setDealDetailFrom(listType);
}

std::optional<std::vector<Value>> KestoPersonalRemindModel::nextPageArray()
{
    const auto& store = KestoStartSellSingleton::sharedInstance().getStartSellArray()->items();
    const long n = static_cast<long>(store.size());
    const long p = pageSize();
    const long k = static_cast<long>(ids_.size());
    // With 45 records, pages of 20 and 40 ids taken, r is 5 and the last five records are
    // returned. At 45 ids taken the result is an empty array rather than none, so callers have to
    // test for both.
    if (n > p) {
        const long r = n - k;
        if (r < 0) return std::nullopt;
        return std::vector<Value>(store.begin() + k, store.begin() + k + std::min(r, p));
    }
    if (k < n) return store;
    return std::nullopt;
}

void KestoPersonalRemindModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    // A first page starts again at offset zero.
    if (pageNumber() <= 1) ids_.clear();
    std::vector<Value> records;
    // One begin time is not paged: its records are all taken in a single request.
    if (remindTime_ && !remindTime_->empty()) {
        records = KestoStartSellSingleton::sharedInstance().getStartSellByRemindTime(*remindTime_)->items();
    } else if (auto page = nextPageArray()) {
        records = std::move(*page);
    }
    std::string joined;
    for (const Value& record : records) {
        const Value dealId = record["dealId"];
        ids_.push_back(dealId);
        if (!joined.empty()) joined += ",";
        joined += dealId.description();
    }
    if (joined.empty()) {
        if (completion) completion(nullptr);
        return;
    }
    auto weakSelf = weakAs<KestoPersonalRemindModel>();
    dealService_->getDealsByIds(
        platform::makeDictionary({{"ids", Value(joined)}}),
        [weakSelf, completion](const Value& result) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The old rows are dropped when the first page's reply arrives, not when it is
            // requested, so they stay listed while the request runs.
            if (self->pageNumber() <= 1) {
                self->items().clear();
                self->deals().clear();
            }
            self->wrapperItems(result);
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}

void KestoPersonalRemindModel::wrapperItems(const Value& result)
{
    std::vector<std::shared_ptr<KestoDealVo>> kept;
    if (const Value list = result["items"]; list.isArray()) {
        for (const auto& element : list.arrayPtr()->items()) {
            auto deal = element.objectAs<KestoDealVo>();
            if (deal && !dealAdded(deal)) {
                kept.push_back(deal);
                deals().push_back(deal);
            }
        }
    }
    const bool oneTime = remindTime_ && !remindTime_->empty();
    if (oneTime) {
        setHasNext(false);
    } else {
        // ids_ already counts the page just received, so this looks at the one after it.
        const auto next = nextPageArray();
        setHasNext(next && !next->empty());
    }
    for (std::size_t k = 0; k < kept.size(); ++k) {
        auto row = std::make_shared<KestoPersonalRemindItem>();
        row->dealVo = kept[k];
        // Zero-based across pages of 20: the third kept deal of page 2 gets 20 * 1 + 2 = 22.
        // Skipped deals use up no number.
        row->sortId = 20 * (pageNumber() - 1) + static_cast<std::int32_t>(k);
        row->dealDetailFrom = dealDetailFrom();
        row->cId = std::string();
        items().push_back(std::move(row));
    }
    if (oneTime) {
        setHasNext(false);
        return;
    }
    wrapperLoadMoreItem();
}

void KestoPersonalRemindModel::removeDealVo(const std::shared_ptr<KestoDealVo>& deal)
{
    if (!deal) return;
    KestoStartSellSingleton::sharedInstance().deleteStartSell(deal);
    // The id goes together with the store record to keep the offset right. With 45 records and 20
    // ids taken, one deletion leaves 44 and 19, and the next page starts at index 19, where the
    // former record 20 now stands.
    auto found = std::find_if(
        ids_.begin(), ids_.end(), [&](const Value& id) { return id.intValue() == deal->dealId; });
    if (found != ids_.end()) ids_.erase(found);
}
