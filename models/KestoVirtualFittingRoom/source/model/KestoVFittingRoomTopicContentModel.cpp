#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicContentModel.h"

#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoPageReplies.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomDataManager.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicContentItem.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "models/KestoVirtualFittingRoom/source/service/KestoVFittingRoomService.h"

using platform::Value;

KestoVFittingRoomTopicContentModel::KestoVFittingRoomTopicContentModel(
    std::shared_ptr<KestoVFittingRoomTopicListVo> topicVo)
    : topicVo_(std::move(topicVo))
{
}

KestoVFittingRoomTopicContentModel::~KestoVFittingRoomTopicContentModel() = default;

std::string KestoVFittingRoomTopicContentModel::KestoFittingRoomShareUrl()
{
    return QKHost(QKHostKey::H5Host) + sharePath;
}

void KestoVFittingRoomTopicContentModel::loadItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    if (!contentService_) contentService_ = std::make_shared<KestoVFittingRoomService>();
    const Value collection = params.objectForKey("collection_id");
    auto request = platform::makeDictionary({{"page", Value(pageNumber())}, {"per_page", Value(pageSize())},
        {"collect_id", Value(collection.isNilOrNull() ? std::string() : collection.stringValue())}});
    auto [done, failed] = pageReplies(*this, std::move(completion), std::move(failure));
    contentService_->getVFittingRoomTopicContentDealList(request, std::move(done), std::move(failed));
}

void KestoVFittingRoomTopicContentModel::checkingLockedOrNot(KestoVFittingRoomDealVo& deal)
{
    if (KestoVFittingRoomDataManager::shareInstance().dealUnlocked(deal.topicDealId)) deal.shareLock = false;
}

void KestoVFittingRoomTopicContentModel::wrapperItems(const Value& result)
{
    if (pageNumber() <= 1) {
        items().clear();
        topicDealsArray_.clear();
    }
    const std::int32_t base = topicDealsCount_;
    showRedDot_ = KestoVFittingRoomDataManager::shareInstance().topicContentPageShouldShowRedDot(
        topicIdString_.value_or(""));
    std::vector<std::shared_ptr<KestoVFittingRoomDealVo>> page;
    if (const platform::Array* deals = result["items"].array())
        for (const Value& entry : *deals)
            if (auto deal = entry.objectAs<KestoVFittingRoomDealVo>()) page.push_back(std::move(deal));
    std::shared_ptr<KestoVFittingRoomTopicContentItem> row;
    for (std::size_t k = 0; k < page.size(); ++k) {
        auto& deal = page[k];
        checkingLockedOrNot(*deal);
        deal->dealIndex = base + static_cast<std::int32_t>(k);
        topicDealsArray_.push_back(deal);
        if (deal->shareLock) lockedDealsIdsArray_.push_back(deal->topicDealId.value_or(""));
        if (showRedDot_ && deal->showRedDot)
            showRedDot_ = false;
        else
            deal->showRedDot = false;
        if (k % 2 == 0) {
            row = std::make_shared<KestoVFittingRoomTopicContentItem>();
            row->items.reserve(2);
            row->sortId = deal->dealIndex;
        }
        row->items.push_back(deal);
        if (row->items.size() == 2 || k + 1 == page.size()) items().push_back(row);
        ++topicDealsCount_;
    }
    wrapperLoadMoreItem();
}

void KestoVFittingRoomTopicContentModel::reloadItemsForCheckingLockedOrNot(const std::function<void()>& block)
{
    items().clear();
    std::shared_ptr<KestoVFittingRoomTopicContentItem> row;
    for (std::size_t k = 0; k < topicDealsArray_.size(); ++k) {
        checkingLockedOrNot(*topicDealsArray_[k]);
        if (k % 2 == 0) row = std::make_shared<KestoVFittingRoomTopicContentItem>();
        row->items.push_back(topicDealsArray_[k]);
        if (row->items.size() == 2 || k + 1 == topicDealsArray_.size()) items().push_back(row);
    }
    if (block) block();
}

Value KestoVFittingRoomTopicContentModel::getShareContent(int tag)
{
    if (!shareVo_) shareVo_ = std::make_shared<KestoShareVo>();
    if (tag == 1) {
        shareVo_->shareUrl = KestoFittingRoomShareUrl();
        shareVo_->title = std::string(shareTitle);
        shareVo_->message = topicVo_ ? topicVo_->unlock_share_info : std::nullopt;
        shareVo_->imageNormal = topicVo_ ? topicVo_->urlOfWeiXin_Pic : std::nullopt;
        shareVo_->appTitle = std::string(shareAppTitle);
        shareVo_->shareToTag = 1;
        shareVo_->needAppendMorvelDownload = false;
    }
    return Value::dictionary({{"shareVo", Value(shareVo_)}});
}
