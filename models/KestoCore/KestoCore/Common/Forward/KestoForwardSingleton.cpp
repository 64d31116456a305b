/*
 * Finds the navigation controller on which the next screen should open, presents screens on it,
 * and passes start queue calls to the forward delegate. The navigation context is held weakly and
 * worked out again from the key window when it is asked for, so callers should ask again rather
 * than keep an old answer. Returning to the foreground changes the start-up flags through a
 * notification observer that lives as long as the object. Without a delegate, forwarded calls land
 * on a do-nothing one, so callers need no null check.
 */
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"

#include <typeinfo>

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardCamera.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// A navigation controller holding exactly one screen: that screen.
const ViewController* singleScreen(const ViewController* controller)
{
    auto navigation = dynamic_cast<const NavigationController*>(controller);
    if (!navigation || navigation->viewControllers().size() != 1) return nullptr;
    return navigation->viewControllers().front().get();
}

} // namespace

KestoForwardSingleton::KestoForwardSingleton()
    : forwardCamera_(KestoForwardCamera::make())
{
    foregroundObserver_ = NotificationCenter::defaultCenter().addObserver(
        nullptr, ApplicationWillEnterForegroundNotification, nullptr, [](const Notification&) {
            // Checking exists() first keeps a notification from creating the singleton just to set
            // its flags.
            if (Singleton<KestoForwardSingleton>::exists())
                Singleton<KestoForwardSingleton>::shared().applicationWillEnterForeground();
        });
}

KestoForwardSingleton::~KestoForwardSingleton()
{
    NotificationCenter::defaultCenter().removeObserver(foregroundObserver_);
}

KestoForwardSingleton& KestoForwardSingleton::sharedInstance()
{
    return Singleton<KestoForwardSingleton>::shared();
}

void KestoForwardSingleton::applicationWillEnterForeground()
{
    isBackToFront_ = true;
    // A return from the background is no longer the first start, so the two flags swap over
    // together.
    isInstallStart_ = false;
}

std::shared_ptr<NavigationController> KestoForwardSingleton::navigationController()
{
    auto key = Application::sharedApplication().keyWindow();
    auto root = key ? std::dynamic_pointer_cast<NavigationController>(key->rootViewController()) : nullptr;
    // With no key window, or a root of another kind, the last stored controller is kept as the
    // answer instead of being recomputed.
    if (!root) return navigationController_.lock();
    std::shared_ptr<ViewController> shown = root;
    // The topmost presented navigation controller holds the pages that open next.
    while (auto presented = shown->presentedViewController())
        shown = presented;
    // Cleared so that a controller from an earlier read cannot survive when the lookup below finds
    // nothing.
    navigationController_.reset();
    std::shared_ptr<ViewController> top = shown;
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(shown))
        top = navigation->topViewController();
    if (top) {
        if (auto navigation = top->navigationController()) navigationController_ = navigation;
    }
    // Reached when the top screen sits in no navigation controller, such as a plain screen
    // presented modally, or when the navigation controller is empty. The result is still null if
    // the application root is gone or is not a navigation controller.
    if (navigationController_.expired())
        navigationController_ = std::dynamic_pointer_cast<NavigationController>(appRoot_.lock());
    return navigationController_.lock();
}

void KestoForwardSingleton::setNavigationController(const std::shared_ptr<NavigationController>& navigation)
{
    navigationController_ = navigation;
}

void KestoForwardSingleton::resetNavigationController()
{
    if (!navigationController())
        navigationController_ = std::dynamic_pointer_cast<NavigationController>(appRoot_.lock());
}

std::shared_ptr<Window> KestoForwardSingleton::window() const
{
    const auto windows = Application::sharedApplication().windows();
    return windows.empty() ? nullptr : windows.front();
}

void KestoForwardSingleton::presentModelViewCTL(const std::shared_ptr<ViewController>& controller)
{
    // Refreshes navigationController_ as a side effect, which the lock below depends on.
    resetNavigationController();
    auto navigation = navigationController_.lock();
    if (!navigation || !controller) return;
    const ViewController* next = singleScreen(controller.get());
    const ViewController* current = singleScreen(navigation.get());
    // Compares runtime classes, not instances: a second login screen alone in its own navigation
    // controller is dropped while one is already shown alone. If either side holds two screens,
    // singleScreen gives null and the presentation goes ahead.
    if (next && current && typeid(*next) == typeid(*current)) return;
    navigation->presentViewController(controller, true, [] {});
}

bool KestoForwardSingleton::openTaobaoMergeTipPage(const Value&, KestoForwardDelegate::CloseCallback)
{
    if (const auto& manager = KestoDataModelSingleton::sharedInstance().autoLoginManager())
        manager->checkTaobaoLogin();
    return true;
}

bool KestoForwardSingleton::forwardToAWebPage(const Value& params)
{
    return KestoForwardSegue::ForwardTo(params, navigationController());
}

std::string KestoForwardSingleton::wrapperBannerWapURL(const std::string& address)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    std::string url = address;
    // The first parameter picks its separator so that the later ones can always use '&':
    // "page?id=5" gets "&platform=iphone", while "page" gets "?platform=iphone".
    url += address.find('?') != std::string::npos ? "&platform=iphone" : "?platform=iphone";
    url += "&source=kesto_app";
    url += "&version=" + model.currentVersion().value_or("");
    url += "&channelId=" + model.partner().value_or("");
    const auto header = model.headerVo();
    url += "&deviceId=" + (header && header->deviceId ? *header->deviceId : std::string());
    // Left out entirely when logged out, unlike version, channelId and deviceId, which stay in the
    // address with an empty value.
    if (model.isLoggedIn()) url += "&userId=" + *model.user()->userId;
    return url;
}

KestoForwardDelegate& KestoForwardSingleton::forward()
{
    // One shared instance of the base class, whose operations do nothing and answer false or 0.
    static KestoForwardDelegate none;
    return forwardDelegate_ ? *forwardDelegate_ : none;
}

void KestoForwardSingleton::initStartQueue(const Value& launchOptions)
{
    forward().initStartQueue(launchOptions);
}

void KestoForwardSingleton::runStartQueueNext()
{
    forward().runStartQueueNext();
}

std::size_t KestoForwardSingleton::queueCount() const
{
    // Tests the pointer itself because forward() is not const and cannot be called from here.
    return forwardDelegate_ ? forwardDelegate_->queueCount() : 0;
}
