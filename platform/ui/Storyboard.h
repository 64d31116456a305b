#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/ui/ViewController.h"

namespace platform {

// Storyboards and nibs as code: factories registered under a storyboard name and a
// controller identifier. Identifiers are kept exactly as given (blanks included).
class Storyboard : public Object {
public:
    using Factory = std::function<std::shared_ptr<ViewController>()>;

    // "Name@Identifier": the name runs to the first '@', the identifier is the rest.
    static void registerFactory(std::string_view key, Factory factory);
    static void registerFactory(std::string name, std::string identifier, Factory factory);
    // The controller instantiateInitialViewController makes.
    static void registerInitialViewController(std::string name, std::string identifier);
    // A segue of the controller the storyboard makes under sourceIdentifier, to the one
    // under destinationIdentifier.
    static void registerSegue(std::string name, std::string sourceIdentifier, std::string segueIdentifier,
        std::string destinationIdentifier, SegueKind kind = SegueKind::Show);
    static bool hasFactory(std::string_view name, std::string_view identifier);
    // Forgets every registration (tests).
    static void unregisterAll();

    // Null when nothing is registered under the name.
    static std::shared_ptr<Storyboard> storyboardWithName(const std::string& name);
    explicit Storyboard(std::string name)
        : name_(std::move(name))
    {
    }

    const std::string& name() const { return name_; }
    // Null for an identifier with no factory.
    std::shared_ptr<ViewController> instantiateViewControllerWithIdentifier(const std::string& identifier);
    std::shared_ptr<ViewController> instantiateInitialViewController();

private:
    std::string name_;
};

} // namespace platform
