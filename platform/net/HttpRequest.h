#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/HttpHeaders.h"

namespace platform {

class Identity;
struct HttpResponse;

// One part of a multipart/form-data body.
struct MultipartPart {
    std::string name; // form field name
    std::string fileName; // empty: a plain field without a file name
    std::string contentType; // empty: none sent
    Data data;
};

enum class CertificateFormat { PEM, DER };

// A certificate and its private key presented to servers that ask for one. A certificate
// without a key cannot be presented; it is carried on the request but not sent.
struct ClientCertificate {
    Data certificate;
    Data privateKey;
    CertificateFormat format = CertificateFormat::PEM;

    // The identity's key and certificate as PEM.
    static ClientCertificate fromIdentity(const Identity& identity);
};

// How a request uses the download cache (DownloadCache.h). Requests opt in: with
// `enabled` false the cache is neither read nor written.
struct CachePolicy {
    enum class Read {
        // Always load; send If-None-Match / If-Modified-Since when an entry is stored, and
        // answer a 304 with the stored response.
        askServerIfModified,
        // Serve a stored entry younger than its lifetime without loading; else as above.
        askServerIfModifiedWhenStale,
        // Serve any stored entry without loading; load only when none is stored.
        onlyLoadIfNotCached,
    };
    enum class Storage {
        session, // removed by DownloadCache::clearSessionStorage (and clear)
        permanent,
    };

    bool enabled = false;
    Read read = Read::askServerIfModified;
    // Serve the stored entry (however old) when the load fails in transport.
    bool fallbackToCacheIfLoadFails = false;
    // How long a stored entry counts as fresh; 0 or less: stale at once.
    double lifetimeSeconds = 0;
    Storage storage = Storage::session;
};

// What to send. Plain data: fill it in and hand it to HttpClient::start.
//
// Body, in order of precedence: multipart parts (with the form values as leading text
// fields), else form values (application/x-www-form-urlencoded, each key and value
// escaped here, in insertion order), else `body` with `bodyContentType`. A request with a
// body and method GET is sent as POST, as a form request is.
struct HttpRequest {
    std::string url;
    std::string method = "GET"; // GET POST PUT DELETE HEAD
    // Sent as given. No User-Agent is sent unless one is set here.
    HttpHeaders headers;
    std::vector<std::pair<std::string, std::string>> formValues;
    std::vector<MultipartPart> multipartParts;
    Data body;
    std::string bodyContentType;

    // Seconds from start() within which the request ends: one not answered by then (waiting
    // for its turn, connecting, sending, receiving, every redirect hop) fails as timed out,
    // however steadily its bytes come. A further attempt gets as long again.
    double timeoutSeconds = 60;
    // Once the reply has begun, fewer bytes than lowSpeedBytesPerSecond a second over
    // lowSpeedSeconds fail it as timed out before the whole bound: a reply that trickles
    // ends early. A server slow to begin its reply is held only by timeoutSeconds.
    // 0 in either: no such limit.
    double lowSpeedBytesPerSecond = 64;
    double lowSpeedSeconds = 10;
    // Further attempts after a transport failure (no connection, time-out, dropped
    // connection). HTTP statuses are answers, never retried.
    int retryCount = 0;
    // Accept-Encoding for every encoding the client decodes; the body is delivered decoded.
    bool allowCompressedResponse = true;
    std::optional<ClientCertificate> clientCertificate;
    // Send the cookie storage's cookies and keep the Set-Cookie fields of the replies.
    bool useCookies = true;
    CachePolicy cachePolicy;
    // Asks to keep running while the app is in the background. Nothing here suspends a
    // request, so it is only carried.
    bool shouldContinueWhenAppEntersBackground = false;

    // Held weakly: once it is gone, the request's callback is never called. Unset: the
    // callback always comes.
    std::optional<std::weak_ptr<const void>> owner;

    // Run once the whole reply is in, on the thread that took it (as a rule not the main
    // thread), before the callback is posted: work on the reply that may begin before the
    // main loop gets to it. Not run for a cancelled request or one whose owner is gone; it
    // must not call the HTTP client.
    std::function<void(const HttpResponse&)> onArrival;

    void addFormValue(std::string key, std::string value)
    {
        formValues.emplace_back(std::move(key), std::move(value));
    }
    void setOwner(const std::shared_ptr<const void>& object) { owner = std::weak_ptr<const void>(object); }
};

// Every byte but letters, digits and -._~ as %XX (upper-case hex); a space is %20.
std::string formComponentEscaped(std::string_view text);
// key=value pairs joined by "&", each side escaped, in the order given.
std::string formEncodedBody(const std::vector<std::pair<std::string, std::string>>& values);

} // namespace platform
