#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/graphics/Color.h"

// A peer's presence and how the chat shows it.
class QKIMUserStateVO : public platform::Object {
public:
    // The presence type: "available" or another type.
    std::optional<std::string> presence;
    std::optional<std::string> status;
    std::optional<std::string> userJID;
    std::optional<std::string> presenceLabel;
    platform::Color presenceColor;

    // "在线" or "离线" and their colour, from presence and status.
    void resetPresenceLabel();
};
