/*
 * Runs an HTTP or HTTPS server on a background thread and passes requests through Impl::serve,
 * which turns one into a LoopbackRequest, asks the handler chosen by path for a reply, records the
 * request and then sends the reply with its scripted delay or defect. One mutex guards the
 * handlers, the records and the stopping flag; one condition variable wakes both tests waiting for
 * requests and replies being held back. start() and stop() may alternate on one object: handlers
 * and records survive, but each start asks for a port anew. The certificates for TLS tests are
 * issued at the end.
 */
#include "tests/support/LoopbackServer.h"

#include "tests/support/Await.h"
#include "tools/certificates/Certificates.h"

#include <httplib.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    // Sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts keep bytes above 127 from reaching tolower as negative values, which is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The value of one hex digit of either case ('b' gives 11), or -1, which callers test for before
// combining digits.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form and query decoding: "+" is a space, "%XX" a byte.
std::string formDecoded(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0
            && hexDigit(text[i + 2]) >= 0) {
            // "%E5" becomes 14 * 16 + 5 = 229, a single byte; a multi-byte UTF-8 character is
            // rebuilt from several escapes in turn.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            // An incomplete or malformed escape stays as it was sent: "100%" and "%zz" come out
            // unchanged.
            out += c;
        }
    }
    return out;
}

// Splits before decoding, so an escaped "&" or "=" stays part of its name or value. "a=1&&b&c=x=y"
// gives (a, 1), (b, empty) and (c, x=y): empty pieces are dropped, and only the first "="
// separates. Repeated names are all kept.
LoopbackRequest::Pairs parsePairs(std::string_view text)
{
    LoopbackRequest::Pairs pairs;
    while (!text.empty()) {
        size_t amp = text.find('&');
        std::string_view piece = text.substr(0, amp);
        if (!piece.empty()) {
            size_t eq = piece.find('=');
            pairs.emplace_back(formDecoded(piece.substr(0, eq)),
                eq == std::string_view::npos ? std::string() : formDecoded(piece.substr(eq + 1)));
        }
        // After the last piece there is no "&" to remove; npos + 1 would wrap to 0 and the loop
        // would never end.
        if (amp == std::string_view::npos) break;
        text.remove_prefix(amp + 1);
    }
    return pairs;
}

// The first match wins when a name is repeated. nullopt means the name is absent, while a name
// sent without a value gives an empty string.
std::optional<std::string> findPair(const LoopbackRequest::Pairs& pairs, std::string_view name, bool anyCase)
{
    for (const auto& [key, value] : pairs)
        if (anyCase ? sameName(key, name) : key == name) return value;
    return std::nullopt;
}

} // namespace

std::optional<std::string> LoopbackRequest::header(std::string_view name) const
{
    return findPair(headers, name, true);
}

std::optional<std::string> LoopbackRequest::formValue(std::string_view name) const
{
    return findPair(form, name, false);
}

std::optional<std::string> LoopbackRequest::queryValue(std::string_view name) const
{
    return findPair(query, name, false);
}

// Points into this request's own parts, so the result must not outlive the request.
const LoopbackRequest::Part* LoopbackRequest::part(std::string_view name) const
{
    for (const auto& item : parts)
        if (item.name == name) return &item;
    return nullptr;
}

LoopbackReply LoopbackReply::text(std::string body, int status)
{
    LoopbackReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "text/plain; charset=utf-8";
    return reply;
}

LoopbackReply LoopbackReply::json(std::string body, int status)
{
    LoopbackReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "application/json";
    return reply;
}

