// Showing a mother-and-baby brand tab again at 375x667 points, scale 2: from the slide's
// setObject of a tab whose brands are cached (20 brand tiles, pictures cached) to its first
// frame drawn; beside drawing the same fills, pictures and texts with Cairo and Pango alone.
// Then the frame time of scrolling the brand list one screen per frame, and of a finger's
// drag of 12 points a frame over its first screens, beside the bare side drawing the same
// frames. The ratio benchmark prints both ratios and the times
// against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/BareScene.h"
#include "bench/RatioTiming.h"
#include "bench/ShownFrame.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoMuying/Controllers/KestoMuYingBrandListVCL.h"
#include "models/KestoMuying/Model/KestoMuYingBrandVo.h"
#include "models/KestoMuying/Model/KestoMuYingListModels.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;
constexpr double kFrame = 1.0 / 60;

// Twenty brand sales of the tab as the service hands them to the model.
Value cachedBrands()
{
    const char* names[] = {"暖芽小屋", "贝贝象", "小熊糖果", "云朵宝宝", "奶豆屋"};
    auto items = makeArray();
    for (int i = 0; i < 20; ++i) {
        const std::string pic = "bundle://deal_list_default@2x.png";
        const std::string json = R"({"id": )" + std::to_string(6001 + i) + R"(, "name": ")" + names[i % 5]
            + R"(", "title": "婴儿连体衣 纯棉四季款", "logo_image": ")" + pic
            + R"(", "discount": 3.5, "low_price": 990, "discount_rule": ["满199减20", "满299减50"], "deals": [)"
            + R"({"image_url": {"hd2": ")" + pic + R"(", "normal": ")" + pic + R"("}},)"
            + R"({"image_url": {"hd2": ")" + pic + R"(", "normal": ")" + pic + R"("}},)"
            + R"({"image_url": {"hd2": ")" + pic + R"(", "normal": ")" + pic + R"("}}],)"
            + R"( "begin_time": "2026-12-16 10:00:00", "end_time": "2026-12-19 10:00:00", "age": "0-1岁"})";
        if (auto brand = KestoMuYingBrandVo::fromJson(jsonDecode(json))) items->addObject(Value(brand));
    }
    return Value::dictionary({{"items", Value(items)}});
}

struct Tab {
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoMuYingBrandListVCL> page;
    std::shared_ptr<KestoCategoryVo> category;

    Tab()
    {
        benchScreen(kWidth, kHeight, kScale);
        category = std::make_shared<KestoCategoryVo>();
        category->urlName = std::string("naifen");
        category->categoryName = std::string("奶粉");
        auto brands = std::make_shared<KestoMuYingBrandModel>();
        brands->wrapperReply(cachedBrands());
        // The cache the tab keeps its brands in while the channel lives.
        KestoDataModelSingleton::sharedInstance().muyingBrandCacheDict()->setObject("naifen", Value(brands));
        page = makeShared<KestoMuYingBrandListVCL>();
        window = shownWindow(page);
        window->layoutIfNeeded();
        shownAgain();
    }
    std::shared_ptr<Image> shownAgain()
    {
        page->setObject(category);
        window->layoutIfNeeded();
        return renderWindow(*window, kScale);
    }
};

std::map<std::string, double> seconds;

void BM_ClientTabShownAgain(benchmark::State& state)
{
    Tab tab;
    seconds["client"] = perRun(state, [&] { useShownFrame(*tab.shownAgain()); });
    state.counters["rows"] = double(tab.page->brandModel()->items().size());
}
BENCHMARK(BM_ClientTabShownAgain)->Unit(benchmark::kMillisecond);

void BM_BareTabFrame(benchmark::State& state)
{
    Tab tab;
    Scene scene;
    collect(*tab.window, scene, kHeight);
    seconds["bare"] = perRun(state, [&] { bareRender(scene, kWidth, kHeight, kScale); });
    state.counters["items_per_frame"] = double(scene.size());
}
BENCHMARK(BM_BareTabFrame)->Unit(benchmark::kMillisecond);

// One screen further down each frame, top to bottom: laid out and rendered; beside the
// bare side drawing the same frames. And a finger's drag over the first screens instead
// (`dragOffsets`).
void BM_ClientScrollOneScreenPerFrame(benchmark::State& state, ScrollOffsets offsetsOf)
{
    Tab tab;
    auto table = tab.page->tableView();
    const auto offsets = offsetsOf(*table, kHeight);
    clientScrolledFrames(
        state, offsets, *tab.window, kScale, [&](double y) { table->setContentOffset(Point {0, y}, false); });
    state.counters["frames"] = double(offsets.size());
}
BENCHMARK_CAPTURE(BM_ClientScrollOneScreenPerFrame, scroll, screenOffsets)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClientScrollOneScreenPerFrame, drag, dragOffsets)->Unit(benchmark::kMillisecond);

void BM_BareScrollOneScreenPerFrame(benchmark::State& state, ScrollOffsets offsetsOf)
{
    Tab tab;
    auto table = tab.page->tableView();
    const auto shown = scrolledScenes(*tab.window, *table, offsetsOf(*table, kHeight), kHeight);
    bareScrolledFrames(state, shown, kWidth, kHeight, kScale);
}
BENCHMARK_CAPTURE(BM_BareScrollOneScreenPerFrame, scroll, screenOffsets)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareScrollOneScreenPerFrame, drag, dragOffsets)->Unit(benchmark::kMillisecond);

void BM_TabShownAgainRatio(benchmark::State& state)
{
    // The scrolled and dragged frames' ratios with the two sides in turn.
    scrollAndDragInTurns<Tab>(seconds, kWidth, kHeight, kScale);
    reportRatio(state, "mother-and-baby tab shown again", seconds["client"], seconds["bare"]);
    std::printf("mother-and-baby tab: shown again %.1f %%, a scrolled frame %.1f %% of a 16.7 ms frame\n",
        seconds["client"] / kFrame * 100, seconds["scroll"] / kFrame * 100);
    std::printf("mother-and-baby tab scrolled: client %.3f ms a frame, bare %.3f ms, ratio %.2f (target 0.5)\n",
        seconds["scroll"] * 1e3, seconds["bare scroll"] * 1e3,
        seconds["bare scroll"] > 0 ? seconds["scroll"] / seconds["bare scroll"] : 0);
    std::printf(
        "mother-and-baby tab dragged: client %.3f ms a frame, bare %.3f ms, ratio %.2f (target 0.5)\n",
        seconds["drag"] * 1e3, seconds["bare drag"] * 1e3,
        seconds["bare drag"] > 0 ? seconds["drag"] / seconds["bare drag"] : 0);
}
BENCHMARK(BM_TabShownAgainRatio)->Iterations(1);

} // namespace
