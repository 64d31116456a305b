// Scrolling a 200-deal list by one screen per frame at 375x667 points, scale 2, with its
// pictures cached, and dragging it 12 points a frame over its first three screens: the
// list rows and the grid rows of the deal lists, each frame laid out
// and rendered through the client's view tree; beside a bare baseline drawing the same
// fills, pictures and texts of every frame with Cairo and Pango alone. The last benchmark
// times the two sides in turn and prints the ratio and the frame time, to be read against
// the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BarePango.h"
#include "bench/BareScene.h"
#include "bench/RatioTiming.h"
#include "bench/ShownFrame.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;
constexpr int kDeals = 200;

struct Fixture : BenchScreen {
    Fixture()
        : BenchScreen(kWidth, kHeight, kScale)
    {
    }
};

Fixture& fixture()
{
    static Fixture* f = new Fixture;
    return *f;
}

// 200 deals whose pictures are bundle pictures, so every one comes from the cache.
std::shared_ptr<KestoDealListModel> dealList(bool grid)
{
    auto model = std::make_shared<KestoDealListModel>();
    model->setDisplayAsGrid(grid);
    auto deals = makeArray();
    const char* titles[] = {"纯棉短袖T恤", "无线降噪耳机限时直降", "每日坚果礼盒1.5kg", "男装摇粒绒外套",
        "加厚收纳盒三件套", "声波电动牙刷第二件半价"};
    for (int i = 0; i < kDeals; ++i) {
        auto d = std::make_shared<KestoDealVo>();
        KestoDealVo::convertJSONDict(
            jsonDecode(R"({"id": )" + std::to_string(1000 + i) + R"(, "short_title": ")" + titles[i % 6]
                + R"(", "price": )" + std::to_string(990 + i * 10)
                + R"(, "list_price": 3980, "source_type": 1, "sales_count": 88, "baoyou": )"
                + (i % 2 ? "true" : "false") + "}"),
            d);
        d->hd4ImageUrl = "bundle://common_list_default@2x.png";
        d->hd5ImageUrl = "bundle://common_grid_default@2x.png";
        deals->addObject(Value(d));
    }
    model->wrapperItems(
        Value::dictionary({{"items", Value(deals)}, {"meta", Value::dictionary({{"has_next", Value(0)}})}}));
    return model;
}

struct ListScreen {
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<KestoDealListModel> model;
    std::shared_ptr<KestoDealListDataSource> source;
    std::vector<double> offsets; // one screen apart, top to bottom

    explicit ListScreen(bool grid)
    {
        fixture();
        window = Window::make(Rect::make(0, 0, kWidth, kHeight));
        window->setBackgroundColor(Color::white());
        window->setHidden(false);
        table = TableView::make(Rect::make(0, 0, kWidth, kHeight));
        table->setRowHeight(grid ? KestoDealListGridCell::tableView(*table, nullptr) : 99);
        window->addSubview(table);
        model = dealList(grid);
        source = std::make_shared<KestoDealListDataSource>(model->items());
        table->setDataSource(source);
        table->reloadData();
        window->layoutIfNeeded();
        const double end = table->maximumContentOffset().y;
        for (double y = 0; y < end; y += kHeight)
            offsets.push_back(y);
        offsets.push_back(end);
    }
    void show(double y)
    {
        table->setContentOffset({0, y});
        window->layoutIfNeeded();
    }
};

void dragInstead(ListScreen& list)
{
    list.offsets = dragOffsets(*list.table, kHeight);
}

// A layout's two sides over the same offsets: the client's view tree drawn, and the bare
// scenes collected from it once.
struct ScrollSides {
    ListScreen list;
    std::vector<Scene> scenes;
    ScrollSides(bool grid, bool drag)
        : list(grid)
    {
        if (drag) dragInstead(list);
        for (const double y : list.offsets) {
            list.show(y);
            scenes.emplace_back();
            collect(*list.window, scenes.back(), kHeight);
        }
    }
    std::size_t frames() const { return list.offsets.size(); }
    void client()
    {
        for (const double y : list.offsets) {
            list.show(y);
            auto image = renderWindow(*list.window, kScale);
            useShownFrame(*image);
        }
    }
    void bare()
    {
        for (const Scene& scene : scenes)
            bareRender(scene, kWidth, kHeight, kScale);
    }
};

