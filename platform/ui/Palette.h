#pragma once

#include "platform/graphics/Color.h"

namespace platform {

// The light grey behind bars, sheets and plain tables.
inline constexpr Color barGrey {0.97, 0.97, 0.97, 1};

} // namespace platform
