// The exchange-order list at 375x667 points, scale 2, with 20 unpaid orders all counting
// down: one tick's frame (every shown row's count-down text renewed, the list laid out and
// rendered); beside a bare baseline drawing the same fills, pictures and texts with Cairo
// and Pango alone. The last benchmark prints the ratio and the frame against 60 Hz.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "Source/Personal/Order/OrderList/KestoNormalOrderListCell.h"
#include "Source/Personal/Order/OrderList/KestoOrderListItem.h"
#include "Source/Personal/Order/OrderList/KestoOrderListModel.h"
#include "Source/Personal/Order/OrderList/KestoOrderListVCL.h"
#include "bench/BareScene.h"
#include "bench/RatioTiming.h"
#include "bench/ShownFrame.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;

// Each benchmark that draws builds its own list. The constructor ends with one tick, so the first
// frame with all the rows in place is made before any timing starts.
struct List {
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoOrderListVCL> screen;

    List()
    {
        benchScreen(kWidth, kHeight, kScale);
        screen = KestoOrderListVCL::make();
        window = shownWindow(screen);
        window->layoutIfNeeded();
        // Twenty unpaid orders, each ending within the hour.
        const DateFormatter format("yyyy-MM-dd HH:mm:ss");
        const char* titles[] = {"蓝牙耳机 家用款", "保温饭盒", "运动手环 家用款", "双肩包", "电热水壶"};
        // A reference to the model's own items, so the clear and the pushes below change the model
        // itself.
        auto& rows = screen->orderListModel()->items();
        rows.clear();
        for (int i = 0; i < 20; ++i) {
            auto order = std::make_shared<KestoOrderBVO>();
            order->orderId = Value(std::to_string(1000 + i));
            order->orderState = Value("1");
            order->stateDesc = Value("等待买家付款");
            // The deadlines are staggered from the moment of construction: row 0 ends in 600 s,
            // row 19 in 600 + 90 * 19 = 2310 s, or 38.5 minutes. A List ticked for more than ten
            // minutes would pass its first deadline, and its rows would no longer all be counting
            // down.
            order->cancelTime = Value(format.stringFromDate(Date::now().addingTimeInterval(600 + 90 * i)));
            order->productName = Value(titles[i % 5]);
            order->count = Value("1");
            order->curPrice = Value("1990");
            order->amount = Value("1990");
            order->curScore = Value(i % 2 ? "300" : "0");
            order->score = order->curScore;
            auto row = std::make_shared<KestoOrderListItem>();
            row->orderBvo = order;
            rows.push_back(row);
        }
        // The rows must be complete by now, since the single section is built from a copy of them.
        screen->setDataSource(std::make_shared<KestoOrderListDataSource>(
            std::vector<QKItems> {rows}, std::vector<std::string> {std::string()}));
        window->layoutIfNeeded();
        tick();
    }
    // Renews the texts by calling the cells directly, with no wait for a timer. Only visible cells
    // are touched, so the cost follows the screen height and not the 20 orders; cells of another
    // type are skipped by the cast.
    std::shared_ptr<Image> tick()
    {
        for (const auto& cell : screen->tableView()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<KestoNormalOrderListCell>(cell))
                row->calulatingTimeStart();
        window->layoutIfNeeded();
        return renderWindow(*window, kScale);
    }
};

// Seconds per run, left here by the two timed benchmarks for the ratio. A side that did not run
// reads as 0, because operator[] inserts a zero.
std::map<std::string, double> seconds;

void BM_ClientOrderListTickFrame(benchmark::State& state)
{
    List list;
    seconds["client"] = perRun(state, [&] { useShownFrame(*list.tick()); });
}
BENCHMARK(BM_ClientOrderListTickFrame)->Unit(benchmark::kMillisecond);

void BM_BareOrderListTickFrame(benchmark::State& state)
{
    List list;
    Scene scene;
    // Collected once, outside the timed part: the bare side redraws the same fixed texts each run
    // and pays nothing for walking the views.
    collect(*list.window, scene, kHeight);
    seconds["bare"] = perRun(state, [&] { bareRender(scene, kWidth, kHeight, kScale); });
    state.counters["items_per_frame"] = double(scene.size());
}
BENCHMARK(BM_BareOrderListTickFrame)->Unit(benchmark::kMillisecond);

void BM_OrderListTickFrameRatio(benchmark::State& state)
{
    reportRatio(state, "order list count-down frame", seconds["client"], seconds["bare"]);
    state.counters["frame_ms"] = seconds["client"] * 1000;
    // The share of a 60 Hz frame used: 0.005 s gives 5 ms above and 0.3 here.
    state.counters["of_60Hz_frame"] = seconds["client"] / (1.0 / 60);
}
// Registered last, because benchmarks run in order of registration by default and both times must
// already be stored.
BENCHMARK(BM_OrderListTickFrameRatio)->Iterations(1);

} // namespace
