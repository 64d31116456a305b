#include "models/KestoCore/KestoCore/Banner/KestoBannerModel.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

KestoBannerModel::KestoBannerModel()
    : bannerService_(std::make_shared<KestoWirelessService>())
{
}

KestoBannerModel::~KestoBannerModel() = default;

std::vector<std::shared_ptr<KestoBannerVo>> KestoBannerModel::bannersOf(const platform::Value& items)
{
    std::vector<std::shared_ptr<KestoBannerVo>> banners;
    if (!items.isArray()) return banners;
    for (const auto& item : *items.array())
        if (auto banner = item.objectAs<KestoBannerVo>()) banners.push_back(std::move(banner));
    return banners;
}

void KestoBannerModel::loadItems(
    const platform::DictionaryPtr& params, ResultBlock completion, Failure failure)
{
    bannerService_->removeAllRequestFromArray();
    std::weak_ptr<KestoBannerModel> weak = weakAs<KestoBannerModel>();
    bannerService_->getBanners(
        params,
        [weak, completion = std::move(completion)](const platform::Value& result) {
            auto self = weak.lock();
            if (!self) return;
            self->bannerItems_ = bannersOf(result["items"]);
            if (completion) completion(result);
        },
        [weak, failure = std::move(failure)](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}
