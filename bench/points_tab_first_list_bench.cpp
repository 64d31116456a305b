// The points-mall tab's first list at 375x667 points, scale 2: from the page-1 reply of 20
// zero-yuan offers to the first rendered frame of its page (the reply decoded and turned
// into offer records and rows, the list reloaded, laid out and rendered, its pictures
// cached); beside a bare baseline parsing the same bytes with simdjson and drawing the same
// fills, pictures and texts with Cairo and Pango alone. The last benchmark prints the ratio.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "Source/Point/List/KestoPointListBaseModel.h"
#include "Source/Point/List/KestoPointListBaseVCL.h"
#include "bench/BareFirstFrame.h"
#include "bench/RatioTiming.h"
#include "bench/ShownFrame.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;

// Offers of every state the rows tell apart: running, not started, ended, sold out.
std::string reply()
{
    const char* titles[] = {"保温杯 家用款", "帆布袋，限量发售，数量有限先到先得", "数据线", "护手霜三支装", "蓝牙耳机 入门款"};
    const char* begun[] = {"2026-12-01 10:00:00", "2027-02-01 10:00:00", "2026-10-01 10:00:00", "2026-12-01 10:00:00"};
    const char* ended[] = {"2027-03-31 23:59:59", "2027-03-31 23:59:59", "2026-11-01 10:00:00", "2027-03-31 23:59:59"};
    std::string json = "[";
    for (int i = 0; i < 20; ++i) {
        if (i) json += ",";
        const int state = i % 4;
        json += R"({"id": )" + std::to_string(i + 1) + R"(, "required_jifen": )" + std::to_string(100 * (i % 7 + 1))
            + R"(, "url_name": "zero-)" + std::to_string(i + 1) + R"(", "title": ")" + titles[i % 5]
            + R"(", "description": "精选好物，积分即可换购", "price": 2990, "begun_at": ")" + begun[state]
            + R"(", "ended_at": ")" + ended[state] + R"(", "join_count": 407, "total_count": 50, "required_user_rank": )"
            + std::to_string(i % 4) + R"(, "deal_type": 0, "cur_price": 0, "sku": {"items": [{"id": 1, "oos": )"
            + (state == 3 ? "true" : "false")
            + R"(}]}, "image_url": {"small": "bundle://deal_list_default@2x.png", "big": "bundle://deal_list_default@2x.png"},
            "status": 2})";
    }
    return json + "]";
}

struct Tab {
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoPointListZeroVCL> page;
    std::shared_ptr<KestoPointListZeroModel> model;
    std::string text = reply();

    Tab()
    {
        benchScreen(kWidth, kHeight, kScale);
        page = KestoPointListZeroVCL::make();
        window = shownWindow(page);
        model = std::make_shared<KestoPointListZeroModel>();
        page->setModel(model);
        window->layoutIfNeeded();
        firstFrame();
    }
    std::shared_ptr<Image> firstFrame()
    {
        const Value json = jsonDecode(text);
        model->setPageNumber(1);
        model->wrapperItems(Value::dictionary({{"items", Value(KestoPointService::convertToExchangeDealList(json))}}));
        window->layoutIfNeeded();
        return renderWindow(*window, kScale);
    }
};

std::map<std::string, double> seconds;

void BM_ClientPointsFirstList(benchmark::State& state)
{
    Tab tab;
    seconds["client"] = perRun(state, [&] { useShownFrame(*tab.firstFrame()); });
}
BENCHMARK(BM_ClientPointsFirstList)->Unit(benchmark::kMillisecond);

// The client's parts, to see where its time goes.
void BM_ClientPointsReplyOnly(benchmark::State& state)
{
    Tab tab;
    perRun(state, [&] {
        const Value json = jsonDecode(tab.text);
        benchmark::DoNotOptimize(KestoPointService::convertToExchangeDealList(json));
    });
}
BENCHMARK(BM_ClientPointsReplyOnly)->Unit(benchmark::kMillisecond);

void BM_ClientPointsRenderOnly(benchmark::State& state)
{
    Tab tab;
    perRun(state, [&] { useShownFrame(*renderWindow(*tab.window, kScale)); });
}
BENCHMARK(BM_ClientPointsRenderOnly)->Unit(benchmark::kMillisecond);

void BM_BarePointsFirstList(benchmark::State& state)
{
    Tab tab;
    seconds["bare"] = bareFirstFrame(state, *tab.window, tab.text, kWidth, kHeight, kScale);
}
BENCHMARK(BM_BarePointsFirstList)->Unit(benchmark::kMillisecond);

void BM_PointsFirstListRatio(benchmark::State& state)
{
    reportRatio(state, "points tab first list", seconds["client"], seconds["bare"]);
}
BENCHMARK(BM_PointsFirstListRatio)->Iterations(1);

} // namespace
