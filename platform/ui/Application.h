#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ApplicationDelegate.h"

namespace platform {

class LocalNotification;
class Window;

inline constexpr const char* ApplicationDidFinishLaunchingNotification
    = "UIApplicationDidFinishLaunchingNotification";
inline constexpr const char* ApplicationDidBecomeActiveNotification
    = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* ApplicationWillResignActiveNotification
    = "UIApplicationWillResignActiveNotification";
inline constexpr const char* ApplicationDidEnterBackgroundNotification
    = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* ApplicationWillEnterForegroundNotification
    = "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* ApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
inline constexpr const char* ApplicationDidReceiveMemoryWarningNotification
    = "UIApplicationDidReceiveMemoryWarningNotification";
inline constexpr const char* ApplicationDidChangeStatusBarOrientationNotification
    = "UIApplicationDidChangeStatusBarOrientationNotification";

enum class ApplicationState { Active, Inactive, Background };

enum StatusBarStyle : int { StatusBarStyleDefault = 0, StatusBarStyleLightContent = 1 };
enum class StatusBarAnimation { None, Fade, Slide };

// The running application (main thread): its delegate and lifecycle, its windows, the
// status bar, the icon badge and opening addresses. One per process, through
// Singleton<Application> (reset with resetSingletons()).
class Application : public Object {
public:
    static Application& sharedApplication();

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // The lifecycle, driven by the client's driver and by tests. Each tells the delegate
    // and posts the matching notification on the default centre.
    ApplicationState applicationState() const { return state_; }
    // didFinishLaunching, then the application becomes active; returns the delegate's answer.
    bool launch(const Value& options = {});
    void becomeActive();
    void resignActive();
    // Resigns active first when needed.
    void enterBackground();
    void enterForeground();
    void terminate();
    void receiveMemoryWarning();
    // An address arriving from outside; what the delegate answers.
    bool receiveOpenURL(const std::string& url,
        const std::optional<std::string>& sourceApplication = std::nullopt, const Value& annotation = {});

    // Visible windows, lowest level first (equal levels in the order they were shown).
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    // Window's bookkeeping.
    void setKeyWindow(const std::shared_ptr<Window>& window);
    void windowVisibilityChanged(Window& window);

    // Status bar: hidden and orientation live in the screen settings (Screen.h).
    int statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(int style, bool animated = false);
    bool isStatusBarHidden() const;
    void setStatusBarHidden(bool hidden, StatusBarAnimation animation = StatusBarAnimation::None);
    int statusBarOrientation() const;
    void setStatusBarOrientation(int orientation, bool animated = false);
    Rect statusBarFrame() const;

    int applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(int number) { badgeNumber_ = number; }
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }
    bool isNetworkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
    void setNetworkActivityIndicatorVisible(bool visible) { networkActivityIndicatorVisible_ = visible; }

    // Opening addresses in other apps. Every address asked for is kept (openedURLs); the
    // handler decides the answer (default: true for http and https). canOpenURL answers
    // true for http, https and the schemes registered as installed.
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    void setOpenURLHandler(std::function<bool(const std::string&)> handler)
    {
        openURLHandler_ = std::move(handler);
    }
    void registerInstalledScheme(std::string scheme);
    // What hands an http or https address to the desktop when no handler is set: by
    // default the desktop's opener (xdg-open) when one is on the PATH, started without a
    // shell. Tests put their own here, so nothing is launched.
    static void setSystemOpener(std::function<bool(const std::string&)> opener);
    // The command the default opener runs for url; empty when url is not a plain http or
    // https address (nothing that could be read as an option or carry a control character).
    static std::vector<std::string> systemOpenCommand(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    // While ignoring, synthetic touches are dropped. Calls nest.
    void beginIgnoringInteractionEvents() { ++ignoringEvents_; }
    void endIgnoringInteractionEvents();
    bool isIgnoringInteractionEvents() const { return ignoringEvents_ > 0; }

    // Remote notification registration: recorded; the push work answers the delegate.
    // Registering answers the delegate on the run loop with the device token: the one a
    // test set, else the sandbox's own (32 bytes made once and kept in the sandbox, so
    // every launch in one sandbox gets the same token). With the remote notifications
    // switched off (setRemoteNotificationsAvailable(false)) registration fails.
    void registerForRemoteNotifications();
    void unregisterForRemoteNotifications() { registeredForRemoteNotifications_ = false; }
    bool isRegisteredForRemoteNotifications() const { return registeredForRemoteNotifications_; }
    static void setRemoteNotificationDeviceToken(std::optional<Data> token);
    static std::optional<Data> remoteNotificationDeviceToken();
    static void setRemoteNotificationsAvailable(bool available);
    // A push arriving while the app runs: the payload goes to the delegate.
    void receiveRemoteNotification(const Value& payload);

    // Launch options of an app started by a push or by a local notification (the
    // notification itself is kept as an object, so its alert and badge can be read).
    static Value launchOptionsForRemoteNotification(const Value& payload);
    static Value launchOptionsForLocalNotification(const std::shared_ptr<LocalNotification>& notification);

    // Local notifications fire on the run loop's clock: the delegate hears of each, the
    // badge takes its number when it is not zero, and repeating ones are scheduled again.
    // A fire date given with a time zone is a time on the wall clock: it fires when the
    // device's clock shows that time, in whatever zone the device is then; one without a
    // zone fires at that moment wherever the device is.
    void scheduleLocalNotification(const std::shared_ptr<LocalNotification>& notification);
    void presentLocalNotificationNow(const std::shared_ptr<LocalNotification>& notification);
    std::vector<std::shared_ptr<LocalNotification>> scheduledLocalNotifications() const;
    void cancelLocalNotification(const LocalNotification* notification);
    void cancelAllLocalNotifications();

private:
    void post(const char* name);
    void armLocalNotification(const std::shared_ptr<LocalNotification>& notification);
    void fireLocalNotification(const LocalNotification* notification);
    void retimeZonedLocalNotifications();

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::Inactive;
    std::vector<std::weak_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    int statusBarStyle_ = StatusBarStyleDefault;
    int badgeNumber_ = 0;
    bool idleTimerDisabled_ = false;
    bool networkActivityIndicatorVisible_ = false;
    std::function<bool(const std::string&)> openURLHandler_;
    std::vector<std::string> installedSchemes_;
    std::vector<std::string> openedURLs_;
    int ignoringEvents_ = 0;
    bool registeredForRemoteNotifications_ = false;
    std::shared_ptr<struct LocalNotificationSchedule> localNotifications_;
};

} // namespace platform
