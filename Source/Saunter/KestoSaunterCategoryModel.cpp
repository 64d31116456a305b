/*
 * Asks for the strolling tags and the hot banners through one wireless service, with parameters
 * read from the shared data model at the time of the call. A tag reply goes straight to the
 * caller. A banner reply is first stored in the data model and announced, then handed on. The
 * callbacks hold the model weakly, so once it is gone an answer is dropped and the caller hears
 * nothing.
 */
#include "Source/Saunter/KestoSaunterCategoryModel.h"

#include "Source/Saunter/KestoSaunterListModel.h"

#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/NotificationCenter.h"

using platform::Value;

KestoSaunterCategoryModel::KestoSaunterCategoryModel()
    : wirelessService_(std::make_shared<KestoWirelessService>())
{
}

platform::DictionaryPtr KestoSaunterCategoryModel::tagParameters()
{
    auto& data = KestoDataModelSingleton::sharedInstance();
    return platform::makeDictionary({
        {"user_type", Value(static_cast<unsigned>(data.userType()))},
        {"user_role", Value(KestoConfigManage().getUserIdentity().value_or(""))},
    });
}

platform::DictionaryPtr KestoSaunterCategoryModel::bannerParameters()
{
    auto& data = KestoDataModelSingleton::sharedInstance();
    std::string cityId = "0";
    // No city, a city without an id and an empty id all send "0"; an id of "21" is sent as it is.
    if (auto city = data.city().objectAs<QKCityVo>(); city && city->cityId && !city->cityId->empty())
        cityId = *city->cityId;
    auto params = platform::makeDictionary({{"cityid", Value(cityId)}});
    // Without a partner the key is left out altogether, not sent empty.
    if (data.partner()) params->setObject("channelid", Value(*data.partner()));
    params->setObject("pagetype", Value("2"));
    params->setObject("userType", Value(static_cast<unsigned>(data.userType())));
    params->setObject("userRole", Value(KestoConfigManage().getUserIdentity().value_or("")));
    params->setObject("platform", Value("iphone"));
    return params;
}

void KestoSaunterCategoryModel::loadWorthVisitingCategoryLisItems(
    const platform::Dictionary&, ResultBlock completion, Failure failure)
{
    auto weak = weakAs<KestoSaunterCategoryModel>();
    wirelessService_->getSaunterCategory(
        tagParameters(),
        [weak, completion](const Value& reply) {
            if (weak.lock() && completion) completion(reply);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

void KestoSaunterCategoryModel::loadBannerItems(
    const platform::Dictionary&, ResultBlock completion, Failure failure)
{
    // A call dropped here gets neither of its callbacks, so a caller must not wait for one.
    if (bannersLoading_) return;
    bannersLoading_ = true;
    auto weak = weakAs<KestoSaunterCategoryModel>();
    wirelessService_->getHotActivityList(
        bannerParameters(),
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Stored before the completion runs, so the caller can already read the new banners
            // from the data model.
            self->resetBannerData(reply);
            self->bannersLoading_ = false;
            if (completion) completion(reply);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            // Cleared on failure too, or each later load would be dropped. The stored banners stay
            // as they were.
            self->bannersLoading_ = false;
            if (failure) failure(error);
        });
}

void KestoSaunterCategoryModel::resetBannerData(const Value& reply)
{
    KestoDataModelSingleton::sharedInstance().setSaunterBanners(reply["items"]);
    // Posted after the store, because those who hear it read the banners from the data model.
    platform::NotificationCenter::defaultCenter().postNotificationName(KestoSaunterBannersDidChangeNotification);
}
