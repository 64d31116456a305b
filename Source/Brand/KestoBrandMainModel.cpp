/*
 * Sends the tag request and, on success, rebuilds the whole title list from the reply before
 * reporting completion. A failure leaves the existing titles as they were. Both callbacks hold the
 * model weakly, so a reply that arrives after its destruction changes nothing and calls neither
 * completion nor failure.
 */
#include "Source/Brand/KestoBrandMainModel.h"

#include "Source/Brand/KestoBrandListScrollPageTopBarItem.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

using platform::Value;

namespace {

std::shared_ptr<KestoBrandListScrollPageTopBarItem> titleOf(std::shared_ptr<KestoCategoryVo> category)
{
    auto item = std::make_shared<KestoBrandListScrollPageTopBarItem>();
    item->keyword = category->urlName;
    item->text = category->categoryName.value_or("");
    // The category is moved last because the two lines above still read from it.
    item->catVo = std::move(category);
    return item;
}

std::shared_ptr<KestoCategoryVo> fixed(const char* name, const char* urlName, std::int32_t id)
{
    auto category = std::make_shared<KestoCategoryVo>();
    category->categoryName = name;
    category->urlName = urlName;
    category->categoryId = id;
    return category;
}

} // namespace

KestoBrandMainModel::KestoBrandMainModel()
    : service_(std::make_shared<KestoDealService>())
{
}

KestoBrandMainModel::~KestoBrandMainModel() = default;

void KestoBrandMainModel::loadItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    setLoading(true);
    auto request = platform::makeDictionary();
    for (const auto& [key, value] : params)
        request->setObject(key, value);
    auto weak = weakAs<KestoBrandMainModel>();
    service_->getBrandTags(
        request,
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            // The titles are set before loading ends and the completion runs, so whoever reacts to
            // either finds the new list.
            self->wrapperItems(reply);
            self->setLoading(false);
            if (completion) completion(nullptr);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            self->setLoading(false);
            if (failure) failure(error);
        });
}

void KestoBrandMainModel::wrapperItems(const Value& reply)
{
    // Today and yesterday share the id 20, so only the url name tells them apart.
    // KestoBrandModel::loadItems compares against the same three words, so a change here needs one
    // there.
    std::vector<std::shared_ptr<platform::Object>> titles = {titleOf(fixed("最新上线", "today", 20)),
        titleOf(fixed("昨日上新", "yesterday", 20)), titleOf(fixed("最后疯抢", "last", 0))};
    // A reply without an items array still yields the three fixed titles.
    if (const platform::Array* tags = reply["items"].array())
        for (const Value& tag : *tags)
            if (auto category = tag.objectAs<KestoCategoryVo>())
                titles.push_back(titleOf(std::move(category)));
    setItems(std::move(titles));
}
