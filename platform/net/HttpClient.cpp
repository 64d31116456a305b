#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Assert.h"
#include "platform/foundation/SignalStack.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/RunLoopWatch.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/WakeSignal.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/DownloadCache.h"
#include "platform/net/UrlParts.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isRedirectStatus(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Failures of the connection itself, worth another attempt.
bool isRetryable(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return true;
    default:
        return false;
    }
}

HttpError errorFor(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return HttpError::none;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return HttpError::cannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::timedOut;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return HttpError::connectionLost;
    case CURLE_TOO_MANY_REDIRECTS:
        return HttpError::tooManyRedirects;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpError::responseTooLarge;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return HttpError::badServerCertificate;
    case CURLE_SSL_CERTPROBLEM:
        return HttpError::clientCertificateRejected;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return HttpError::badURL;
    default:
        return HttpError::other;
    }
}

const char* errorTextFor(HttpError error)
{
    switch (error) {
    case HttpError::cancelled:
        return "The request was cancelled";
    case HttpError::timedOut:
        return "The request timed out";
    case HttpError::tooManyRedirects:
        return "Too many redirects";
    case HttpError::responseTooLarge:
        return "The response is larger than allowed";
    case HttpError::badURL:
        return "Not an http or https address";
    default:
        return "";
    }
}

// When a bound of `seconds` from `from` is up: at once for none or a negative one, and
// never beyond a few months, so the sum cannot overflow.
SteadyClock::time_point boundAfter(SteadyClock::time_point from, double seconds)
{
    constexpr double longest = 1e7;
    if (!(seconds > 0)) return from;
    return from + std::chrono::duration_cast<SteadyClock::duration>(
               std::chrono::duration<double>(std::min(seconds, longest)));
}

// Whether curl is to be given the address: http or https (any case) and a host, with no
// NUL inside. Whatever else is wrong with it curl finds, and the request fails as badURL
// all the same; this spares the send a parse of its own.
bool looksLikeHttpUrl(std::string_view url)
{
    if (url.find('\0') != std::string_view::npos) return false;
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (url.size() > scheme.size() && asciiLowercase(url.substr(0, scheme.size())) == scheme) {
            const char first = url[scheme.size()];
            return first != '/' && first != '?' && first != '#' && first != ' ';
        }
    }
    return false;
}

struct Settings {
    std::string caBundlePath;
    std::size_t maxResponseSize = HttpClient::defaultMaxResponseSize;
    int maxConcurrentRequests = HttpClient::defaultMaxConcurrentRequests;
    std::shared_ptr<CookieStorage> cookies;
    std::shared_ptr<DownloadCache> cache;
};

// One request as the I/O thread runs it: every attempt and every redirect hop reuses
// the same easy handle, set up afresh.
struct Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    Settings settings;
    std::optional<CachedResponse> cached;

    std::string url;
    std::string method;
    bool sendsBody = false;
    std::string encodedBody; // form values or the raw body
    int attempts = 0;
    int redirects = 0;

    CURL* easy = nullptr;
    // The handle holds only options every plain GET sets again (see configure).
    bool easyPlain = false;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    HttpHeaders headers;
    Data body;
    bool tooLarge = false;
    bool timedOut = false;
    // When this attempt's time-out is up: its whole bound, from start() or from the retry.
    SteadyClock::time_point deadline;
    // The low-speed limit's window: bytes of the reply since windowStart, once it began.
    bool replyBegun = false;
    SteadyClock::time_point windowStart;
    std::size_t windowBytes = 0;

    ~Transfer()
    {
        if (mime) curl_mime_free(mime);
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }

    void resetAnswer()
    {
        headers.clear();
        body.clear();
        tooLarge = false;
        timedOut = false;
        errorBuffer[0] = 0;
        replyBegun = false;
        windowBytes = 0;
    }

    bool hasLowSpeedLimit() const
    {
        return request.lowSpeedBytesPerSecond > 0 && request.lowSpeedSeconds > 0;
    }
};

size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    transfer->windowBytes += bytes;
    if (transfer->body.size() + bytes > transfer->settings.maxResponseSize) {
        transfer->tooLarge = true;
        return 0;
    }
    // As bytes: from char iterators the insert copies one byte at a time.
    const auto* from = reinterpret_cast<const std::uint8_t*>(data);
    transfer->body.insert(transfer->body.end(), from, from + bytes);
    return bytes;
}

size_t writeHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (!transfer->replyBegun) {
        transfer->replyBegun = true;
        transfer->windowStart = SteadyClock::now();
    }
    transfer->windowBytes += bytes;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (hasPrefix(line, "HTTP/")) {
        transfer->headers.clear(); // a new answer (after 100 Continue)
        return bytes;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return bytes;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    const std::string_view name = line.substr(0, colon);
    // Room for the whole body at once instead of growing it chunk by chunk (the length
    // may be the compressed one: a floor). Only up to a few megabytes: a length the body
    // never reaches must not hold much memory.
    if (name.size() == 14 && asciiLowercase(name) == "content-length") {
        constexpr std::size_t mostReserved = 4 * 1024 * 1024;
        std::size_t length = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        if (ec == std::errc() && length <= transfer->settings.maxResponseSize)
            transfer->body.reserve(std::min(length, mostReserved));
    }
    transfer->headers.add(std::string(name), std::string(value));
    return bytes;
}

