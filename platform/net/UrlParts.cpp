/*
 * Splits an http or https address into lower-case scheme and host, path and port with libcurl's
 * URL parser, and tells literal IP addresses from host names.
 */
#include "platform/net/UrlParts.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include "platform/foundation/Text.h"

namespace platform::net {

namespace {
std::string part(CURLU* url, CURLUPart which)
{
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return {};
    std::string result(text);
    curl_free(text);
    return result;
}
} // namespace

std::optional<UrlParts> parseHttpUrl(std::string_view url)
{
    CURLU* handle = curl_url();
    if (!handle) return std::nullopt;
    std::string text(url);
    std::optional<UrlParts> result;
    // c_str() ends at the first NUL, so without this test an address would be accepted on the
    // strength of its front part alone.
    if (text.find('\0') == std::string::npos
        && curl_url_set(handle, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        UrlParts parts;
        parts.scheme = asciiLowercase(part(handle, CURLUPART_SCHEME));
        parts.host = asciiLowercase(part(handle, CURLUPART_HOST));
        parts.path = part(handle, CURLUPART_PATH);
        parts.port = part(handle, CURLUPART_PORT);
        if (parts.path.empty()) parts.path.push_back('/');
        if ((parts.scheme == "http" || parts.scheme == "https") && !parts.host.empty())
            result = std::move(parts);
    }
    curl_url_cleanup(handle);
    return result;
}

bool isIpAddress(std::string_view host)
{
    std::string text(host);
    // libcurl keeps the brackets of an IPv6 host, which inet_pton does not accept, so they are
    // recognised here.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') return true;
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

} // namespace platform::net
