#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// The pieces of an absolute http(s) address that cookies and caching need.
struct UrlParts {
    std::string scheme; // lower case
    std::string host; // lower case
    std::string path; // "/" when empty
    std::string port; // empty when the address names none
};

// nullopt for anything but an absolute http or https address.
std::optional<UrlParts> parseHttpUrl(std::string_view url);
bool isIpAddress(std::string_view host);

} // namespace platform::net
