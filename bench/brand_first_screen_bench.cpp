// A brand page of the brand tab at 375x667 points, scale 2: from the page-0 reply of 20
// brand sales to its first frame (the reply decoded into brand rows, the list reloaded,
// laid out and rendered, three cards in view with their pictures cached); beside a bare
// baseline parsing the same bytes with simdjson and drawing the same fills, pictures and
// texts with Cairo and Pango alone. The tab's title bar is not part of the page: it is
// drawn once for the tab and stays while pages change. Then the page scrolled one screen
// per frame, and dragged 12 points a frame over its first screens, beside the bare side
// drawing the same frames. The last benchmark prints the
// ratios and the frame's share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>


#include "Source/Brand/KestoBrandModel.h"
#include "Source/Brand/KestoBrandVCL.h"
#include "bench/BareFirstFrame.h"
#include "bench/BareScene.h"
#include "bench/RatioTiming.h"
#include "bench/ShownFrame.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;

std::string reply()
{
    const char* names[] = {"木森衣舍", "素语绅士", "白露良品", "青禾小铺", "米粒童装"};
    std::string json = R"({"meta": {"has_next": 1}, "objects": [)";
    for (int i = 0; i < 20; ++i) {
        if (i) json += ",";
        json += R"({"id": )" + std::to_string(5001 + i) + R"(, "name": ")" + names[i % 5]
            + R"(", "title": "", "logo_image": "bundle://deal_list_default@2x.png",)"
            + R"( "brand_image_url": {"big": "bundle://deal_list_default@2x.png"}, "low_price": 990,)"
            + R"( "discount": "3.5", "discount_rule": ["满199减20", "满299减50"], "deal_counts": 12, "today": 1,)"
            + R"( "begin_time": "2026-12-16 10:00:00", "end_time": "2026-12-19 10:00:00", "url_name": "kesfushi"})";
    }
    return json + "]}";
}

struct Page {
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoBrandVCL> page;
    std::string text = reply();

    Page()
    {
        benchScreen(kWidth, kHeight, kScale);
        page = KestoBrandVCL::make();
        window = shownWindow(page);
        window->layoutIfNeeded();
        firstFrame();
    }
    std::shared_ptr<Image> firstFrame()
    {
        auto brands = page->brandModel();
        const Value json = jsonDecode(text);
        brands->setPageNumber(1);
        brands->wrapperItems(Value::dictionary({{"sections", json["objects"]}, {"meta", json["meta"]}}));
        page->reloadsTableData();
        window->layoutIfNeeded();
        return renderWindow(*window, kScale);
    }
};

std::map<std::string, double> seconds;

void BM_ClientBrandFirstFrame(benchmark::State& state)
{
    Page p;
    seconds["client"] = perRun(state, [&] { useShownFrame(*p.firstFrame()); });
    state.counters["rows"] = double(p.page->brandModel()->items().size());
}
BENCHMARK(BM_ClientBrandFirstFrame)->Unit(benchmark::kMillisecond);

// The client's parts, to see where its time goes.
void BM_ClientBrandRenderOnly(benchmark::State& state)
{
    Page p;
    perRun(state, [&] { useShownFrame(*renderWindow(*p.window, kScale)); });
}
BENCHMARK(BM_ClientBrandRenderOnly)->Unit(benchmark::kMillisecond);

void BM_BareBrandFirstFrame(benchmark::State& state)
{
    Page p;
    seconds["bare"] = bareFirstFrame(state, *p.window, p.text, kWidth, kHeight, kScale);
}
BENCHMARK(BM_BareBrandFirstFrame)->Unit(benchmark::kMillisecond);

// The page scrolled one screen further down each frame, top to bottom: laid out and
// rendered; beside the bare side drawing the same frames. And a finger's drag over the first
// screens instead (`dragOffsets`).
void BM_ClientBrandScroll(benchmark::State& state, ScrollOffsets offsetsOf)
{
    Page p;
    auto table = p.page->tableView();
    const auto offsets = offsetsOf(*table, kHeight);
    clientScrolledFrames(
        state, offsets, *p.window, kScale, [&](double y) { table->setContentOffset(Point {0, y}, false); });
    state.counters["frames"] = double(offsets.size());
}
BENCHMARK_CAPTURE(BM_ClientBrandScroll, scroll, screenOffsets)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClientBrandScroll, drag, dragOffsets)->Unit(benchmark::kMillisecond);

void BM_BareBrandScroll(benchmark::State& state, ScrollOffsets offsetsOf)
{
    Page p;
    auto table = p.page->tableView();
    const auto shown = scrolledScenes(*p.window, *table, offsetsOf(*table, kHeight), kHeight);
    bareScrolledFrames(state, shown, kWidth, kHeight, kScale);
}
BENCHMARK_CAPTURE(BM_BareBrandScroll, scroll, screenOffsets)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareBrandScroll, drag, dragOffsets)->Unit(benchmark::kMillisecond);

void BM_BrandFirstFrameRatio(benchmark::State& state)
{
    // The scrolled and dragged frames' ratios with the two sides in turn.
    scrollAndDragInTurns<Page>(seconds, kWidth, kHeight, kScale);
    reportRatio(state, "brand page first frame", seconds["client"], seconds["bare"]);
    std::printf("brand page first frame: %.1f %% of a 16.7 ms frame\n", seconds["client"] / (1.0 / 60) * 100);
    std::printf("brand page scrolled: client %.3f ms a frame, bare %.3f ms, ratio %.2f (target 0.5; a 60 Hz frame "
                "is 16.7 ms)\n",
        seconds["scroll"] * 1e3, seconds["bare scroll"] * 1e3,
        seconds["bare scroll"] > 0 ? seconds["scroll"] / seconds["bare scroll"] : 0);
    std::printf(
        "brand page dragged: client %.3f ms a frame, bare %.3f ms, ratio %.2f (target 0.5; a 60 Hz frame "
        "is 16.7 ms)\n",
        seconds["drag"] * 1e3, seconds["bare drag"] * 1e3,
        seconds["bare drag"] > 0 ? seconds["drag"] / seconds["bare drag"] : 0);
}
BENCHMARK(BM_BrandFirstFrameRatio)->Iterations(1);

} // namespace
