// Scanned QR texts from arbitrary bytes, classified as the personal centre's reader does:
// an address at all, then a campaign link of the service's own hosts (opened with the
// user's, the device's and the build's parameters), then a deal code (its deal id),
// anything else refused. A campaign link keeps the scanned address before its fragment,
// and a deal id is a short run of digits. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Source/Personal/Home/KestoScannedCode.h"
#include "fuzz/FuzzSandbox.h"
#include "platform/net/UrlParts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (fuzzSandbox("qr-code-fuzz"), true);
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!platform::net::parseHttpUrl(text)) return 0; // refused
    if (const auto link = KestoScannedCode::campaignLink(text)) {
        const std::string kept = text.substr(0, text.find('#'));
        if (link->compare(0, kept.size(), kept) != 0) std::abort();
        if (link->find("userid=", kept.size()) == std::string::npos) std::abort();
        return 0;
    }
    const std::string dealId = KestoScannedCode::dealIdOfCode(text);
    if (dealId.empty()) return 0; // refused
    if (dealId.size() > 9 || dealId.find_first_not_of("0123456789") != std::string::npos) std::abort();
    return 0;
}
