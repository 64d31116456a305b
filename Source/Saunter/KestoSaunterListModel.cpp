/*
 * Loads the deals of one strolling tag page by page and keeps them with the tag's banners. A reply
 * goes through wrapperSaunterItems, which drops deals known from earlier replies, stores the rest
 * and posts the change; a failure steps the page number back and posts the error. The caller sets
 * the page number before each load, and both paths depend on it.
 */
#include "Source/Saunter/KestoSaunterListModel.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSaunterVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/NotificationCenter.h"

using platform::Value;

KestoSaunterListModel::KestoSaunterListModel()
    : dealService_(std::make_shared<KestoDealService>())
{
    setDisplayAsGrid(true);
}

void KestoSaunterListModel::loadSaunterListItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    const Value name = params.objectForKey("urlName");
    // A missing name or one that is not a string is kept as none and sent as an empty "tag_url".
    urlName_ = name.isString() ? std::optional<std::string>(name.stringValue()) : std::nullopt;
    auto request = platform::makeDictionary({
        {"image_type", Value("all")},
        {"tag_url", Value(urlName_.value_or(""))},
        {"page", Value(pageNumber())},
        {"per_page", Value(pageSize())},
    });
    // Copied now, so a failure is booked to the page that was asked for even if the page number
    // has moved since.
    const std::int32_t page = pageNumber();
    auto weak = weakAs<KestoSaunterListModel>();
    dealService_->getSaunterList(
        request,
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->failedPage_ = 0;
            self->wrapperSaunterItems(reply);
            self->setLoading(false);
            if (completion) completion(nullptr);
        },
        [weak, failure, page](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            // The failed page is asked again by the footer's tap and by the next scroll.
            if (page > 1) {
                self->failedPage_ = page;
                self->setPageNumber(page - 1);
            }
            platform::NotificationCenter::defaultCenter().postNotificationName(
                KestoSaunterListDidErrorNotification, nullptr,
                Value::dictionary({{"model", Value(self)}, {"error", Value(error)}}));
            self->setLoading(false);
            if (failure) failure(error);
        });
}

bool KestoSaunterListModel::dealAdded(const std::shared_ptr<KestoDealVo>& deal, std::size_t before) const
{
    const auto& stored = deals();
    // Looks only at the first deals, up to before, so those added by the reply in hand do not
    // count.
    for (std::size_t i = 0; i < before && i < stored.size(); ++i)
        if (stored[i] && stored[i]->dealId == deal->dealId) return true;
    return false;
}

void KestoSaunterListModel::wrapperSaunterItems(const Value& reply)
{
    // A reply without an "items" array leaves the rows and hasNext alone, but the change is still
    // posted.
    if (const platform::Array* received = reply["items"].array()) {
        if (pageNumber() <= 1) {
            deals().clear();
            items().clear();
        }
        // Fixed before the loop. With 1 and 2 stored, a reply of 1, 205, 205 is checked against
        // those two only: 1 is dropped and both 205 stay.
        const std::size_t before = deals().size();
        for (const Value& item : *received) {
            auto deal = item.objectAs<KestoDealVo>();
            if (!deal || dealAdded(deal, before)) continue;
            deal->urlName = urlName_;
            deals().push_back(deal);
            items().push_back(deal);
        }
        setHasNext(reply["hasNext"].boolValue());
    }
    if (pageNumber() <= 1) reloadBanners();
    platform::NotificationCenter::defaultCenter().postNotificationName(KestoSaunterListDidChangeNotification,
        nullptr, Value::dictionary({{"model", Value(shared_from_this())}}));
    setLoading(false);
}

void KestoSaunterListModel::reloadBanners()
{
    const platform::Array* all = KestoDataModelSingleton::sharedInstance().saunterBanners().array();
    if (!all || all->empty()) return;
    // Reached only when the data model holds banners; if none of them is of this tag, the list
    // ends up empty.
    banners_.clear();
    const auto tagName = saunterCategoryVo_ ? saunterCategoryVo_->urlName : std::nullopt;
    for (const Value& item : *all)
        if (auto banner = item.objectAs<KestoActivityVo>(); banner && banner->urlName == tagName)
            banners_.push_back(banner);
}
