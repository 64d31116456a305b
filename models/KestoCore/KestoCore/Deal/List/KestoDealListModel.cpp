/*
 * Turns delivered pages into rows and passes exposure records on to the beacon. A page runs
 * through wrapperItems(result), which filters repeats, stores the deals, settles hasNext and only
 * then builds rows, because the load-more row depends on that flag. Exposure records take another
 * path: the screen's list is swapped out, each record is checked on a background queue against the
 * shared lists in KestoDataModelSingleton, and a full batch goes to the main queue to be sent.
 * Those shared lists are touched only under dealLogsMutex.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

#include <algorithm>
#include <mutex>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoExposureService.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Queues.h"

using platform::Value;

namespace {

constexpr const char* kLoadingText = "努力加载中...";
// Row numbers of list rows count 20 a page, whatever the page size.
constexpr std::int32_t kRowsPerPage = 20;

// Fields that a record lacks stay empty strings.
struct ExposureRecord {
    std::string id;
    std::string x;
    std::string url;
};

// "id,x,url": the url name is the rest after the second comma.
ExposureRecord split(const std::string& record)
{
    ExposureRecord fields;
    const auto first = record.find(',');
    // For "12,3,mobile" this yields "12", "3" and "mobile". Without a comma the whole record is
    // the id, and with one comma the rest is x.
    fields.id = record.substr(0, first);
    if (first == std::string::npos) return fields;
    const auto second = record.find(',', first + 1);
    fields.x = record.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) fields.url = record.substr(second + 1);
    return fields;
}

std::vector<std::string> textsOf(const Value& list)
{
    // Copies the texts, so the result stays valid after the shared array changes or the mutex is
    // released. Entries that aren't strings are skipped.
    std::vector<std::string> texts;
    if (!list.isArray()) return texts;
    for (const auto& value : list.arrayPtr()->items())
        if (value.isString()) texts.emplace_back(*value.string());
    return texts;
}

// One beacon of the records; they leave the waiting list whatever the answer.
void sendBeacon(const std::shared_ptr<KestoExposureService>& service, const std::vector<std::string>& records,
    const Value& ctype, KestoServiceCompletion completion)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto deals = platform::makeArray();
    for (const auto& record : records) {
        const auto fields = split(record);
        deals->addObject(Value::dictionary({{"id", Value(fields.id)}, {"x", Value(fields.x)}}));
    }
    // Without a logged-in user, or with one that has no id, the beacon carries an empty userid.
    const auto& user = model.user();
    std::string userId = user && user->userId ? *user->userId : std::string();
    auto params = platform::makeDictionary({
        {"url", Value(records.empty() ? std::string() : split(records.front()).url)},
        {"deviceid", Value(model.macAddress().value_or(""))},
        {"userid", Value(userId)},
        {"version", Value(model.version().value_or("0"))},
        {"div", Value(platform::jsonEncode(Value::dictionary({{"deals", Value(deals)}})).value_or("{}"))},
        {"c_type", ctype.isNilOrNull() ? Value("") : Value(ctype.description())},
    });
    {
        // Only the list update needs the mutex; it is released before the request starts. A batch
        // from writeLogString has already left the list, so this matters for records handed in
        // through sendSaveDealLogs.
        std::lock_guard lock(KestoDataModelSingleton::dealLogsMutex());
        const Value& waiting = model.uploadingDealLogs();
        if (waiting.isArray())
            for (const auto& record : records)
                waiting.arrayPtr()->removeObject(Value(record));
    }
    // With no service the records are still gone from the waiting list, and the completion isn't
    // called.
    if (!service) return;
    service->sendSaveDealLogs(
        params,
        [completion](const Value&) {
            if (completion) completion(Value());
        },
        [](const QKErrorDescriptionPtr&) {});
}

} // namespace

KestoDealListModel::KestoDealListModel()
    : exposureService_(std::make_shared<KestoExposureService>())
{
    deals_.reserve(100);
    dealLogs_.reserve(100);
}

KestoDealListModel::~KestoDealListModel() = default;

bool KestoDealListModel::dealAdded(const std::shared_ptr<KestoDealVo>& deal) const
{
    if (!deal) return false;
    // A linear scan by id, so the cost of adding a page grows with the number of deals already
    // held.
    return std::any_of(deals_.begin(), deals_.end(),
        [&](const std::shared_ptr<KestoDealVo>& known) { return known && known->dealId == deal->dealId; });
}

void KestoDealListModel::wrapperItems(const Value& result)
{
    const Value list = result["items"];
    const Value meta = result["meta"];
    std::vector<std::shared_ptr<KestoDealVo>> kept;
    std::size_t delivered = 0;
    if (list.isArray()) {
        for (const auto& element : list.arrayPtr()->items()) {
            auto deal = element.objectAs<KestoDealVo>();
            if (!deal) continue;
            // Counts repeats too: without "has_next", a page of nothing but known deals still
            // keeps the list going.
            ++delivered;
            // Tested against the earlier pages only: a deal twice in this page gets two rows.
            if (!dealAdded(deal)) kept.push_back(std::move(deal));
        }
    }
    deals_.insert(deals_.end(), kept.begin(), kept.end());
    const Value hasNext = meta.isDictionary() ? meta["has_next"] : Value();
    // Must come before the rows are built, since wrapperLoadMoreItem reads hasNext.
    setHasNext(hasNext.isNilOrNull() ? delivered > 0 : hasNext.boolValue());

    if (displayAsGrid_) {
        // The grid is rebuilt from all deals because a new page can fill a half-empty last row:
        // after deals 1, 2, 3 the row of 3 alone becomes 3 and 4. Rows of other kinds keep their
        // order in front.
        std::vector<std::shared_ptr<platform::Object>> others;
        for (const auto& row : items())
            if (!std::dynamic_pointer_cast<KestoDealListGridItem>(row)) others.push_back(row);
        setItems(std::move(others));
        wrapperGridItems(deals_);
    } else {
        wrapperDealItems(kept);
    }
}

void KestoDealListModel::wrapperDealItems(const std::vector<std::shared_ptr<KestoDealVo>>& deals)
{
    for (std::size_t i = 0; i < deals.size(); ++i) {
        auto row = std::make_shared<KestoDealListItem>();
        row->dealVo = deals[i];
        // Page 2 starts at (2 - 1) * 20 + 0 = 20.
        row->sortId = (pageNumber() - 1) * kRowsPerPage + static_cast<std::int32_t>(i);
        row->cId = cId_;
        row->dealDetailFrom = dealDetailFrom_;
        // On later pages the new rows land behind the old load-more row; the call after the loop
        // takes that one out and adds a fresh one at the end.
        items().push_back(std::move(row));
    }
    wrapperLoadMoreItem();
}

void KestoDealListModel::wrapperGridItems(const std::vector<std::shared_ptr<KestoDealVo>>& deals)
{
    for (std::size_t i = 0; i < deals.size(); i += 2) {
        auto row = std::make_shared<KestoDealListGridItem>();
        row->items.push_back(deals[i]);
        // With an odd number of deals the last row holds one deal, so readers must check the size
        // before using the second.
        if (i + 1 < deals.size()) row->items.push_back(deals[i + 1]);
        row->sortId = static_cast<std::int32_t>(i);
        row->cId = cId_;
        row->dealDetailFrom = dealDetailFrom_;
        items().push_back(std::move(row));
    }
    wrapperLoadMoreItem();
}

void KestoDealListModel::wrapperLoadMoreItem()
{
    auto& rows = items();
    auto more = std::find_if(rows.begin(), rows.end(), [](const std::shared_ptr<platform::Object>& row) {
        return std::dynamic_pointer_cast<KestoLoadMoreItem>(row);
    });
    // Removal comes before the hasNext check, so the last page also clears the row left by the
    // page before.
    if (more != rows.end()) rows.erase(more);
    if (!hasNext()) return;
    auto row = std::make_shared<KestoLoadMoreItem>();
    row->loading = true;
    row->text = kLoadingText;
    rows.push_back(std::move(row));
}

void KestoDealListModel::wrapperItems()
{
    if (displayAsGrid_)
        wrapperGridItems(deals_);
    else
        wrapperDealItems(deals_);
}

void KestoDealListModel::writeLogsExposureCtype(std::int32_t ctype)
{
    std::vector<std::string> records;
    // The swap empties the screen's list at once; records collected while the background task runs
    // wait for the next flush.
    records.swap(dealLogs_);
    dealLogs_.reserve(100);
    if (records.empty()) return;
    // The task holds the model, which keeps it alive until the last record is written. The model
    // must therefore be owned by a shared_ptr.
    auto self = std::static_pointer_cast<KestoDealListModel>(shared_from_this());
    platform::DispatchQueue::global().async([self, records = std::move(records), ctype] {
        for (const auto& record : records)
            self->writeLogString(record, ctype);
    });
}

void KestoDealListModel::writeLogString(const std::string& record, std::int32_t ctype)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    std::vector<std::string> batch;
    {
        // The check, the count and taking the batch are one step: two threads never send
        // the same records, and none is lost between them.
        std::lock_guard lock(KestoDataModelSingleton::dealLogsMutex());
        const Value& seen = model.saveDealLogs();
        const Value& waiting = model.uploadingDealLogs();
        // Without both shared lists the record is dropped.
        if (!seen.isArray() || !waiting.isArray()) return;
        const Value text(record);
        // Compares the whole text, so the same id with another x counts as a new record. Sending
        // doesn't remove a record from this list, which is why it isn't counted twice.
        if (seen.arrayPtr()->containsObject(text)) return;
        seen.arrayPtr()->addObject(text);
        waiting.arrayPtr()->addObject(text);
        // The 19th waiting record returns here; the 20th goes on and takes all 20 with it.
        if (waiting.count() < exposureBatchSize) return;
        batch = textsOf(waiting);
        waiting.arrayPtr()->removeAllObjects();
    }
    // The main-queue block needs just the service, so it doesn't hold the model.
    auto service = exposureService_;
    platform::dispatchMainAsync(
        [service, batch = std::move(batch), ctype] { sendBeacon(service, batch, Value(ctype), nullptr); });
}

void KestoDealListModel::sendSaveDealLogs(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure)
{
    if (!params) return;
    std::vector<std::string> records;
    {
        std::lock_guard lock(KestoDataModelSingleton::dealLogsMutex());
        // Copying under the mutex also covers a caller that passes the shared waiting list itself:
        // sendBeacon then removes entries from that list while walking the copy. The scope ends
        // first because sendBeacon takes the same mutex.
        records = textsOf(params->objectForKey("params"));
    }
    sendBeacon(exposureService_, records, params->objectForKey("c_type"), std::move(completion));
}
