
/*
 * Starts the app and reacts to its life cycle: screens are registered by name, the constructor
 * sets up services and begins loading, and the launch callback copies data files, handles a first
 * run and routes a notification that opened the app. Each activation then refreshes remote data,
 * and each move to the background saves the user's state. URLs and pushes pass through here to
 * helper objects and the forward singleton. launchURL_, appWillStart_ and isInBackground_ carry
 * state between callbacks, and registerClass has to run before the main storyboard is asked for
 * its first screen.
 */
#include "Source/Main/KestoAppDelegate.h"

#include "Source/Barcode/KestoBarcodeViewCTL.h"
// The brand and campus channels.
#include "Source/Brand/KestoBrandListScrollPageVCL.h"
#include "Source/Campus/KestoCampusVCL.h"
#include "Source/Saunter/KestoSaunterVCL.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "models/KestoTopic/Controllers/KestoSaunterTopicVCL.h"
#include "models/KestoTopic/Controllers/KestoTopicLockVCL.h"
#include "models/KestoTopic/Controllers/KestoTopicVCL.h"

#include <filesystem>
#include <system_error>

#include "Source/AppHandle/KestoAppHandler.h"
#include "Source/AppHandle/KestoLocalPushManager.h"
#include "Source/AppHandle/KestoPushManage.h"
#include "Source/AppHandle/KestoStartManage.h"
#include "Source/DailyTen/KestoDailyTenVCL.h"
#include "Source/Forenotice/KestoForenoticeVCL.h"
#include "Source/Launch/KestoLaunchController.h"
#include "Source/Lottery/KestoLotteryScreens.h"
#include "Source/Main/KestoMainVCL.h"
#include "Source/Mobile/KestoMobileVCL.h"
#include "Source/Mobile/KestoMobileEditVCL.h"
#include "Source/Mobile/KestoMobileRechargeVCL.h"
#include "Source/Mobile/Record/KestoMobileRecordVCL.h"
#include "Source/Personal/Home/KestoPersonalCenterRedDotManager.h"
#include "Source/Personal/KestoAccountScreens.h"
#include "Source/Personal/Login/KestoPersonalLoginViewCTL.h"
#include "Source/Personal/Login/KestoTaobaoLoginViewCTL.h"
#include "Source/Personal/MyLuckyDraw/KestoLuckyDrawWinVCL.h"
#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawVCL.h"
#include "Source/Personal/Order/KestoOrderScreens.h"
#include "Source/Personal/PublishPosts/KestoPublishPostsViewCTL.h"
#include "Source/Personal/Remind/KestoPersonalRemindVCL.h"
#include "Source/Personal/ToCheckIn/KestoFollowPublicAccountCTL.h"
#include "Source/Personal/ToCheckIn/KestoPersonalCheckInVCL.h"
#include "Source/Personal/WishList/KestoWishScreens.h"
#include "Source/Point/KestoPointScreens.h"
#include "Source/Promotion/KestoPromotionListScrollPageVCL.h"
#include "Source/Shop/KestoShopDetailWebVCL.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMScreens.h"
#include "models/KestoCore/KestoCore/Banner/KestoBannerVCL.h"
#include "models/KestoCore/KestoCore/Common/Components/StartBanner/KestoStartBannerVCL.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Upgrade/KestoUpgradeManage.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKUINavigationController+EnableUse.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoCookieManager.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoNetworkManager.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebVCL.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeVCL.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoPushToShareManager.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoCommonWebViewCTL.h"
#include "models/KestoCore/KestoCore/Web/KestoWebVCL.h"
#include "models/KestoHistory/KestoCoreDataCompatible.h"
#include "models/KestoHome/Home/KestoHomeVCL.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeVCL.h"
#include "models/KestoMuying/Controllers/KestoMuYingScreens.h"
#include "models/KestoTag/Controllers/KestoTagVCL.h"
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomTopicContentVCL.h"
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomTopicListVCL.h"
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomVCL.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassName.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/StorageSpace.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/ChatApp.h"
#include "platform/sdk/PerformanceAgent.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationMain.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace {

