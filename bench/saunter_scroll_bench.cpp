// Scrolling a strolling page of 200 deals by one screen per frame at 375x667 points,
// scale 2, pictures cached and of varying heights, and dragging it 12 points a frame over
// its first three screens: the waterfall of strolling cells laid out and rendered through
// the client's view tree, beside a bare baseline drawing the same fills, pictures and
// texts of every frame with Cairo and Pango alone. The ratio benchmark prints both frame
// times and their ratios (targets: within 2x a jump, 0.5x a drag), to be read against
// the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareScene.h"
#include "bench/RatioTiming.h"
#include "bench/ShownFrame.h"
#include "framework/QKUI/CollectionView/QKWaterfallView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoTopic/Views/KestoTopicSaunterListCell.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;
constexpr int kDeals = 200;

BenchScreen& fixture()
{
    static BenchScreen* f = new BenchScreen(kWidth, kHeight, kScale);
    return *f;
}

class Deals : public QKWaterfallViewDataSource {
public:
    std::vector<std::shared_ptr<KestoDealVo>> deals;
    int numberOfViewsInWaterfallView(QKWaterfallView&) override { return int(deals.size()); }
    std::shared_ptr<QKWaterfallViewCell> waterfallView(QKWaterfallView& waterfall, int index) override
    {
        auto cell = waterfall.dequeueReusableCell<KestoTopicSaunterListCell>();
        cell->maskButton()->setTag(index);
        cell->fill(waterfall, deals[size_t(index)], index);
        return cell;
    }
    double waterfallView(QKWaterfallView&, int index, double width) override
    {
        return KestoTopicSaunterListCell::heightForObject(deals[size_t(index)], width);
    }
};

struct Page {
    std::shared_ptr<Window> window;
    std::shared_ptr<QKWaterfallView> waterfall;
    std::shared_ptr<Deals> source = std::make_shared<Deals>();
    std::vector<double> offsets; // one screen apart, top to bottom

    Page()
    {
        fixture();
        const char* reasons[]
            = {"小编推荐：好用不贵", "回购无数次，冬天必备", "颜值在线，同事都在问", "性价比超高"};
        const int heights[] = {640, 800, 480, 960, 720, 560};
        for (int i = 0; i < kDeals; ++i) {
            auto deal = std::make_shared<KestoDealVo>();
            deal->dealId = 1000 + i;
            deal->price = 990 + i * 10;
            deal->listPrice = 3980;
            deal->pictureWidth = 640;
            deal->pictureHeight = heights[i % 6];
            deal->recommendReason = std::string(reasons[i % 4]);
            deal->normalImageUrl = std::string("bundle://common_grid_default@2x.png");
            source->deals.push_back(deal);
        }
        window = Window::make(Rect::make(0, 0, kWidth, kHeight));
        window->setBackgroundColor(Color::white());
        window->setHidden(false);
        waterfall = QKWaterfallView::make(Rect::make(0, 0, kWidth, kHeight));
        waterfall->setBackgroundColor(Color::fromRGB(0xF0F0F0));
        waterfall->setWaterfallDataSource(source);
        window->addSubview(waterfall);
        waterfall->reloadData();
        window->layoutIfNeeded();
        const double end = waterfall->contentSize().height - kHeight;
        for (double y = 0; y < end; y += kHeight)
            offsets.push_back(y);
        offsets.push_back(end);
    }
    void show(double y)
    {
        waterfall->setContentOffset({0, y});
        window->layoutIfNeeded();
    }
};

std::map<std::string, double> frameSeconds;

// The page dragged by a finger instead of jumping a screen a frame.
void dragInstead(Page& page)
{
    page.offsets = dragOffsets(*page.waterfall, kHeight);
}

void clientScroll(benchmark::State& state, bool drag)
{
    Page page;
    if (drag) dragInstead(page);
    const double seconds = perRun(state, [&] {
        for (const double y : page.offsets) {
            page.show(y);
            auto image = renderWindow(*page.window, kScale);
            useShownFrame(*image);
        }
    }) / double(page.offsets.size());
    frameSeconds[drag ? "client drag" : "client"] = seconds;
    state.counters["frames"] = double(page.offsets.size());
    state.counters["frame_ms"] = seconds * 1e3;
}

void bareScroll(benchmark::State& state, bool drag)
{
    Page page;
    if (drag) dragInstead(page);
    std::vector<Scene> scenes;
    for (const double y : page.offsets) {
        page.show(y);
        scenes.emplace_back();
        collect(*page.window, scenes.back(), kHeight);
    }
    const double seconds = perRun(state, [&] {
        for (const Scene& scene : scenes)
            bareRender(scene, kWidth, kHeight, kScale);
    }) / double(scenes.size());
    frameSeconds[drag ? "bare drag" : "bare"] = seconds;
    state.counters["frame_ms"] = seconds * 1e3;
    state.counters["items_per_frame"] = double(scenes.front().size());
}

void BM_ClientSaunterScroll(benchmark::State& state)
{
    clientScroll(state, false);
}
BENCHMARK(BM_ClientSaunterScroll)->Unit(benchmark::kMillisecond);

void BM_BareSaunterScroll(benchmark::State& state)
{
    bareScroll(state, false);
}
BENCHMARK(BM_BareSaunterScroll)->Unit(benchmark::kMillisecond);

void BM_ClientSaunterDrag(benchmark::State& state)
{
    clientScroll(state, true);
}
BENCHMARK(BM_ClientSaunterDrag)->Unit(benchmark::kMillisecond);

void BM_BareSaunterDrag(benchmark::State& state)
{
    bareScroll(state, true);
}
BENCHMARK(BM_BareSaunterDrag)->Unit(benchmark::kMillisecond);

// Runs once after the others.
void BM_SaunterScrollRatio(benchmark::State& state)
{
    state.counters["frame_ms"] = frameSeconds["client"] * 1e3;
    reportRatio(state,
        RatioLine {.what = "strolling page, a frame", .tail = " (target 2; a 60 Hz frame is 16.7 ms)"},
        frameSeconds["client"], frameSeconds["bare"]);
    std::printf(
        "strolling page dragged: client %.3f ms a frame, bare %.3f ms, ratio %.2f (target 0.5; a 60 Hz "
        "frame is 16.7 ms)\n",
        frameSeconds["client drag"] * 1e3, frameSeconds["bare drag"] * 1e3,
        frameSeconds["bare drag"] > 0 ? frameSeconds["client drag"] / frameSeconds["bare drag"] : 0);
}
BENCHMARK(BM_SaunterScrollRatio)->Iterations(1);

} // namespace
