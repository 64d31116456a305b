/*
 * Copies the start record into a fresh banner record on each call, so the caller may alter the
 * result without touching the saved one.
 */
#include "models/KestoCore/KestoCore/Common/Components/StartBanner/KestoStartBannerModel.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartInfoVo.h"

std::shared_ptr<KestoBannerVo> KestoStartBannerModel::getBannerVo() const
{
    auto banner = std::make_shared<KestoBannerVo>();
    // Without a record the caller still gets an object, its fields at their defaults.
    if (!startInfoVo) return banner;
    banner->title = startInfoVo->title;
    banner->smallImageUrl = startInfoVo->smallImageUrl;
    banner->bannerId = startInfoVo->bannerId;
    banner->value = startInfoVo->value;
    banner->wapUrl = startInfoVo->wapUrl;
    banner->bannerType = startInfoVo->type;
    return banner;
}