// Shipped with the application, copied at launch in this order.
constexpr const char* dataFiles[] = {"startsell.txt", "addressCity.txt", "v354category.txt", "v5tag.txt"};
// Seconds from launch until a notification that opened the app is handled; a local one on a first
// run does not wait.
constexpr double notificationDelay = 2.0;

// Options that are not a dictionary count as having no entry and are not indexed.
bool hasEntry(const platform::Value& options, const char* key)
{
    return options.isDictionary() && !options[key].isNil();
}

} // namespace

// Ties names to factories ahead of use, since a screen asked for by name can be made only once its
// factory is known.
void KestoAppDelegate::registerClass()
{
    platform::registerApplicationDelegateClass(className, [] { return KestoAppDelegate::make(); });
    KestoTaobaoLoginViewCTL::registerClass();
    KestoPersonalLoginViewCTL::registerClass();
    KestoRegisterAccountScreens();
    KestoStartBannerVCL::registerClass();
    KestoLaunchController::registerClass();
    KestoPersonalRemindVCL::registerClass();
    KestoRegisterWishScreens();
    KestoSearchSuggestionVCL::registerClass();
    KestoSearchHomeVCL::registerClass();
    KestoMobileVCL::registerClass();
    KestoMobileRechargeVCL::registerClass();
    KestoMobileEditVCL::registerClass();
    KestoMobileRecordVCL::registerClass();
    KestoBannerVCL::registerClass();
    KestoTagVCL::registerClass();
    KestoHomeVCL::registerClass();
    KestoDailyTenVCL::registerClass();
    KestoForenoticeVCL::registerClass();
    KestoWebVCL::registerStoryboard();
    KestoCommonWebViewCTL::registerClass();
    // The customer-service chat, on the app's loaders and tips.
    QKIMRegisterScreens();
    installKestoScreenHelpers();
    KestoShareSelectVCL::registerClass();
    KestoShareVCL::registerClass();
    // The deal pages and the shop page.
    KestoDealDetailWebVCL::registerStoryboard();
    KestoShopDetailWebVCL::registerStoryboard();
    KestoBarcodeViewCTL::registerClass();
    KestoPromotionHomeVCL::registerClass();
    KestoPromotionListScrollPageVCL::registerClass();
    KestoPublishPostsViewCTL::registerClass();
    KestoPointScreens::registerClass();
    // The zero-yuan lotteries and the user's lucky draws.
    KestoLotteryScreens::registerClass();
    KestoMyLuckyDrawVCL::registerClass();
    KestoLuckyDrawWinVCL::registerClass();
    // The brand and campus channels.
    KestoBrandListScrollPageVCL::registerClass();
    KestoCampusVCL::registerClass();
    // The strolling channel and the topic pages.
    KestoSaunterVCL::registerClass();
    KestoSaunterTopicVCL::registerClass();
    KestoTopicVCL::registerClass();
    KestoTopicLockVCL::registerClass();
    // The fitting room.
    KestoVFittingRoomTopicListVCL::registerClass();
    KestoVFittingRoomTopicContentVCL::registerClass();
    KestoVFittingRoomVCL::registerClass();
    // The daily check-in.
    KestoPersonalCheckInVCL::registerClass();
    KestoFollowPublicAccountCTL::registerClass();
    KestoFollowUsOnQQZoneCTL::registerClass();
    // The mother-and-baby channel.
    KestoMuYingScreens::registerClass();
    // The points mall's exchange orders.
    KestoRegisterOrderScreens();
    // The main storyboard: the app's navigation controller whose first screen is the
    // five-tab container.
    platform::Storyboard::registerFactory("Main", "KestoMainVCL", [] { return KestoMainVCL::make(); });
    // The inner lookup of KestoMainVCL happens when this factory runs, not now, so the two
    // registrations could stand in either order; both have to be in place before the navigation
    // controller is made.
    platform::Storyboard::registerFactory("Main", "KestoNavigationVCL", [] {
        return KestoNavigationVCL::makeWithRoot(
            platform::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "KestoMainVCL"));
    });
    platform::Storyboard::registerInitialViewController("Main", "KestoNavigationVCL");
}

