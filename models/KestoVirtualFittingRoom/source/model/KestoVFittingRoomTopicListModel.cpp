#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListModel.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoPageReplies.h"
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
    auto [done, failed] = pageReplies(*this, std::move(completion), std::move(failure));
    topicListService_->getVFittingRoomTopicList(request, std::move(done), std::move(failed));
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
