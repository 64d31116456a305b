#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

class KestoVFittingRoomService;

// Posted by the camera screen's preload once its pictures are cached.
inline constexpr const char* KestoVFittingRoomVCLDidImageCacheNotification
    = "KestoVFittingRoomVCLDidImageCacheNotification";

// The topics page by page, two to a row; a page never shares a row with the next.
// Main thread.
class KestoVFittingRoomTopicListModel : public KestoDealListModel {
public:
    KestoVFittingRoomTopicListModel();
    ~KestoVFittingRoomTopicListModel() override;

    const std::shared_ptr<KestoVFittingRoomService>& topicListService() const { return topicListService_; }

    // The dictionary is not read; sends "page" and "per_page".
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // Appends one page of {"items": topics, "meta"} as rows (page 1 empties first).
    void wrapperItems(const platform::Value& result);

private:
    std::shared_ptr<KestoVFittingRoomService> topicListService_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
