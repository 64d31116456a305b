#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// Decodes JSON text into mutable containers: integers stay integers (those beyond
// the 64-bit range become doubles), objects keep their key order. Any value may stand
// at the top. Text that is not JSON gives nil, and `error` (when given) says why.
Value jsonDecode(std::string_view text, std::string* error = nullptr);

// Encodes a value as JSON; nullopt when it holds something JSON cannot carry (nil,
// NaN or infinity, data, a date, an object). Pretty output indents by two spaces and
// writes "key" : value; compact output has no white space. "/" is written "\/".
std::optional<std::string> jsonEncode(const Value& value, bool pretty = false);

} // namespace platform
