#include "models/KestoTopic/Model/KestoTopicModel.h"

#include <algorithm>
#include <sstream>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoTopic/Model/KestoTopicDealListGridItem.h"

using platform::Value;

namespace {

std::vector<std::string> splitIds(const std::string& text)
{
    std::vector<std::string> ids;
    std::stringstream list(text);
    for (std::string id; std::getline(list, id, ',');)
        ids.push_back(id);
    return ids;
}

std::string joined(const std::vector<std::string>& ids)
{
    std::string text;
    for (const auto& id : ids)
        text += (text.empty() ? "" : ",") + id;
    return text;
}

std::vector<std::shared_ptr<KestoDealVo>> dealsOf(const Value& reply)
{
    std::vector<std::shared_ptr<KestoDealVo>> deals;
    if (const platform::Array* list = reply["items"].array())
        for (const Value& item : *list)
            if (auto deal = item.objectAs<KestoDealVo>()) deals.push_back(std::move(deal));
    return deals;
}

} // namespace

KestoTopicModel::KestoTopicModel()
    : dealService_(std::make_shared<KestoDealService>())
{
    setDisplayAsGrid(true);
}

std::size_t KestoTopicModel::loadedIdsCount() const
{
    std::size_t count = 0;
    for (const auto& [page, ids] : loadedIds_)
        count += ids.size();
    return count;
}

std::optional<std::vector<std::string>> KestoTopicModel::currentPageIdsArray() const
{
    const long n = long(idsArray_.size());
    const long s = std::max(1, pageSize());
    if (n <= s) return idsArray_;
    const long offset = s * (long(pageNumber()) - 1);
    const long rest = n - offset;
    if (rest < 0 || offset < 0) return std::nullopt;
    return std::vector<std::string>(
        idsArray_.begin() + offset, idsArray_.begin() + offset + std::min(rest, s));
}

void KestoTopicModel::setIdsArrayWithKestoActivityVos(
    const std::vector<std::shared_ptr<KestoActivityVo>>& topics)
{
    idsArray_.clear();
    idsArray_.reserve(300);
    extentArray_.clear();
    sectionTitles_.clear();
    for (const auto& topic : topics) {
        if (!topic || !topic->value) continue;
        auto ids = splitIds(*topic->value);
        if (ids.empty()) continue;
        const int start = int(idsArray_.size());
        idsArray_.insert(idsArray_.end(), ids.begin(), ids.end());
        extentArray_.emplace_back(start, start + int(ids.size()) - 1);
        sectionTitles_.push_back(topic->title.value_or(""));
    }
}

void KestoTopicModel::loadItems(const platform::Dictionary& params, Completion completion, Failure failure)
{
    const std::int32_t page = pageNumber();
    if (page <= 1) {
        deals().clear();
        items().clear();
        loadedIds_.clear();
        sectionEntries_.clear();
    }
    auto request = std::make_shared<platform::Dictionary>(params);
    request->setObject("per_page", Value(pageSize()));
    request->setObject("page", Value(page));
    request->setObject("image_type", Value("all"));
    auto weak = weakAs<KestoTopicModel>();
    auto answered = [weak, completion, page](std::vector<std::string> queried) {
        return [weak, completion, page, queried](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->wrapperTopicItems(reply, page, queried);
            if (completion) completion(nullptr);
        };
    };
    auto failed = [weak, failure](const QKErrorDescriptionPtr& error) {
        if (weak.lock() && failure) failure(error);
    };
    if (isCPC_ || params.contains("ids")) {
        auto ids = currentPageIdsArray();
        if (!ids) {
            if (failure) failure(nullptr);
            return;
        }
        lastQueryIdsArray_ = *ids;
        if (isCPC_) {
            request->setObject("ids", Value(joined(*ids)));
            dealService_->guangIdsDeals(request, answered(*ids), failed);
        } else {
            auto own = std::make_shared<platform::Dictionary>(params);
            own->setObject("ids", Value(joined(*ids)));
            dealService_->getDealsByIds(own, answered(*ids), failed);
        }
        return;
    }
    dealService_->getDealDetails(request, answered({}), failed);
}