// The options every transfer has alike: set once on a new or reset handle.
void setCommonOptions(CURL* easy)
{
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L); // followed here, so cookies go with each hop
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, writeHeader);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
}

void resetHandle(CURL* easy)
{
    curl_easy_reset(easy);
    setCommonOptions(easy);
}

void addHeaderLine(curl_slist*& list, const std::string& name, const std::string& value)
{
    // "Name;" is how curl sends a header with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    list = curl_slist_append(list, line.c_str());
}

} // namespace

struct HttpClient::Impl : std::enable_shared_from_this<HttpClient::Impl> {
    struct Pending {
        Completion completion;
        std::optional<std::weak_ptr<const void>> owner;
        bool cancelRequested = false;
    };

    mutable std::mutex mutex; // pending, settings
    std::unordered_map<std::uint64_t, Pending> pending;
    Settings settings;
    std::atomic<std::uint64_t> nextId {1};

    std::mutex ioMutex; // the hand-over to the I/O thread
    std::vector<std::unique_ptr<Transfer>> toAdd;
    std::vector<std::uint64_t> toCancel;
    bool stopping = false;
    std::atomic<std::uint64_t> handOvers {0}; // moved on under ioMutex by each of the above
    // The I/O thread polls its eventfd beside its sockets.
    WakeSignal signal;

    // Everything below, and each transfer, belongs to whoever holds curlMutex: the I/O
    // thread for its turns (it lets go while it sleeps), a caller of start() that finds
    // it sleeping and sends the request itself, sparing the hand-over's wake-up, or the
    // main loop that an answer woke (MainWatch).
    std::mutex curlMutex;
    CURLM* multi = nullptr;
    bool closed = false; // the client is gone: nothing more is driven
    std::thread thread;
    // Easy handles of finished transfers, reset, for the next ones.
    std::vector<CURL*> idleHandles;
    // Transfers on the wire (or between hops), and those waiting for a slot.
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> active;
    std::deque<std::unique_ptr<Transfer>> waiting;
    std::vector<std::pair<std::uint64_t, HttpResponse>> answers;
    // The sockets curl asks to watch and for what (CURL_POLL_*) (`wanted`), and what the
    // epoll set the I/O thread sleeps on asks of each (`registered`; a socket in the set
    // asking nothing is quiet there); when curl next wants its time-outs run; what the last
    // wait found ready; and when the sleeping I/O thread wakes by itself at the latest.
    //
    // A socket is asked for in the set (armed) as the turn or a send from another thread
    // ends, so an answer the send has already read wakes nobody, and one still to come wakes
    // the sleeping thread without a hand-over. What the main loop sends, and what it has
    // polled itself (MainWatch), it arms only once it stays busy (armingDeferred): a loop
    // that sleeps right away polls those sockets itself, and the answer wakes it alone.
    //
    // A connection's socket that curl stops watching stays in the set, quiet (parked),
    // while the connection waits for its next request, which then changes nothing in the
    // set. It leaves the set when it shows an event while parked (the server closed it) or
    // when curl closes it (closeSocket). Only sockets opened through openSocket are parked,
    // as only those are sure to be closed through closeSocket.
    struct Watched {
        curl_socket_t socket;
        int wanted;
        int registered;
        bool inSet;
    };
    std::vector<curl_socket_t> connectionSockets;
    int epollFd = -1;
    std::atomic<bool> armingDeferred {false}; // moved under curlMutex
    std::vector<Watched> sockets;
    std::optional<SteadyClock::time_point> curlDue;
    std::vector<pollfd> polled;
    SteadyClock::time_point wakesBy;

    ~Impl()
    {
        if (epollFd >= 0) ::close(epollFd);
    }

    void run();
    void configure(Transfer& transfer);
    void handleDone(std::unique_ptr<Transfer> transfer, CURLcode code);
    void finish(std::unique_ptr<Transfer> transfer, CURLcode code);
    void post(std::uint64_t id, HttpResponse response);
    // An answer posted once the turn's bookkeeping is done (postAnswers), so the woken main
    // thread finds the I/O thread about to sleep, not half-way through.
    void answer(std::uint64_t id, HttpResponse response) { answers.emplace_back(id, std::move(response)); }
    void postAnswers()
    {
        for (auto& [id, response] : answers)
            post(id, std::move(response));
        answers.clear();
    }
    void recycle(Transfer& transfer);
    // Whether the request's callback is still to come: not cancelled, its owner alive.
    bool stillWanted(std::uint64_t id)
    {
        std::lock_guard lock(mutex);
        const auto found = pending.find(id);
        return found != pending.end() && !found->second.cancelRequested
            && !(found->second.owner && found->second.owner->expired());
    }
    void deliver(std::uint64_t id, HttpResponse response);
    // After queueing under ioMutex (and moving handOvers on).
    void wake() { signal.wake(); }

