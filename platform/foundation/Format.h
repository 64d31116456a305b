#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// printf-style formatting over values, taking the platform's format texts as they
// stand: "%@" prints a value's description, integer conversions (%d %i %u %x %X %o %c
// with h/l/ll/q/z/j/t lengths) read the value's integer, %f %e %g %a read its double,
// %s prints a text; flags, width and precision as printf ("%02d", "%5.2f", "%-3s",
// "*" and positional "%1$@" too). nil prints "(null)" under %@ and %s; a missing
// argument prints nothing.
std::string stringWithFormatValues(std::string_view format, const Value* args, std::size_t count);

template <typename... Args> std::string stringWithFormat(std::string_view format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return stringWithFormatValues(format, nullptr, 0);
    } else {
        const Value values[] = {Value(args)...};
        return stringWithFormatValues(format, values, sizeof...(Args));
    }
}

} // namespace platform
