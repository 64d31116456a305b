#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoInfoPlistVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSinaWeiboVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoTaobaoVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoTencentVo.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoAutoLoginManager;
class KestoConfigBVO;
class KestoFavoriteModel;
class KestoNetworkManager;
class QKCityVo;
class QKGpsManagerV2;
class QKLogAnalysisBaseHeader;
class QKUserVo;

// The client's one process-wide state object. Part of it survives restarts in the keyed
// archive "kestoiphone.dat" (root object: the model itself); the rest is rebuilt at every
// start by initData. A few accessors live in user defaults instead of fields.
class KestoDataModelSingleton : public platform::Object, public platform::Coding {
    struct Private { };

public:
    explicit KestoDataModelSingleton(Private);

    // The shared object, restored from its archive or made fresh on first use. The object
    // is published before initData runs, so initData may ask for it again.
    static KestoDataModelSingleton& sharedInstance();
    // Used by the singleton registry: restores the archive (after moving it from the older
    // location) or makes a fresh object with the three notification switches on.
    static std::shared_ptr<KestoDataModelSingleton> makeSingleton();

    // Rebuilds the start-time state.
    void initData();
    // The bundle's short version and the version state against oldCurrVersion.
    void loadCurrentVer();
    // platform, product, partner and weixinAppID of the bundle's ApplicationConfig list.
    void loadApplicationConfig();