    static int onSocket(CURL*, curl_socket_t socket, int what, void* user, void*)
    {
        auto* impl = static_cast<Impl*>(user);
        auto found = impl->findSocket(socket);
        if (what == CURL_POLL_REMOVE) {
            if (found == impl->sockets.end()) return 0;
            if (found->inSet && impl->isConnectionSocket(socket)) {
                found->wanted = 0;
                return 0; // quietened as the turn ends (registerSockets)
            }
            // Out of the set at once: curl may close it and its number come back.
            impl->eraseSocket(found);
        } else if (found != impl->sockets.end()) {
            found->wanted = what;
        } else {
            impl->sockets.push_back({socket, what, 0, false});
        }
        return 0;
    }
    bool isConnectionSocket(curl_socket_t socket) const
    {
        return std::find(connectionSockets.begin(), connectionSockets.end(), socket) != connectionSockets.end();
    }
    std::vector<Watched>::iterator findSocket(curl_socket_t socket)
    {
        return std::find_if(
            sockets.begin(), sockets.end(), [socket](const auto& entry) { return entry.socket == socket; });
    }
    // A socket leaves the set and the books.
    void eraseSocket(std::vector<Watched>::iterator found)
    {
        if (found->inSet) ::epoll_ctl(epollFd, EPOLL_CTL_DEL, found->socket, nullptr);
        sockets.erase(found);
    }
    static curl_socket_t openSocket(void* user, curlsocktype, curl_sockaddr* address)
    {
        const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (socket != CURL_SOCKET_BAD) static_cast<Impl*>(user)->connectionSockets.push_back(socket);
        return socket;
    }
    static int closeSocket(void* user, curl_socket_t socket)
    {
        auto* impl = static_cast<Impl*>(user);
        if (auto found = impl->findSocket(socket); found != impl->sockets.end()) impl->eraseSocket(found);
        std::erase(impl->connectionSockets, socket);
        return ::close(socket);
    }
    // A parked socket that shows an event leaves the set; whether it was parked.
    bool dropIfParked(curl_socket_t socket)
    {
        auto found = findSocket(socket);
        if (found == sockets.end() || found->wanted != 0) return false;
        eraseSocket(found);
        return true;
    }

    // The epoll set made to ask what curl wants watched.
    void registerSockets()
    {
        armingDeferred = false;
        for (Watched& entry : sockets) {
            if (entry.inSet ? entry.wanted == entry.registered : entry.wanted == 0) continue;
            epoll_event event {};
            if (entry.wanted & CURL_POLL_IN) event.events |= EPOLLIN;
            if (entry.wanted & CURL_POLL_OUT) event.events |= EPOLLOUT;
            event.data.fd = entry.socket;
            // A parked socket (wanted 0) stays in the set asking nothing (a hang-up or an
            // error still shows).
            const int op = entry.inSet ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
            if (::epoll_ctl(epollFd, op, entry.socket, &event) != 0)
                ::epoll_ctl(epollFd, errno == ENOENT ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, entry.socket, &event);
            entry.registered = entry.wanted;
            entry.inSet = true;
        }
    }
    static int onTimer(CURLM*, long ms, void* user)
    {
        auto& due = static_cast<Impl*>(user)->curlDue;
        if (ms < 0)
            due.reset();
        else
            due = SteadyClock::now() + std::chrono::milliseconds(ms);
        return 0;
    }

    // Hands curl what the last poll found ready (curl then reads without polling again),
    // and runs its time-outs once due.
    void drive()
    {
        int running = 0;
        for (const pollfd& fd : polled) {
            int mask = 0;
            // A hang-up or an error is read by curl, which reports it as the transfer's end.
            if (fd.revents & (POLLIN | POLLPRI | POLLHUP | POLLERR)) mask |= CURL_CSELECT_IN;
            if (fd.revents & POLLOUT) mask |= CURL_CSELECT_OUT;
            if (mask) curl_multi_socket_action(multi, fd.fd, mask, &running);
        }
        polled.clear();
        if (curlDue && SteadyClock::now() >= *curlDue) {
            curlDue.reset();
            curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
        }
    }

