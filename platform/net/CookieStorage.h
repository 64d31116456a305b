#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

struct HttpCookie {
    std::string name;
    std::string value;
    std::string domain; // lower case, without a leading dot
    std::string path = "/";
    bool hostOnly = true; // sent to `domain` only, not its sub-domains
    bool secure = false; // sent over https only
    bool httpOnly = false;
    double expires = 0; // seconds since 1970; 0: a session cookie

    bool isSessionOnly() const { return expires == 0; }
    bool operator==(const HttpCookie&) const = default;
};

// The shared cookie jar: Set-Cookie fields of every reply are kept (RFC 6265 rules for
// domain, path, secure and expiry), and the matching cookies go with every request.
// Thread-safe. Every change is written at once to the storage file (a binary property
// list, owner-only permissions); cookies with an expiry are reloaded from it at start,
// session cookies are not written.
class CookieStorage {
public:
    // Library/Cookies/Cookies.binarycookies in the sandbox at the time of creation.
    CookieStorage();
    explicit CookieStorage(std::string filePath);

    static CookieStorage& shared();
    static std::shared_ptr<CookieStorage> sharedPtr();

    const std::string& filePath() const { return filePath_; }

    // Every stored cookie that has not expired, in storage order.
    std::vector<HttpCookie> cookies();
    // The cookies a request to url would carry (domain, path, secure, expiry), longest
    // path first.
    std::vector<HttpCookie> cookiesForURL(std::string_view url);
    // "a=1; b=2", or empty when none match.
    std::string cookieHeaderForURL(std::string_view url);
    // Keeps one Set-Cookie field received from url; false when it was refused.
    bool setCookieFromHeader(std::string_view setCookie, std::string_view url);
    // Replaces a cookie of the same name, domain and path; an expired one removes it.
    void setCookie(const HttpCookie& cookie);

    // The stored cookie of the same name, domain and path; false when there was none.
    bool deleteCookie(const HttpCookie& cookie);
    // Every cookie that a request to url would carry, or every cookie of the host when
    // url names no scheme ("example.com").
    std::size_t removeCookiesForURL(std::string_view url);
    // Cookies of a domain (the host itself and its sub-domains); a leading dot is ignored.
    std::size_t removeCookiesForDomain(std::string_view domain);
    // Cookies of the name whose domain is `domain` or one of its sub-domains; an empty
    // domain: every cookie of the name.
    std::size_t removeCookiesNamed(std::string_view name, std::string_view domain = {});
    // The cookies without an expiry (those of the running session); the count removed.
    std::size_t removeSessionCookies();
    void removeAll();

private:
    void loadLocked();
    void saveLocked();
    void purgeExpiredLocked();

    std::string filePath_;
    std::mutex mutex_;
    std::vector<HttpCookie> cookies_;
};

} // namespace platform
