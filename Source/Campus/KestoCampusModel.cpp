/*
 * Fetches campus deals and campus banners through two separate services and keeps the results for
 * the screen. A deal reply goes through the base list model, which builds the rows, before the
 * completion runs; a banner reply replaces the stored banners and is also handed on as received.
 * Callbacks hold the model weakly, so once it is gone neither completion nor failure is called.
 */
#include "Source/Campus/KestoCampusModel.h"

#include "models/KestoCore/KestoCore/Banner/KestoBannerModel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

using platform::Value;

KestoCampusModel::KestoCampusModel()
    : dealService_(std::make_shared<KestoDealService>())
    , bannerService_(std::make_shared<KestoWirelessService>())
    , bannerItems_ {std::make_shared<KestoBannerVo>()}
{
}

KestoCampusModel::~KestoCampusModel() = default;

platform::DictionaryPtr KestoCampusModel::bannerParameters()
{
    // The user's banner keys, without the lists' "unlock".
    auto params = KestoBannerModel::userBannerParameters();
    params->removeObjectForKey("unlock");
    params->setObject("url_name", Value("kescampus"));
    return params;
}

void KestoCampusModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    // The first page starts the list afresh. Both lists are emptied before the request goes out,
    // so if it fails they stay empty; later pages leave them alone.
    if (pageNumber() <= 1) {
        deals().clear();
        items().clear();
    }
    auto& data = KestoDataModelSingleton::sharedInstance();
    auto request = platform::makeDictionary({
        {"page", Value(pageNumber())},
        {"per_page", Value(pageSize())},
        {"image_type", Value("all")},
        {"user_type", Value(static_cast<unsigned>(data.userType()))},
        {"user_role", Value(KestoConfigManage().getUserIdentity().value_or(""))},
    });
    auto weak = weakAs<KestoCampusModel>();
    dealService_->getCampusProducts(
        request,
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            // The qualified name calls the base version directly, and it has to run before the
            // completion, whose receiver reads the rows.
            self->KestoDealListModel::wrapperItems(reply);
            if (completion) completion(nullptr);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

void KestoCampusModel::loadBannerItems(
    const platform::DictionaryPtr& params, ResultBlock completion, Failure failure)
{
    bannerService_->removeAllRequestFromArray();
    auto weak = weakAs<KestoCampusModel>();
    bannerService_->getBanners(
        params,
        [weak, completion, failure](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Stored before the check, so a reply without banners empties the list too. Failure
            // handlers must accept a null error, which is what they get in that case.
            self->bannerItems_ = KestoBannerModel::bannersOf(reply["items"]);
            if (!self->bannerItems_.empty()) {
                if (completion) completion(reply);
            } else if (failure) {
                failure(nullptr);
            }
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}
