// One GET of a small JSON reply through the app's service base, beside a bare libcurl
// easy GET of the same address on the same loopback server.
//
// Each pair runs twice: compressed (the app's default; the server then spends most of the
// round trip compressing) and identity, where the round trip is little more than the two
// clients' own work and their thread hand-overs. Both sides of a pair ask the same.
//
// Then both sides through a raw loopback server that writes a canned answer at once, so
// the client's hand-overs are most of what differs; its ratio line takes the two sides in
// turn, and the legs benchmark splits each round trip into the way out (the call until the
// server has the request) and the way back (the answer written until the caller has it).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareGet.h"
#include "bench/RatioTiming.h"
#include "bench/RawLoopbackServer.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "tests/support/LoopbackServer.h"

namespace {

LoopbackServer& server()
{
    static LoopbackServer* s = [] {
        auto* made = new LoopbackServer;
        made->start();
        made->reply("/UrlBase/small.json",
            LoopbackReply::json("{\"status\":1,\"items\":[{\"id\":\"12\",\"title\":\"t\"}]}"));
        return made;
    }();
    return *s;
}

using SteadyClock = std::chrono::steady_clock;

// One GET through the service, decoded; whether a dictionary came. Notes when the
// completion ran in `answered`.
bool serviceGet(const std::shared_ptr<KestoBaseService>& service, const std::string& url, bool compressed,
    SteadyClock::time_point* answered = nullptr)
{
    bool done = false;
    platform::Value result;
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setAllowCompressedResponse(compressed);
    request->setDelegate(std::static_pointer_cast<QKHTTPRequestDelegate>(service));
    std::weak_ptr<QKASIFormDataRequest> weak = request;
    request->setCompletionBlock([&, weak] {
        if (answered) *answered = SteadyClock::now();
        result = service->getResponseJsonResult(weak.lock());
        done = true;
    });
    request->setFailedBlock([&] { done = true; });
    service->send(request);
    platform::RunLoop::main().runUntil([&] { return done; }, 10);
    benchmark::DoNotOptimize(result);
    return result.isDictionary();
}

// range(0): whether the response may come compressed.
void BM_KestoBaseServiceGet(benchmark::State& state)
{
    const bool compressed = state.range(0) != 0;
    QKHostSettings::sharedInstance().pointAllHostsAt(server().url(""));
    auto service = std::make_shared<KestoBaseService>();
    const std::string url = UrlBase() + "/small.json";
    for (auto _ : state) {
        if (!serviceGet(service, url, compressed)) state.SkipWithError("no reply");
    }
}
BENCHMARK(BM_KestoBaseServiceGet)->ArgName("compressed")->Arg(1)->Arg(0)->UseRealTime();

// The platform client alone, to tell the wrapper's share from the transport's.
void BM_HttpClientGet(benchmark::State& state)
{
    const bool compressed = state.range(0) != 0;
    const std::string url = server().url("/UrlBase/small.json");
    for (auto _ : state) {
        bool done = false;
        platform::HttpRequest request;
        request.url = url;
        request.allowCompressedResponse = compressed;
        platform::HttpClient::shared().start(request, [&](const platform::HttpResponse& response) {
            if (!response.isStatusOk()) state.SkipWithError("no reply");
            done = true;
        });
        platform::RunLoop::main().runUntil([&] { return done; }, 10);
    }
}
BENCHMARK(BM_HttpClientGet)->ArgName("compressed")->Arg(1)->Arg(0)->UseRealTime();

size_t collect(char* data, size_t size, size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

void BM_BareCurlGet(benchmark::State& state)
{
    const bool compressed = state.range(0) != 0;
    const std::string url = server().url("/UrlBase/small.json");
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    if (compressed) curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("no reply");
        benchmark::DoNotOptimize(body);
    }
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_BareCurlGet)->ArgName("compressed")->Arg(1)->Arg(0)->UseRealTime();

constexpr const char* smallReply = "{\"status\":1,\"items\":[{\"id\":\"12\",\"title\":\"t\"}]}";

RawLoopbackServer& rawServer()
{
    static auto* s = new RawLoopbackServer(smallReply);
    return *s;
}

double microseconds(SteadyClock::duration span)
{
    return std::chrono::duration<double, std::micro>(span).count();
}

// The value a share `at` (0.5: the median) of values lie at or below.
double percentile(std::vector<double> values, double at)
{
    if (values.empty()) return 0;
    const auto index = std::min(values.size() - 1, std::size_t(double(values.size()) * at));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(index), values.end());
    return values[index];
}

