#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKUI/Common/QKNavigationViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Components/Upgrade/KestoCommentManager.h"
#include "models/KestoCore/KestoCore/Common/Components/Upgrade/KestoUpgradeManage.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardDelegate.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardQueueItem.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoCrashManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"

namespace platform {
class NavigationController;
class ViewController;
} // namespace platform

// Posted once, with no object, when the start queue has run empty.
inline constexpr const char* KestoForwardStartQueueDidFinishNotification
    = "KestoForwardStartQueueDidFinishNotification";
// Posted, with no object, to bring the home tab to the front.
inline constexpr const char* KestoAppHandlerSelfWillGoHomeNotification
    = "KestoAppHandlerSelfWillGoHomeNotification";

// The app's router: which screen each named page loads and how it is shown, and the start
// queue, which shows the launch windows one at a time. A window is a URL of the app's own
// scheme on the mobile-site host carrying "_windowKey" 1 to 11; it stays on screen until a
// base screen goes back with its "_windowKey_md5". Main thread.
class KestoShareVo;
class KestoShareSelectVCL;

class KestoForwardController : public platform::Object, public KestoForwardDelegate {
public:
    static std::shared_ptr<KestoForwardController> make();
    ~KestoForwardController() override;

    // The facade's navigation controller, kept.
    std::shared_ptr<platform::NavigationController> navigationController();
    void resetNavigationController() override;
    void presentModelViewCTL(const std::shared_ptr<platform::ViewController>& controller) override;

    // Start windows. Each answers whether its window is on screen; one that is not (no
    // screen for it yet, no navigation controller) is passed over by the queue.
    bool openBlurPage(const platform::Value& params, CloseCallback close) override;
    bool openLaunchPage(const platform::Value& params, CloseCallback close) override;
    bool openUserTypePage(const platform::Value& params, CloseCallback close) override;
    bool openStartBannerPage(const platform::Value& params, CloseCallback close) override;
    bool openWebPage(const platform::Value& params, CloseCallback close) override;
    bool openFirstOrderRewardPage(const platform::Value& params, CloseCallback close) override;
    // The crash apology and upload, the upgrade check and the rating prompt; each window
    // closes when its manager calls back.
    bool openCrashCommentPage(const platform::Value& params, CloseCallback close) override;
    bool openUpgradePage(const platform::Value& params, CloseCallback close) override;
    bool openAppCommentPage(const platform::Value& params, CloseCallback close) override;
    const std::shared_ptr<KestoCrashManager>& crashManager() const { return crashManager_; }
    const std::shared_ptr<KestoUpgradeManage>& upgradeManage() const { return upgradeManage_; }
    const std::shared_ptr<KestoCommentManager>& commentManager() const { return commentManager_; }

    // Named pages opened by storyboard and identifier.
    bool openDealDetailPage(const platform::Value& params) override;
    void openMyRewardPage(const platform::Value& params) override;
    void openMyLuckyDrawPage(const platform::Value& params) override;
    void openMyLuckyDrawDetailPage(const platform::Value& params) override;
    void openSettingPage(const platform::Value& params) override;
    void openAboutKestoPage(const platform::Value& params) override;
    void openScoreAuctionDetailPage(const platform::Value& params) override;
    void openMyFavoritePage(const platform::Value& params) override;
    void openMyRemindPage(const platform::Value& params) override;
    void openPromotionPage(const platform::Value& params) override;
    void openCampusProductsPage(const platform::Value& params) override;
    void openTenProductsEverydayPage(const std::optional<std::string>& categoryId) override;
    void openOperationWebPage(const platform::Value& params) override;
    void openIMTalkPage(const platform::Value& params) override;
    void openShareManagerPage(const platform::Value& params) override;
    // The share sheet of storyboard "KestoShare" over the top screen of the navigation
    // controller, removed once its send finished.
    void openSharePage(const platform::Value& params, CloseCallback close) override;
    void openSharePage(const platform::Value& params) override;
    // A new record of the template's texts and picture, its link with the channel's
    // tracking (outUrlString) and the preview "message link".
    static std::shared_ptr<KestoShareVo> getShareVo(const KestoShareVo& share, int shareToTag);
    // The push-to-share reward, when the screen is the push-to-share page.
    static void addScoreForUserIfUserShareFinishAfterPush(const std::shared_ptr<platform::ViewController>& screen);
    void openAddressPage(const platform::Value& params, CloseCallback close) override;
    void openAddressDetailPage(const platform::Value& params, CloseCallback close) override;
    // Pops the window's root to the tab container and shows the home tab.
    void openHomePage(const platform::Value& params) override;
    // Pushes the category list's slide menu made by the builder its module registers
    // (nothing without one); the special shop adds "coupon" and never calls back.
    void openCategoryPage(const platform::Value& params) override;
    void openSpecialShop(const platform::Value& params, std::function<void()> completion) override;
    using CategoryMenuBuilder = std::function<std::shared_ptr<platform::ViewController>(const platform::Value&)>;
    static void setCategoryMenuBuilder(CategoryMenuBuilder builder);

