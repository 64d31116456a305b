#pragma once

#include <memory>

#include "platform/foundation/Object.h"

namespace platform {
class NavigationController;
}

// Finds the navigation controller of the screen the user sees.
class KestoPageController : public platform::Object {
public:
    static KestoPageController& shareInstance();

    // The key window's root controller (or what it presents): the navigation controller
    // of its top screen, kept and answered; null when there is none.
    std::shared_ptr<platform::NavigationController> navigationController();

private:
    std::shared_ptr<platform::NavigationController> navigationController_;
};