double median(std::vector<double> values)
{
    return percentile(std::move(values), 0.5);
}

// Both sides through the raw server, pointed at it as the service's hosts.
struct RawSides {
    std::shared_ptr<KestoBaseService> service = std::make_shared<KestoBaseService>();
    std::string url;
    BareGet bare;

    RawSides()
        : url((
            QKHostSettings::sharedInstance().pointAllHostsAt(rawServer().url("")), UrlBase() + "/small.json"))
        , bare(url)
    {
    }
    bool client(SteadyClock::time_point* answered = nullptr)
    {
        return serviceGet(service, url, true, answered);
    }
};

void BM_KestoBaseServiceGetRaw(benchmark::State& state)
{
    RawSides sides;
    for (auto _ : state) {
        if (!sides.client()) state.SkipWithError("no reply");
    }
}
BENCHMARK(BM_KestoBaseServiceGetRaw)->UseRealTime();

void BM_BareCurlGetRaw(benchmark::State& state)
{
    RawSides sides;
    for (auto _ : state) {
        if (!sides.bare.perform()) state.SkipWithError("no reply");
    }
}
BENCHMARK(BM_BareCurlGetRaw)->UseRealTime();

// Each side's way out and way back, the medians (and the 90th percentiles) of range(0)
// round trips in microseconds:
// the client's way out is the caller's own send (the I/O thread sleeps between trips), its
// way back the main loop's own wake on the socket, curl's read there and the callback's
// dispatch (no thread hand-over while the loop sleeps).
void BM_RawRoundTripLegs(benchmark::State& state)
{
    RawSides sides;
    const auto& server = rawServer();
    const auto trips = std::size_t(state.range(0));
    std::vector<double> legs[4]; // client out, client back, bare out, bare back
    for (auto _ : state) {
        for (auto& leg : legs)
            leg.clear();
        for (std::size_t i = 0; i < trips; ++i) {
            auto start = SteadyClock::now();
            SteadyClock::time_point answered;
            if (!sides.client(&answered)) state.SkipWithError("no reply");
            legs[0].push_back(microseconds(server.lastArrival() - start));
            legs[1].push_back(microseconds(answered - server.lastAnswer()));
            start = SteadyClock::now();
            if (!sides.bare.perform()) state.SkipWithError("no reply");
            answered = SteadyClock::now();
            legs[2].push_back(microseconds(server.lastArrival() - start));
            legs[3].push_back(microseconds(answered - server.lastAnswer()));
        }
    }
    // The tenth slowest in a hundred too: a wake-up that lands late shows there first.
    const char* names[] = {"client_out", "client_back", "bare_out", "bare_back"};
    for (int leg = 0; leg < 4; ++leg) {
        state.counters[std::string(names[leg]) + "_us"] = median(legs[leg]);
        state.counters[std::string(names[leg]) + "_p90_us"] = percentile(legs[leg], 0.9);
    }
}
BENCHMARK(BM_RawRoundTripLegs)->Arg(2000)->Iterations(1)->UseRealTime();

// The sides in turn, in rounds; the ratio of the rounds' medians, so a spell of load on
// the machine that falls on a few rounds does not decide it.
void BM_RawGetRatio(benchmark::State& state)
{
    RawSides sides;
    constexpr int rounds = 21;
    constexpr int trips = 100;
    std::vector<double> client;
    std::vector<double> bare;
    for (int round = 0; round < rounds; ++round) {
        auto start = SteadyClock::now();
        for (int i = 0; i < trips; ++i)
            sides.client();
        client.push_back(std::chrono::duration<double>(SteadyClock::now() - start).count() / trips);
        start = SteadyClock::now();
        for (int i = 0; i < trips; ++i)
            sides.bare.perform();
        bare.push_back(std::chrono::duration<double>(SteadyClock::now() - start).count() / trips);
    }
    reportRatio(state, "GET through the service, raw loopback server", median(client), median(bare), 1.2);
}
BENCHMARK(BM_RawGetRatio)->Iterations(1);

} // namespace
