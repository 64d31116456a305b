/*
 * Keeps a process-wide registry of screen factories, initial screens and segues, and builds view
 * controllers from it. Factories and segues are keyed by storyboard name and screen identifier
 * together, so two storyboards may use the same identifier. A Storyboard is looked up by name, and
 * each instantiation reads the registry afresh. A new controller is given its storyboard and its
 * segue templates before it is returned.
 */
#include "platform/ui/Storyboard.h"
#include "platform/ui/StoryboardScreens.h"

#include <map>
#include <utility>
#include <vector>

namespace platform {

namespace {
struct SegueEntry {
    std::string segueIdentifier;
    std::string destinationIdentifier;
    SegueKind kind;
};
struct Registry {
    std::map<std::pair<std::string, std::string>, Storyboard::Factory, std::less<>> factories;
    std::map<std::string, std::string, std::less<>> initial;
    std::map<std::pair<std::string, std::string>, std::vector<SegueEntry>> segues;
};
Registry& registry()
{
    // Built on first use, so registrations made during static initialisation find it ready
    // whatever their order.
    static Registry instance;
    return instance;
}
} // namespace

void Storyboard::registerFactory(std::string_view key, Factory factory)
{
    // Splits at the first '@': "Main@Login" registers Login in Main, and "Main@a@b" gives the
    // identifier "a@b". A key without '@' is ignored.
    auto at = key.find('@');
    if (at == std::string_view::npos) return;
    registerFactory(std::string(key.substr(0, at)), std::string(key.substr(at + 1)), std::move(factory));
}

void Storyboard::registerFactory(std::string name, std::string identifier, Factory factory)
{
    // Registering the same pair again replaces the factory, whereas registerSegue appends, so a
    // repeated segue is listed twice.
    registry().factories[{std::move(name), std::move(identifier)}] = std::move(factory);
}

void Storyboard::registerInitialViewController(std::string name, std::string identifier)
{
    registry().initial[std::move(name)] = std::move(identifier);
}

void Storyboard::registerSegue(std::string name, std::string sourceIdentifier, std::string segueIdentifier,
    std::string destinationIdentifier, SegueKind kind)
{
    registry().segues[{std::move(name), std::move(sourceIdentifier)}].push_back(
        {std::move(segueIdentifier), std::move(destinationIdentifier), kind});
}

bool Storyboard::hasFactory(std::string_view name, std::string_view identifier)
{
    return registry().factories.count(std::pair<std::string, std::string>(name, identifier)) > 0;
}

std::vector<std::pair<std::string, std::string>> registeredStoryboardScreens()
{
    std::vector<std::pair<std::string, std::string>> screens;
    // Empty factories are left out, as they can't build a screen. The map's order sorts the result
    // by storyboard name, then identifier.
    for (const auto& [key, factory] : registry().factories)
        if (factory) screens.push_back(key);
    return screens;
}

void Storyboard::unregisterAll()
{
    // Storyboards already handed out keep only working names: their later instantiations return
    // null until the screens are registered again.
    registry() = Registry {};
}

std::shared_ptr<Storyboard> Storyboard::storyboardWithName(const std::string& name)
{
    auto& r = registry();
    // An initial screen or a factory makes a name known; segues alone don't.
    bool known = r.initial.count(name) > 0;
    for (auto& [key, factory] : r.factories)
        if (key.first == name) known = true;
    if (!known) return nullptr;
    return std::make_shared<Storyboard>(name);
}

std::shared_ptr<ViewController> Storyboard::instantiateViewControllerWithIdentifier(
    const std::string& identifier)
{
    auto& r = registry();
    auto it = r.factories.find(std::pair<std::string, std::string>(name_, identifier));
    if (it == r.factories.end() || !it->second) return nullptr;
    auto controller = it->second();
    if (!controller) return nullptr;
    // Needs the storyboard to be owned by a shared_ptr, as storyboardWithName makes it; otherwise
    // shared_from_this throws.
    auto self = std::static_pointer_cast<Storyboard>(shared_from_this());
    controller->setStoryboard(self);
    auto segues = r.segues.find({name_, identifier});
    if (segues != r.segues.end()) {
        for (auto& entry : segues->second) {
            std::weak_ptr<Storyboard> weak = self;
            std::string destination = entry.destinationIdentifier;
            controller->addSegueTemplate({entry.segueIdentifier,
                [weak, destination]() -> std::shared_ptr<ViewController> {
                    auto board = weak.lock();
                    return board ? board->instantiateViewControllerWithIdentifier(destination) : nullptr;
                },
                entry.kind, {}});
        }
    }
    return controller;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController()
{
    auto it = registry().initial.find(name_);
    if (it == registry().initial.end()) return nullptr;
    // Still null if the initial identifier has no factory, since registering one doesn't check for
    // the other.
    return instantiateViewControllerWithIdentifier(it->second);
}

} // namespace platform