    // A new interactive web page; when it is left with its back-reload mark, the
    // interactive page beneath reloads (with the mark's address when it has one).
    void openPage(const platform::Value& params, std::function<void()> completion) override;
    // The login screen first when nobody is logged in, then: "isreload" opens "url" in a
    // new interactive page, otherwise the web page on top reloads ("url" when given).
    void openLoginPageCompletion(const platform::Value& params, std::function<void()> completion) override;
    void accessForward(const platform::Value& params);
    // The older common web screen, by class.
    void openCommondWebViewPage(const platform::Value& params);

    // A banner record opened by its type; index: its place in its scroller (-1 for none),
    // read only by the usage log.
    void bannerForward(const std::shared_ptr<KestoBannerVo>& banner, bool openByModel, int index) override;
    // A fired start-sell reminder: its one deal, or the reminders of its begin time.
    void startSellPushForward(const platform::Value& userInfo, bool openByModel) override;

    // The caller's keys with the web screen for their "url": the bridge-enabled screen
    // for the service's own addresses, the plain one without the bridge for any other.
    static platform::Value webPageParams(const platform::Value& params);
    // The top screen dismisses what it presents, the navigation controller pops to its
    // root, and the home tab is asked for.
    static void closeAndGoHome(const std::shared_ptr<platform::NavigationController>& navigation);

    // Account pages opened by class.
    void openLoginWithThirdAcountPage(const platform::Value& params) override;
    // The login screen, modal in its own navigation controller.
    void openLoginPage(const platform::Value& params) override;

    // Registration (page tag 22) and the password screen (24) take no parameters.
    void openUserRegistPage(const platform::Value& params) override;
    void openFetchPasswordPage(const platform::Value& params) override;
    void openAwakeAcountPage(const platform::Value& params) override;
    // "isModel": modal in its own navigation controller; otherwise pushed (page tag 58).
    void openTaoBaoAccountMergeWebPage(const platform::Value& params) override;

