#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform {

// Nibs as code: a named factory of a nib's top-level objects, in the nib's order. What the
// main bundle's "<name>.nib" would hold is registered under the name by the screen that
// ships it.
class Nib {
public:
    using Factory = std::function<std::vector<ObjectPtr>()>;

    static void registerNib(std::string name, Factory factory);
    // Whether the bundle holds a nib of the name.
    static bool hasNib(const std::string& name);
    // Fresh top-level objects; empty when there is no such nib.
    static std::vector<ObjectPtr> loadNibNamed(const std::string& name);
    // Forgets every registration (tests).
    static void unregisterAll();
};

} // namespace platform
