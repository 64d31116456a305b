// Parsing a 20-banner reply into banner records from its bytes, beside a bare simdjson
// DOM parse of the same bytes: the ratio is the cost of values and records together.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "bench/BareSimdjson.h"
#include "platform/foundation/Json.h"

namespace {

std::string bannerReply()
{
    std::string json = "[";
    for (int i = 0; i < 20; ++i) {
        const std::string id = std::to_string(52100 + i);
        const std::string pic = R"(https:\/\/img.example-cdn.com\/banner\/2026\/12\/)" + id;
        if (i > 0) json += ',';
        // The type cycles 10, 1, 2 as i goes 0, 1, 2, and is 10 again at 3.
        json += R"({"id":)" + id + R"(,"banner_type":)" + std::to_string(i % 3 == 0 ? 10 : i % 3)
            + R"(,"title":"\u51ac\u5b63\u6e05\u4ed3 \u5168\u573a\u4e94\u6298\u8d77 )" + std::to_string(i)
            + R"(","value":"3180201,3180238,3180275,3180312","deal_url":"https:\/\/item.example-mall.com\/item.htm?id=5)"
            + id + R"(","wap_url":"https:\/\/m.example.com\/topic\/)" + id + R"(.html?from=banner",)"
            + R"("image_largest_ios_url":")" + pic + R"(_1242x500.webp","image_big_ios_url":")" + pic
            + R"(_750x300.webp","image_middle_ios_url":")" + pic
            + R"(_640x256.webp","image_little_ios_url":")" + pic + R"(_320x128.webp","show_model":")"
            + (i % 2 ? "1" : "0")
            + R"(","detail":"\u9650\u65f6\u7279\u60e0\uff0c\u5148\u5230\u5148\u5f97","deal_params":{"sort":"hot","tag":")"
            + id + R"("},"parent_url_name":)" + (i % 4 ? R"("nvzhuang")" : "null")
            + R"(,"begin_time":"2026-12-15 10:00:00","expire_time":"2026-12-22 23:59:59")";
        // Banners 0, 5, 10 and 15 also carry two nested topics, so the reply mixes flat and nested
        // objects.
        if (i % 5 == 0)
            json += R"(,"child_topics":[{"banner_type":10,"image_ios_url":")" + pic
                + R"(_c1.webp","title":"\u5973\u88c5","value":"1,2,3"},{"banner_type":11,"image_ios_url":")"
                + pic + R"(_c2.webp","title":"\u978b\u5305","value":"\u96ea\u5730\u9774"}])";
        json += "}";
    }
    return json + "]";
}

const std::string& reply()
{
    // Built at the first call, which each benchmark makes before its timed loop, so the string
    // building stays out of the times.
    static const std::string text = bannerReply();
    return text;
}

void BM_BareSimdjsonDom(benchmark::State& state)
{
    runBareSimdjsonDom(state, reply());
}
BENCHMARK(BM_BareSimdjsonDom);

void BM_BannerRecordsFromBytes(benchmark::State& state)
{
    const std::string& text = reply();
    for (auto _ : state) {
        const platform::Value json = platform::jsonDecode(text);
        std::vector<std::shared_ptr<KestoBannerVo>> banners;
        // The items belong to `json`, which has to outlive this loop. A reply that is not an array
        // leaves `banners` empty, and a null record is dropped; the count check below reports
        // both.
        if (const platform::Array* items = json.array()) {
            banners.reserve(items->count());
            for (const platform::Value& item : *items)
                if (auto banner = KestoBannerVo::wrapperBannerVo(item)) banners.push_back(std::move(banner));
        }
        if (banners.size() != 20) state.SkipWithError("the reply did not parse into 20 banners");
        benchmark::DoNotOptimize(banners);
    }
    // All three benchmarks count the same bytes per iteration, so their throughputs compare
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BannerRecordsFromBytes);

} // namespace

namespace {

// The decoding step alone, to tell its share from the records'.
void BM_DecodeOnly(benchmark::State& state)
{
    const std::string& text = reply();
    for (auto _ : state) {
        // Made and freed within the iteration, as in BM_BannerRecordsFromBytes, so the difference
        // between the two times is the records' part.
        platform::Value json = platform::jsonDecode(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeOnly);

} // namespace
