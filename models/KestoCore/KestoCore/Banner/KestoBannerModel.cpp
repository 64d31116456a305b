/*
 * Builds the query for the user's banners, sends it through the model's own service and turns the
 * reply into banner records. On success the records are stored before the caller is told, so a
 * completion can read them from the model. Both service callbacks hold the model weakly, so
 * nothing is reported once it is gone.
 */
#include "models/KestoCore/KestoCore/Banner/KestoBannerModel.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

KestoBannerModel::KestoBannerModel()
    : bannerService_(std::make_shared<KestoWirelessService>())
{
}

KestoBannerModel::~KestoBannerModel() = default;

platform::DictionaryPtr KestoBannerModel::userBannerParameters()
{
    using platform::Value;
    auto& data = KestoDataModelSingleton::sharedInstance();
    KestoConfigManage config;
    // The city is always "1", whatever the user's city.
    auto params = platform::makeDictionary({{"cityid", Value("1")}});
    // Channel, role, product and student are left out when there is no value for them, rather than
    // sent empty; the other entries are sent every time.
    if (data.partner()) params->setObject("channelid", Value(*data.partner()));
    params->setObject("userType", Value(static_cast<unsigned>(data.userType())));
    if (auto role = config.getUserIdentity()) params->setObject("userRole", Value(*role));
    if (data.product()) params->setObject("productkey", Value(*data.product()));
    if (config.getUserStudentIdentity() == std::optional<std::string>("YES"))
        params->setObject("student", Value("1"));
    params->setObject("unlock", Value("1"));
    return params;
}

std::vector<std::shared_ptr<KestoBannerVo>> KestoBannerModel::bannersOf(const platform::Value& items)
{
    std::vector<std::shared_ptr<KestoBannerVo>> banners;
    // A reply whose "items" is no array gives an empty list, so a successful reply of that kind
    // also empties the list kept by loadItems.
    if (!items.isArray()) return banners;
    for (const auto& item : *items.array())
        if (auto banner = item.objectAs<KestoBannerVo>()) banners.push_back(std::move(banner));
    return banners;
}

void KestoBannerModel::loadItems(
    const platform::DictionaryPtr& params, ResultBlock completion, Failure failure)
{
    bannerService_->removeAllRequestFromArray();
    // A strong pointer here would keep the model alive until the service let go of the callbacks.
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
