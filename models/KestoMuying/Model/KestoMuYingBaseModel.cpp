/*
 * Carries the work the channel's lists share: it builds the paged request with the baby's data,
 * sends it through a service method picked by the subclass and turns the reply into rows. sendList
 * calls the subclass's wrapperReply, which for deal lists goes on to wrapperDealRows. Whether old
 * rows are dropped depends on flags left by the previous reply, so the order of steps in sendList
 * matters.
 */
#include "models/KestoMuying/Model/KestoMuYingBaseModel.h"

#include <cctype>

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "models/KestoMuying/Service/KestoMuYingService.h"

using platform::Value;

KestoMuYingBaseModel::KestoMuYingBaseModel()
    : dealService_(std::make_shared<KestoMuYingService>())
    , configManage_(std::make_shared<KestoConfigManage>())
{
    setPageSize(fixedPageSize);
}

KestoMuYingBaseModel::~KestoMuYingBaseModel() = default;

// With isAccurate_ true, page 1 replaces the rows. Once it is false while hasRecommend_ is still
// true, page 1 keeps them and the new rows go below. From page 2 on nothing is cleared.
bool KestoMuYingBaseModel::shouldCleanItems() const
{
    return (!hasRecommend_ || isAccurate_) && pageNumber() < 2;
}

std::optional<std::string> KestoMuYingBaseModel::wellFormedBirthday(KestoConfigManage& config)
{
    const auto birthday = config.getBabyBirthday();
    // The length is tested first because the reads below go up to b[9]. Longer text is accepted
    // and cut: "2015-03-08 10:00" gives "2015-03-08".
    if (!birthday || birthday->size() < 10) return std::nullopt;
    const std::string& b = *birthday;
    // The cast is needed because isdigit is undefined for negative char values. These digit tests
    // also ensure that the stoi calls below cannot throw.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(b[size_t(i)]))) return std::nullopt;
    if (b[4] != '-' || b[7] != '-') return std::nullopt;
    const int month = std::stoi(b.substr(5, 2));
    const int day = std::stoi(b.substr(8, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    return b.substr(0, 10);
}

void KestoMuYingBaseModel::addBabyParams(
    KestoConfigManage& config, platform::Dictionary& params, std::optional<bool> isAccurate)
{
    const auto sex = config.getBabySex();
    if (sex && !sex->empty() && *sex != "0") params.setObject("sex", Value(*sex));
    const auto birthday = wellFormedBirthday(config);
    if (!birthday) return;
    params.setObject("year", Value(birthday->substr(0, 4)));
    // Going through stoi drops the leading zero, so "2015-03-08" sends month "3".
    params.setObject("month", Value(std::to_string(std::stoi(birthday->substr(5, 2)))));
    if (isAccurate) params.setObject("accurate", Value(*isAccurate ? 0 : 1));
}

platform::DictionaryPtr KestoMuYingBaseModel::listParams() const
{
    auto params = platform::makeDictionary({{"page", Value(pageNumber())}, {"per_page", Value(pageSize())}});
    addBabyParams(*configManage_, *params, isAccurate_);
    return params;
}

void KestoMuYingBaseModel::sendList(void (KestoMuYingService::*method)(const platform::DictionaryPtr&,
                                        KestoServiceCompletion, KestoServiceFailure),
    const platform::DictionaryPtr& params, std::function<void()> completion, Failure failure)
{
    auto weak = weakAs<KestoMuYingBaseModel>();
    ((*dealService_).*method)(
        params,
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Rows come before flags because shouldCleanItems reads hasRecommend_ as the previous
            // reply left it. If the first page of other ages stored a false flag first, the
            // age-matched rows would be cleared instead of extended.
            self->wrapperReply(reply);
            self->setHasNext(reply["meta"]["has_next"].boolValue());
            self->hasRecommend_ = reply["meta"]["has_none_accurate"].boolValue();
            self->wrapperLoadMoreItem();
            if (completion) completion();
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            // Once the model is gone the failure is dropped, as the reply is above.
            if (weak.lock() && failure) failure(error);
        });
}

// Example: five deals with offset 20 make rows with sortId 20, 22 and 24, the last holding one
// deal and one empty deal.
template <class Row>
void KestoMuYingBaseModel::wrapperDealRows(
    const Value& reply, std::int32_t offset, bool clearToday, std::int32_t page)
{
    auto& rows = items();
    if (shouldCleanItems()) rows.clear();
    const Value deals = reply["items"];
    // Counts the elements received, including any skipped below; "items" that is no array counts
    // as 0.
    itemCountInResponse_ = static_cast<std::int32_t>(deals.isArray() ? deals.count() : 0);
    std::shared_ptr<Row> row;
    for (std::int32_t i = 0; i < itemCountInResponse_; ++i) {
        auto deal = deals[std::size_t(i)].objectAs<KestoDealVo>();
        // A skipped element still uses up its index. If element 1 is no deal, the first row holds
        // elements 0 and 2 and the next row starts at sortId 3 plus the offset.
        if (!deal) continue;
        if (clearToday) deal->today = false;
        if (!row || row->items.size() >= 2) {
            row = std::make_shared<Row>();
            row->sortId = i + offset;
            // Only row types that have a pageNumber field compile this assignment; the others
            // ignore the page argument.
            if constexpr (requires { row->pageNumber; }) row->pageNumber = page;
            rows.push_back(row);
        }
        row->items.push_back(deal);
    }
    if (row && row->items.size() == 1) row->items.push_back(std::make_shared<KestoDealVo>());
    wrapperLoadMoreItem();
}

// The template's body is in this source file, so subclasses elsewhere link against these
// instantiations. A new row type needs its own line here.
template void KestoMuYingBaseModel::wrapperDealRows<KestoMuYingDealListItem>(
    const Value&, std::int32_t, bool, std::int32_t);
template void KestoMuYingBaseModel::wrapperDealRows<KestoMuYingBrandDealListItem>(
    const Value&, std::int32_t, bool, std::int32_t);
