#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

class KestoShareVo;
class KestoVFittingRoomDealVo;
class KestoVFittingRoomService;
class KestoVFittingRoomTopicListVo;

// The outfits of one topic page by page, two to a row. An outfit whose id the unlock
// store holds arrives unlocked; each page gives at most one red dot, to its first outfit
// new today, while the topic is not recorded as tapped today. Main thread.
class KestoVFittingRoomTopicContentModel : public KestoDealListModel {
public:
    static constexpr const char* shareTitle = "奎拉—我是明星";
    static constexpr const char* shareAppTitle = "奎拉";
    static constexpr const char* sharePath = "/h5/fitting/share";

    explicit KestoVFittingRoomTopicContentModel(
        std::shared_ptr<KestoVFittingRoomTopicListVo> topicVo = nullptr);
    ~KestoVFittingRoomTopicContentModel() override;

    const std::optional<std::string>& topicIdString() const { return topicIdString_; }
    void setTopicIdString(std::optional<std::string> id) { topicIdString_ = std::move(id); }
    const std::shared_ptr<KestoVFittingRoomTopicListVo>& topicVo() const { return topicVo_; }
    const std::vector<std::shared_ptr<KestoVFittingRoomDealVo>>& topicDealsArray() const
    {
        return topicDealsArray_;
    }
    std::int32_t topicDealsCount() const { return topicDealsCount_; }
    const std::vector<std::string>& lockedDealsIdsArray() const { return lockedDealsIdsArray_; }
    const std::shared_ptr<KestoVFittingRoomService>& contentService() const { return contentService_; }

    // {"collection_id": id} or nothing; sends "page", "per_page" and "collect_id" (empty
    // without an id).
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperItems(const platform::Value& result);
    // Clears the lock of an outfit the unlock store holds.
    static void checkingLockedOrNot(KestoVFittingRoomDealVo& deal);
    // Pairs every outfit loaded again, rechecking the locks; no load-more row.
    void reloadItemsForCheckingLockedOrNot(const std::function<void()>& block);
    // {"shareVo": the unlock share's record} for tag 1.
    platform::Value getShareContent(int tag);

    // The share page: the web-page host followed by "/h5/fitting/share".
    static std::string KestoFittingRoomShareUrl();

private:
    std::optional<std::string> topicIdString_;
    std::shared_ptr<KestoVFittingRoomTopicListVo> topicVo_;
    std::vector<std::shared_ptr<KestoVFittingRoomDealVo>> topicDealsArray_;
    std::int32_t topicDealsCount_ = 0;
    std::vector<std::string> lockedDealsIdsArray_;
    bool showRedDot_ = false;
    std::shared_ptr<KestoShareVo> shareVo_;
    std::shared_ptr<KestoVFittingRoomService> contentService_;
};
