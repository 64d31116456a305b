/*
 * Keeps HTTP cookies in one vector under one mutex and mirrors those with an expiry to a property
 * list file. Set-Cookie fields are parsed against the address they came from and end in setCookie;
 * lookups filter the same vector by scheme, host and path. Methods ending in Locked need the
 * caller to hold the mutex, which is not recursive, so no method may call one that locks while it
 * holds the mutex itself. Name, domain and path together identify a cookie.
 */
#include "platform/net/CookieStorage.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/net/UrlParts.h"

namespace platform {

namespace {

std::string trimmed(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Expects a lower case host. Besides an exact match, a host under the domain passes when the
// cookie is not host-only: with example.com, m.example.com matches, but badexample.com has no dot
// before the suffix. An IP address has no sub-domains and must be equal.
bool domainMatches(std::string_view host, const HttpCookie& cookie)
{
    if (host == cookie.domain) return true;
    if (cookie.hostOnly || net::isIpAddress(host)) return false;
    // The length test comes first, as the index of the dot would wrap below 0 for a host no longer
    // than the domain.
    return host.size() > cookie.domain.size() && hasSuffix(host, cookie.domain)
        && host[host.size() - cookie.domain.size() - 1] == '.';
}

// Matches whole segments: /deals covers /deals/list but not /dealsx. Past the prefix test the
// request path is the longer one, so the index is in range. The cookie path must not be empty,
// because of back().
bool pathMatches(std::string_view requestPath, std::string_view cookiePath)
{
    if (requestPath == cookiePath) return true;
    if (!hasPrefix(requestPath, cookiePath)) return false;
    return cookiePath.back() == '/' || requestPath[cookiePath.size()] == '/';
}

// Takes the path up to its last slash, without it: /deals/list gives /deals, while /deals or an
// empty path gives /.
std::string defaultPath(std::string_view requestPath)
{
    if (requestPath.empty() || requestPath[0] != '/') return "/";
    size_t slash = requestPath.rfind('/');
    if (slash == 0) return "/";
    return std::string(requestPath.substr(0, slash));
}

bool sameCookie(const HttpCookie& a, const HttpCookie& b)
{
    return a.name == b.name && a.domain == b.domain && a.path == b.path;
}

// An expiry of 0 marks a session cookie and not a moment in 1970, so it never counts as past.
bool isExpired(const HttpCookie& cookie, double now)
{
    return cookie.expires != 0 && cookie.expires <= now;
}

} // namespace

CookieStorage::CookieStorage()
    : CookieStorage(Sandbox::libraryPath() + "/Cookies/Cookies.binarycookies")
{
}

CookieStorage::CookieStorage(std::string filePath)
    : filePath_(std::move(filePath))
{
    std::lock_guard lock(mutex_);
    loadLocked();
}

CookieStorage& CookieStorage::shared()
{
    return Singleton<CookieStorage>::shared();
}

std::shared_ptr<CookieStorage> CookieStorage::sharedPtr()
{
    return Singleton<CookieStorage>::sharedPtr();
}

std::vector<HttpCookie> CookieStorage::cookies()
{
    std::lock_guard lock(mutex_);
    // Purging can write the file, so even a read may touch the disk.
    purgeExpiredLocked();
    return cookies_;
}

std::vector<HttpCookie> CookieStorage::cookiesForURL(std::string_view url)
{
    {
        // Most requests meet an empty store: no address to take apart then.
        std::lock_guard lock(mutex_);
        if (cookies_.empty()) return {};
    }
    auto parts = net::parseHttpUrl(url);
    if (!parts) return {};
    // The address was parsed without the lock and the store may have changed since, so the vector
    // is read afresh.
    std::lock_guard lock(mutex_);
    purgeExpiredLocked();
    std::vector<HttpCookie> result;
    for (const auto& cookie : cookies_) {
        if (cookie.secure && parts->scheme != "https") continue;
        if (!domainMatches(parts->host, cookie) || !pathMatches(parts->path, cookie.path)) continue;
        result.push_back(cookie);
    }
    // The sort is stable, so cookies with paths of equal length keep their storage order.
    std::stable_sort(result.begin(), result.end(),
        [](const HttpCookie& a, const HttpCookie& b) { return a.path.size() > b.path.size(); });
    return result;
}

std::string CookieStorage::cookieHeaderForURL(std::string_view url)
{
    std::string header;
    for (const auto& cookie : cookiesForURL(url)) {
        if (!header.empty()) header += "; ";
        header += cookie.name + "=" + cookie.value;
    }
    return header;
}

// Builds a local cookie and stores it last, so a refusal on the way leaves the store alone. True
// means that the field was accepted, which includes one whose expiry is past and that removes the
// stored cookie.
bool CookieStorage::setCookieFromHeader(std::string_view field, std::string_view url)
{
    auto parts = net::parseHttpUrl(url);
    if (!parts) return false;
    std::vector<std::string> pieces = split(field, ";");
    if (pieces.empty()) return false;
    size_t equals = pieces[0].find('=');
    if (equals == std::string::npos) return false;
    HttpCookie cookie;
    cookie.name = trimmed(std::string_view(pieces[0]).substr(0, equals));
    cookie.value = trimmed(std::string_view(pieces[0]).substr(equals + 1));
    if (cookie.name.empty()) return false;
    cookie.domain = parts->host;
    cookie.path = defaultPath(parts->path);

    const double now = Date::now().timeIntervalSince1970;
    std::optional<double> maxAgeExpiry, expiresAt;
    for (size_t i = 1; i < pieces.size(); ++i) {
        std::string_view attribute = pieces[i];
        size_t eq = attribute.find('=');
        // Without an equals sign eq is npos and substr takes the whole piece, so bare flags such
        // as Secure get their name here.
        std::string name = asciiLowercase(trimmed(attribute.substr(0, eq)));
        std::string value = eq == std::string_view::npos ? std::string() : trimmed(attribute.substr(eq + 1));
        if (name == "expires") {
            time_t when = curl_getdate(value.c_str(), nullptr);
            if (when != -1) expiresAt = static_cast<double>(when);
        } else if (name == "max-age") {
            if (value.empty() || !(std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '-'))
                continue;
            long long seconds = std::strtoll(value.c_str(), nullptr, 10);
            // A count of 0 or less becomes a time one second ago, which setCookie takes as a
            // removal; 3600 becomes now + 3600.
            maxAgeExpiry = seconds <= 0 ? now - 1 : now + static_cast<double>(seconds);
        } else if (name == "domain") {
            std::string domain = asciiLowercase(value);
            while (!domain.empty() && domain.front() == '.')
                domain.erase(domain.begin());
            if (domain.empty()) continue;
            HttpCookie probe;
            probe.domain = domain;
            probe.hostOnly = false;
            if (!domainMatches(parts->host, probe)) return false; // set for a foreign domain
            // A bare top-level name ("com") would reach every site under it.
            if (domain.find('.') == std::string::npos && domain != parts->host) return false;
            cookie.domain = domain;
            cookie.hostOnly = net::isIpAddress(domain);
        } else if (name == "path") {
            if (!value.empty() && value[0] == '/') cookie.path = value;
        } else if (name == "secure") {
            cookie.secure = true;
        } else if (name == "httponly") {
            cookie.httpOnly = true;
        }
    }
    // Max-Age wins over Expires in whatever order they came, so the two are kept apart until here.
    // A date of exactly 0 would read as a session cookie, so dates up to the start of 1970 become
    // a time just past.
    if (maxAgeExpiry)
        cookie.expires = *maxAgeExpiry;
    else if (expiresAt)
        cookie.expires = *expiresAt <= 0 ? now - 1 : *expiresAt;
    // Checked after the loop, since Secure may stand anywhere in the field.
    if (cookie.secure && parts->scheme != "https") return false;
    setCookie(cookie);
    return true;
}

// A replacement keeps the old cookie's place in the order. An expired cookie without a stored
// match returns before the file is written.
void CookieStorage::setCookie(const HttpCookie& cookie)
{
    std::lock_guard lock(mutex_);
    auto existing = std::find_if(
        cookies_.begin(), cookies_.end(), [&](const HttpCookie& other) { return sameCookie(other, cookie); });
    if (isExpired(cookie, Date::now().timeIntervalSince1970)) {
        if (existing == cookies_.end()) return;
        cookies_.erase(existing);
    } else if (existing != cookies_.end()) {
        *existing = cookie;
    } else {
        cookies_.push_back(cookie);
    }
    saveLocked();
}

bool CookieStorage::deleteCookie(const HttpCookie& cookie)
{
    std::lock_guard lock(mutex_);
    if (!std::erase_if(cookies_, [&](const HttpCookie& other) { return sameCookie(other, cookie); }))
        return false;
    saveLocked();
    return true;
}

std::size_t CookieStorage::removeCookiesForURL(std::string_view url)
{
    if (url.find("://") != std::string_view::npos) {
        // cookiesForURL locks by itself, so it has to finish before the lock below is taken.
        std::vector<HttpCookie> matching = cookiesForURL(url);
        std::lock_guard lock(mutex_);
        size_t removed = std::erase_if(cookies_, [&](const HttpCookie& cookie) {
            return std::any_of(
                matching.begin(), matching.end(), [&](const HttpCookie& m) { return sameCookie(m, cookie); });
        });
        if (removed) saveLocked();
        return removed;
    }
    // Without a scheme, path and secure play no part. A cookie set for example.com and its
    // sub-domains also goes when the text is m.example.com.
    std::string host = asciiLowercase(url.substr(0, url.find('/')));
    std::lock_guard lock(mutex_);
    size_t removed
        = std::erase_if(cookies_, [&](const HttpCookie& cookie) { return domainMatches(host, cookie); });
    if (removed) saveLocked();
    return removed;
}

// Looks the other way from domainMatches: the cookie's domain has to lie at or under the given
// one, host-only or not. An empty domain removes nothing, unlike in removeCookiesNamed.
std::size_t CookieStorage::removeCookiesForDomain(std::string_view domain)
{
    std::string wanted = asciiLowercase(domain);
    while (!wanted.empty() && wanted.front() == '.')
        wanted.erase(wanted.begin());
    if (wanted.empty()) return 0;
    std::lock_guard lock(mutex_);
    size_t removed = std::erase_if(cookies_, [&](const HttpCookie& cookie) {
        return cookie.domain == wanted || hasSuffix(cookie.domain, "." + wanted);
    });
    if (removed) saveLocked();
    return removed;
}

std::size_t CookieStorage::removeCookiesNamed(std::string_view name, std::string_view domain)
{
    std::string wanted = asciiLowercase(domain);
    while (!wanted.empty() && wanted.front() == '.')
        wanted.erase(wanted.begin());
    std::lock_guard lock(mutex_);
    size_t removed = std::erase_if(cookies_, [&](const HttpCookie& cookie) {
        if (cookie.name != name) return false;
        return wanted.empty() || cookie.domain == wanted || hasSuffix(cookie.domain, "." + wanted);
    });
    if (removed) saveLocked();
    return removed;
}

std::size_t CookieStorage::removeSessionCookies()
{
    std::lock_guard lock(mutex_);
    const std::size_t removed
        = std::erase_if(cookies_, [](const HttpCookie& cookie) { return cookie.isSessionOnly(); });
    // Session cookies are never in the file, so it stays as it is.
    return removed;
}

void CookieStorage::removeAll()
{
    std::lock_guard lock(mutex_);
    cookies_.clear();
    saveLocked();
}

void CookieStorage::purgeExpiredLocked()
{
    const double now = Date::now().timeIntervalSince1970;
    if (std::erase_if(cookies_, [&](const HttpCookie& cookie) { return isExpired(cookie, now); }))
        saveLocked();
}

// Appends without clearing, so it relies on an empty vector, as in the constructor. Each entry is
// checked alone: a bad one is skipped and the rest are kept.
void CookieStorage::loadLocked()
{
    Value plist = propertyListFromFile(filePath_);
    Value list = plist["cookies"];
    const double now = Date::now().timeIntervalSince1970;
    for (size_t i = 0; i < list.count(); ++i) {
        Value entry = list[i];
        if (!entry.isDictionary() || !entry["name"].isString() || !entry["domain"].isString()) continue;
        HttpCookie cookie;
        cookie.name = entry["name"].stringValue();
        cookie.value = entry["value"].stringValue();
        cookie.domain = entry["domain"].stringValue();
        cookie.path = entry["path"].isString() ? entry["path"].stringValue() : "/";
        cookie.hostOnly = entry["hostOnly"].boolValue();
        cookie.secure = entry["secure"].boolValue();
        cookie.httpOnly = entry["httpOnly"].boolValue();
        cookie.expires = entry["expires"].doubleValue();
        if (cookie.name.empty() || cookie.domain.empty() || cookie.path.empty() || cookie.path[0] != '/')
            continue;
        if (cookie.isSessionOnly() || isExpired(cookie, now)) continue;
        cookies_.push_back(std::move(cookie));
    }
}

// Rewrites the whole file from the vector. If the data cannot be made, the old file stays while
// memory holds the change.
void CookieStorage::saveLocked()
{
    Value list = Value::array({});
    for (const auto& cookie : cookies_) {
        if (cookie.isSessionOnly()) continue;
        list.array()->addObject(Value::dictionary({
            {"name", cookie.name},
            {"value", cookie.value},
            {"domain", cookie.domain},
            {"path", cookie.path},
            {"hostOnly", cookie.hostOnly},
            {"secure", cookie.secure},
            {"httpOnly", cookie.httpOnly},
            {"expires", cookie.expires},
        }));
    }
    auto data = propertyListData(Value::dictionary({{"version", 1}, {"cookies", list}}));
    if (!data) return;
    size_t slash = filePath_.rfind('/');
    if (slash != std::string::npos) Sandbox::createDirectory(filePath_.substr(0, slash));
    // Owner-only from the first byte, renamed into place; a full disk is told once a run.
    writeDataAtomicallyToFile(*data, filePath_);
}

} // namespace platform