    // The transfers waiting for a slot that may have one now, configured and added.
    void admit()
    {
        while (!waiting.empty()
            && static_cast<int>(active.size()) < std::max(1, waiting.front()->settings.maxConcurrentRequests)) {
            std::unique_ptr<Transfer> t = std::move(waiting.front());
            waiting.pop_front();
            configure(*t);
            curl_multi_add_handle(multi, t->easy);
            auto id = t->id;
            active.emplace(id, std::move(t));
        }
    }
    // The transfers curl has done with.
    void collectDone()
    {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* raw = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, message->easy_handle);
            auto found = active.find(raw->id);
            if (found == active.end()) continue;
            std::unique_ptr<Transfer> t = std::move(found->second);
            active.erase(found);
            handleDone(std::move(t), code);
        }
    }
    // start() on the caller's thread, holding curlMutex while the I/O thread sleeps: the
    // request goes out from here. Whether the I/O thread must wake (something falls due
    // before it would wake by itself).
    bool startHere(std::unique_ptr<Transfer> t)
    {
        auto due = t->deadline;
        {
            // Those handed over while the thread was busy go first, in order.
            std::lock_guard lock(ioMutex);
            for (auto& queued : toAdd)
                waiting.push_back(std::move(queued));
            toAdd.clear();
        }
        waiting.push_back(std::move(t));
        admit();
        drive();
        collectDone();
        postAnswers();
        if (RunLoop::main().isMainThread())
            armingDeferred = true;
        else
            registerSockets();
        if (curlDue) due = std::min(due, *curlDue);
        return due < wakesBy || threadMustWake();
    }

    // Sleeps (letting go of curl) until a watched socket is ready, curl's or a transfer's
    // time-out is due (at most waitMs) or a hand-over wakes the thread, unless a hand-over
    // came after seen.
    void sleep(std::uint64_t seen, long waitMs, std::unique_lock<std::mutex>& curl)
    {
        registerSockets();
        // Last before letting go: the main loop these wake, starting its next request from
        // the callback, then finds curl free to send it itself.
        postAnswers();
        if (curlDue) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*curlDue - SteadyClock::now()).count();
            if (left <= 0) return;
            waitMs = std::min<long>(waitMs, static_cast<long>(left));
        }
        // Without an eventfd a hand-over is only seen when the thread wakes by itself to look.
        constexpr long lookEveryMs = 10;
        if (!signal.isValid()) waitMs = std::min(waitMs, lookEveryMs);
        wakesBy = SteadyClock::now() + std::chrono::milliseconds(waitMs);
        curl.unlock();
        if (!signal.beginSleep(handOvers, seen)) {
            curl.lock();
            return;
        }
        constexpr int most = 32;
        epoll_event events[most];
        const int ready = ::epoll_wait(epollFd, events, most, static_cast<int>(waitMs));
        bool woken = false;
        curl.lock();
        wakesBy = SteadyClock::now();
        for (int i = 0; i < ready; ++i) {
            if (signal.isValid() && events[i].data.fd == signal.fd()) {
                woken = true;
                continue;
            }
            if (dropIfParked(events[i].data.fd)) continue;
            short revents = 0;
            if (events[i].events & (EPOLLIN | EPOLLPRI)) revents |= POLLIN;
            if (events[i].events & EPOLLOUT) revents |= POLLOUT;
            if (events[i].events & EPOLLHUP) revents |= POLLHUP;
            if (events[i].events & EPOLLERR) revents |= POLLERR;
            polled.push_back({events[i].data.fd, 0, revents});
        }
        signal.endSleep(woken);
    }

    // Whether the sleeping I/O thread must wake: curl's next time-out, or a transfer
    // waiting for the slot that has come free, falls before it would wake by itself.
    bool threadMustWake() const
    {
        const bool slotFree = !waiting.empty()
            && static_cast<int>(active.size()) < std::max(1, waiting.front()->settings.maxConcurrentRequests);
        return slotFree || (curlDue && *curlDue < wakesBy);
    }

    // While the main loop sleeps with transfers on the wire, it polls their sockets itself
    // (quiet in the I/O thread's set meanwhile): an answer then wakes the main loop alone,
    // which reads it and runs its callback, where the I/O thread would wake first and then
    // wake the main loop. The I/O thread serves the sockets while the main loop is busy,
    // and keeps the time-outs.
    struct MainWatch final : RunLoopSleepWatch {
        explicit MainWatch(Impl& impl)
            : impl(impl)
        {
        }
        void beginWatch(std::vector<pollfd>& fds) override { impl.beginMainWatch(fds); }
        void endWatch(const pollfd* fds, std::size_t count) override { impl.endMainWatch(fds, count); }
        void loopGoesOn() override { impl.armDeferred(); }
        Impl& impl;
    };
    MainWatch mainWatch {*this};

    void beginMainWatch(std::vector<pollfd>& fds)
    {
        // The I/O thread in a turn: it carries the transfers on (and wakes the loop).
        std::unique_lock curl(curlMutex, std::try_to_lock);
        if (!curl.owns_lock() || closed) return;
        for (Watched& entry : sockets) {
            if (entry.wanted == 0) continue;
            if (entry.inSet && entry.registered != 0) {
                epoll_event event {};
                event.data.fd = entry.socket;
                ::epoll_ctl(epollFd, EPOLL_CTL_MOD, entry.socket, &event);
                entry.registered = 0;
            }
            short events = 0;
            if (entry.wanted & CURL_POLL_IN) events |= POLLIN;
            if (entry.wanted & CURL_POLL_OUT) events |= POLLOUT;
            fds.push_back({entry.socket, events, 0});
        }
        // What the loop polls it arms again once it stays busy.
        if (!fds.empty()) armingDeferred = true;
    }

    void endMainWatch(const pollfd* fds, std::size_t count)
    {
        // Held by another: it arms what curl wants as it lets go.
        std::unique_lock curl(curlMutex, std::try_to_lock);
        if (!curl.owns_lock() || closed) return;
        for (std::size_t i = 0; i < count; ++i)
            if (fds[i].revents) polled.push_back({fds[i].fd, 0, fds[i].revents});
        if (polled.empty()) return;
        drive();
        collectDone();
        admit();
        drive();
        collectDone();
        postAnswers();
        armingDeferred = true;
        const bool wakeThread = threadMustWake();
        curl.unlock();
        if (!wakeThread) return;
        {
            std::lock_guard lock(ioMutex);
            ++handOvers;
        }
        wake();
    }

    // The main loop stays busy: the I/O thread is to serve what it left unarmed.
    void armDeferred()
    {
        if (!armingDeferred.load(std::memory_order_relaxed)) return;
        // Held by another: it arms them as it lets go.
        std::unique_lock curl(curlMutex, std::try_to_lock);
        if (!curl.owns_lock() || closed) return;
        registerSockets();
    }
};