    // Pages whose screens their parts of the app register by class name; an unregistered
    // one opens nothing. Each pushes a copy of the caller's keys with its page tag.
    void openPersonalInfoPage(const platform::Value& params) override;
    void openEditAddressPage(const platform::Value& params) override;
    void openAddressPage(const platform::Value& params) override;
    void openBarcodePage(const platform::Value& params) override;
    // Only the page tag (14) goes to the feedback screen.
    void openUserFeedbackPage(const platform::Value& params) override;
    void openMyScorePage(const platform::Value& params) override;
    void openPointRulePage(const platform::Value& params) override;
    void openExchangePage(const platform::Value& params) override;
    void openMyPresentDetailPage(const platform::Value& params) override;
    void openMyPresentAuctionDetailPage(const platform::Value& params) override;
    void openScoreFeedbackOrderListPage(const platform::Value& params) override;
    void openScoreRewardDetailPage(const platform::Value& params) override;
    void openPublishPostsPage(const platform::Value& params) override;
    // "KestoShare@KestoShareVCL" with {"shareVo": record}, from the navigation controller
    // as it is (no reset).
    void openShareEditPage(const std::shared_ptr<KestoShareVo>& share) override;
    void openShareEditPage(
        const std::shared_ptr<KestoShareVo>& share, std::function<void()> completion) override;
    // The initial screen of storyboard "KestoAttentionPublicAccount", given the dictionary
    // through settingParams, modal in its own navigation controller.
    void openAttentionPublicAccountPage(const platform::Value& params) override;
    // Screens the router opens by class, made known by the part of the app that has them.
    static void registerPageClass(QKViewControllerClass pageClass);
    // Told of every deal-detail opening whose "pageFrom" is there and not 1 (the smash
    // egg counts them); one listener, empty to stop.
    static void setDealOpeningListener(std::function<void()> listener);
    // Pushes a new screen of the class with a copy of the parameters (and the page tag);
    // false without a navigation controller or an unknown class.
    bool forwardToClass(const std::string& name, const platform::Value& params, std::optional<int> pageTag,
        bool reset = true);

    // The start queue.
    void initStartQueue(const platform::Value& launchOptions) override;
    void runStartQueueNext() override;
    std::size_t queueCount() const override { return startQueueArray_.size(); }
    void forwardToURL(const std::shared_ptr<KestoForwardQueueItem>& item) override;

    // Queues a window URL unless the same URL waits already (then nullptr).
    std::shared_ptr<KestoForwardQueueItem> addURLToQueue(const std::string& url, std::int32_t queueOrder);
    void removeUrlFromQueue(const std::string& fingerprint);
    // The window URL an opened URL of the app's own scheme names; nullopt for none.
    std::optional<std::string> ourThirdCall(const std::string& url);
    bool enableDisplayStartBanner() const;
    // Shows the window of the key; false when nothing was shown.
    bool forwardToWindowKey(int key, const platform::Value& params);

    // The host of the window URLs: the host of the mobile-site setting.
    static std::string windowHost();
    // "quilla://<host>?_windowKey=<key>" and the given rest of the query.
    static std::string windowURL(int key, const std::string& rest = {});

    const std::vector<std::shared_ptr<KestoForwardQueueItem>>& startQueueArray() const
    {
        return startQueueArray_;
    }
    bool executeLastFinish() const { return executeLastFinish_; }

protected:
    KestoForwardController() = default;

private:
    void viewWillGoBackNotification(const platform::Notification& notification);
    // Opens a forward dictionary of the caller's keys plus these, from the current
    // navigation controller; resets the context first unless told not to.
    bool segue(const platform::Value& params, const char* identifier,
        std::optional<int> pageTag = std::nullopt, bool reset = true);
    // Lays a window screen over the top screen of the current navigation controller.
    bool overlay(const std::shared_ptr<platform::ViewController>& screen, const platform::Value& params,
        bool fullSize);
    // Drops a window that did not show and goes on with the next.
    void skipWindow(const std::shared_ptr<KestoForwardQueueItem>& item);
    // Category banners: the mother-and-baby channel or the category list.
    void openCategoryBanner(const std::shared_ptr<KestoBannerVo>& banner);

    std::shared_ptr<KestoCrashManager> crashManager_ = KestoCrashManager::make();
    std::shared_ptr<KestoUpgradeManage> upgradeManage_ = KestoUpgradeManage::make();
    std::shared_ptr<KestoCommentManager> commentManager_ = KestoCommentManager::make();
    bool executeLastFinish_ = false;
    std::vector<std::shared_ptr<KestoForwardQueueItem>> startQueueArray_;
    std::map<std::string, std::shared_ptr<KestoForwardQueueItem>> forwardDict_;
    std::weak_ptr<platform::NavigationController> navigationController_;
};