std::shared_ptr<KestoAppDelegate> KestoAppDelegate::make()
{
    return std::make_shared<KestoAppDelegate>();
}

// Runs before the launch callback, so the launch options are not known yet. The helpers have to
// exist when it ends: sendToken and showPush use pushManage_ without a check, and handleAppOpenURL
// does the same with appHandler_.
KestoAppDelegate::KestoAppDelegate()
{
    launchURL_.reset();
    KestoForwardSingleton::sharedInstance().setForwardDelegate(KestoForwardController::make());
    KestoCoreDataCompatible::coreDataSynchronization();
    KestoUtil::saveAppStartDate();
    auto& model = KestoDataModelSingleton::sharedInstance();
    registerApp();
    networkManager_ = KestoNetworkManager::make();
    // The block needs nothing of the delegate, so it holds no reference to it.
    networkManager_->setNetworkStatusBlock(&KestoAppDelegate::networkStatusChanged);
    pushManage_ = KestoPushManage::make();
    appHandler_ = std::make_shared<KestoAppHandler>();
    startManage_ = std::make_shared<KestoStartManage>();
    startManage_->loadStartData();
    auto& background = KestoBackgroundServiceManage::sharedInstance();
    background.loadTagsOfRecommend();
    background.loadOperationModel();
    background.loadPromotionOperationModel();
    background.loadCid();
    // Favourites belong to a user, so a start without a login skips them. The local favourites are
    // handed over before the id lists are requested.
    if (model.isLoggedIn()) {
        background.addLocalFavoriteDeals();
        background.addLocalFavoriteShops();
        // A missing list and an empty one both lead to a request; a list with entries is used as
        // it is.
        if (!model.favoriteDealIds() || model.favoriteDealIds()->empty()) background.loadFavoriteDealIds();
        if (!model.favoriteShopIds() || model.favoriteShopIds()->empty()) background.loadFavoriteShopIds();
    }
    autoLogin();
}

