#include "framework/Core/QKVersion.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

std::array<int, 3> QKVersionParts(std::string_view version)
{
    std::array<int, 3> parts {0, 0, 0};
    const auto pieces = platform::split(version, ".");
    for (std::size_t i = 0; i < parts.size() && i < pieces.size(); ++i)
        parts[i] = platform::Value(pieces[i]).intValue();
    return parts;
}
