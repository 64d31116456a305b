#pragma once

#include <functional>
#include <memory>

#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {
class NavigationController;
class ViewController;
class Window;
} // namespace platform

// The one object through which the app opens screens. It keeps the current navigation
// context and the start-up flags of the start queue, and hands every page operation to
// its forward delegate (the app's router). Main thread; made on first use.
class KestoForwardCamera;

class KestoForwardSingleton : public platform::Object {
public:
    KestoForwardSingleton();
    ~KestoForwardSingleton() override;
    static KestoForwardSingleton& sharedInstance();

    // The start queue may add the home-page windows.
    bool enableHomeStartQueue() const { return enableHomeStartQueue_; }
    void setEnableHomeStartQueue(bool enable) { enableHomeStartQueue_ = enable; }
    // From coming back from the background until the delegate handles becoming active.
    bool isBackToFront() const { return isBackToFront_; }
    void setIsBackToFront(bool back) { isBackToFront_ = back; }
    // This launch is the first of an installed or upgraded version.
    bool isInstallStart() const { return isInstallStart_; }
    void setIsInstallStart(bool install) { isInstallStart_ = install; }

    // The current navigation controller, recomputed from the key window on every read:
    // the one the root presents (or the root), through its top screen; the application
    // root when none is found. nullptr when there is nothing.
    std::shared_ptr<platform::NavigationController> navigationController();
    void setNavigationController(const std::shared_ptr<platform::NavigationController>& navigation);
    // Reads the context; stores the application root when it is empty.
    void resetNavigationController();
    std::shared_ptr<platform::ViewController> appRootViewController() const { return appRoot_.lock(); }
    void setAppRootViewController(const std::shared_ptr<platform::ViewController>& root) { appRoot_ = root; }
    // The first window of the application.
    std::shared_ptr<platform::Window> window() const;

    // The app's one camera, made with the router.
    const std::shared_ptr<KestoForwardCamera>& forwardCamera() const { return forwardCamera_; }
    void setForwardCamera(std::shared_ptr<KestoForwardCamera> camera) { forwardCamera_ = std::move(camera); }

    const std::shared_ptr<KestoForwardDelegate>& forwardDelegate() const { return forwardDelegate_; }
    void setForwardDelegate(std::shared_ptr<KestoForwardDelegate> delegate)
    {
        forwardDelegate_ = std::move(delegate);
    }

    // Presents on the current navigation controller, except a single-screen navigation
    // controller whose screen has the class of the one already shown alone.
    void presentModelViewCTL(const std::shared_ptr<platform::ViewController>& controller);
    // Handed to the forward delegate.
    void openLoginPage(const platform::Value& params) { forward().openLoginPage(params); }
    void openCategoryPage(const platform::Value& params) { forward().openCategoryPage(params); }
    void openSpecialShop(const platform::Value& params, std::function<void()> completion)
    {
        forward().openSpecialShop(params, std::move(completion));
    }
    // Window 9 of the start queue: the auto-login manager checks the partner account
    // itself; no forward delegate is asked. The arguments are not read.
    bool openTaobaoMergeTipPage(const platform::Value& params, KestoForwardDelegate::CloseCallback closeCallback);
    // A ready-made forward dictionary, from the current navigation controller.
    bool forwardToAWebPage(const platform::Value& params);
    // The address with the app's platform, version, channel, device and user appended.
    static std::string wrapperBannerWapURL(const std::string& address);

    // The start queue, handed to the forward delegate.
    void initStartQueue(const platform::Value& launchOptions);
    void runStartQueueNext();
    std::size_t queueCount() const;

    // Handed to the forward delegate unchanged (nothing without one).
    KestoForwardDelegate& forward();

private:
    void applicationWillEnterForeground();

    bool enableHomeStartQueue_ = false;
    bool isBackToFront_ = false;
    bool isInstallStart_ = false;
    std::weak_ptr<platform::NavigationController> navigationController_;
    std::weak_ptr<platform::ViewController> appRoot_;
    std::shared_ptr<KestoForwardDelegate> forwardDelegate_;
    std::shared_ptr<KestoForwardCamera> forwardCamera_;
    platform::ObserverToken foregroundObserver_ {};
};