// Both observers were added under observerKey_, so one call takes them off.
KestoAppDelegate::~KestoAppDelegate()
{
    platform::NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

std::shared_ptr<platform::ViewController> KestoAppDelegate::rootViewController() const
{
    return window_ ? window_->rootViewController() : nullptr;
}

// Without an app id the registration is skipped, but the listener below is installed either way.
void KestoAppDelegate::registerApp()
{
    const auto& info = KestoDataModelSingleton::sharedInstance().infoPlistVo();
    if (info && info->weixin) platform::ChatApp::shared().registerApp(*info->weixin);
    // The chat app's answers (a share sent, a pay done) come back to the app from the start,
    // not only once a checkout has been opened.
    KestoPaymentReturns::listenToWeixinResponses();
}

void KestoAppDelegate::startPerformanceAgent()
{
    auto& agent = platform::PerformanceAgent::shared();
    if (const auto token = agent.applicationToken()) agent.startWithApplicationToken(*token);
}

void KestoAppDelegate::autoLogin()
{
    if (auto manager = KestoDataModelSingleton::sharedInstance().autoLoginManager()) manager->autoLogin();
}

void KestoAppDelegate::logout()
{
    if (auto manager = KestoDataModelSingleton::sharedInstance().autoLoginManager()) manager->logout();
}

// Handles each shipped file on its own, so one failure does not stop the others. A file is copied
// when it is absent or when the shipped one is newer: one shipped at 10:00 replaces a copy from
// 09:00, while equal times leave the copy alone. The file calls report through ec instead of
// throwing, because an exception here would break off the launch.
void KestoAppDelegate::copyDataFiles()
{
    namespace fs = std::filesystem;
    const std::string folder = QKFileUtil::getBaseDir();
    for (const char* name : dataFiles) {
        const auto shipped = platform::Bundle::main().pathForResource(name, "");
        if (!shipped) continue;
        const fs::path target = fs::path(folder) / name;
        std::error_code ec;
        // An error here gives false, so the file is treated as absent and a copy is tried.
        const bool present = fs::exists(target, ec);
        if (present) {
            const auto shippedTime = fs::last_write_time(*shipped, ec);
            // With the shipped time unreadable nothing shows that it is newer, so the present copy
            // stays.
            if (ec) continue;
            const auto copiedTime = fs::last_write_time(target, ec);
            // If only the copy's time cannot be read, the condition fails and the file is copied
            // again.
            if (!ec && shippedTime <= copiedTime) continue;
        }
        // Written beside the target and renamed over it, so a half copy is never read.
        const fs::path partial = target.string() + ".partial";
        // overwrite_existing lets this replace a partial file left by an interrupted launch.
        if (!fs::copy_file(*shipped, partial, fs::copy_options::overwrite_existing, ec)) {
            // A copy a full disk cut short goes too; the person hears of it once.
            platform::noteWriteFailure(ec.value());
            // remove writes to ec as well, so the copy's error code has to be taken before this
            // call.
            fs::remove(partial, ec);
            continue;
        }
        // Both paths lie in the same folder, so the file is renamed in place rather than moved
        // between file systems. If that fails, the old target remains and only the partial file
        // goes.
        fs::rename(partial, target, ec);
        if (ec) fs::remove(partial, ec);
    }
}

// Works in order: monitoring and crash handling, then data files, the version check, notification
// routing and the observers. Delayed work runs from the main run loop after this method has
// returned, so it finds the root controller already handed over.
bool KestoAppDelegate::applicationDidFinishLaunchingWithOptions(
    platform::Application& application, const platform::Value& options)
{
    startPerformanceAgent();
    installCrashHandler();
    // Holds until the first activation; meanwhile applicationOpenURL keeps a URL without opening
    // it.
    appWillStart_ = true;
    // Before any screen exists: every navigation stack, not only the app's own, drags back
    // under the data model's slide gate.
    QKUINavigationControllerEnableUse();
    copyDataFiles();
    application.setStatusBarHidden(false);
    KestoUGCSingleton::sharedInstance();
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.getHeaderVo();
    // With no earlier version stored, the current date is recorded; null and empty count alike.
    if (!model.oldCurrVersion() || model.oldCurrVersion()->empty())
        KestoConfigManage().saveAppInstallUpdateDate(platform::Date::now());
    auto& facade = KestoForwardSingleton::sharedInstance();
    facade.initStartQueue(options);

    // True only for equal, non-empty versions. With "1.0" stored and "1.1" running, firstRun is
    // true just as after a new install, so the block below also runs after an upgrade.
    const bool ordinaryStart = model.oldCurrVersion() && !model.oldCurrVersion()->empty()
        && model.oldCurrVersion() == model.currentVersion();
    const bool firstRun = !ordinaryStart;
    if (firstRun) {
        // The constructor has already tried once; this is a second attempt for a new or changed
        // version.
        autoLogin();
        platform::UserDefaults::standard().setInteger(0, "launchCount");
        KestoUpgradeManage::resetNeverAskValue();
        model.setEnableStartSellMaskInPersonalHome(true);
        model.archive();
    }
    initNotification(application);
    // Badge, sound and alert are asked for with the remote registration itself.

    auto weak = weakAs<KestoAppDelegate>();
    if (hasEntry(options, "UIApplicationLaunchOptionsRemoteNotificationKey")) {
        // initNotification has just set the badge to 0, so it goes to 1 first to make the next 0 a
        // change. On iOS, resetting the badge also clears delivered notifications from the
        // notification centre.
        application.setApplicationIconBadgeNumber(1);
        application.setApplicationIconBadgeNumber(0);
        const auto payload = options["UIApplicationLaunchOptionsRemoteNotificationKey"];
        // The payload is captured by value because options may be gone when the task runs. The
        // weak reference keeps the waiting task from extending the delegate's life.
        platform::RunLoop::main().postDelayed(notificationDelay, [weak, payload] {
            if (auto self = weak.lock()) self->showNotification(payload);
        });
    }
    // Set before the local notification is looked at: on a first run handleEasyLocalPush asks the
    // singleton for its navigation controller at once.
    facade.setAppRootViewController(rootViewController());
    if (hasEntry(options, "UIApplicationLaunchOptionsLocalNotificationKey")) {
        application.setApplicationIconBadgeNumber(1);
        application.setApplicationIconBadgeNumber(0);
        const auto notification = options["UIApplicationLaunchOptionsLocalNotificationKey"];
        // A first run handles the notification immediately and by its own path; other starts wait
        // for the delay.
        if (firstRun) {
            handleEasyLocalPush(notification);
        } else {
            platform::RunLoop::main().postDelayed(notificationDelay, [weak, notification] {
                if (auto self = weak.lock()) self->showLocalNotify(notification);
            });
        }
    }

    auto& center = platform::NotificationCenter::defaultCenter();
    // The weak reference is locked on each call, so the centre does not keep the delegate alive
    // and a notification arriving after its end does nothing.
    center.addObserver(observerKey_, KestoSettingsViewCTLWillLogoutNotifyCation, nullptr,
        [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->logout();
        });
    center.addObserver(observerKey_, KestoSwitchCellDidNotifySwitchChangeValueNotification, nullptr,
        [weak](const platform::Notification& notification) {
            auto change = std::dynamic_pointer_cast<KestoSwitchChangeValue>(notification.object);
            if (auto self = weak.lock(); self && change)
                self->notifySwitchChangeValueEvent(change->dictionary);
        });
    personalCenterHideOrShowRedDot();
    return true;
}

// Runs at launch and at each return to the front. A URL that arrived while returning was only
// stored; here it is wrapped as launch options and queued, so it takes the same route as the
// options of a fresh start.
void KestoAppDelegate::applicationDidBecomeActive(platform::Application& application)
{
    clearRemoteNotification();
    appHandlerDidBecomeActive(application);
    appWillStart_ = false;
    auto& facade = KestoForwardSingleton::sharedInstance();
    // isBackToFront has to be read before it is cleared below. When it is false, a stored URL is
    // not queued here.
    if (facade.isBackToFront() && launchURL_) {
        facade.initStartQueue(platform::Value(
            platform::makeDictionary({{"UIApplicationLaunchOptionsURLKey", platform::Value(*launchURL_)}})));
    }
    // Cleared on each activation, so the same URL is not queued again at the next one.
    launchURL_.reset();
    facade.setIsBackToFront(false);
    KestoUGCSingleton::sharedInstance().updateVisitDate(UserDefaultKeyUGCSingletonNoteVisitQuillaDate);
    KestoBackgroundServiceManage::sharedInstance().loadPromotionOperationModel();
    KestoCookieManager::autoRemoveCookie();
    startManage_->loadRemoteConfig();
    loadRemoteNotifications();
    personalCenterHideOrShowRedDot();
}

void KestoAppDelegate::applicationDidEnterBackground(platform::Application&)
{
    // The flag is set after the check, so a second call without a return to the foreground in
    // between makes no second record.
    if (!isInBackground_) takeARecordWhenUserExit();
    isInBackground_ = true;
    // Skipped without a login and while the favourites page is on top; the saves below still run
    // in both cases.
    if (KestoDataModelSingleton::sharedInstance().isLoggedIn() && !favoritesPageOnTop())
        synchronizeFavoriteQueue();
    KestoConfigManage().saveAppLastActiveTime(platform::Date::now());
    saveUserData();
}

void KestoAppDelegate::personalCenterHideOrShowRedDot()
{
    KestoPersonalCenterRedDotManager::personalCenterHideOrShowRedDot();
}

void KestoAppDelegate::takeARecordWhenUserExit()
{
    KestoPushToShareManager::shareInstance().takeARecordWhenUserExit();
}

// Compares the class name as text, so the page's header is not needed here, but a renamed page
// class has to be renamed in this string too. Without a window, or with a root that is not a
// navigation controller, the answer is false.
bool KestoAppDelegate::favoritesPageOnTop() const
{
    auto root = window_
        ? std::dynamic_pointer_cast<platform::NavigationController>(window_->rootViewController())
        : nullptr;
    auto top = root ? root->topViewController() : nullptr;
    return top && platform::className(*top) == "KestoPersonalFavoriteScrollPageVCL";
}

void KestoAppDelegate::synchronizeFavoriteQueue()
{
    if (auto queue = KestoDataModelSingleton::sharedInstance().currentFavoriteModel())
        queue->synchronizationFavorite();
}

// Rearms the exit record, so the next move to the background counts again.
void KestoAppDelegate::applicationWillEnterForeground(platform::Application&)
{
    isInBackground_ = false;
}

void KestoAppDelegate::applicationWillTerminate(platform::Application&)
{
    platform::UserDefaults::standard().synchronize();
    saveUserData();
}

// The model is archived in each case; the favourite ids are stored under the user, so they are
// saved only while one is logged in.
void KestoAppDelegate::saveUserData()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.archive();
    if (!model.isLoggedIn()) return;
    KestoConfigManage config;
    // Turns a null list into a nil value instead of wrapping a null pointer.
    const auto ids
        = [](const platform::ArrayPtr& list) { return list ? platform::Value(list) : platform::Value(); };
    config.saveFavoriteDealIdsOfUser(model.user(), ids(model.favoriteDealIds()));
    config.saveFavoriteShopIdsOfUser(model.user(), ids(model.favoriteShopIds()));
}