void KestoTopicModel::getSearchDeals(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    dealService_->removeAllRequestFromArray();
    const std::int32_t page = pageNumber();
    if (page <= 1) {
        deals().clear();
        items().clear();
    }
    auto request = std::make_shared<platform::Dictionary>(params);
    request->setObject("pageNumber", Value(page));
    request->setObject("pageSize", Value(pageSize()));
    auto weak = weakAs<KestoTopicModel>();
    dealService_->getSearchDeals(
        request,
        [weak, completion, page](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->wrapperTopicItems(reply, page, {});
            if (completion) completion(nullptr);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

void KestoTopicModel::wrapperTopicItems(
    const Value& reply, std::int32_t page, const std::vector<std::string>& queried)
{
    const auto received = dealsOf(reply);
    std::vector<std::shared_ptr<KestoDealVo>> fresh;
    for (const auto& deal : received) {
        const bool seen = dealAdded(deal) || std::any_of(fresh.begin(), fresh.end(), [&](const auto& other) {
            return other->dealId == deal->dealId;
        });
        if (!seen) fresh.push_back(deal);
    }
    if (!idsArray_.empty() && !extentArray_.empty()) {
        std::vector<std::shared_ptr<KestoDealVo>> entries;
        for (const auto& id : queried) {
            std::shared_ptr<KestoDealVo> found;
            for (const auto& deal : received)
                if (std::to_string(deal->dealId) == id || Value(id).intValue() == deal->dealId) {
                    found = deal;
                    break;
                }
            entries.push_back(found);
        }
        sectionEntries_[page] = std::move(entries);
    }
    deals().insert(deals().end(), fresh.begin(), fresh.end());
    const Value meta = reply["meta"];
    const Value more = meta.isDictionary() ? meta["has_next"] : Value();
    setHasNext(more.isNilOrNull() ? !received.empty() : more.boolValue());
    if (!idsArray_.empty() && !queried.empty()) loadedIds_[page] = queried;
    wrapperTopicGridItems();
}

void KestoTopicModel::wrapperTopicGridItems()
{
    // The id count decides paging of an id list, whatever the server said.
    if (!idsArray_.empty() && !loadedIds_.empty()) setHasNext(loadedIdsCount() < idsArray_.size());
    if (extentArray_.empty()) {
        std::vector<std::shared_ptr<platform::Object>> others;
        for (const auto& row : items())
            if (!std::dynamic_pointer_cast<KestoDealListGridItem>(row)) others.push_back(row);
        items() = std::move(others);
        if (isCPC_) {
            const auto& all = deals();
            for (std::size_t i = 0; i < all.size(); i += 2) {
                auto row = std::make_shared<KestoTopicDealListGridItem>();
                row->items.push_back(all[i]);
                if (i + 1 < all.size()) row->items.push_back(all[i + 1]);
                row->sortId = std::int32_t(i);
                row->cId = cId();
                row->dealDetailFrom = dealDetailFrom();
                items().push_back(std::move(row));
            }
            wrapperLoadMoreItem();
        } else {
            wrapperGridItems(deals());
        }
        return;
    }
    wrapperSections();
}

int KestoTopicModel::extentArrayCheck(int index, int lastExtentArrayIndex) const
{
    const int pairs = int(extentArray_.size());
    if (lastExtentArrayIndex >= pairs) return lastExtentArrayIndex;
    for (int i = std::max(0, lastExtentArrayIndex); i < pairs; ++i)
        if (extentArray_[size_t(i)].first <= index && index <= extentArray_[size_t(i)].second) return i;
    return pairs - 1;
}

void KestoTopicModel::wrapperSections()
{
    items().clear();
    const int pairs = int(extentArray_.size());
    std::vector<std::shared_ptr<KestoTableRows>> sections {std::make_shared<KestoTableRows>()};
    auto current = sections.front();
    int currentIndex = 0;
    int inSection = 0;
    int found = 0;
    std::shared_ptr<KestoDealListGridItem> row;
    int k = 0;
    for (const auto& [page, entries] : sectionEntries_) {
        for (const auto& entry : entries) {
            const int section = extentArrayCheck(k, currentIndex);
            ++k;
            if (section != currentIndex) {
                current = std::make_shared<KestoTableRows>();
                if (section < pairs) sections.push_back(current);
                currentIndex = section;
                inSection = 0;
            }
            if (!entry) continue;
            if (inSection % 2 == 0) {
                row = isCPC_ ? std::make_shared<KestoTopicDealListGridItem>()
                             : std::make_shared<KestoDealListGridItem>();
                row->sortId = found;
                row->cId = cId();
                row->dealDetailFrom = dealDetailFrom();
                current->rows.push_back(row);
            }
            row->items.push_back(entry);
            ++inSection;
            ++found;
        }
    }
    for (auto& section : sections)
        items().push_back(section);
    wrapperTopicLoadMoreItem();
}

void KestoTopicModel::wrapperTopicLoadMoreItem()
{
    auto isMore = [](const std::shared_ptr<platform::Object>& row) {
        return std::dynamic_pointer_cast<KestoLoadMoreItem>(row) != nullptr;
    };
    for (auto& entry : items())
        if (auto section = std::dynamic_pointer_cast<KestoTableRows>(entry))
            std::erase_if(section->rows, isMore);
    std::erase_if(items(), isMore);
    if (!hasNext()) return;
    auto more = std::make_shared<KestoLoadMoreItem>();
    more->loading = true;
    more->text = "努力加载中...";
    auto last = items().empty() ? nullptr : std::dynamic_pointer_cast<KestoTableRows>(items().back());
    if (last)
        last->rows.push_back(std::move(more));
    else
        items().push_back(std::move(more));
}
