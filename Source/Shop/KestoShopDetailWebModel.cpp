/*
 * Supplies a shop page's address and share texts from one optional shop record, with clickUrl
 * serving both. A model without a shop yields an empty address and leaves the share record as it
 * was.
 */
#include "Source/Shop/KestoShopDetailWebModel.h"

#include "framework/Network/QKDealPageHosts.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Format.h"

using namespace platform;

std::string KestoShopDetailWebModel::getDetailUrl()
{
    return shopVo && shopVo->clickUrl ? *shopVo->clickUrl : std::string();
}

void KestoShopDetailWebModel::resetShareVoContent(int)
{
    if (!shopVo) return;
    const std::string name = shopVo->name.value_or("");
    const std::string link = shopVo->clickUrl.value_or("");
    // shareVo must exist by now; an absent name or link enters the texts as empty text.
    shareVo->shareUrl = link;
    shareVo->title = stringWithFormat("推荐个不错的店:%@，他们的宝贝都很不错，店铺地址：%@", name, link);
    shareVo->message = stringWithFormat(
        "推荐个不错的店:%@，他们的宝贝都很不错，店铺地址：%@，点击%@下载手机奎拉。@奎拉", name, link, AppDownloadUrl());
    shareVo->imageNormal = shopVo->picUrl;
}

void KestoShopDetailWebModel::addFavorite(const DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure)
{
}