// Brings the system's registration in line with the model's setting at launch. When notifications
// are accepted, the token arrives later through the registration callback and is sent with 0; when
// they are not, the stored token is sent with 1.
void KestoAppDelegate::initNotification(platform::Application& application)
{
    application.setApplicationIconBadgeNumber(0);
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (model.isAcceptNotification()) {
        application.registerForRemoteNotifications();
    } else {
        application.unregisterForRemoteNotifications();
        sendToken(model.apnsDeviceToken(), 1);
    }
}

// The switch's new value is read from the model, not from object, so the model has to be updated
// before the notification is posted.
void KestoAppDelegate::notifySwitchChangeValueEvent(const platform::Value& object)
{
    const auto type = object["type"].optionalString();
    // A missing type also differs from the string and ends here.
    if (type != "KestoSwitchPushNotify") return;
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto& application = platform::Application::sharedApplication();
    if (model.isAcceptNotification()) {
        // Cleared before registering, so the callback that brings the token finds the mark already
        // reset.
        model.setDeviceTokenSendOk(false);
        application.registerForRemoteNotifications();
    } else {
        model.setDeviceTokenSendOk(true);
        application.unregisterForRemoteNotifications();
        sendToken(model.apnsDeviceToken(), 1);
    }
}

// What happens depends on the app's state. During launch or on the way back to the front the URL
// is only stored for the next activation; with the app already in front it is opened directly. In
// each case the app handler sees it first.
bool KestoAppDelegate::applicationOpenURL(
    platform::Application&, const std::string& url, const std::optional<std::string>&, const platform::Value&)
{
    handleAppOpenURL(url);
    launchURL_ = url;
    if (!KestoForwardSingleton::sharedInstance().isBackToFront() && !appWillStart_) openOwnSchemeURL(url);
    return true;
}