void HttpClient::Impl::post(std::uint64_t id, HttpResponse response)
{
    std::weak_ptr<Impl> weak = weak_from_this();
    RunLoop::main().post([weak, id, response = std::move(response)]() mutable {
        if (auto impl = weak.lock()) impl->deliver(id, std::move(response));
    });
}

void HttpClient::Impl::deliver(std::uint64_t id, HttpResponse response)
{
    assertMainThread(); // callbacks are promised on the main run loop
    Pending entry;
    {
        std::lock_guard lock(mutex);
        auto found = pending.find(id);
        if (found == pending.end()) return;
        entry = std::move(found->second);
        pending.erase(found);
    }
    if (entry.cancelRequested && !response.cancelled) {
        HttpResponse cancelled;
        cancelled.finalUrl = response.finalUrl;
        cancelled.attempts = response.attempts;
        response = std::move(cancelled);
        response.cancelled = true;
        response.error = HttpError::cancelled;
        response.errorText = errorTextFor(HttpError::cancelled);
    }
    if (entry.owner && entry.owner->expired()) return;
    if (entry.completion) entry.completion(std::move(response));
}

void HttpClient::Impl::recycle(Transfer& t)
{
    // Freed before the handle is reset: the mime belongs to this transfer.
    if (t.mime) curl_mime_free(t.mime);
    t.mime = nullptr;
    if (!t.easy) return;
    constexpr std::size_t keptHandles = 16;
    if (idleHandles.size() < keptHandles) {
        if (t.easyPlain) {
            // Nothing of this transfer's own stays set, and no pointer into it.
            curl_easy_setopt(t.easy, CURLOPT_PRIVATE, nullptr);
            curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, nullptr);
            curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, nullptr);
            curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, nullptr);
            curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, nullptr);
        } else {
            resetHandle(t.easy);
        }
        idleHandles.push_back(t.easy);
    } else {
        curl_easy_cleanup(t.easy);
    }
    t.easy = nullptr;
}

void HttpClient::Impl::configure(Transfer& t)
{
    // A plain GET sets again every option it sets, so a handle whose last transfer was one
    // is used as it is; any other option it may hold goes with a reset.
    if (t.easy) {
        if (!t.easyPlain) resetHandle(t.easy);
    } else if (!idleHandles.empty()) {
        t.easy = idleHandles.back();
        idleHandles.pop_back();
    } else {
        t.easy = curl_easy_init();
        setCommonOptions(t.easy);
    }
    CURL* easy = t.easy;
    const auto& cert = t.request.clientCertificate;
    const bool sendsCertificate = cert && !cert->certificate.empty() && !cert->privateKey.empty();
    t.easyPlain = t.method == "GET" && !t.sendsBody && t.settings.caBundlePath.empty() && !sendsCertificate;
    t.resetAnswer();
    if (t.headerList) curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
    if (t.mime) curl_mime_free(t.mime);
    t.mime = nullptr;

    // Every transfer sets these, plain or not.
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.settings.maxResponseSize));
    // What is left of the time-out; the run loop ends the transfer at the deadline itself.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(t.deadline - SteadyClock::now()).count();
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max<decltype(left)>(1, left)));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, t.request.allowCompressedResponse ? "" : nullptr);

    if (!t.settings.caBundlePath.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, t.settings.caBundlePath.c_str());
    if (sendsCertificate) {
        const char* type = cert->format == CertificateFormat::DER ? "DER" : "PEM";
        curl_blob certBlob {
            const_cast<uint8_t*>(cert->certificate.data()), cert->certificate.size(), CURL_BLOB_COPY};
        curl_blob keyBlob {
            const_cast<uint8_t*>(cert->privateKey.data()), cert->privateKey.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_SSLCERT_BLOB, &certBlob);
        curl_easy_setopt(easy, CURLOPT_SSLCERTTYPE, type);
        curl_easy_setopt(easy, CURLOPT_SSLKEY_BLOB, &keyBlob);
        curl_easy_setopt(easy, CURLOPT_SSLKEYTYPE, type);
    }

    for (const auto& [name, value] : t.request.headers.fields())
        addHeaderLine(t.headerList, name, value);
    if (t.request.useCookies && t.settings.cookies && !t.request.headers.contains("Cookie")) {
        std::string cookies = t.settings.cookies->cookieHeaderForURL(t.url);
        if (!cookies.empty()) addHeaderLine(t.headerList, "Cookie", cookies);
    }
    if (t.cached && t.redirects == 0) {
        auto etag = t.cached->headers.value("ETag");
        auto modified = t.cached->headers.value("Last-Modified");
        if (etag && !t.request.headers.contains("If-None-Match"))
            addHeaderLine(t.headerList, "If-None-Match", *etag);
        if (modified && !t.request.headers.contains("If-Modified-Since"))
            addHeaderLine(t.headerList, "If-Modified-Since", *modified);
    }
    t.headerList = curl_slist_append(t.headerList, "Expect:");

    if (t.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (!t.sendsBody) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        if (t.method != "GET") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
    } else {
        if (!t.request.multipartParts.empty()) {
            t.mime = curl_mime_init(easy);
            for (const auto& [key, value] : t.request.formValues) {
                curl_mimepart* part = curl_mime_addpart(t.mime);
                curl_mime_name(part, key.c_str());
                curl_mime_data(part, value.data(), value.size());
            }
            for (const auto& item : t.request.multipartParts) {
                curl_mimepart* part = curl_mime_addpart(t.mime);
                curl_mime_name(part, item.name.c_str());
                curl_mime_data(part, reinterpret_cast<const char*>(item.data.data()), item.data.size());
                if (!item.fileName.empty()) curl_mime_filename(part, item.fileName.c_str());
                if (!item.contentType.empty()) curl_mime_type(part, item.contentType.c_str());
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, t.mime);
        } else {
            if (!t.request.headers.contains("Content-Type")) {
                std::string type = !t.request.formValues.empty()
                    ? "application/x-www-form-urlencoded; charset=utf-8"
                    : t.request.bodyContentType;
                if (!type.empty()) addHeaderLine(t.headerList, "Content-Type", type);
            }
            curl_easy_setopt(
                easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.encodedBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.encodedBody.data());
        }
        if (t.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);
}

