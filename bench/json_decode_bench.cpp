// Decoding a deal list reply into values, beside a bare simdjson DOM parse of the same
// bytes: the ratio of the two is the cost of building values. The ratio line takes the
// two sides in turn, in rounds, so a spell of load on the machine weighs on both.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include "bench/BareSimdjson.h"
#include "bench/RatioTiming.h"
#include "platform/foundation/Json.h"

namespace {

// Builds the reply from the loop index alone, with no clock or random input, so every run decodes
// the same bytes.
std::string dealListReply()
{
    std::string json = R"({"status":0,"msg":"ok","data":{"list":[)";
    for (int i = 0; i < 20; ++i) {
        // Ids step by 37, from 3180200 for the first deal to 3180903 for the twentieth, and the
        // same digits go into its picture and deal links.
        std::string id = std::to_string(3180200 + i * 37);
        // Being a raw string, this keeps each \/ as two characters in the reply, so the decoder
        // has to unescape the slashes.
        std::string pic = R"(https:\/\/img.example-cdn.com\/deal\/2026\/12\/)" + id;
        // The comma goes before every deal but the first, since JSON allows none after the last.
        if (i > 0) json += ',';
        json += R"({"id":)" + id
            + R"(,"title":"\u51ac\u5b63\u52a0\u539a\u7f8a\u7f94\u7ed2\u56f4\u5dfe \u7537\u5973\u540c\u6b3e \u7eaf\u8272\u767e\u642d\u4fdd\u6696 )"
            + std::to_string(i) + R"(\u53f7","short_title":"\u7f8a\u7f94\u7ed2\u56f4\u5dfe)"
            + std::to_string(i) + R"(","pic_url":")" + pic + R"(_310x310.jpg","image_url":{"small":")" + pic
            + R"(_160x160.jpg","middle":")" + pic + R"(_310x310.jpg","large":")" + pic
            + R"(_640x640.jpg"},"begin_time":"2026-12-15 10:00:00","expire_time":"2026-12-22 23:59:59","price":)"
            + std::to_string(1990 + i * 100) + R"(,"list_price":)" + std::to_string(5990 + i * 250)
            + R"(,"discount":)" + std::to_string(3.3 + i * 0.1) + R"(,"oos":)" + (i % 7 == 0 ? "1" : "0")
            + R"(,"source_type":)" + std::to_string(i % 3) + R"(,"sold_count":)"
            + std::to_string(120 + i * 13) + R"(,"is_new":)" + (i % 2 ? "true" : "false")
            + R"(,"deal_url":"https:\/\/item.example-mall.com\/item.htm?id=5)" + id
            + R"(&ali_trackid=2:mm_1234_0_0","shop":{"id":)" + std::to_string(90000 + i)
            + R"(,"name":"\u67d0\u67d0\u65d7\u8230\u5e97 )" + std::to_string(i)
            + R"(","link":"https:\/\/shop)" + std::to_string(90000 + i)
            + R"(.example-mall.com","logo":"https:\/\/img.example-cdn.com\/shop\/logo_)" + std::to_string(i)
            + R"(.png","score":4.8,"is_mall":true},"tags":[{"id":1,"name":"\u5305\u90ae"},{"id":7,"name":"\u9650\u65f6"},{"id":12,"name":"\u65b0\u54c1"}],"promotion":null,"desc":"精选内蒙古羊绒，手感柔软细腻，双面可用，长款设计可做披肩。冬季出行保暖必备，多色可选，送礼自用都合适。官方旗舰店正品保障，七天无理由退换，下单即送精美礼盒包装。","recommend_reason":"\u5168\u7f51\u6700\u4f4e\u4ef7\uff0c\u9650\u91cf\u62a2\u8d2d\uff0c\u8d2d\u4e70\u6ee1\u4e24\u4ef6\u518d\u51cf\u5341\u5143"})";
    }
    json += R"(],"total":400,"page":1},"meta":{"has_next":true,"version":"3","server_time":1797307200}})";
    return json;
}

const std::string& reply()
{
    // Built on the first call and kept, so the later calls inside the benchmarks cost no string
    // building.
    static const std::string text = dealListReply();
    return text;
}

void BM_BareSimdjsonDom(benchmark::State& state)
{
    runBareSimdjsonDom(state, reply());
}
BENCHMARK(BM_BareSimdjsonDom);

void BM_JsonDecodeToValue(benchmark::State& state)
{
    const std::string& text = reply();
    // Checked once before timing: with an empty list the loop is skipped and an error reported,
    // rather than a time for decoding nothing.
    if (!platform::jsonDecode(text)["data"]["list"].count()) state.SkipWithError("reply does not decode");
    for (auto _ : state) {
        // The value lives for one pass, so releasing its tree is timed with the decode.
        platform::Value v = platform::jsonDecode(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonDecodeToValue);

void BM_JsonEncodeValue(benchmark::State& state)
{
    // Decoded once outside the loop, so only the encoding is timed.
    platform::Value v = platform::jsonDecode(reply());
    for (auto _ : state) {
        auto text = platform::jsonEncode(v);
        benchmark::DoNotOptimize(text);
    }
    // The rate counts the reply's bytes, not those of the encoded text, whose length may differ.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply().size()));
}
BENCHMARK(BM_JsonEncodeValue);

// The ratio of the rounds' medians, the decode (its tree released each time, as a reply's
// is) over the bare parse.
void BM_JsonDecodeRatio(benchmark::State& state)
{
    const std::string& text = reply();
    // Kept across parses so that its buffers are reused.
    simdjson::dom::parser parser;
    const TurnSeconds turns = inTurns(
        31, 200,
        [&] {
            platform::Value v = platform::jsonDecode(text);
            benchmark::DoNotOptimize(v);
        },
        [&] {
            simdjson::dom::element root;
            // The true lets simdjson copy the input when the string lacks the padding it reads
            // past the end.
            auto error = parser.parse(text.data(), text.size(), true).get(root);
            benchmark::DoNotOptimize(error);
            benchmark::DoNotOptimize(root);
        });
    reportRatio(state, {"JSON reply to values", "client", "bare", 1e6, "us", " (target 2)"}, turns.client,
        turns.bare);
}
// The repeats happen inside inTurns, so a single iteration is enough.
BENCHMARK(BM_JsonDecodeRatio)->Iterations(1);

} // namespace
