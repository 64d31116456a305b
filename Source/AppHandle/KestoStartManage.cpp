/*
 * Sends the start requests and files their replies. Each load hands KestoWirelessService a success
 * block and an empty failure block, and returns nothing to its caller. The success blocks check
 * the shape of a reply before they write, so one of the wrong shape leaves earlier data alone.
 * They hold the manager or the configuration store weakly, or neither, because the data model they
 * write to is a singleton. The configuration reply alone has follow-up steps: the cookie removal,
 * then the first-order check.
 */
#include "Source/AppHandle/KestoStartManage.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoFirstOrderCheckerModel.h"

#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartInfoVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoCookieManager.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

using platform::Value;

namespace {

void setIfPresent(
    const platform::DictionaryPtr& params, const char* key, const std::optional<std::string>& text)
{
    // An absent value leaves its key out of the query altogether instead of sending it empty.
    if (text) params->setObject(key, Value(*text));
}

// product, platform, partner and city under the given names.
platform::DictionaryPtr startParams(const char* productKey, const char* partnerKey)
{
    // Read again for each request, so a city changed between two loads shows in the second.
    const auto& model = KestoDataModelSingleton::sharedInstance();
    auto params = platform::makeDictionary();
    setIfPresent(params, productKey, model.product());
    setIfPresent(params, "platform", model.platform());
    setIfPresent(params, partnerKey, model.partner());
    if (const auto city = model.city().objectAs<QKCityVo>(); city && city->cityId)
        params->setObject("cityid", Value(*city->cityId));
    return params;
}

// The first banner's pictures not yet on disk go to the background download.
void downloadPictures(const Value& items, bool onlyMissing)
{
    // Only element 0 counts: a list of three banners starts at most two downloads, for the normal
    // and the big picture of the first.
    const auto first = items.count() > 0 ? items[std::size_t {0}].objectAs<KestoStartInfoVo>() : nullptr;
    if (!first) return;
    auto& background = KestoBackgroundServiceManage::sharedInstance();
    for (const auto* picture : {&first->normalImageUrl, &first->bigImageUrl}) {
        if (!*picture || picture->value().empty()) continue;
        // With onlyMissing false the disk is not asked, and both pictures are handed over on each
        // load.
        if (onlyMissing && QKURLCache::sharedCache()->hasImageForURL(**picture, true)) continue;
        background.downloadImage(*picture);
    }
}

} // namespace

KestoStartManage::KestoStartManage()
    : wirelessService_(std::make_shared<KestoWirelessService>())
    , dealService_(std::make_shared<KestoDealService>())
    , configManage_(std::make_shared<KestoConfigManage>())
{
}

KestoStartManage::~KestoStartManage() = default;

void KestoStartManage::loadStartData()
{
    // The calls do not wait for replies, so a later one cannot count on what an earlier reply
    // stores.
    loadRemoteConfig();
    loadWapUrlStrategy();
    loadStartBanner();
}

void KestoStartManage::loadRemoteConfig()
{
    wirelessService_->getConfigs(
        startParams("product", "trackid"),
        [weak = weakAs<KestoStartManage>()](const Value& reply) {
            // A reply that does not decode comes as an empty record: the configuration
            // received before stays.
            auto config = reply["item"].objectAs<KestoConfigBVO>();
            // One of the two parts is enough. A reply with softVo but no configTipBVO replaces the
            // stored configuration and skips the copying below, so the single settings keep their
            // earlier values.
            if (!config || (!config->softVo && !config->configTipBVO)) return;
            auto& model = KestoDataModelSingleton::sharedInstance();
            // Each reply replaces the whole configuration, marketplace rules included.
            model.setConfigBVO(config);
            if (const auto& tips = config->configTipBVO) {
                // Copied without checking each value: a setting absent from these tips overwrites
                // the one from the previous reply.
                model.setIsClearTaobaoCookie(tips->isClearTaobaoCookie);
                model.setKestoOutClose(tips->kestoOutClose);
                model.setKestoCloseLoginUrl(tips->kestoCloseLoginUrl);
                model.setKestoOutProtocol(tips->kestoOutProtocol);
                model.setIsShowPreviewDealButton(tips->isShowPreviewDealButton);
                model.setShowPreviewDealTime(tips->showPreviewDealTime);
                model.setWeixinScore(tips->weixinScore);
                model.setIsShowPhoneRechargeButton(tips->isShowPhoneRechargeButton);
                model.setShowFirstOrderEntry(tips->showFirstOrderEntry);
                model.setFirstOrderUrl(tips->firstOrderUrl);
            }
            // Placed after the copies, so the model already holds this reply's settings when
            // cookies are handled.
            KestoCookieManager::autoRemoveCookie();
            // The switch has arrived: the first-order entry and its mark follow it.
            if (auto self = weak.lock()) {
                // Made on the first usable reply and reused for later ones. If the manager is gone
                // by then, the model has still been updated and only this check is skipped.
                if (!self->firstOrderChecker_) self->firstOrderChecker_ = KestoFirstOrderCheckerModel::make();
                self->firstOrderChecker_->checkFirstOrderState();
            }
        },
        [](const auto&) {});
}

void KestoStartManage::loadWapUrlStrategy()
{
    wirelessService_->getTaoBaoURLFilterStrategy(
        nullptr,
        [](const Value& reply) {
            // The whole reply is stored, not just its sites. {"other": 1} or a plain list is
            // dropped.
            if (reply.isDictionary() && !reply["sites"].isNil())
                KestoDataModelSingleton::sharedInstance().setUrlFilterDict(reply);
        },
        [](const auto&) {});
}

void KestoStartManage::loadStartBanner()
{
    loadBanners("1", true);
}

void KestoStartManage::loadStartImage()
{
    loadBanners("0", false);
}

void KestoStartManage::loadBanners(const char* startType, bool startBanner)
{
    auto params = startParams("productkey", "channelid");
    params->setObject("startType", Value(startType));
    // The block needs only the store, so it holds that weakly and not the manager.
    std::weak_ptr<KestoConfigManage> config = configManage_;
    wirelessService_->getBannersOfStart(
        params,
        [config, startBanner](const Value& reply) {
            const Value items = reply["items"];
            // An empty list stops here, before either save could overwrite the banners already
            // stored.
            if (!items.isArray() || items.count() == 0) return;
            // The start banner's pictures only when not on disk yet.
            downloadPictures(items, startBanner);
            auto store = config.lock();
            // The pictures were handed over before this point, so they are fetched even when the
            // store no longer exists.
            if (!store) return;
            if (startBanner)
                store->saveStartBigBannerData(items);
            else
                store->saveStartImageDatas(items);
        },
        [](const auto&) {});
}
