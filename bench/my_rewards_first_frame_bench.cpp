// My rewards at 375x667 points, scale 2: from a reply of 100 mall orders to the first
// rendered frame of its tab (the reply decoded and turned into records and rows, the list
// reloaded, laid out and rendered, its pictures cached); beside a bare baseline parsing
// the same bytes with simdjson and drawing the same fills, pictures and texts with Cairo
// and Pango alone. The last benchmark prints the ratio, the two sides timed in turn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Source/Personal/Reward/KestoMyRewardSubListVCL.h"
#include "bench/BareFirstFrame.h"
#include "bench/RatioTiming.h"
#include "bench/ShownFrame.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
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
    const char* titles[] = {"保温杯 500毫升", "帆布双肩包", "蓝牙耳机 入门款", "无线鼠标", "护手霜三支装"};
    std::string json = R"({"status": 1, "count": 100, "orders": [)";
    for (int i = 0; i < 100; ++i) {
        if (i) json += ",";
        json += R"({"id": )" + std::to_string(i) + R"(, "no": "K)" + std::to_string(i)
            + R"(", "score": 300, "shipped_status": )" + std::to_string(i % 4)
            + R"(, "sku_attr": "颜色:白色", "created_at": "2026-12-14 10:20:00", "deal": {"title": ")"
            + titles[i % 5]
            + R"(", "price": 1990, "list_price": 2990, "image_url": {"small": "bundle://deal_list_default@2x.png"}},
            "addr": {"consignee_name": "小折", "info": "北京市海淀区学院路10号"}})";
    }
    return json + "]}";
}

struct Tab {
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoMyRewardSubListVCL> page;
    std::shared_ptr<KestoMyRewardModel> model;
    std::string text = reply();

    Tab()
    {
        benchScreen(kWidth, kHeight, kScale);
        page = KestoMyRewardSubListVCL::make();
        window = shownWindow(page);
        model = std::make_shared<KestoMyRewardModel>();
        page->setModel(model);
        window->layoutIfNeeded();
        firstFrame();
    }
    std::shared_ptr<Image> firstFrame()
    {
        const Value json = jsonDecode(text);
        model->wrapperItems(
            Value::dictionary({{"items", Value(KestoPointService::convertJsonToPresent(json, 0))}}));
        window->layoutIfNeeded();
        return renderWindow(*window, kScale);
    }
};

void BM_ClientRewardsFirstFrame(benchmark::State& state)
{
    Tab tab;
    perRun(state, [&] { useShownFrame(*tab.firstFrame()); });
}
BENCHMARK(BM_ClientRewardsFirstFrame)->Unit(benchmark::kMillisecond);

// The client's parts, to see where its time goes.
void BM_ClientRewardsReplyOnly(benchmark::State& state)
{
    Tab tab;
    perRun(state, [&] {
        const Value json = jsonDecode(tab.text);
        benchmark::DoNotOptimize(KestoPointService::convertJsonToPresent(json, 0));
    });
}
BENCHMARK(BM_ClientRewardsReplyOnly)->Unit(benchmark::kMillisecond);

void BM_ClientRewardsRenderOnly(benchmark::State& state)
{
    Tab tab;
    perRun(state, [&] { useShownFrame(*renderWindow(*tab.window, kScale)); });
}
BENCHMARK(BM_ClientRewardsRenderOnly)->Unit(benchmark::kMillisecond);

void BM_BareRewardsFirstFrame(benchmark::State& state)
{
    Tab tab;
    bareFirstFrame(state, *tab.window, tab.text, kWidth, kHeight, kScale);
}
BENCHMARK(BM_BareRewardsFirstFrame)->Unit(benchmark::kMillisecond);

// The two sides in turn.
void BM_RewardsFirstFrameRatio(benchmark::State& state)
{
    Tab tab;
    BareFirstFrame bare(*tab.window, tab.text, kWidth, kHeight, kScale);
    const TurnSeconds turns = inTurns(21, 20, [&] { useShownFrame(*tab.firstFrame()); }, bare);
    reportRatio(state, "my rewards first frame", turns.client, turns.bare);
}
BENCHMARK(BM_RewardsFirstFrameRatio)->Iterations(1);

} // namespace