void HttpClient::Impl::handleDone(std::unique_ptr<Transfer> t, CURLcode code)
{
    ++t->attempts;
    if (t->timedOut) code = CURLE_OPERATION_TIMEDOUT;
    if (code == CURLE_WRITE_ERROR && t->tooLarge) code = CURLE_FILESIZE_EXCEEDED;

    if (code != CURLE_OK && isRetryable(code) && t->attempts <= t->request.retryCount) {
        t->deadline = boundAfter(SteadyClock::now(), t->request.timeoutSeconds);
        configure(*t);
        curl_multi_add_handle(multi, t->easy);
        auto id = t->id;
        active.emplace(id, std::move(t));
        return;
    }
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        if (t->request.useCookies && t->settings.cookies)
            for (const auto& line : t->headers.values("Set-Cookie"))
                t->settings.cookies->setCookieFromHeader(line, t->url);
        char* location = nullptr;
        curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &location);
        if (isRedirectStatus(status) && location && *location) {
            if (++t->redirects > HttpClient::maxRedirects) {
                finish(std::move(t), CURLE_TOO_MANY_REDIRECTS);
                return;
            }
            std::string next = location;
            if (!net::parseHttpUrl(next)) {
                finish(std::move(t), CURLE_UNSUPPORTED_PROTOCOL);
                return;
            }
            bool toGet = status == 303 ? t->method != "HEAD" : (status <= 302 && t->method == "POST");
            if (toGet) {
                t->method = "GET";
                t->sendsBody = false;
            }
            t->url = std::move(next);
            configure(*t);
            curl_multi_add_handle(multi, t->easy);
            auto id = t->id;
            active.emplace(id, std::move(t));
            return;
        }
    }
    finish(std::move(t), code);
}

void HttpClient::Impl::finish(std::unique_ptr<Transfer> t, CURLcode code)
{
    HttpResponse response;
    response.finalUrl = t->url;
    response.attempts = t->attempts;
    response.transportCode = code;
    response.error = errorFor(code);
    if (response.error == HttpError::none) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.headers = std::move(t->headers);
        response.body = std::move(t->body);
    } else {
        const char* own = errorTextFor(response.error);
        response.errorText = *own ? own : (t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code));
    }

    const CachePolicy& policy = t->request.cachePolicy;
    if (policy.enabled && t->settings.cache) {
        DownloadCache& cache = *t->settings.cache;
        auto serveCached = [&](const CachedResponse& stored) {
            HttpResponse fromCache;
            fromCache.status = stored.status;
            fromCache.headers = stored.headers;
            fromCache.body = stored.body;
            fromCache.finalUrl = response.finalUrl;
            fromCache.attempts = response.attempts;
            fromCache.fromCache = true;
            response = std::move(fromCache);
        };
        if (response.status == 304 && t->cached) {
            cache.touchResponseForURL(t->request.url);
            serveCached(*t->cached);
        } else if (response.status == 200 && t->method != "HEAD") {
            CachedResponse stored;
            stored.url = t->request.url;
            stored.status = response.status;
            stored.headers = response.headers;
            stored.body = response.body;
            stored.storedDate = Date::now();
            stored.lifetimeSeconds = policy.lifetimeSeconds;
            stored.storage = policy.storage;
            cache.storeResponse(stored);
        } else if (response.isTransportError() && policy.fallbackToCacheIfLoadFails && t->cached) {
            serveCached(*t->cached);
        }
    }
    if (t->request.onArrival && stillWanted(t->id)) t->request.onArrival(response);
    answer(t->id, std::move(response));
    recycle(*t);
}

