// Addresses and query texts from arbitrary bytes: the URL pieces cookies and caching
// need, percent decoding and the two query readers. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/Core/QKCoreString.h"
#include "platform/foundation/Text.h"
#include "platform/net/UrlParts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto parts = platform::net::parseHttpUrl(text)) {
        if (parts->scheme != "http" && parts->scheme != "https") std::abort();
        if (parts->path.empty()) std::abort();
        (void)platform::net::isIpAddress(parts->host);
    }
    (void)platform::net::isIpAddress(text);
    (void)platform::percentDecode(text);
    (void)queryDictionaryUsingEncoding(text);
    (void)queryContentsUsingEncoding(text);
    return 0;
}
