// Markup from arbitrary bytes, as deal texts carry it: the character data reader and the
// tag stripper built on it. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/Core/QKCoreString.h"
#include "platform/foundation/Markup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)platform::markupCharacterData(text);
    (void)stringByRemovingHTMLTags(text);
    return 0;
}