void HttpClient::Impl::run()
{
    // Idle or with transfers on the wire, the thread sleeps until a socket is ready, a
    // time-out is due or a hand-over wakes it: a spin would take the CPU that the server
    // and the main thread need on a busy machine. curl is driven socket by socket with what
    // the wait found, so it need not poll each socket again before reading it.
    std::unique_lock curl(curlMutex);
    while (true) {
        std::vector<std::unique_ptr<Transfer>> adding;
        std::vector<std::uint64_t> cancelling;
        std::uint64_t seenHandOvers;
        {
            std::lock_guard lock(ioMutex);
            if (stopping) break;
            adding.swap(toAdd);
            cancelling.swap(toCancel);
            seenHandOvers = handOvers.load();
        }
        for (auto& t : adding)
            waiting.push_back(std::move(t));
        for (auto id : cancelling) {
            std::unique_ptr<Transfer> t;
            if (auto found = active.find(id); found != active.end()) {
                t = std::move(found->second);
                active.erase(found);
                curl_multi_remove_handle(multi, t->easy);
            } else if (auto queued = std::find_if(waiting.begin(), waiting.end(),
                           [id](const auto& candidate) { return candidate->id == id; });
                       queued != waiting.end()) {
                t = std::move(*queued);
                waiting.erase(queued);
            } else {
                continue; // already answered
            }
            HttpResponse response;
            response.finalUrl = t->url;
            response.attempts = t->attempts;
            response.cancelled = true;
            response.error = HttpError::cancelled;
            response.errorText = errorTextFor(HttpError::cancelled);
            answer(id, std::move(response));
            recycle(*t);
        }

        admit();
        drive();
        collectDone();

        // Each request ends within its time-out from its start, waiting for its turn
        // included, and a reply that has begun must keep up the low-speed limit.
        auto now = SteadyClock::now();
        long waitMs = 1000;
        auto waitUntil = [&](SteadyClock::time_point due) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count() + 1;
            waitMs = std::min<long>(waitMs, static_cast<long>(left));
        };
        std::vector<std::uint64_t> expired;
        for (auto& [id, t] : active) {
            if (now >= t->deadline) {
                expired.push_back(id);
                continue;
            }
            waitUntil(t->deadline);
            if (!t->replyBegun || !t->hasLowSpeedLimit()) continue;
            const double spell = std::chrono::duration<double>(now - t->windowStart).count();
            if (spell >= t->request.lowSpeedSeconds) {
                if (double(t->windowBytes) < t->request.lowSpeedBytesPerSecond * spell) {
                    expired.push_back(id);
                    continue;
                }
                t->windowStart = now;
                t->windowBytes = 0;
            }
            waitUntil(boundAfter(t->windowStart, t->request.lowSpeedSeconds));
        }
        for (auto id : expired) {
            std::unique_ptr<Transfer> t = std::move(active[id]);
            active.erase(id);
            curl_multi_remove_handle(multi, t->easy);
            t->timedOut = true;
            handleDone(std::move(t), CURLE_OPERATION_TIMEDOUT);
        }
        // One whose time ran out before its turn came ends without an attempt.
        for (auto queued = waiting.begin(); queued != waiting.end();) {
            if (now < (*queued)->deadline) {
                waitUntil((*queued)->deadline);
                ++queued;
                continue;
            }
            std::unique_ptr<Transfer> t = std::move(*queued);
            queued = waiting.erase(queued);
            expired.push_back(t->id);
            finish(std::move(t), CURLE_OPERATION_TIMEDOUT);
        }
        const bool slotFree = !waiting.empty()
            && static_cast<int>(active.size()) < std::max(1, waiting.front()->settings.maxConcurrentRequests);
        if (!expired.empty() || slotFree) {
            postAnswers();
            continue;
        }
        sleep(seenHandOvers, std::max<long>(waitMs, 1), curl);
    }
    closed = true;
    for (auto& [id, t] : active)
        curl_multi_remove_handle(multi, t->easy);
    active.clear();
    waiting.clear();
    for (CURL* easy : idleHandles)
        curl_easy_cleanup(easy);
    idleHandles.clear();
}

HttpClient::HttpClient()
    : impl_(std::make_shared<Impl>())
{
    initialiseCurlOnce();
    impl_->multi = curl_multi_init();
    impl_->epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    if (impl_->signal.isValid()) {
        epoll_event event {};
        event.events = EPOLLIN;
        event.data.fd = impl_->signal.fd();
        ::epoll_ctl(impl_->epollFd, EPOLL_CTL_ADD, impl_->signal.fd(), &event);
    }
    curl_multi_setopt(impl_->multi, CURLMOPT_SOCKETFUNCTION, Impl::onSocket);
    curl_multi_setopt(impl_->multi, CURLMOPT_SOCKETDATA, impl_.get());
    curl_multi_setopt(impl_->multi, CURLMOPT_TIMERFUNCTION, Impl::onTimer);
    curl_multi_setopt(impl_->multi, CURLMOPT_TIMERDATA, impl_.get());
    impl_->thread = std::thread([impl = impl_.get()] {
        ensureAlternateSignalStack();
        impl->run();
    });
    if (impl_->epollFd >= 0)
        watchWhileAsleep(RunLoop::main(), std::shared_ptr<RunLoopSleepWatch>(impl_, &impl_->mainWatch));
}

HttpClient::~HttpClient()
{
    {
        std::lock_guard lock(impl_->ioMutex);
        impl_->stopping = true;
        ++impl_->handOvers;
    }
    impl_->wake();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->toAdd.clear();
    {
        // The main loop may be polling the sockets' set: the descriptors live on with impl_.
        std::lock_guard curl(impl_->curlMutex);
        impl_->closed = true;
        curl_multi_cleanup(impl_->multi);
        impl_->multi = nullptr;
    }
    std::lock_guard lock(impl_->mutex);
    impl_->pending.clear();
}

