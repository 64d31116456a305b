/*
 * Turns pages of coming-soon deals into table sections, one for each start minute, with the deals
 * paired into rows. Each reply is merged into what is already held: a minute seen before has its
 * rows rebuilt from old and new deals together, and a new minute gets a section at the end.
 * items() and sections_ are parallel lists and have to match index by index once a merge is done.
 * wrapperLoadMoreItem finishes each merge by moving the load-more section back to the end.
 */
#include "Source/Forenotice/KestoForenoticeModel.h"

#include <algorithm>
#include <map>

#include "Source/Forenotice/KestoForenoticeItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/foundation/DateFormatter.h"

using platform::Value;

namespace {

constexpr std::size_t kMinuteLength = 16; // "yyyy-MM-dd HH:mm"

// A null deal or one without a begin time matches no minute.
bool startsWith(const std::shared_ptr<KestoDealVo>& deal, const std::string& minute)
{
    return deal && deal->beginTime && deal->beginTime->starts_with(minute);
}

} // namespace

KestoForenoticeModel::KestoForenoticeModel()
    : dealService_(std::make_shared<KestoDealService>())
{
    sections_.reserve(10);
}

void KestoForenoticeModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    auto params = platform::makeDictionary({{"page", Value(pageNumber())}, {"per_page", Value(pageSize())}});
    requestPage(*dealService_, &KestoDealService::getForenotices, params, std::move(completion), std::move(failure));
}

void KestoForenoticeModel::wrapperItems(const Value& reply)
{
    const Value meta = reply["meta"];
    const platform::Array* records = reply["items"].array();
    // Without a "has_next" entry, the presence of an items array stands in for it, and an empty
    // array counts as present.
    if (meta.isDictionary() && meta.dictionary()->contains("has_next"))
        setHasNext(meta["has_next"].boolValue());
    else
        setHasNext(records != nullptr);

    std::vector<std::shared_ptr<KestoDealVo>> fresh;
    // Only deals whose begin time reads are shown.
    if (records)
        for (const Value& element : *records)
            if (auto deal = element.objectAs<KestoDealVo>(); deal && deal->beginTime
                && deal->beginTime->size() >= kMinuteLength
                && ConvertDealVoBeginTimeToDate(*deal->beginTime, "yyyy-MM-dd HH:mm:ss"))
                fresh.push_back(deal);

    // One begin time per start minute, a later deal of the minute replacing it.
    std::map<std::string, std::string> minutes;
    for (const auto& deal : fresh)
        minutes[deal->beginTime->substr(0, kMinuteLength)] = *deal->beginTime;
    std::vector<platform::Date> dates;
    for (const auto& [minute, begin] : minutes)
        if (auto date = ConvertDealVoBeginTimeToDate(begin, "yyyy-MM-dd HH:mm:ss")) dates.push_back(*date);
    // Earlier minutes come first among the sections this page adds. Sections from earlier pages
    // keep their places.
    std::sort(dates.begin(), dates.end());

    const platform::DateFormatter header("yyyy年MM月dd日 HH:mm 开抢");
    const platform::DateFormatter minuteKey("yyyy-MM-dd HH:mm");
    for (const platform::Date date : dates) {
        const std::string H = header.stringFromDate(date);
        const std::string K = minuteKey.stringFromDate(date);
        // The group takes the deals already shown for this minute first and the new ones after
        // them. Rows (a, b) and (c) with a new deal d become (a, b) and (c, d), so a half-filled
        // row is completed instead of being followed by another.
        std::vector<std::shared_ptr<KestoDealVo>> group;
        for (const auto& element : items())
            if (auto section = std::dynamic_pointer_cast<KestoTableRows>(element))
                for (const auto& row : section->rows)
                    if (auto pair = std::dynamic_pointer_cast<KestoForenoticeItem>(row))
                        for (const auto& deal : pair->items)
                            if (startsWith(deal, K)) group.push_back(deal);
        for (const auto& deal : fresh)
            if (startsWith(deal, K)) group.push_back(deal);

        auto rows = std::make_shared<KestoTableRows>();
        for (std::size_t i = 0; i < group.size(); i += 2) {
            auto item = std::make_shared<KestoForenoticeItem>();
            item->items.reserve(4);
            item->items.push_back(group[i]);
            if (i + 1 < group.size()) item->items.push_back(group[i + 1]);
            item->startTimeString = H;
            rows->rows.push_back(item);
        }
        // The index found among the headers is used for items() as well, which is why the two
        // lists must stay parallel.
        const auto at = std::find(sections_.begin(), sections_.end(), H);
        if (at != sections_.end()) {
            const auto index = static_cast<std::size_t>(at - sections_.begin());
            if (index < items().size()) items()[index] = rows;
        } else {
            // The load-more section of the previous page may still be in both lists, so the new
            // section can land behind it. The call at the end of the merge takes the old one out
            // of both.
            sections_.push_back(H);
            items().push_back(rows);
        }
    }

    // All rows are numbered again because an earlier section may have grown. Sections of 2 and 3
    // rows get 0, 1 and 2, 3, 4; the load-more row is not a deal row and takes no number.
    std::int32_t sortId = 0;
    for (const auto& element : items())
        if (auto section = std::dynamic_pointer_cast<KestoTableRows>(element))
            for (const auto& row : section->rows)
                if (auto pair = std::dynamic_pointer_cast<KestoForenoticeItem>(row)) pair->sortId = sortId++;
    // Has to come last, after the new sections are in. Lists of (A, more, B) with headers (A,
    // blank, B) become (A, B) in both, and a fresh load-more section follows if there are further
    // pages.
    wrapperLoadMoreItem();
}

void KestoForenoticeModel::wrapperLoadMoreItem()
{
    auto& sectionsOfRows = items();
    for (std::size_t i = 0; i < sectionsOfRows.size(); ++i) {
        auto section = std::dynamic_pointer_cast<KestoTableRows>(sectionsOfRows[i]);
        // The load-more section is recognised by the type of its first row, since its position may
        // have changed during the merge.
        if (section && !section->rows.empty()
            && std::dynamic_pointer_cast<KestoLoadMoreItem>(section->rows.front())) {
            sectionsOfRows.erase(sectionsOfRows.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    sections_.erase(std::remove(sections_.begin(), sections_.end(), std::string()), sections_.end());
    // The old section is already gone here, so after the last page no load-more row remains.
    if (!hasNext()) return;
    auto more = std::make_shared<KestoLoadMoreItem>();
    more->loading = true;
    more->text = "努力加载中...";
    auto section = std::make_shared<KestoTableRows>();
    section->rows.push_back(more);
    sectionsOfRows.push_back(section);
    // The blank header keeps the lists equal in length, and it is also how the screen recognises
    // this section.
    sections_.push_back(std::string());
}

void KestoForenoticeModel::addDealSubscribe(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    dealService_->addDealSubscribe(params, std::move(completion), std::move(failure));
}