LoopbackReply LoopbackReply::redirect(std::string location, int status)
{
    LoopbackReply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

struct LoopbackServer::Impl {
    std::optional<Tls> tls;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    // After stop() the port stays bound without listening, so connections to it are refused
    // instead of reaching whatever another test process might bind there next.
    int reservedSocket = -1;
    // Atomic because the listen thread clears it while start() and stop() poll it without the
    // mutex.
    std::atomic<bool> listening = false; // the listen thread has not returned yet

    // Best effort: when the socket or the bind fails, reservedSocket stays -1 and the port is
    // simply not held.
    void reservePort()
    {
        releasePort();
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return;
        // Lets the bind succeed while connections of the server that just closed still linger on
        // the port.
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            reservedSocket = fd;
        else
            ::close(fd);
    }
    void releasePort()
    {
        if (reservedSocket >= 0) ::close(reservedSocket);
        reservedSocket = -1;
    }

    // Guards stopping, handlers and requests. The condition variable is signalled when a request
    // is recorded and when stop() sets stopping.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    std::map<std::string, Handler, std::less<>> handlers;
    std::vector<std::shared_ptr<const LoopbackRequest>> requests;

    Handler handlerFor(const std::string& path)
    {
        std::lock_guard lock(mutex);
        if (auto found = handlers.find(path); found != handlers.end()) return found->second;
        const Handler* best = nullptr;
        size_t bestLength = 0;
        for (const auto& [key, handler] : handlers) {
            if (key.empty() || key.back() != '*') continue;
            std::string_view prefix(key.data(), key.size() - 1);
            // The comparison is >= so that a lone "*", whose prefix has length 0, can still be
            // chosen.
            if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= bestLength) {
                best = &handler;
                bestLength = prefix.size();
            }
        }
        return best ? *best : Handler();
    }

    // Runs on the library's worker threads, several at once. The handler is called without the
    // mutex, so it may use the server's own methods, but state shared between handlers needs its
    // own locking. While it runs, its request is not in the record yet.
    void serve(const httplib::Request& req, httplib::Response& res)
    {
        LoopbackRequest record;
        record.method = req.method;
        record.path = req.path;
        // Taken from the raw target because the library's own parameter map is sorted by name and
        // would lose the order sent.
        if (size_t mark = req.target.find('?'); mark != std::string::npos)
            record.query = parsePairs(std::string_view(req.target).substr(mark + 1));
        for (const auto& [name, value] : req.headers)
            record.headers.emplace_back(name, value);
        record.body = req.body;
        std::string type = req.get_header_value("Content-Type");
        // Only the start of the type is compared, so a "; charset=..." suffix does not prevent
        // form parsing.
        if (type.rfind("application/x-www-form-urlencoded", 0) == 0) record.form = parsePairs(req.body);
        for (const auto& [name, file] : req.files)
            record.parts.push_back({file.name, file.filename, file.content_type, file.content});
        if (req.ssl) {
            // Returns a reference of its own, which must be freed; null means the client presented
            // no certificate.
            X509* peer = SSL_get1_peer_certificate(req.ssl);
            record.hasClientCertificate = peer != nullptr;
            if (peer) X509_free(peer);
        }

        Handler handler = handlerFor(req.path);
        LoopbackReply reply;
        if (handler) {
            reply = handler(record);
        } else {
            reply = LoopbackReply::text("Not Found", 404);
        }
        {
            // Recorded after the handler, which still reads the record, and before any delay, so a
            // test can see a request while its reply is held back.
            std::lock_guard lock(mutex);
            requests.push_back(std::make_shared<const LoopbackRequest>(std::move(record)));
        }
        changed.notify_all();

        if (reply.delaySeconds > 0) {
            std::unique_lock lock(mutex);
            // Waits on the condition instead of sleeping so that stop() can cut the delay short.
            // Other requests also signal it, but the predicate lets those wake-ups pass.
            changed.wait_for(
                lock, std::chrono::duration<double>(reply.delaySeconds), [&] { return stopping; });
        }
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            res.set_header(name.c_str(), value);
        if (reply.dropConnection) {
            // A provider that returns false makes the library abort the body. This case comes
            // first, so trickleSeconds and gzip have no effect with it.
            res.set_chunked_content_provider(
                reply.contentType, [](size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (reply.trickleSeconds > 0) {
            // Shared because the provider runs after serve() has returned.
            auto body = std::make_shared<const std::string>(std::move(reply.body));
            res.set_content_provider(body->size(), reply.contentType,
                [this, body, pause = reply.trickleSeconds](size_t offset, size_t, httplib::DataSink& sink) {
                    // The pause comes before each byte, so 5 bytes at 0.2 seconds take about one
                    // second. stop() ends the wait, and the body is left unfinished.
                    std::unique_lock lock(mutex);
                    if (changed.wait_for(lock, std::chrono::duration<double>(pause), [&] { return stopping; }))
                        return false;
                    // The mutex is released before writing, so a slow client cannot block other
                    // requests or the test.
                    lock.unlock();
                    return sink.write(body->data() + offset, 1);
                });
            return;
        }
        std::string body = reply.body;
        if (reply.gzip) {
            std::string compressed;
            httplib::detail::gzip_compressor compressor;
            // The true marks this as the last piece of input, so the gzip stream is completed in
            // one call.
            compressor.compress(body.data(), body.size(), true, [&](const char* data, size_t length) {
                compressed.append(data, length);
                return true;
            });
            body = std::move(compressed);
            res.set_header("Content-Encoding", "gzip");
        }
        res.set_content(std::move(body), reply.contentType.c_str());
    }
};

LoopbackServer::LoopbackServer()
    : impl_(std::make_unique<Impl>())
{
}

LoopbackServer::LoopbackServer(Tls tls)
    : LoopbackServer()
{
    // Only the paths are kept here; the files are read by start() and must exist by then.
    impl_->tls = std::move(tls);
}

LoopbackServer::~LoopbackServer()
{
    stop();
    // stop() leaves the port reserved, so the reservation is released after it.
    impl_->releasePort();
}

bool LoopbackServer::start()
{
    // A second call on a running server changes nothing.
    if (impl_->server) return true;
    impl_->releasePort();
    if (impl_->tls) {
        const Tls& tls = *impl_->tls;
        // A null CA path means no client certificate is asked for.
        impl_->server = std::make_unique<httplib::SSLServer>(tls.certificatePath.c_str(),
            tls.privateKeyPath.c_str(), tls.clientCaPath.empty() ? nullptr : tls.clientCaPath.c_str());
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *impl_->server;
    // Not valid when, for example, the certificate or key could not be loaded. Dropping the server
    // lets start() be tried again.
    if (!server.is_valid()) {
        impl_->server.reset();
        return false;
    }
    auto serve = [impl = impl_.get()](
                     const httplib::Request& req, httplib::Response& res) { impl->serve(req, res); };
    // Every path goes to the same function, since Impl::handlerFor does the routing.
    server.Get(".*", serve);
    server.Post(".*", serve);
    server.Put(".*", serve);
    server.Delete(".*", serve);
    server.Patch(".*", serve);
    server.Options(".*", serve);
    server.set_keep_alive_max_count(100);
    // Idle keep-alive connections hold a worker each: enough workers, short idling.
    server.set_keep_alive_timeout(1);
    // Sends small writes at once, so trickled bytes are not gathered into larger packets.
    server.set_tcp_nodelay(true);
    // The library takes ownership of the pool. A delayed or trickled reply occupies its worker
    // until it ends.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    // Left true by an earlier stop(), it would end every delay at once.
    impl_->stopping = false;
    // Binding happens here, not in the thread, so port() and url() are right as soon as start()
    // returns.
    impl_->port = server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) {
        impl_->server.reset();
        return false;
    }
    // Set before the thread exists: set afterwards, it could overwrite the thread's false, and
    // stop() would loop forever.
    impl_->listening = true;
    impl_->thread = std::thread([impl = impl_.get(), &server] {
        server.listen_after_bind();
        impl->listening = false;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Also ends when the listen call has already returned, instead of waiting out the ten seconds.
    while (!server.is_running() && impl_->listening && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    return true;
}

void LoopbackServer::stop()
{
    if (!impl_->server) return;
    {
        std::lock_guard lock(impl_->mutex);
        // Changed under the mutex so that a reply between checking the flag and going to sleep
        // cannot miss the signal below.
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    // The library's stop() does nothing while its listen loop has not begun yet, so ask
    // again until the loop has ended.
    while (impl_->listening) {
        impl_->server->stop();
        if (impl_->listening) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The thread uses the server by reference, so it must end before the server is destroyed.
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->server.reset();
    // Possible only once the server has given up its socket. The port number is kept, so url()
    // still names the refused address.
    impl_->reservePort();
}

int LoopbackServer::port() const
{
    return impl_->port;
}

bool LoopbackServer::isHttps() const
{
    return impl_->tls.has_value();
}

std::string LoopbackServer::url(std::string_view path) const
{
    // The path is appended as it is: "/a" needs its own slash, and an empty path gives just
    // scheme, host and port.
    return std::string(isHttps() ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port)
        + std::string(path);
}

void LoopbackServer::reply(std::string path, LoopbackReply reply)
{
    // The stored reply is copied for each request, so one call serves any number of them.
    handle(std::move(path), [reply = std::move(reply)](const LoopbackRequest&) { return reply; });
}

void LoopbackServer::handle(std::string path, Handler handler)
{
    std::lock_guard lock(impl_->mutex);
    // Replaces an earlier handler of the same key; requests already being served keep the one they
    // were given.
    impl_->handlers[std::move(path)] = std::move(handler);
}

void LoopbackServer::clearReplies()
{
    std::lock_guard lock(impl_->mutex);
    impl_->handlers.clear();
}

LoopbackRequests LoopbackServer::requests() const
{
    std::lock_guard lock(impl_->mutex);
    // Copies the shared pointers under the lock, so requests arriving later do not appear in the
    // result.
    return LoopbackRequests(impl_->requests);
}

std::shared_ptr<const LoopbackRequest> LoopbackServer::lastRequest() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.empty() ? nullptr : impl_->requests.back();
}

std::shared_ptr<const LoopbackRequest> LoopbackServer::lastRequest(std::string_view path) const
{
    std::lock_guard lock(impl_->mutex);
    // Searches from the newest backwards. The path is compared whole and without its query; "*"
    // has no special meaning here.
    const auto found = std::find_if(impl_->requests.rbegin(), impl_->requests.rend(),
        [&](const auto& request) { return request->path == path; });
    return found == impl_->requests.rend() ? nullptr : *found;
}

std::size_t LoopbackServer::requestCount() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

std::size_t LoopbackServer::requestCount(std::string_view path) const
{
    std::lock_guard lock(impl_->mutex);
    return std::count_if(impl_->requests.begin(), impl_->requests.end(),
        [&](const auto& request) { return request->path == path; });
}

// Counts requests to all paths since the last clearRequests(), including those before this call,
// so n is a total and not a number of further requests.
bool LoopbackServer::waitForRequests(std::size_t n, double timeoutSeconds) const
{
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::duration<double>(hangGuard(timeoutSeconds)),
        [&] { return impl_->requests.size() >= n; });
}

void LoopbackServer::clearRequests()
{
    std::lock_guard lock(impl_->mutex);
    // Snapshots and pointers handed out earlier hold their own share and stay valid.
    impl_->requests.clear();
}

// Writes the same certificate under both names and stops at the first failure. A folder that could
// not be created shows up as a failed write.
bool TestCertificates::writeClientCertificateBundle(const std::string& folder) const
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const char* name : {"pass", "sso"})
        if (!certificates::openssl(
                {"x509", "-in", clientCertificate, "-outform", "DER", "-out", folder + "/" + name + ".cer"}))
            return false;
    return true;
}

std::optional<TestCertificates> TestCertificates::make(const std::string& folder)
{
    // The first text of each entry is the key looked up in issued below; at() throws if the two
    // stop matching.
    const auto made = certificates::make(folder, "/CN=Loopback Test CA",
        {
            {"server", "/CN=127.0.0.1", "subjectAltName=IP:127.0.0.1,DNS:localhost"},
            {"wrong", "/CN=wrong.example", "subjectAltName=DNS:wrong.example"},
            {"client", "/CN=Loopback Client", "extendedKeyUsage=clientAuth"},
            {"other", "/CN=other.localhost", "subjectAltName=DNS:other.localhost,DNS:kick.localhost,DNS:plain.localhost"},
        });
    if (!made) return std::nullopt;
    const auto& issued = made->issued;
    TestCertificates out;
    out.caCertificate = made->authority.certificate;
    out.serverCertificate = issued.at("server").certificate;
    out.serverKey = issued.at("server").key;
    out.wrongHostCertificate = issued.at("wrong").certificate;
    out.wrongHostKey = issued.at("wrong").key;
    out.clientCertificate = issued.at("client").certificate;
    out.clientKey = issued.at("client").key;
    out.otherHostCertificate = issued.at("other").certificate;
    out.otherHostKey = issued.at("other").key;
    return out;
}