HttpClient& HttpClient::shared()
{
    return Singleton<HttpClient>::shared();
}

HttpRequestId HttpClient::start(HttpRequest request, Completion completion)
{
    HttpRequestId id {impl_->nextId++};
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id.value;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->pending.emplace(id.value, Impl::Pending {std::move(completion), request.owner, false});
        transfer->settings = impl_->settings;
    }
    if (request.useCookies && !transfer->settings.cookies)
        transfer->settings.cookies = CookieStorage::sharedPtr();
    if (request.cachePolicy.enabled && !transfer->settings.cache)
        transfer->settings.cache = DownloadCache::sharedPtr();

    transfer->url = request.url;
    transfer->method = asciiUppercase(request.method.empty() ? "GET" : request.method);
    transfer->sendsBody
        = !request.formValues.empty() || !request.multipartParts.empty() || !request.body.empty();
    if (transfer->sendsBody && (transfer->method == "GET" || transfer->method == "HEAD"))
        transfer->method = "POST";
    if (transfer->method == "POST" || transfer->method == "PUT") transfer->sendsBody = true;
    if (request.multipartParts.empty())
        transfer->encodedBody
            = request.formValues.empty() ? stringFromData(request.body) : formEncodedBody(request.formValues);
    transfer->request = std::move(request);
    transfer->deadline = boundAfter(SteadyClock::now(), transfer->request.timeoutSeconds);

    if (!looksLikeHttpUrl(transfer->url)) {
        HttpResponse response;
        response.finalUrl = transfer->url;
        response.error = HttpError::badURL;
        response.transportCode = CURLE_URL_MALFORMAT;
        response.errorText = errorTextFor(HttpError::badURL);
        impl_->post(id.value, std::move(response));
        return id;
    }

    const CachePolicy& policy = transfer->request.cachePolicy;
    if (policy.enabled && transfer->settings.cache && transfer->method == "GET") {
        transfer->cached = transfer->settings.cache->cachedResponseForURL(transfer->url);
        bool serveStored = transfer->cached
            && (policy.read == CachePolicy::Read::onlyLoadIfNotCached
                || (policy.read == CachePolicy::Read::askServerIfModifiedWhenStale
                    && transfer->cached->isFresh(Date::now())));
        if (serveStored) {
            HttpResponse response;
            response.status = transfer->cached->status;
            response.headers = transfer->cached->headers;
            response.body = transfer->cached->body;
            response.finalUrl = transfer->url;
            response.fromCache = true;
            impl_->post(id.value, std::move(response));
            return id;
        }
    }
    // The I/O thread asleep: the request goes out from here, and the socket it uses joins
    // the set that thread sleeps on. Busy: it takes the request at the end of its turn.
    if (std::unique_lock curl(impl_->curlMutex, std::try_to_lock); curl.owns_lock()) {
        if (!impl_->startHere(std::move(transfer))) return id;
        curl.unlock();
        {
            std::lock_guard lock(impl_->ioMutex);
            ++impl_->handOvers;
        }
        impl_->wake();
        return id;
    }
    {
        std::lock_guard lock(impl_->ioMutex);
        impl_->toAdd.push_back(std::move(transfer));
        ++impl_->handOvers;
    }
    impl_->wake();
    return id;
}

void HttpClient::cancel(HttpRequestId id)
{
    {
        std::lock_guard lock(impl_->mutex);
        auto found = impl_->pending.find(id.value);
        if (found == impl_->pending.end() || found->second.cancelRequested) return;
        found->second.cancelRequested = true;
    }
    {
        std::lock_guard lock(impl_->ioMutex);
        impl_->toCancel.push_back(id.value);
        ++impl_->handOvers;
    }
    impl_->wake();
}

void HttpClient::cancelAll()
{
    std::vector<std::uint64_t> ids;
    {
        std::lock_guard lock(impl_->mutex);
        for (const auto& [id, entry] : impl_->pending)
            ids.push_back(id);
    }
    for (auto id : ids)
        cancel(HttpRequestId {id});
}

std::size_t HttpClient::pendingCount() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->pending.size();
}

void HttpClient::setCaBundlePath(std::string path)
{
    std::lock_guard lock(impl_->mutex);
    impl_->settings.caBundlePath = std::move(path);
}

std::string HttpClient::caBundlePath() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->settings.caBundlePath;
}

void HttpClient::setMaxResponseSize(std::size_t bytes)
{
    std::lock_guard lock(impl_->mutex);
    impl_->settings.maxResponseSize = bytes;
}

std::size_t HttpClient::maxResponseSize() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->settings.maxResponseSize;
}

void HttpClient::setMaxConcurrentRequests(int count)
{
    std::lock_guard lock(impl_->mutex);
    impl_->settings.maxConcurrentRequests = std::max(1, count);
}

int HttpClient::maxConcurrentRequests() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->settings.maxConcurrentRequests;
}

void HttpClient::setCookieStorage(std::shared_ptr<CookieStorage> storage)
{
    std::lock_guard lock(impl_->mutex);
    impl_->settings.cookies = std::move(storage);
}

void HttpClient::setDownloadCache(std::shared_ptr<DownloadCache> cache)
{
    std::lock_guard lock(impl_->mutex);
    impl_->settings.cache = std::move(cache);
}

} // namespace platform