void clientScroll(benchmark::State& state, bool grid, bool drag = false)
{
    ScrollSides sides(grid, drag);
    const double seconds = perFrame(state, sides.frames(), [&] { sides.client(); });
    state.counters["frames"] = double(sides.frames());
    state.counters["frame_ms"] = seconds * 1e3;
}

void bareScroll(benchmark::State& state, bool grid, bool drag = false)
{
    ScrollSides sides(grid, drag);
    const double seconds = perFrame(state, sides.frames(), [&] { sides.bare(); });
    state.counters["frame_ms"] = seconds * 1e3;
    state.counters["items_per_frame"] = double(sides.scenes.front().size());
}

void BM_ClientListScroll(benchmark::State& state)
{
    clientScroll(state, false);
}
BENCHMARK(BM_ClientListScroll)->Unit(benchmark::kMillisecond);

void BM_BareListScroll(benchmark::State& state)
{
    bareScroll(state, false);
}
BENCHMARK(BM_BareListScroll)->Unit(benchmark::kMillisecond);

void BM_ClientGridScroll(benchmark::State& state)
{
    clientScroll(state, true);
}
BENCHMARK(BM_ClientGridScroll)->Unit(benchmark::kMillisecond);

void BM_BareGridScroll(benchmark::State& state)
{
    bareScroll(state, true);
}
BENCHMARK(BM_BareGridScroll)->Unit(benchmark::kMillisecond);

void BM_ClientListDrag(benchmark::State& state)
{
    clientScroll(state, false, true);
}
BENCHMARK(BM_ClientListDrag)->Unit(benchmark::kMillisecond);

void BM_BareListDrag(benchmark::State& state)
{
    bareScroll(state, false, true);
}
BENCHMARK(BM_BareListDrag)->Unit(benchmark::kMillisecond);

void BM_ClientGridDrag(benchmark::State& state)
{
    clientScroll(state, true, true);
}
BENCHMARK(BM_ClientGridDrag)->Unit(benchmark::kMillisecond);

void BM_BareGridDrag(benchmark::State& state)
{
    bareScroll(state, true, true);
}
BENCHMARK(BM_BareGridDrag)->Unit(benchmark::kMillisecond);

// Runs once after the others: each layout's frame time and its ratio to the bare one, the
// two sides timed in turn (a pass of each, 15 rounds, the medians), so that both meet the
// same stretch of a shared machine: timed minutes apart, one side could meet a slow one.
void BM_DealListScrollRatio(benchmark::State& state)
{
    for (auto _ : state) { }
    for (const char* layout : {"list", "grid", "list drag", "grid drag"}) {
        const std::string name = layout;
        ScrollSides sides(name.starts_with("grid"), name.ends_with("drag"));
        sides.client(); // the rows made and the pictures cut, as the benchmarks above left them
        const TurnSeconds turns = inTurns(15, 1, [&] { sides.client(); }, [&] { sides.bare(); });
        const double client = turns.client / double(sides.frames());
        const double bare = turns.bare / double(sides.frames());
        const double ratio = bare > 0 ? client / bare : 0;
        std::string counter = name;
        std::replace(counter.begin(), counter.end(), ' ', '_');
        state.counters[counter + "_frame_ms"] = client * 1e3;
        state.counters[counter + "_ratio"] = ratio;
        std::printf("%s: client %.3f ms a frame, bare %.3f ms, ratio %.2f (a 60 Hz frame is 16.7 ms)\n", layout,
            client * 1e3, bare * 1e3, ratio);
    }
}
BENCHMARK(BM_DealListScrollRatio)->Iterations(1);

} // namespace
