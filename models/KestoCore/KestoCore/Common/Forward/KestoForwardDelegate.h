#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/foundation/Value.h"

namespace platform {
class ViewController;
}
class KestoBannerVo;
class KestoForwardQueueItem;
class KestoShareVo;

// Launch-option keys the start queue reads.
inline constexpr const char* UIApplicationLaunchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";
inline constexpr const char* UIApplicationLaunchOptionsRemoteNotificationKey
    = "UIApplicationLaunchOptionsRemoteNotificationKey";
inline constexpr const char* UIApplicationLaunchOptionsLocalNotificationKey
    = "UIApplicationLaunchOptionsLocalNotificationKey";

// What the router facade hands on: the start windows, the start queue and the named pages.
// Every operation does nothing by default; the app's router answers them, and the pages
// of later parts of the app join it as their screens come. A window operation answers
// whether a window is now on screen (it then ends with the go-back notification).
class KestoForwardDelegate {
public:
    using CloseCallback = std::function<void(const platform::Value&)>;

    virtual ~KestoForwardDelegate() = default;

    // Start windows, keys 10, 1, 2, 3, 4, 6, 7, 8, 11 and 9.
    virtual bool openBlurPage(const platform::Value&, CloseCallback) { return false; }
    virtual bool openLaunchPage(const platform::Value&, CloseCallback) { return false; }
    virtual bool openUserTypePage(const platform::Value&, CloseCallback) { return false; }
    virtual bool openStartBannerPage(const platform::Value&, CloseCallback) { return false; }
    virtual bool openWebPage(const platform::Value&, CloseCallback) { return false; }
    virtual bool openFirstOrderRewardPage(const platform::Value&, CloseCallback) { return false; }
    virtual bool openUpgradePage(const platform::Value&, CloseCallback) { return false; }
    virtual bool openAppCommentPage(const platform::Value&, CloseCallback) { return false; }
    virtual bool openCrashCommentPage(const platform::Value&, CloseCallback) { return false; }
    virtual bool openTaobaoMergeTipPage(const platform::Value&, CloseCallback) { return false; }

    virtual void presentModelViewCTL(const std::shared_ptr<platform::ViewController>&) { }
    virtual void resetNavigationController() { }

    // Named pages; a one-argument page takes a forward dictionary (may be nil).
    virtual bool openDealDetailPage(const platform::Value&) { return false; }
    virtual void openMyRewardPage(const platform::Value&) { }
    virtual void openMyLuckyDrawPage(const platform::Value&) { }
    virtual void openMyLuckyDrawDetailPage(const platform::Value&) { }
    virtual void openSettingPage(const platform::Value&) { }
    virtual void openAboutKestoPage(const platform::Value&) { }
    virtual void openScoreAuctionDetailPage(const platform::Value&) { }
    virtual void openMyFavoritePage(const platform::Value&) { }
    virtual void openMyRemindPage(const platform::Value&) { }
    virtual void openPromotionPage(const platform::Value&) { }
    virtual void openCampusProductsPage(const platform::Value&) { }
    virtual void openTenProductsEverydayPage(const std::optional<std::string>& /*categoryId*/) { }
    virtual void openOperationWebPage(const platform::Value&) { }
    virtual void openIMTalkPage(const platform::Value&) { }
    virtual void openShareManagerPage(const platform::Value&) { }
    // The share sheet over the top screen ("shareVo", "shareMethod", "share_source"); the
    // callback hears {"successful"} once a send finished, nothing after a cancel.
    virtual void openSharePage(const platform::Value&, CloseCallback) { }
    // The share sheet over the top screen for the opener's "shareVo", whose link gets the
    // channel's tracking; a successful send from the push-to-share page asks for its reward.
    virtual void openSharePage(const platform::Value&) { }
    // The address list of storyboard "KestoAddress" ("addressVo", "isH5Page"); the callback
    // hears {"addressListVo"} or an empty dictionary.
    virtual void openAddressPage(const platform::Value&, CloseCallback) { }
    // The address edit screen ("addressStyle", "addressListVCL"), given the callback.
    virtual void openAddressDetailPage(const platform::Value&, CloseCallback) { }
    virtual void openHomePage(const platform::Value&) { }
    // The category deal list in its slide menu ("catVo", "today", ...); the special shop is
    // that list in its coupon mode.
    virtual void openCategoryPage(const platform::Value&) { }
    virtual void openSpecialShop(const platform::Value&, std::function<void()> /*completion*/) { }
    // Account pages.
    virtual void openLoginPage(const platform::Value&) { }
    virtual void openUserRegistPage(const platform::Value&) { }
    virtual void openFetchPasswordPage(const platform::Value&) { }
    virtual void openAwakeAcountPage(const platform::Value&) { }
    virtual void openLoginWithThirdAcountPage(const platform::Value&) { }
    virtual void openTaoBaoAccountMergeWebPage(const platform::Value&) { }
    // Personal-centre, points and community pages opened by class.
    virtual void openPersonalInfoPage(const platform::Value&) { }
    virtual void openEditAddressPage(const platform::Value&) { }
    virtual void openAddressPage(const platform::Value&) { }
    virtual void openBarcodePage(const platform::Value&) { }
    virtual void openUserFeedbackPage(const platform::Value&) { }
    virtual void openMyScorePage(const platform::Value&) { }
    virtual void openPointRulePage(const platform::Value&) { }
    virtual void openExchangePage(const platform::Value&) { }
    virtual void openMyPresentDetailPage(const platform::Value&) { }
    virtual void openMyPresentAuctionDetailPage(const platform::Value&) { }
    virtual void openScoreFeedbackOrderListPage(const platform::Value&) { }
    virtual void openScoreRewardDetailPage(const platform::Value&) { }
    virtual void openPublishPostsPage(const platform::Value&) { }
    // The share editor for the record; the completion is never called.
    virtual void openShareEditPage(const std::shared_ptr<KestoShareVo>&) { }
    virtual void openShareEditPage(const std::shared_ptr<KestoShareVo>&, std::function<void()> /*completion*/)
    {
    }
    // The follow page of the official accounts ("attentionType", "followCode"), modal.
    virtual void openAttentionPublicAccountPage(const platform::Value&) { }

    // The start queue.
    virtual void runStartQueueNext() { }
    virtual void initStartQueue(const platform::Value& /*launchOptions*/) { }
    virtual std::size_t queueCount() const { return 0; }
    virtual void forwardToURL(const std::shared_ptr<KestoForwardQueueItem>&) { }

    // Pushes and reminders: a banner record opened by its type (index -1 when it comes
    // from no banner list), a page or the login page with a completion, and the fired
    // start-sell reminders.
    virtual void bannerForward(const std::shared_ptr<KestoBannerVo>&, bool /*openByModel*/, int /*index*/) { }
    virtual void openPage(const platform::Value&, std::function<void()> /*completion*/) { }
    virtual void openLoginPageCompletion(const platform::Value&, std::function<void()> /*completion*/) { }
    virtual void startSellPushForward(const platform::Value& /*userInfo*/, bool /*openByModel*/) { }
};