    // Writes the object to documentDirectory/kestoiphone.dat; the archiver's success.
    bool archive();
    static constexpr const char* codingClassName() { return "KestoDataModelSingleton"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoDataModelSingleton> initWithCoder(platform::KeyedUnarchiver& coder);

    // The archive's folder (Documents/data/morvel) and file, and the file's older place.
    static std::string documentBaseDirectory();
    static std::string archivePath();
    static std::string oldArchivePath();

    // The device header, built on the first call, kept, and handed to the request layer.
    std::shared_ptr<QKLogAnalysisBaseHeader> getHeaderVo();
    // The kept header; nullptr before the first getHeaderVo.
    std::shared_ptr<QKLogAnalysisBaseHeader> headerVo() const { return headerVo_; }

    // The next of the loading tips, round and round; nullopt when there are none.
    std::optional<std::string> getLoadingTip();
    const std::vector<std::string>& loadingTipArray() const { return loadingTipArray_; }
    // Identity code to display name.
    const platform::DictionaryPtr& userRoleDict() const { return userRoleDict_; }
    // nullopt for a code not in the table.
    std::optional<std::string> getUserRoleName(std::string_view code) const;
    // The identity code the user chose, as the configuration store keeps it; nullopt
    // when none was chosen.
    std::optional<std::string> getUserRole() const;

    // Version state.
    const std::optional<std::string>& currentVersion() const { return currentVersion_; }
    const std::optional<std::string>& oldCurrVersion() const { return oldCurrVersion_; }
    void setOldCurrVersion(std::optional<std::string> version) { oldCurrVersion_ = std::move(version); }
    // 0 same version as oldCurrVersion, 1 upgraded, 2 first install.
    int kestoAppState() const { return kestoAppState_; }
    bool fromNew() const { return fromNew_; }
    void setFromNew(bool fromNew) { fromNew_ = fromNew; }

    // Values of the ApplicationConfig list.
    const std::optional<std::string>& platform() const { return platform_; }
    const std::optional<std::string>& product() const { return product_; }
    const std::optional<std::string>& partner() const { return partner_; }
    const std::optional<std::string>& weixinAppID() const { return weixinAppID_; }

    // The logged-in user; nullptr when nobody is logged in.
    const std::shared_ptr<QKUserVo>& user() const { return user_; }
    void setUser(std::shared_ptr<QKUserVo> user) { user_ = std::move(user); }
    // A user with a non-empty id is logged in.
    bool isLoggedIn() const;

    // Written by the network watcher.
    std::int32_t networkStatus() const { return networkStatus_; }
    void setNetworkStatus(std::int32_t status) { networkStatus_ = status; }

    // The last cookie check.
    const std::optional<platform::Date>& lastEnterAppDate() const { return lastEnterAppDate_; }
    void setLastEnterAppDate(std::optional<platform::Date> date) { lastEnterAppDate_ = date; }
    // The marketplace cookie switch of the remote configuration.
    bool isClearTaobaoCookie() const { return isClearTaobaoCookie_; }
    void setIsClearTaobaoCookie(bool on) { isClearTaobaoCookie_ = on; }
    // The remote configuration; nullptr before the first load.
    const std::shared_ptr<KestoConfigBVO>& configBVO() const { return configBVO_; }
    void setConfigBVO(std::shared_ptr<KestoConfigBVO> config) { configBVO_ = std::move(config); }
    // Copied from the configuration's tips at each reply.
    bool kestoOutClose() const { return kestoOutClose_; }
    void setKestoOutClose(bool on) { kestoOutClose_ = on; }
    const std::optional<std::string>& kestoCloseLoginUrl() const { return kestoCloseLoginUrl_; }
    void setKestoCloseLoginUrl(std::optional<std::string> url) { kestoCloseLoginUrl_ = std::move(url); }
    const platform::DictionaryPtr& kestoOutProtocol() const { return kestoOutProtocol_; }
    void setKestoOutProtocol(platform::DictionaryPtr protocols) { kestoOutProtocol_ = std::move(protocols); }
    bool isShowPreviewDealButton() const { return isShowPreviewDealButton_; }
    void setIsShowPreviewDealButton(bool show) { isShowPreviewDealButton_ = show; }
    const std::optional<std::string>& showPreviewDealTime() const { return showPreviewDealTime_; }
    void setShowPreviewDealTime(std::optional<std::string> text) { showPreviewDealTime_ = std::move(text); }
    const std::optional<std::string>& weixinScore() const { return weixinScore_; }
    void setWeixinScore(std::optional<std::string> text) { weixinScore_ = std::move(text); }

    const std::optional<std::string>& documentDirectory() const { return documentDirectory_; }
    void setDocumentDirectory(std::optional<std::string> path) { documentDirectory_ = std::move(path); }
    // "yyyy-MM-dd HH:mm:ss".
    const platform::DateFormatter& dateFormatter() const { return dateFormatter_; }

    // Kept in user defaults.
    std::optional<std::string> macAddress() const;
    void setMacAddress(const std::optional<std::string>& macAddress);
    std::optional<std::string> apnsDeviceToken() const;
    void setApnsDeviceToken(const std::optional<std::string>& token);
    bool deviceTokenSendOk() const;
    void setDeviceTokenSendOk(bool sent);

    // Notification switches; all three are on in a fresh object.
    bool isAcceptNotification() const { return acceptNotification_; }
    void setAcceptNotification(bool on) { acceptNotification_ = on; }
    bool isAcceptCommentDailyNotification() const { return acceptCommentDailyNotification_; }
    void setAcceptCommentDailyNotification(bool on) { acceptCommentDailyNotification_ = on; }
    // Turned on again at every start.
    bool isAcceptAlertWhenSaleBeginNotification() const { return acceptAlertWhenSaleBeginNotification_; }
    void setAcceptAlertWhenSaleBeginNotification(bool on) { acceptAlertWhenSaleBeginNotification_ = on; }

    // A sliding side panel is moving; off at every start.
    bool isSlip() const { return isSlip_; }
    void setIsSlip(bool slip) { isSlip_ = slip; }

    // What the background loads keep for the session: the user's favourite deal and shop
    // ids, the device's recommendation category id, the user type and whether the
    // promotion home page is shown.
    const platform::ArrayPtr& favoriteDealIds() const { return favoriteDealIds_; }
    void setFavoriteDealIds(platform::ArrayPtr ids) { favoriteDealIds_ = std::move(ids); }
    const platform::ArrayPtr& favoriteShopIds() const { return favoriteShopIds_; }
    void setFavoriteShopIds(platform::ArrayPtr ids) { favoriteShopIds_ = std::move(ids); }
    const std::optional<std::string>& recommendCid() const { return recommendCid_; }
    void setRecommendCid(std::optional<std::string> cid) { recommendCid_ = std::move(cid); }
    std::int32_t userType() const { return userType_; }
    void setUserType(std::int32_t type) { userType_ = type; }
    bool enableShowPromotionHomePage() const { return enableShowPromotionHomePage_; }
    void setEnableShowPromotionHomePage(bool on) { enableShowPromotionHomePage_ = on; }
    // Deal lists whose status-bar tip was used; emptied at the first start of a version.
    const platform::DictionaryPtr& statusBarClickCache() const { return statusBarClickCache_; }
    void setStatusBarClickCache(platform::DictionaryPtr cache) { statusBarClickCache_ = std::move(cache); }
    // The remote configuration's first-order entry.
    bool showFirstOrderEntry() const { return showFirstOrderEntry_; }
    void setShowFirstOrderEntry(bool show) { showFirstOrderEntry_ = show; }
    const std::optional<std::string>& firstOrderUrl() const { return firstOrderUrl_; }
    void setFirstOrderUrl(std::optional<std::string> url) { firstOrderUrl_ = std::move(url); }

    // Archived state of the screens and services that own it.
    const std::shared_ptr<KestoTaobaoVo>& taobaoVo() const { return taobaoVo_; }
    void setTaobaoVo(std::shared_ptr<KestoTaobaoVo> record) { taobaoVo_ = std::move(record); }
    const std::shared_ptr<KestoTencentVo>& tencentVo() const { return tencentVo_; }
    void setTencentVo(std::shared_ptr<KestoTencentVo> record) { tencentVo_ = std::move(record); }
    const std::shared_ptr<KestoSinaWeiboVo>& sinaWeiboVo() const { return sinaWeiboVo_; }
    void setSinaWeiboVo(std::shared_ptr<KestoSinaWeiboVo> record) { sinaWeiboVo_ = std::move(record); }
    const platform::Value& myGradeVo() const { return myGradeVo_; }
    void setMyGradeVo(platform::Value value) { myGradeVo_ = std::move(value); }
    const platform::Value& dailyRecommendDealVo() const { return dailyRecommendDealVo_; }
    void setDailyRecommendDealVo(platform::Value value) { dailyRecommendDealVo_ = std::move(value); }
    const std::optional<platform::Date>& lastGetDailyRecommendDate() const
    {
        return lastGetDailyRecommendDate_;
    }
    void setLastGetDailyRecommendDate(std::optional<platform::Date> date)
    {
        lastGetDailyRecommendDate_ = date;
    }
    const std::optional<platform::Date>& signDate() const { return signDate_; }
    void setSignDate(std::optional<platform::Date> date) { signDate_ = date; }
    const std::optional<std::string>& firstStartDealWeb() const { return firstStartDealWeb_; }
    void setFirstStartDealWeb(std::optional<std::string> text) { firstStartDealWeb_ = std::move(text); }
    bool isTextMode() const { return textMode_; }
    void setTextMode(bool on) { textMode_ = on; }
    bool isAcceptCheckInNotification() const { return acceptCheckInNotification_; }
    void setAcceptCheckInNotification(bool on) { acceptCheckInNotification_ = on; }
    bool isBaseLogCommitted() const { return baseLogCommitted_; }
    void setBaseLogCommitted(bool on) { baseLogCommitted_ = on; }
    std::int32_t currentModel() const { return currentModel_; }
    void setCurrentModel(std::int32_t value) { currentModel_ = value; }
    const platform::Value& city() const { return city_; }
    void setCity(platform::Value value) { city_ = std::move(value); }
    const platform::Value& gpsCity() const { return gpsCity_; }
    void setGpsCity(platform::Value value) { gpsCity_ = std::move(value); }
    const platform::Value& shops() const { return shops_; }
    void setShops(platform::Value value) { shops_ = std::move(value); }
    const platform::Value& goods() const { return goods_; }
    void setGoods(platform::Value value) { goods_ = std::move(value); }
    bool isIKnowButtonClickedFlag() const { return IKnowButtonClickedFlag_; }
    void setIKnowButtonClickedFlag(bool on) { IKnowButtonClickedFlag_ = on; }
    const std::optional<platform::Date>& lastShowFanjifenDate() const { return lastShowFanjifenDate_; }
    void setLastShowFanjifenDate(std::optional<platform::Date> date) { lastShowFanjifenDate_ = date; }
    const std::optional<std::string>& recordedDate() const { return recordedDate_; }
    void setRecordedDate(std::optional<std::string> text) { recordedDate_ = std::move(text); }
    const platform::Value& urlFilterDict() const { return urlFilterDict_; }
    void setUrlFilterDict(platform::Value value) { urlFilterDict_ = std::move(value); }
    const std::optional<std::string>& isShowPhoneRechargeButton() const { return isShowPhoneRechargeButton_; }
    void setIsShowPhoneRechargeButton(std::optional<std::string> text)
    {
        isShowPhoneRechargeButton_ = std::move(text);
    }
    const platform::Value& userScoreInfoVo() const { return userScoreInfoVo_; }
    void setUserScoreInfoVo(platform::Value value) { userScoreInfoVo_ = std::move(value); }
    const platform::Value& heartReachedBvo() const { return heartReachedBvo_; }
    void setHeartReachedBvo(platform::Value value) { heartReachedBvo_ = std::move(value); }
    bool isCoverInstall() const { return isCoverInstall_; }
    void setIsCoverInstall(bool on) { isCoverInstall_ = on; }
    // This launch follows an update over an older version (not archived).
    bool coverInstallFlag() const { return coverInstallFlag_; }
    void setCoverInstallFlag(bool on) { coverInstallFlag_ = on; }
    const platform::Value& rechargePhones() const { return rechargePhones_; }
    void setRechargePhones(platform::Value value) { rechargePhones_ = std::move(value); }
    const platform::Value& weixinAndQQFollowDic() const { return weixinAndQQFollowDic_; }
    void setWeixinAndQQFollowDic(platform::Value value) { weixinAndQQFollowDic_ = std::move(value); }
    const platform::Value& onceRequestCheckInHistory() const { return onceRequestCheckInHistory_; }
    void setOnceRequestCheckInHistory(platform::Value value)
    {
        onceRequestCheckInHistory_ = std::move(value);
    }
    const platform::Value& favoriteModelDict() const { return favoriteModelDict_; }
    void setFavoriteModelDict(platform::Value value) { favoriteModelDict_ = std::move(value); }
    std::int32_t totalScore() const { return totalScore_; }
    void setTotalScore(std::int32_t value) { totalScore_ = value; }
    const std::optional<std::string>& searchKeyWord() const { return searchKeyWord_; }
    void setSearchKeyWord(std::optional<std::string> text) { searchKeyWord_ = std::move(text); }
    // The exposure flow changes these two on a background queue: whoever reads or changes
    // them off the setters holds dealLogsMutex().
    static std::mutex& dealLogsMutex();
    const platform::Value& saveDealLogs() const { return saveDealLogs_; }
    void setSaveDealLogs(platform::Value value)
    {
        std::lock_guard lock(dealLogsMutex());
        saveDealLogs_ = std::move(value);
    }
    const platform::Value& uploadingDealLogs() const { return uploadingDealLogs_; }
    void setUploadingDealLogs(platform::Value value)
    {
        std::lock_guard lock(dealLogsMutex());
        uploadingDealLogs_ = std::move(value);
    }
    const std::optional<std::string>& version() const { return version_; }
    void setVersion(std::optional<std::string> text) { version_ = std::move(text); }
    const std::optional<platform::Date>& lastEnterDetailDate() const { return lastEnterDetailDate_; }
    void setLastEnterDetailDate(std::optional<platform::Date> date) { lastEnterDetailDate_ = date; }
    const std::optional<platform::Date>& lastEnterSaunterDate() const { return lastEnterSaunterDate_; }
    void setLastEnterSaunterDate(std::optional<platform::Date> date) { lastEnterSaunterDate_ = date; }
    const std::optional<std::string>& listVersion() const { return listVersion_; }
    void setListVersion(std::optional<std::string> text) { listVersion_ = std::move(text); }
    std::int32_t userExistsFromAppTimes() const { return userExistsFromAppTimes_; }
    void setUserExistsFromAppTimes(std::int32_t value) { userExistsFromAppTimes_ = value; }
    std::int32_t userExistsThenPushTimes() const { return userExistsThenPushTimes_; }
    void setUserExistsThenPushTimes(std::int32_t value) { userExistsThenPushTimes_ = value; }
    bool userFinishPushToShare() const { return userFinishPushToShare_; }
    void setUserFinishPushToShare(bool on) { userFinishPushToShare_ = on; }
    const platform::Value& remotePushArray() const { return remotePushArray_; }
    void setRemotePushArray(platform::Value value) { remotePushArray_ = std::move(value); }
    bool enableStartSellMaskInPersonalHome() const { return enableStartSellMaskInPersonalHome_; }
    void setEnableStartSellMaskInPersonalHome(bool on) { enableStartSellMaskInPersonalHome_ = on; }
    const platform::Value& userClickPersonalCenterDotDic() const { return userClickPersonalCenterDotDic_; }
    void setUserClickPersonalCenterDotDic(platform::Value value)
    {
        userClickPersonalCenterDotDic_ = std::move(value);
    }
    bool userEverChooseAnIdetity() const { return userEverChooseAnIdetity_; }
    void setUserEverChooseAnIdetity(bool on) { userEverChooseAnIdetity_ = on; }

    // URL schemes and versions of the bundle; made empty by initData, filled by loadCurrentVer.
    const std::shared_ptr<KestoInfoPlistVo>& infoPlistVo() const { return infoPlistVo_; }

    // In-memory list caches of the screens that own them; emptied at every start.
    const platform::DictionaryPtr& categoryDealsCacheDict() const { return categoryDealsCacheDict_; }
    const platform::DictionaryPtr& promotionDealsCacheDict() const { return promotionDealsCacheDict_; }
    const platform::DictionaryPtr& myRewardDealsCacheDict() const { return myRewardDealsCacheDict_; }
    const platform::DictionaryPtr& muyingBrandCacheDict() const { return muyingBrandCacheDict_; }
    const platform::DictionaryPtr& muyingSingleCacheDict() const { return muyingSingleCacheDict_; }
    const platform::DictionaryPtr& brandCacheDict() const { return brandCacheDict_; }
    const platform::Value& saunterAllCategoryArrays() const { return saunterAllCategoryArrays_; }
    void setSaunterAllCategoryArrays(platform::Value value) { saunterAllCategoryArrays_ = std::move(value); }
    // Kept for the session only: the strolling categories' banners, the first visit to
    // the strolling tab and the personal centre's wish-reached mark.
    const platform::Value& saunterBanners() const { return saunterBanners_; }
    void setSaunterBanners(platform::Value banners) { saunterBanners_ = std::move(banners); }
    bool isFirstComeToSaunter() const { return isFirstComeToSaunter_; }
    void setIsFirstComeToSaunter(bool first) { isFirstComeToSaunter_ = first; }
    std::int32_t isWishReached() const { return isWishReached_; }
    void setIsWishReached(std::int32_t reached) { isWishReached_ = reached; }
    // The personal centre's start-sell guide mask; off at every start.
    bool fromScan() const { return fromScan_; }
    void setFromScan(bool on) { fromScan_ = on; }

    // The operation slots, the promotion-home reply and the recommended tags as the
    // configuration store keeps them.
    platform::Value getOperationModel();
    platform::Value getPromotionHomeOperationModel();
    platform::Value getTagsOfRecommend();

    // userType from the saved user state, else worked out: old (1, and saved) after an
    // upgrade, for a logged-in user when loggedInCountsAsOld, or with starts on two or
    // more days in the first week; new (0, not saved) otherwise.
    void resetUserState(bool loggedInCountsAsOld);
    // Days with a start dated before the install/update date plus days (now when unknown).
    int getAppStartCountOfDays(int days);
    // The logged-in user's favourite id lists from the configuration store (a list not
    // stored leaves that property as it is); both nil with no one logged in.
    void resetFavorites();
    // Gives the logged-in user an empty favourite change queue when there is none.
    void reloadFavoriteModel();
    // The logged-in user's queue; nullptr with nobody logged in or no queue.
    std::shared_ptr<KestoFavoriteModel> currentFavoriteModel() const;
    // Removes the queues (and entries that are no queues) with no pending batch; a queue
    // still holding changes stays under its user's id until that user logs in again.
    void removeIdleFavoriteModels();

    // Location: the shared manager, started once a launch when the start queue has run
    // empty; its city, when the shipped city list knows it, becomes the current city.
    QKGpsManagerV2& lbsModel() const;
    void refreshGPS();
    // The shipped city list ("cities.txt", its array under "cities") in file order; empty
    // when missing or unreadable.
    static std::vector<std::shared_ptr<QKCityVo>> getAllCities();
    // A fix was taken: the first listed city of the located city name becomes gpsCity and city.
    void setModelGpsCity();
    // The address is known: every listed city of its name becomes city, and the state is archived.
    void reloadAddressByCoordinate();
    void locationError() { }

    // The one auto-login and logout manager, new at every start.
    const std::shared_ptr<KestoAutoLoginManager>& autoLoginManager() const { return autoLoginManager_; }

    // The logged-in user's password, kept in the keychain only; nullopt when none is
    // stored or the keychain cannot be read. Setting nullopt deletes it.
    std::optional<std::string> userPassword() const;
    void setUserPassword(const std::optional<std::string>& password);

    // Why the last restore started fresh (a damaged archive, set aside once as
    // "kestoiphone.dat.damaged"); nullopt when the archive read back or there was none.
    static std::optional<std::string> lastRestoreError();

private:
    std::shared_ptr<KestoInfoPlistVo> infoPlistVo_;
    platform::DictionaryPtr categoryDealsCacheDict_;
    platform::DictionaryPtr promotionDealsCacheDict_;
    platform::DictionaryPtr myRewardDealsCacheDict_;
    platform::DictionaryPtr muyingBrandCacheDict_;
    platform::DictionaryPtr muyingSingleCacheDict_;
    platform::DictionaryPtr brandCacheDict_;
    platform::Value saunterAllCategoryArrays_;
    platform::Value saunterBanners_;
    bool isFirstComeToSaunter_ = false;
    std::int32_t isWishReached_ = 0;
    std::atomic<bool> fromScan_ = false;
    std::shared_ptr<KestoNetworkManager> networkManager_;
    std::shared_ptr<KestoAutoLoginManager> autoLoginManager_;
    std::shared_ptr<int> locationObserverKey_ = std::make_shared<int>(0);
    platform::ArrayPtr favoriteDealIds_;
    platform::ArrayPtr favoriteShopIds_;
    std::optional<std::string> recommendCid_;
    std::int32_t userType_ = 0;
    bool enableShowPromotionHomePage_ = false;
    std::shared_ptr<KestoTaobaoVo> taobaoVo_;
    std::shared_ptr<KestoTencentVo> tencentVo_;
    std::shared_ptr<KestoSinaWeiboVo> sinaWeiboVo_;
    platform::Value myGradeVo_;
    platform::Value dailyRecommendDealVo_;
    std::optional<platform::Date> lastGetDailyRecommendDate_;
    std::optional<platform::Date> signDate_;
    std::optional<std::string> firstStartDealWeb_;
    bool textMode_ = false;
    bool acceptCheckInNotification_ = false;
    bool baseLogCommitted_ = false;
    std::int32_t currentModel_ = 0;
    platform::Value city_;
    platform::Value gpsCity_;
    platform::Value shops_;
    platform::Value goods_;
    bool IKnowButtonClickedFlag_ = false;
    std::optional<platform::Date> lastShowFanjifenDate_;
    std::optional<std::string> recordedDate_;
    platform::Value urlFilterDict_;
    std::optional<std::string> isShowPhoneRechargeButton_;
    platform::Value userScoreInfoVo_;
    platform::Value heartReachedBvo_;
    bool isCoverInstall_ = false;
    bool coverInstallFlag_ = false;
    platform::Value rechargePhones_;
    platform::Value weixinAndQQFollowDic_;
    platform::Value onceRequestCheckInHistory_;
    platform::Value favoriteModelDict_;
    std::int32_t totalScore_ = 0;
    std::optional<std::string> searchKeyWord_;
    platform::Value saveDealLogs_;
    platform::Value uploadingDealLogs_;
    std::optional<std::string> version_;
    std::optional<platform::Date> lastEnterDetailDate_;
    std::optional<platform::Date> lastEnterSaunterDate_;
    std::optional<std::string> listVersion_;
    std::int32_t userExistsFromAppTimes_ = 0;
    std::int32_t userExistsThenPushTimes_ = 0;
    bool userFinishPushToShare_ = false;
    platform::Value remotePushArray_;
    std::atomic<bool> enableStartSellMaskInPersonalHome_ = false;
    platform::Value userClickPersonalCenterDotDic_;
    bool userEverChooseAnIdetity_ = false;
    platform::DictionaryPtr statusBarClickCache_;
    bool showFirstOrderEntry_ = false;
    std::optional<std::string> firstOrderUrl_;
    std::optional<std::string> documentDirectory_;
    std::optional<std::string> currentVersion_;
    std::optional<std::string> oldCurrVersion_;
    int kestoAppState_ = 0;
    std::atomic<bool> fromNew_ = false;
    std::optional<std::string> platform_;
    std::optional<std::string> product_;
    std::optional<std::string> partner_;
    std::optional<std::string> weixinAppID_;
    std::int32_t networkStatus_ = 0;
    std::shared_ptr<QKUserVo> user_;
    std::optional<platform::Date> lastEnterAppDate_;
    bool isClearTaobaoCookie_ = false;
    std::shared_ptr<KestoConfigBVO> configBVO_;
    bool kestoOutClose_ = false;
    std::optional<std::string> kestoCloseLoginUrl_;
    platform::DictionaryPtr kestoOutProtocol_;
    bool isShowPreviewDealButton_ = false;
    std::optional<std::string> showPreviewDealTime_;
    std::optional<std::string> weixinScore_;
    platform::DateFormatter dateFormatter_;
    std::shared_ptr<QKLogAnalysisBaseHeader> headerVo_;

    bool acceptNotification_ = false;
    bool acceptCommentDailyNotification_ = false;
    bool acceptAlertWhenSaleBeginNotification_ = false;
    std::atomic<bool> isSlip_ = false;

    std::vector<std::string> loadingTipArray_;
    platform::DictionaryPtr userRoleDict_;
    int loadingTipIndex_ = -1;

    bool initDataStarted_ = false;
    std::atomic<bool> initDataDone_ = false;
};

// The city used until the user or the location picks one.
inline constexpr const char* KestoDefaultCityName = "北京";
inline constexpr const char* KestoDefaultCityId = "1";
inline constexpr const char* KestoDefaultCityPinyin = "beijing";
inline constexpr double KestoDefaultCityLongitude = 116.394997;
inline constexpr double KestoDefaultCityLatitude = 39.925487;
inline constexpr int KestoDefaultCityFlag = 1;
