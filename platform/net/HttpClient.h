#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

class CookieStorage;
class DownloadCache;

// Names one started request; a default-made id names nothing.
struct HttpRequestId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const HttpRequestId&) const = default;
};

// HTTP and HTTPS transfers on one I/O thread of the client's own; every completion is
// delivered on the main run loop. A request started while that thread sleeps is sent from
// the caller's thread (sparing a wake-up), and the thread carries it on from there.
//
// Each started request gets exactly one callback, posted to RunLoop::main(), never called
// from inside start() or cancel(). Cancelling before that callback has run makes it
// report `cancelled` (even when the answer had already come in). When the request's owner
// is gone by then, no callback is made. Redirects (301 302 303 307 308) are followed up to
// maxRedirects; 301-303 turn the request into a GET without a body. Server certificates
// are always verified.
class HttpClient {
public:
    // The response is handed over: a completion may keep its body without a copy.
    using Completion = std::function<void(HttpResponse)>;

    static constexpr int maxRedirects = 10;
    static constexpr std::size_t defaultMaxResponseSize = 32 * 1024 * 1024;
    static constexpr int defaultMaxConcurrentRequests = 4;

    HttpClient();
    // Stops the I/O thread; requests still running are dropped without a callback.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process-wide client (Singleton.h).
    static HttpClient& shared();

    // Thread-safe. An address that is not http or https fails (badURL) in the callback.
    HttpRequestId start(HttpRequest request, Completion completion);
    // Thread-safe; an unknown or finished id is a no-op.
    void cancel(HttpRequestId id);
    void cancelAll();
    // Requests started whose callback has not run yet.
    std::size_t pendingCount() const;

    // The CA certificates (a PEM file) trusted instead of the system's; empty: the system's.
    void setCaBundlePath(std::string path);
    std::string caBundlePath() const;
    // Bodies (decoded) larger than this fail with responseTooLarge.
    void setMaxResponseSize(std::size_t bytes);
    std::size_t maxResponseSize() const;
    // Requests on the wire at once; later ones wait, in order (their time-out counts from
    // their start all the same).
    void setMaxConcurrentRequests(int count);
    int maxConcurrentRequests() const;
    // nullptr (the default): the shared instances.
    void setCookieStorage(std::shared_ptr<CookieStorage> storage);
    void setDownloadCache(std::shared_ptr<DownloadCache> cache);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace platform
