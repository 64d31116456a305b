#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ApplicationDelegate.h"

namespace platform {

// Application delegates by class name, as the process entry names its delegate.
using ApplicationDelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;
void registerApplicationDelegateClass(const std::string& className, ApplicationDelegateFactory factory);
// A new delegate of that class; null when no class of that name is registered.
std::shared_ptr<ApplicationDelegate> makeApplicationDelegate(const std::string& className);

// The start of the application, without running the loop (tests and drivers that run the
// loop themselves): creates the delegate, loads the main storyboard (the Info list's
// "UIMainStoryboardFile") into a screen-sized window handed to the delegate, calls the
// launch step with the options, shows the window and makes the application active.
// Null, with a line on stderr, when the class is unknown.
std::shared_ptr<ApplicationDelegate> startApplication(
    const std::string& delegateClassName, const Value& launchOptions = {});

// The process's main loop: startApplication, then the main run loop until the application
// terminates (Application::terminate). 0 then; 1 when the delegate class is unknown.
// principalClassName names the application class; only the platform's own is known.
int ApplicationMain(int argc, char** argv, const std::optional<std::string>& principalClassName,
    const std::string& delegateClassName);

} // namespace platform
