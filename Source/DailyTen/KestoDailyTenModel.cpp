/*
 * Requests the daily-ten page and its banner, and turns the page's reply into row items. loadItems
 * empties the lists for page 1 and sends the request; wrapperItems fills items with rows and
 * items2 with deal records. The rows take over the model's dealDetailFrom, cId and screen pointer
 * as they are built, so these have to be set before the reply is unpacked.
 */
#include "Source/DailyTen/KestoDailyTenModel.h"

#include "Source/DailyTen/KestoDailyTenItem.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDailyTenVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"

using platform::Value;

double KestoDailyTenTextWidth()
{
    if (QKIsIPhone6Plus()) return 394;
    if (QKIsIPhone6()) return 355;
    return 300;
}

// Both images are plain 1 by 1 colour fills, made once here. The rows hold them weakly, so the
// model's own pointers keep them alive.
KestoDailyTenModel::KestoDailyTenModel()
    : dealService_(std::make_shared<KestoDealService>())
    , bannerService_(std::make_shared<KestoWirelessService>())
    , priceImage_(KestoUtil::imageWithColor(
          platform::Color::fromRGB(0xFFFFFF, 0.7), platform::Rect::make(0, 0, 1, 1)))
    , recommandImage_(
          KestoUtil::imageWithColor(platform::Color::fromRGB(0xE63B53), platform::Rect::make(0, 0, 1, 1)))
{
}

void KestoDailyTenModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    if (pageNumber() <= 1) {
        items().clear();
        items2_.clear();
    }
    // A user without an identity sends an empty user_role; the key itself is still there.
    auto params = platform::makeDictionary({
        {"user_type", Value(static_cast<unsigned>(KestoDataModelSingleton::sharedInstance().userType()))},
        {"user_role", Value(KestoConfigManage().getUserIdentity().value_or(""))},
        {"page", Value(pageNumber())},
        {"per_page", Value(pageSize())},
    });
    requestPage(*dealService_, &KestoDealService::getDailyTen, params, std::move(completion), std::move(failure));
}

void KestoDailyTenModel::wrapperItems(const Value& reply)
{
    const platform::Array* records = reply["items"].array();
    if (records && !records->empty()) items2_.clear();
    if (const platform::Array* deals = reply["items2"].array()) {
        items2_.clear();
        for (const Value& deal : *deals)
            if (auto record = deal.objectAs<KestoDealVo>()) items2_.push_back(record);
    }
    if (!records) return;
    // Counts the rows of this reply only: the third row of page 1 gets (1 - 1) * 20 + 2 = 2, the
    // first row of page 2 gets 20. An element of another type is skipped before the count goes up,
    // so it leaves no gap.
    std::int32_t index = 0;
    for (const Value& element : *records) {
        auto record = element.objectAs<KestoDailyTenVo>();
        if (!record) continue;
        auto item = std::make_shared<KestoDailyTenItem>();
        item->urlPath = record->imageUrl;
        // The record's price is in hundredths: 1990 becomes "19.9".
        item->price = FenToYuanFormat(record->price);
        item->primaryText = record->title;
        item->minorText = record->recommendReason;
        item->priceImage = priceImage_;
        item->dealVo = record;
        // The factor is the list's fixed page of 20, whatever pageSize says.
        item->sortId = (pageNumber() - 1) * 20 + index++;
        item->dealDetailFrom = dealDetailFrom_;
        item->cId = cId_;
        item->recommandTextArray = record->relatedRecommend;
        item->recommandImage = recommandImage_;
        item->vcl = vcl_;
        items().push_back(item);
    }
}

void KestoDailyTenModel::loadBannerItems(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // Without this an older reply could arrive last and overwrite the header of the newer one.
    bannerService_->removeAllRequestFromArray();
    bannerService_->getBanners(params, std::move(completion), std::move(failure));
}