// Unlike applicationOpenURL, this gives the URL to the app handler and neither stores it nor opens
// it here.
bool KestoAppDelegate::applicationHandleOpenURL(platform::Application&, const std::string& url)
{
    handleAppOpenURL(url);
    return true;
}

// Each byte gives two digits, so 32 bytes become 64 characters. The text goes into the model
// before it is sent, so that switching notifications off later can send the same token.
void KestoAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    platform::Application&, const platform::Data& token)
{
    // The bare run of hex digits, as the token's description reads without "<", ">" and blanks.
    const std::string text = platform::hexString(token);
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setApnsDeviceToken(text);
    model.archive();
    sendToken(text, 0);
}

void KestoAppDelegate::applicationDidReceiveRemoteNotification(
    platform::Application& application, const platform::Value& userInfo)
{
    application.setApplicationIconBadgeNumber(1);
    application.setApplicationIconBadgeNumber(0);
    // On iOS the state is not Active while a tapped notification is bringing the app forward, so
    // the flag separates that from one that arrives while the app is in use.
    showPush(userInfo, application.applicationState() == platform::ApplicationState::Active);
}

void KestoAppDelegate::applicationDidReceiveLocalNotificationObject(
    platform::Application& application, const std::shared_ptr<platform::LocalNotification>& notification)
{
    application.setApplicationIconBadgeNumber(1);
    application.setApplicationIconBadgeNumber(0);
    KestoLocalPushManager::sharedInstance().handleLocalPush(notification, rootViewController(),
        application.applicationState() == platform::ApplicationState::Active);
}

