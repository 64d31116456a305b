#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoSwitchChangeValue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoCrashManager.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Responder.h"

class KestoAppHandler;
class KestoNetworkManager;
class KestoPushManage;
class KestoStartManage;

namespace platform {
class LocalNotification;
class ViewController;
} // namespace platform

// The application's delegate: made by the platform's main loop by its class name before
// any screen exists, it wires the router, restores the global state, queues the first
// background loads and turns every lifecycle callback into calls on the shell's managers.
// Main thread.
class KestoAppDelegate : public platform::Responder, public platform::ApplicationDelegate {
public:
    static constexpr const char* className = "KestoAppDelegate";
    // Makes the class known to the main loop by its name, with the main storyboard and the
    // screens the router opens by storyboard name and identifier.
    static void registerClass();

    static std::shared_ptr<KestoAppDelegate> make();
    // Creation steps, in their fixed order.
    KestoAppDelegate();
    ~KestoAppDelegate() override;

    // The crash reporter's settings, installed at launch.
    KestoCrashHandle crashHandle;

    // The main window; its root is the app's navigation controller over the tab container.
    std::shared_ptr<platform::Window> window() const override { return window_; }
    void setWindow(std::shared_ptr<platform::Window> window) override { window_ = std::move(window); }
    std::shared_ptr<platform::ViewController> rootViewController() const;

    bool isInBackground() const { return isInBackground_; }
    bool appWillStart() const { return appWillStart_; }
    const std::optional<std::string>& launchURL() const { return launchURL_; }
    const std::shared_ptr<KestoStartManage>& startManage() const { return startManage_; }

    bool applicationDidFinishLaunchingWithOptions(
        platform::Application& application, const platform::Value& options) override;
    void applicationDidBecomeActive(platform::Application& application) override;
    void applicationDidEnterBackground(platform::Application& application) override;
    void applicationWillEnterForeground(platform::Application& application) override;
    void applicationWillTerminate(platform::Application& application) override;
    bool applicationOpenURL(platform::Application& application, const std::string& url,
        const std::optional<std::string>& sourceApplication, const platform::Value& annotation) override;
    bool applicationHandleOpenURL(platform::Application& application, const std::string& url) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        platform::Application& application, const platform::Data& token) override;
    void applicationDidReceiveRemoteNotification(
        platform::Application& application, const platform::Value& userInfo) override;
    void applicationDidReceiveLocalNotificationObject(platform::Application& application,
        const std::shared_ptr<platform::LocalNotification>& notification) override;

    // The shipped data files copied into the cache base folder when missing there or
    // when the bundle's copy is newer.
    static void copyDataFiles();
    // The archive, then the logged-in user's favourite id lists.
    void saveUserData();
    void initNotification(platform::Application& application);
    void notifySwitchChangeValueEvent(const platform::Value& object);

private:
    // Network back (any non-zero status): the banner goes and the chat reconnects.
    // Network gone: the chat disconnects.
    static void networkStatusChanged(std::int32_t status, std::int32_t previous);

    // Steps whose managers come with later work; each does nothing yet.
    void registerApp(); // the chat app's SDK, under infoPlistVo's weixin id
    void startPerformanceAgent(); // with the token of its setting; none, no start
    void installCrashHandler() { crashHandle.installCrashHandler(); }
    void autoLogin();
    void logout();
    void sendToken(const std::optional<std::string>& token, int pushType);
    void showPush(const platform::Value& payload, bool active);
    void clearRemoteNotification();
    void loadRemoteNotifications();
    // The notification as the launch options or the platform hand it over.
    void handleLocalPush(const platform::Value& notification, bool active);
    void handleEasyLocalPush(const platform::Value& notification);
    void handleAppOpenURL(const std::string& url);
    void appHandlerDidBecomeActive(platform::Application& application);
    void openOwnSchemeURL(const std::string& url);
    void personalCenterHideOrShowRedDot(); // the personal tab's red dot
    void takeARecordWhenUserExit(); // the share-back invitation's exit count
    void synchronizeFavoriteQueue(); // the logged-in user's favourite-change queue
    bool favoritesPageOnTop() const; // the window's root shows the favourites page

    void showNotification(const platform::Value& payload) { showPush(payload, false); }
    void showLocalNotify(const platform::Value& notification) { handleLocalPush(notification, false); }

    std::shared_ptr<KestoNetworkManager> networkManager_;
    std::shared_ptr<KestoPushManage> pushManage_;
    std::shared_ptr<KestoAppHandler> appHandler_;
    std::shared_ptr<KestoStartManage> startManage_;
    std::atomic<bool> isInBackground_ = false;
    bool appWillStart_ = false;
    std::shared_ptr<platform::Window> window_;
    std::optional<std::string> launchURL_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
