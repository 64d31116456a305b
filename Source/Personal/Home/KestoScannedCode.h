#pragma once

#include <optional>
#include <string>

// What a text the personal centre's QR reader decoded is: a campaign link of the service,
// a deal code, or neither. Reads the data model's user, device and build; main thread.
namespace KestoScannedCode {
// The campaign link with the user's, the device's and the build's parameters, when the
// text is one: a link of the service's own hosts holding the pair.
std::optional<std::string> campaignLink(const std::string& text);
// The deal id of a deal code: the first query part "dealId=..."; empty otherwise.
std::string dealIdOfCode(const std::string& text);
} // namespace KestoScannedCode
