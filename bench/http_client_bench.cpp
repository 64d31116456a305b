// How long a request waits to be handed to the HTTP client's I/O thread: started from
// another thread, and started from the last answer's callback as services chain them.
// A hand-over that missed its wake-up shows here as a round trip near the I/O thread's
// idle poll (a second) instead of a loopback round trip. Beside them the bare libcurl
// easy GET of the same address, and that GET made by a thread made for it, as the first
// client side makes one: making and ending that thread costs more than the GET.
//
// The hand-over from a worker thread to the sleeping main loop is timed apart, from the
// worker's post to the loop's callback, beside the same wake through a bare eventfd.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "tests/support/LoopbackServer.h"

namespace {

LoopbackServer& server()
{
    static LoopbackServer* s = [] {
        auto* made = new LoopbackServer;
        made->start();
        made->reply("/echo", LoopbackReply::text("echo"));
        return made;
    }();
    return *s;
}

platform::HttpRequest echoRequest()
{
    platform::HttpRequest request;
    request.url = server().url("/echo");
    request.allowCompressedResponse = false;
    return request;
}

void BM_HttpClientStartedFromAnotherThread(benchmark::State& state)
{
    const platform::HttpRequest request = echoRequest();
    for (auto _ : state) {
        std::atomic<bool> done = false;
        std::thread starter([&] {
            platform::HttpClient::shared().start(request, [&](const platform::HttpResponse& response) {
                if (!response.isStatusOk()) state.SkipWithError("no reply");
                done = true;
            });
        });
        starter.join();
        platform::RunLoop::main().runUntil([&] { return done.load(); }, 10);
    }
}
BENCHMARK(BM_HttpClientStartedFromAnotherThread)->UseRealTime();

// range(0) requests, each started from the previous one's callback.
void BM_HttpClientChainedFromCallbacks(benchmark::State& state)
{
    const platform::HttpRequest request = echoRequest();
    const int chained = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int answered = 0;
        std::function<void()> next = [&] {
            platform::HttpClient::shared().start(request, [&](const platform::HttpResponse& response) {
                if (!response.isStatusOk()) state.SkipWithError("no reply");
                if (++answered < chained) next();
            });
        };
        next();
        platform::RunLoop::main().runUntil([&] { return answered == chained; }, 30);
    }
    state.SetItemsProcessed(state.iterations() * chained);
}
BENCHMARK(BM_HttpClientChainedFromCallbacks)->Arg(10)->UseRealTime();

using SteadyClock = std::chrono::steady_clock;

// A worker thread that, each time it is asked, lets the main thread fall asleep and then
// calls handOver(): what an I/O thread does when a transfer ends.
class Worker {
public:
    explicit Worker(std::function<void()> handOver)
        : handOver_(std::move(handOver))
        , thread_([this] { run(); })
    {
    }
    ~Worker()
    {
        stop_ = true;
        ask();
        thread_.join();
        ::close(asked_);
    }
    void ask()
    {
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(asked_, &one, sizeof one);
    }

private:
    void run()
    {
        for (;;) {
            pollfd ready {asked_, POLLIN, 0};
            ::poll(&ready, 1, -1);
            std::uint64_t value;
            [[maybe_unused]] auto got = ::read(asked_, &value, sizeof value);
            if (stop_) return;
            // Long enough for the main thread to be asleep.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            handOver_();
        }
    }

    int asked_ = ::eventfd(0, EFD_CLOEXEC);
    std::atomic<bool> stop_ = false;
    std::function<void()> handOver_;
    std::thread thread_;
};

double secondsSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// From the worker's post to the main loop's callback.
void BM_RunLoopHandOverFromAnotherThread(benchmark::State& state)
{
    std::atomic<SteadyClock::time_point> posted;
    double latency = 0;
    bool done = false;
    Worker worker([&] {
        posted = SteadyClock::now();
        platform::RunLoop::main().post([&] {
            latency = secondsSince(posted.load());
            done = true;
        });
    });
    for (auto _ : state) {
        done = false;
        worker.ask();
        platform::RunLoop::main().runUntil([&] { return done; }, 10);
        state.SetIterationTime(latency);
    }
}
BENCHMARK(BM_RunLoopHandOverFromAnotherThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The bare side: the worker writes an eventfd the main thread waits on in poll.
void BM_BareEventfdHandOver(benchmark::State& state)
{
    const int woken = ::eventfd(0, EFD_CLOEXEC);
    std::atomic<SteadyClock::time_point> written;
    Worker worker([&] {
        written = SteadyClock::now();
        std::uint64_t one = 1;
        [[maybe_unused]] auto result = ::write(woken, &one, sizeof one);
    });
    for (auto _ : state) {
        worker.ask();
        pollfd ready {woken, POLLIN, 0};
        ::poll(&ready, 1, 10000);
        std::uint64_t value;
        [[maybe_unused]] auto got = ::read(woken, &value, sizeof value);
        state.SetIterationTime(secondsSince(written.load()));
    }
    ::close(woken);
}
BENCHMARK(BM_BareEventfdHandOver)->UseManualTime()->Unit(benchmark::kMicrosecond);

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// A bare easy handle that GETs the server's echo and drops the body.
CURL* bareEchoGet()
{
    const std::string url = server().url("/echo");
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    return easy;
}

void BM_BareCurlEasyGet(benchmark::State& state)
{
    CURL* easy = bareEchoGet();
    for (auto _ : state) {
        if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("no reply");
    }
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_BareCurlEasyGet)->UseRealTime();

// The bare side of a GET started from another thread: a thread is made for each GET as
// the client's side makes one, and does the easy GET itself; the main thread joins it. The
// making and ending of a thread that has run curl is most of either side's time.
void BM_BareCurlEasyGetFromAnotherThread(benchmark::State& state)
{
    CURL* easy = bareEchoGet();
    for (auto _ : state) {
        std::thread getter([&] {
            if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("no reply");
        });
        getter.join();
    }
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_BareCurlEasyGetFromAnotherThread)->UseRealTime();

} // namespace
