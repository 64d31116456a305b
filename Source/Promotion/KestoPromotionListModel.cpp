/*
 * Loads one page of a sale wave's deals and announces the outcome by notification.
 * loadPromotionListItems sends the request, and a good reply goes through wrapperItems, which
 * prepares the lists and posts it without adding rows. Rows come in when a receiver hands the
 * reply to dealListWrapperItems.
 */
#include "Source/Promotion/KestoPromotionListModel.h"

#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/NotificationCenter.h"

using platform::Value;

KestoPromotionListModel::KestoPromotionListModel()
    : dealService_(std::make_shared<KestoDealService>())
{
    setDisplayAsGrid(true);
    setDealDetailFrom(8);
}

KestoPromotionListModel::~KestoPromotionListModel() = default;

void KestoPromotionListModel::loadPromotionListItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    // Kept from params alone: a "begin_time" inside "dealParams" changes the request but not what
    // begin_time() returns.
    beginTime_ = params.objectForKey("begin_time").stringValue();
    auto request = platform::makeDictionary({
        {"image_type", Value("all")},
        {"begin_time", Value(beginTime_)},
        {"page", Value(pageNumber())},
        {"per_page", Value(pageSize())},
        {"image_model", Value("webp")},
    });
    // The sale's own values win over ours; anything but a dictionary is no such values.
    if (const platform::Dictionary* own = params.objectForKey("dealParams").dictionary())
        for (const auto& [key, value] : *own)
            request->setObject(key, value);
    // Held weakly, so if the model is gone when the answer comes, neither completion nor failure
    // runs.
    auto weakSelf = weakAs<KestoPromotionListModel>();
    dealService_->GetDealsOfPromotion(
        request,
        [weakSelf, completion](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->wrapperItems(reply);
            self->setLoading(false);
            if (completion) completion(nullptr);
        },
        [weakSelf, failure](const QKErrorDescriptionPtr& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            platform::NotificationCenter::defaultCenter().postNotificationName(KestoPromotionListDidErrorNotification,
                nullptr, Value::dictionary({{"model", Value(self)}, {"error", Value(error)}}));
            self->setLoading(false);
            if (failure) failure(error);
        });
}

void KestoPromotionListModel::wrapperItems(const Value& reply)
{
    // A reply without "items" leaves the rows and the has-next flag as they were, yet is still
    // posted.
    if (reply["items"]) {
        if (pageNumber() <= 1) {
            deals().clear();
            items().clear();
        }
        setHasNext(reply["hasNext"].boolValue());
    }
    platform::NotificationCenter::defaultCenter().postNotificationName(KestoPromotionListDidChangeNotification, nullptr,
        Value::dictionary({{"model", Value(shared_from_this())}, {"dict", reply}}));
    setLoading(false);
}

void KestoPromotionListModel::dealListWrapperItems(const Value& reply)
{
    if (pageNumber() <= 1) {
        deals().clear();
        items().clear();
    }
    // Qualified to reach the base version; this class's own wrapperItems would post the change
    // notification again.
    KestoDealListModel::wrapperItems(reply);
}
