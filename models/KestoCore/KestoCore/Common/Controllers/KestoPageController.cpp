/*
 * Looks up the navigation controller in front from the key window down: root, then what the root
 * presents, then the top screen of that. Nothing is cached between calls; the member only holds
 * the latest answer.
 */
#include "models/KestoCore/KestoCore/Common/Controllers/KestoPageController.h"

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using namespace platform;

KestoPageController& KestoPageController::shareInstance()
{
    return Singleton<KestoPageController>::shared();
}

std::shared_ptr<NavigationController> KestoPageController::navigationController()
{
    // Cleared first, so a lookup that ends early does not leave the previous controller held.
    navigationController_ = nullptr;
    auto window = Application::sharedApplication().keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    if (!root) return nullptr;
    // Goes one level deep: a screen presented by the presented one is not followed here.
    if (auto presented = root->presentedViewController()) root = presented;
    std::shared_ptr<ViewController> top;
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(root))
        top = navigation->topViewController();
    else
        top = topViewController(*root);
    if (top) navigationController_ = top->navigationController();
    return navigationController_;
}
