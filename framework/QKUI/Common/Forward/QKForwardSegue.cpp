/*
 * Turns a parameter dictionary into a screen on display. ForwardTo reads the target text,
 * resolveIdentifier splits it, the storyboard makes the controller, and the parameters go in
 * before it is presented or pushed. perform feeds the segue's own identifier through the same path
 * and falls back to the simple segue when ForwardTo answers false.
 */
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"

#include "framework/Core/QKCoreString.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

namespace {

void handParameters(const std::shared_ptr<ViewController>& controller, const Value& params)
{
    // Controllers of other classes, and null, fail the cast and get no parameters.
    if (auto screen = std::dynamic_pointer_cast<QKBaseViewCTL>(controller)) screen->setParameters(params);
}

std::shared_ptr<ViewController> firstChild(const std::shared_ptr<ViewController>& controller)
{
    auto navigation = std::dynamic_pointer_cast<NavigationController>(controller);
    // The empty check keeps front() from being called on an empty stack.
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    return navigation->viewControllers().front();
}

} // namespace

std::shared_ptr<ViewController> QKForwardSegue::LoadViewControllerFromStoryboard(
    const std::string& storyboard, const std::optional<std::string>& identifier)
{
    auto board = Storyboard::storyboardWithName(storyboard);
    if (!board) return nullptr;
    return identifier ? board->instantiateViewControllerWithIdentifier(*identifier)
                      : board->instantiateInitialViewController();
}

std::optional<QKForwardSegue::Target> QKForwardSegue::resolveIdentifier(const std::string& text)
{
    // The test is on the prefix alone, so "innerPage@Main" is refused as well.
    if (text.empty() || text.starts_with("inner")) return std::nullopt;
    const auto at = text.find('@');
    if (at == std::string::npos) return Target {text, std::nullopt};
    if (text.find('@', at + 1) != std::string::npos) return std::nullopt;
    // " Main @ Detail " gives "Main" and "Detail"; "Main@" gives an empty identifier and is
    // refused below.
    Target target {trim(text.substr(0, at)), trim(text.substr(at + 1))};
    if (target.storyboard.empty() || target.identifier->empty()) return std::nullopt;
    return target;
}

bool QKForwardSegue::ForwardTo(
    const Value& params, const std::shared_ptr<ViewController>& source, bool animated)
{
    if (!source || !params.isDictionary()) return false;
    const auto text = params[QKVForwardSegueIdentifierKey].optionalString();
    if (!text) return false;
    const auto target = resolveIdentifier(*text);
    if (!target) return false;
    auto loaded = LoadViewControllerFromStoryboard(target->storyboard, target->identifier);
    if (!loaded) return false;

    // For a navigation controller the parameters go to its first screen, not to the container.
    auto child = firstChild(loaded);
    auto loadedNavigation = std::dynamic_pointer_cast<NavigationController>(loaded);
    handParameters(loadedNavigation ? child : loaded, params);

    if (params[QKNavigationCTLIsModelKey].boolValue()) {
        auto screen = loadedNavigation ? child : loaded;
        if (!screen) return false;
        if (auto base = std::dynamic_pointer_cast<QKBaseViewCTL>(screen)) base->setIsModelViewCTL(true);
        // A screen loaded inside a navigation controller is presented in that one; a bare screen
        // gets a new one around it.
        std::shared_ptr<ViewController> shown = screen->navigationController();
        if (!shown) shown = QKUINavigationController::make(screen);
        source->presentViewController(shown, true, [] {});
        return true;
    }

    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(source)) {
        auto pushed = loadedNavigation ? loadedNavigation->topViewController() : loaded;
        if (!pushed) return false;
        // The local pointer keeps the screen alive while its old stack is emptied.
        if (loadedNavigation) loadedNavigation->setViewControllers({});
        navigation->pushViewController(pushed, animated);
        return true;
    }
    // A source that is no navigation controller itself pushes on the stack it sits in.
    auto navigation = source->navigationController();
    if (!navigation) return false;
    if (loadedNavigation) {
        if (!child) return false;
        handParameters(child, params);
        // Out of the loaded controller first: a screen lives in one stack.
        loadedNavigation->setViewControllers({});
        navigation->pushViewController(child, animated);
    } else {
        navigation->pushViewController(loaded, animated);
    }
    return true;
}

void QKForwardSegue::perform()
{
    if (cancel()) return;
    // The identifier is written into a copy, so the segue's own parameters do not gain the key.
    // Parameters that are not a dictionary are replaced by an empty one, because ForwardTo accepts
    // nothing else.
    auto params = forwardParams().isDictionary() ? forwardParams().copy() : Value(makeDictionary());
    params.dictionaryPtr()->setObject(QKVForwardSegueIdentifierKey, Value(identifier()));
    if (ForwardTo(params, sourceViewController())) return;
    QKSimpleSegue::perform();
}
