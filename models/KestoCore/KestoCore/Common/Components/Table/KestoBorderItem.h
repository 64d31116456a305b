#pragma once

#include <optional>

#include "platform/foundation/Object.h"
#include "platform/graphics/Color.h"

// Options of a bordered row: its background and whether it can be picked.
class KestoBorderItem : public platform::Object {
public:
    bool canSelect = false;
    std::optional<platform::Color> backgroundColor;
};
