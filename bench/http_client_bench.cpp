// How long a request waits to be handed to the HTTP client's I/O thread: started from
// another thread, and started from the last answer's callback as services chain them.
// A hand-over that missed its wake-up shows here as a round trip near the I/O thread's
// idle poll (a second) instead of a loopback round trip. Beside them the bare libcurl
// easy GET of the same address.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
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

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

void BM_BareCurlEasyGet(benchmark::State& state)
{
    const std::string url = server().url("/echo");
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    for (auto _ : state) {
        if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("no reply");
    }
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_BareCurlEasyGet)->UseRealTime();

} // namespace
