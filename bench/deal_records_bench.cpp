// A 20-deal list reply (about 30 KB: picture dictionaries, shops, points tables) from its
// bytes into deal records through the deal service's list wrapper (read straight from the
// parsed reply, as the lists do), beside a bare simdjson DOM parse of the same bytes. The
// last benchmark prints the ratio.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/BareScene.h"
#include "bench/BareSimdjson.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"

namespace {

std::string dealListReply()
{
    // Four titles are used in rotation. The deal's number is appended to the long title below, so
    // no two long titles are equal.
    const char* titles[] = {"冬季加厚羊绒围巾 男女同款 纯色百搭保暖", "无线降噪蓝牙耳机 长续航 限时直降",
        "每日坚果礼盒1.5kg 混合果仁 年货送礼", "加厚收纳盒三件套 透明可叠加 衣柜整理"};
    std::string objects;
    for (int i = 0; i < 20; ++i) {
        // Ids are 37 apart: deal 0 has 3180200 and deal 19 has 3180903. The id is also part of the
        // picture and page addresses, which makes those differ from deal to deal.
        const std::string id = std::to_string(3180200 + i * 37);
        const std::string pic = "https://img.example-cdn.test/deal/2026/12/" + id;
        std::string images;
        // Eight sizes for each deal. The empty string marks the first entry, which gets no leading
        // comma, so the list stays valid JSON.
        for (const char* size : {"hd1", "hd2", "hd3", "hd4", "hd5", "small", "normal", "big"})
            images += std::string(images.empty() ? "" : ",") + "\"" + size + "\":\"" + pic + "_" + size + ".jpg\"";
        // The fields mix numbers, strings, booleans, a null and nested objects. The short title is
        // cut by bytes: 12 bytes are four Chinese characters of three UTF-8 bytes, and all four
        // titles begin with at least four, so no character is split. The price runs from 1990 to
        // 3890, with the list price 4000 above it.
        objects += std::string(i ? "," : "") + R"({"id":)" + id + R"(,"title":")" + titles[i % 4] + " 第"
            + std::to_string(i) + R"(号","short_title":")" + std::string(titles[i % 4]).substr(0, 12)
            + R"(","price":)" + std::to_string(1990 + i * 100) + R"(,"list_price":)" + std::to_string(5990 + i * 100)
            + R"(,"source_type":)" + std::to_string(i % 3) + R"(,"sales_count":)" + std::to_string(120 + i)
            + R"(,"begin_time":"2026-12-15 10:00:00","expire_time":"2026-12-22 10:00:00","baoyou":true,"oos":0,)"
            + R"("fanjifen":)" + (i % 2 ? "true" : "false") + R"(,"zhuanxiang":false,"huiyuangou":false,"vip":null,)"
            + R"("recommend_reason":"好评率98%，回购率高，冬季必备单品，适合送礼也适合自用，限量发售先到先得",)"
            + R"("scores":{"z0":20,"z1":30,"z2":40,"z3":50,"z4":60},"image_url":{)" + images + R"(},)"
            + R"("pic_width":640,"pic_height":640,"deal_url":"https://item.example.test/item.htm?id=)" + id
            + R"(","wap_url":"https://m.example.test/deal/)" + id + R"(","detail_url":"https://m.example.test/detail/)"
            + id + R"(","share_url":"https://m.example.test/s/)" + id + R"(","url_name":"kesfushi","kes_tag_id":12,)"
            + R"("shop":{"id":)" + std::to_string(880000 + i) + R"(,"name":"示例家居旗舰店)" + std::to_string(i)
            + R"(","click_url":"https://shop.example.test/shop/)" + std::to_string(880000 + i)
            + R"(","pic_path":"https://img.example-cdn.test/shop/)" + std::to_string(880000 + i)
            + R"(.jpg","area_name":"浙江 杭州","items_count":1280,"credibility":{"rate":"99.20","crown":2,"cap":0,"blue":0,"offset":3}}})";
    }
    return R"({"meta":{"has_next":1,"version":"1"},"objects":[)" + objects + "]}";
}

const std::string& reply()
{
    // Built once and then returned by reference, so the benchmarks read identical bytes.
    static const std::string text = dealListReply();
    return text;
}

// Holds the results under "client" and "bare" for the ratio. A key that no benchmark has filled
// reads as 0.
std::map<std::string, double> seconds;

// The lists' path: the records read straight from the parsed reply.
void BM_DealRecordsFromReply(benchmark::State& state)
{
    KestoDealService service;
    std::size_t deals = 0;
    seconds["client"] = perRun(state, [&] {
        // Parsing is inside the timed body, as it is on the bare side. The document is declared
        // before the records, so it outlives them while they are read from it.
        const platform::JsonDocument document(reply());
        const auto records = service.wrapperDeals(document.root()["objects"]);
        deals = records ? records->count() : 0;
        benchmark::DoNotOptimize(records);
    });
    // Shows that the records were really built: 20 is expected, and a null result counts as 0.
    state.counters["deals"] = double(deals);
    state.counters["bytes"] = double(reply().size());
}
BENCHMARK(BM_DealRecordsFromReply)->Unit(benchmark::kMicrosecond);

// The records from decoded values, as callers holding a dictionary read them (not in the
// ratio).
void BM_DealRecordsFromValues(benchmark::State& state)
{
    KestoDealService service;
    for (auto _ : state) {
        // The whole reply becomes a tree of values before the first record is read. The gap
        // between this benchmark and the one above is the cost of that tree.
        const platform::Value json = platform::jsonDecode(reply());
        const auto records = service.wrapperDeals(json["objects"]);
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_DealRecordsFromValues)->Unit(benchmark::kMicrosecond);

void BM_BareSimdjsonDom(benchmark::State& state)
{
    // Kept outside the timed body, so later parses can reuse the buffers that the first one
    // allocated.
    simdjson::dom::parser parser;
    seconds["bare"] = perRun(state, [&] {
        simdjson::dom::element root;
        // The last argument lets simdjson copy the text into a padded buffer when needed, because
        // it reads past the end of the input and a std::string promises no such padding.
        auto error = parser.parse(reply().data(), reply().size(), true).get(root);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(root);
    });
}
BENCHMARK(BM_BareSimdjsonDom)->Unit(benchmark::kMicrosecond);

void BM_DealRecordsRatio(benchmark::State& state)
{
    // Reads what the two timed benchmarks stored, so it is registered after them.
    reportRatio(state, "deal records", seconds["client"], seconds["bare"], 3);
}
BENCHMARK(BM_DealRecordsRatio)->Iterations(1);

} // namespace
