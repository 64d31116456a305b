// One GET of a small JSON reply through the app's service base, beside a bare libcurl
// easy GET of the same address on the same loopback server.
//
// Each pair runs twice: compressed (the app's default; the server then spends most of the
// round trip compressing) and identity, where the round trip is little more than the two
// clients' own work and their thread hand-overs. Both sides of a pair ask the same.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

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

// range(0): whether the response may come compressed.
void BM_KestoBaseServiceGet(benchmark::State& state)
{
    const bool compressed = state.range(0) != 0;
    QKHostSettings::sharedInstance().pointAllHostsAt(server().url(""));
    auto service = std::make_shared<KestoBaseService>();
    const std::string url = UrlBase() + "/small.json";
    for (auto _ : state) {
        bool done = false;
        platform::Value result;
        auto request = QKASIFormDataRequest::requestWithURL(url);
        request->setAllowCompressedResponse(compressed);
        request->setDelegate(std::static_pointer_cast<QKHTTPRequestDelegate>(service));
        std::weak_ptr<QKASIFormDataRequest> weak = request;
        request->setCompletionBlock([&, weak] {
            result = service->getResponseJsonResult(weak.lock());
            done = true;
        });
        request->setFailedBlock([&] { done = true; });
        service->send(request);
        platform::RunLoop::main().runUntil([&] { return done; }, 10);
        if (!result.isDictionary()) state.SkipWithError("no reply");
        benchmark::DoNotOptimize(result);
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

} // namespace
