#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListModel.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListItem.h"
#include "models/KestoVirtualFittingRoom/source/service/KestoVFittingRoomService.h"

using platform::Value;

KestoVFittingRoomTopicListModel::KestoVFittingRoomTopicListModel()
    : topicListService_(std::make_shared<KestoVFittingRoomService>())
{
    setDisplayAsGrid(true);
    // Heard but without effect on this screen.
    QKAddObserver(
        KestoVFittingRoomVCLDidImageCacheNotification, observerKey_, [](const platform::Notification&) {});
}

KestoVFittingRoomTopicListModel::~KestoVFittingRoomTopicListModel()
{
    QKRemoveObserver(observerKey_);
}

void KestoVFittingRoomTopicListModel::loadItems(
    const platform::Dictionary&, Completion completion, Failure failure)
{
    auto request = platform::makeDictionary({{"page", Value(pageNumber())}, {"per_page", Value(pageSize())}});
    auto weak = weakAs<KestoVFittingRoomTopicListModel>();
    topicListService_->getVFittingRoomTopicList(
        request,
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->wrapperItems(reply);
            self->setHasNext(reply["meta"]["has_next"].boolValue());
            self->wrapperLoadMoreItem();
            if (completion) completion(nullptr);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

void KestoVFittingRoomTopicListModel::wrapperItems(const Value& result)
{
    if (pageNumber() <= 1) items().clear();
    std::shared_ptr<KestoVFittingRoomTopicListItem> row;
    if (const platform::Array* topics = result["items"].array()) {
        std::int32_t k = 0;
        for (const Value& entry : *topics) {
            auto topic = entry.objectAs<KestoVFittingRoomTopicListVo>();
            if (!topic) continue;
            if (k % 2 == 0) {
                row = std::make_shared<KestoVFittingRoomTopicListItem>();
                row->items.reserve(2);
                row->sortId = k;
                items().push_back(row);
            }
            row->items.push_back(std::move(topic));
            ++k;
        }
    }
    wrapperLoadMoreItem();
}