// token can be empty, when notifications are off and none has been stored; it goes on as it is.
void KestoAppDelegate::sendToken(const std::optional<std::string>& token, int pushType)
{
    pushManage_->sendToken(token, pushType);
}

void KestoAppDelegate::showPush(const platform::Value& payload, bool active)
{
    pushManage_->showPush(payload, active);
}

void KestoAppDelegate::clearRemoteNotification()
{
    KestoPushManage::clearRemoteNotification(platform::Application::sharedApplication(), false);
}

void KestoAppDelegate::loadRemoteNotifications()
{
    pushManage_->loadRemoteNotifications();
}

void KestoAppDelegate::handleLocalPush(const platform::Value& notification, bool active)
{
    KestoLocalPushManager::sharedInstance().handleLocalPush(
        notification.objectAs<platform::LocalNotification>(),
        KestoForwardSingleton::sharedInstance().navigationController(), active);
}

// Called during a first run's launch without delay, so the forward singleton must already have its
// root controller.
void KestoAppDelegate::handleEasyLocalPush(const platform::Value& notification)
{
    KestoLocalPushManager::sharedInstance().handleEasyLocalPush(
        notification.objectAs<platform::LocalNotification>(),
        KestoForwardSingleton::sharedInstance().navigationController());
}

// Status 0 disconnects the chat and ends the method. Any other status, a change from one non-zero
// value to another included, dismisses the tip and asks the chat to connect.
void KestoAppDelegate::networkStatusChanged(std::int32_t status, std::int32_t /*previous*/)
{
    if (status == 0) {
        QKIMManage::sharedInstance().disconnect(nullptr);
        return;
    }
    // Without a key window there is no tip to dismiss, but the chat still connects.
    if (auto window = platform::Application::sharedApplication().keyWindow()) {
        // Another kind of view may carry the tag; only the banner is dismissed.
        if (auto banner = std::dynamic_pointer_cast<KestoNetworkNotReachableTipView>(
                window->viewWithTag(KestoNetworkNotReachableTipViewTag))) {
            banner->dismissMessageView();
        }
    }
    QKIMManage::sharedInstance().autoConnect();
}

void KestoAppDelegate::handleAppOpenURL(const std::string& url)
{
    appHandler_->handleOpenURL(url);
}

void KestoAppDelegate::appHandlerDidBecomeActive(platform::Application& application)
{
    appHandler_->applicationDidBecomeActive(application);
}

// Reached only with the app already in front; a URL that comes during a return goes through the
// start queue instead.
void KestoAppDelegate::openOwnSchemeURL(const std::string& url)
{
    KestoUtil::tempMethodForAppDelegateOpenURL(url);
}
