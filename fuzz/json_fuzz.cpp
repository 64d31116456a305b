// Decodes arbitrary bytes as JSON and, when they decode, writes them again: neither may
// crash, and what is written must decode to an equal value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    platform::Value value = platform::jsonDecode(text, &error);
    if (value.isNil()) return 0;
    for (bool pretty : {false, true}) {
        auto encoded = platform::jsonEncode(value, pretty);
        if (!encoded) std::abort(); // every decoded value is representable
        if (platform::jsonDecode(*encoded) != value) std::abort();
    }
    (void)value.description();
    return 0;
}
