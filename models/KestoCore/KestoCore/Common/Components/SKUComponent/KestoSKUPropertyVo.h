#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// One value of one SKU dimension. The manager's lists, its combinations and the SKU rows
// share the same objects, so a state change shows everywhere.
class KestoSKUPropertyVo : public platform::Object {
public:
    static constexpr std::int32_t selected = 2;
    static constexpr std::int32_t selectable = 0;
    static constexpr std::int32_t unavailable = 1;

    std::optional<std::string> pId;
    std::optional<std::string> pName;
    std::optional<std::string> vName;
    std::optional<std::string> vId;
    std::int32_t selectState = 0;
};
