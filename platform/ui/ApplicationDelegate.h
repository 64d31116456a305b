#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

class Application;
class LocalNotification;
class Window;

// What the application tells its delegate; every callback has a default body.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool applicationDidFinishLaunchingWithOptions(Application&, const Value& /*options*/)
    {
        return true;
    }
    virtual void applicationDidBecomeActive(Application&) { }
    virtual void applicationWillResignActive(Application&) { }
    virtual void applicationDidEnterBackground(Application&) { }
    virtual void applicationWillEnterForeground(Application&) { }
    virtual void applicationWillTerminate(Application&) { }
    virtual void applicationDidReceiveMemoryWarning(Application&) { }

    // An address opened from outside (another app, a notification). The default hands it
    // to applicationHandleOpenURL.
    virtual bool applicationOpenURL(Application& application, const std::string& url,
        const std::optional<std::string>& /*sourceApplication*/, const Value& /*annotation*/)
    {
        return applicationHandleOpenURL(application, url);
    }
    virtual bool applicationHandleOpenURL(Application&, const std::string& /*url*/) { return false; }

    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        Application&, const Data& /*token*/)
    {
    }
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&, const std::string&)
    {
    }
    virtual void applicationDidReceiveRemoteNotification(Application&, const Value& /*userInfo*/) { }
    virtual void applicationDidReceiveLocalNotification(Application&, const Value& /*userInfo*/) { }
    // A local notification that fired while the app runs; the default hands its user info
    // to applicationDidReceiveLocalNotification.
    virtual void applicationDidReceiveLocalNotificationObject(
        Application& application, const std::shared_ptr<LocalNotification>& notification);

    // The delegate's main window, when it keeps one. The application main loop hands the
    // main storyboard's window over through setWindow before the launch step.
    virtual std::shared_ptr<Window> window() const { return nullptr; }
    virtual void setWindow(std::shared_ptr<Window> /*window*/) { }
};

} // namespace platform
