/*
 * Starts the application from the name of a delegate class and keeps the main run loop going until
 * termination is announced. Factories registered by name make the delegate, which then receives
 * the main storyboard's window, if there is one, before Application::launch runs. Two notification
 * observers tie the steps together: one shows the window during launch, the other ends the loop.
 * Delegate classes must therefore be registered before startApplication is called.
 */
#include "platform/ui/ApplicationMain.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "platform/device/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

struct DelegateClasses {
    std::mutex mutex;
    std::map<std::string, ApplicationDelegateFactory> factories;
};

DelegateClasses& delegateClasses()
{
    static DelegateClasses classes;
    return classes;
}

// The main storyboard's first screen in a window covering the screen; null when the
// bundle names no storyboard or it makes nothing.
std::shared_ptr<Window> mainStoryboardWindow()
{
    const auto name = Bundle::main().objectForInfoDictionaryKey("UIMainStoryboardFile").optionalString();
    if (!name || name->empty()) return nullptr;
    auto storyboard = Storyboard::storyboardWithName(*name);
    auto root = storyboard ? storyboard->instantiateInitialViewController() : nullptr;
    if (!root) {
        std::fprintf(stderr, "main storyboard \"%s\" has no initial screen\n", name->c_str());
        return nullptr;
    }
    auto window = Window::make();
    window->setRootViewController(std::move(root));
    return window;
}

} // namespace

void registerApplicationDelegateClass(const std::string& className, ApplicationDelegateFactory factory)
{
    auto& classes = delegateClasses();
    std::lock_guard lock(classes.mutex);
    // Registering a name again replaces the earlier factory.
    classes.factories[className] = std::move(factory);
}

std::shared_ptr<ApplicationDelegate> makeApplicationDelegate(const std::string& className)
{
    ApplicationDelegateFactory factory;
    {
        auto& classes = delegateClasses();
        std::lock_guard lock(classes.mutex);
        const auto found = classes.factories.find(className);
        if (found == classes.factories.end()) return nullptr;
        // Copied so that the factory runs after the lock is released; one that registers or makes
        // another delegate class would otherwise block on the same mutex.
        factory = found->second;
    }
    return factory();
}

std::shared_ptr<ApplicationDelegate> startApplication(
    const std::string& delegateClassName, const Value& launchOptions)
{
    auto delegate = makeApplicationDelegate(delegateClassName);
    if (!delegate) {
        std::fprintf(stderr, "no application delegate class named \"%s\"\n", delegateClassName.c_str());
        return nullptr;
    }
    auto& application = Application::sharedApplication();
    application.setDelegate(delegate);
    // A delegate that keeps the default setWindow drops the window here, and its window() then has
    // nothing to show.
    if (auto window = mainStoryboardWindow()) delegate->setWindow(std::move(window));
    // The window is shown between the launch step and becoming active, as the phone does.
    auto keep = delegate;
    auto showing = NotificationCenter::defaultCenter().addObserver(
        nullptr, ApplicationDidFinishLaunchingNotification, nullptr, [keep](const Notification&) {
            // Asked for only when the notification arrives, so a window the delegate made in its
            // launch callback is shown as well.
            if (auto window = keep->window()) window->makeKeyAndVisible();
        });
    application.launch(launchOptions);
    // The observer serves this one launch; removing it also keeps a later launch notification from
    // showing the window again.
    NotificationCenter::defaultCenter().removeObserver(showing);
    return delegate;
}

int ApplicationMain(int /*argc*/, char** /*argv*/, const std::optional<std::string>& principalClassName,
    const std::string& delegateClassName)
{
    if (principalClassName && *principalClassName != "UIApplication") {
        std::fprintf(stderr, "unknown application class \"%s\"\n", principalClassName->c_str());
        return 1;
    }
    // Shared with the observer, which is added before the start so that a termination during
    // launch is noticed too: the loop below then finds the flag already set.
    auto terminated = std::make_shared<bool>(false);
    auto token
        = NotificationCenter::defaultCenter().addObserver(nullptr, ApplicationWillTerminateNotification,
            nullptr, [terminated](const Notification&) { *terminated = true; });
    device().ipv4Address = firstIPv4Address();
    auto delegate = startApplication(delegateClassName);
    if (!delegate) {
        NotificationCenter::defaultCenter().removeObserver(token);
        return 1;
    }
    // Only the flag ends the loop; when runUntil returns false, another round begins.
    while (!RunLoop::main().runUntil([&] { return *terminated; }, 3600)) { }
    NotificationCenter::defaultCenter().removeObserver(token);
    return 0;
}

} // namespace platform
