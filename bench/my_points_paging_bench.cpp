// My points at 375x667 points, scale 2: from the reply of a second history page of 20
// records to the rendered frame with the appended rows (the reply decoded and turned into
// records and rows, the sections rebuilt, the table reloaded, laid out and rendered);
// beside a bare baseline parsing the same bytes with simdjson and drawing the same fills
// and texts with Cairo and Pango alone. The last benchmark prints the ratio.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include <simdjson.h>

#include "Source/Personal/ScoreHistory/KestoMyScoreCells.h"
#include "Source/Personal/ScoreHistory/KestoMyScoreViewCTL.h"
#include "bench/BareScene.h"
#include "bench/RatioTiming.h"
#include "bench/ShownFrame.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;

std::string page(int first)
{
    const char* what[] = {"每日签到", "分享回来奖励", "兑换棉麻收纳篮", "积分抽奖：保温杯", "购物返积分"};
    std::string json = R"({"score": 1280, "has_next": 1, "score_histories": [)";
    for (int i = 0; i < 20; ++i) {
        if (i) json += ",";
        json += R"({"id": )" + std::to_string(first + i) + R"(, "description": ")" + what[i % 5]
            + R"(", "create_time": "2026-12-)" + std::to_string(10 + i % 9)
            + R"( 08:12:03", "rule_id": "r", "score": )" + std::to_string(i % 3 ? 3 : -300) + "}";
    }
    return json + "]}";
}

struct Page {
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoMyScoreViewCTL> screen;
    std::string second = page(21);

    Page()
    {
        benchScreen(kWidth, kHeight, kScale);
        // No request of the page may leave the machine: every host is a closed port.
        QKHostSettings::sharedInstance().pointAllHostsAt("http://127.0.0.1:9");
        screen = KestoMyScoreViewCTL::make();
        screen->initWithParams(Value());
        window = shownWindow(screen);
        window->layoutIfNeeded();
        screen->getScoreAccountFinish(QKScoreConsume::scoreAccountResult(jsonDecode(
            R"({"score": 1280, "expiring_score": 120, "expiring_time": "2026-12-31 23:59:59", "score_accounts": []})")));
        screen->setPageNum(1);
        screen->getScoreHistoryFinish(QKScoreConsume::scoreHistoryResult(jsonDecode(page(1))));
        window->layoutIfNeeded();
        appended();
    }
    // The first page as it stood, then the second page's reply to its frame.
    std::shared_ptr<Image> appended()
    {
        auto& rows = screen->sectionRecordItems();
        if (rows.size() > 20) rows.resize(20);
        auto more = std::make_shared<KestoLoadMoreItem>();
        more->text = std::string("努力加载中...");
        more->loading = true;
        rows.push_back(more);
        screen->setPageNum(2);
        screen->getScoreHistoryFinish(QKScoreConsume::scoreHistoryResult(jsonDecode(second)));
        if (auto table = screen->tableView()) table->setContentOffset(Point {0, 20 * 44}, false);
        window->layoutIfNeeded();
        return renderWindow(*window, kScale);
    }
};

std::map<std::string, double> seconds;

void BM_ClientPointsSecondPage(benchmark::State& state)
{
    Page p;
    seconds["client"] = perRun(state, [&] { useShownFrame(*p.appended()); });
}
BENCHMARK(BM_ClientPointsSecondPage)->Unit(benchmark::kMillisecond);

void BM_ClientPointsRenderOnly(benchmark::State& state)
{
    Page p;
    perRun(state, [&] { useShownFrame(*renderWindow(*p.window, kScale)); });
}
BENCHMARK(BM_ClientPointsRenderOnly)->Unit(benchmark::kMillisecond);

void BM_BarePointsSecondPage(benchmark::State& state)
{
    Page p;
    Scene scene;
    collect(*p.window, scene, kHeight);
    simdjson::dom::parser parser;
    seconds["bare"] = perRun(state, [&] {
        simdjson::dom::element root;
        auto error = parser.parse(p.second.data(), p.second.size(), true).get(root);
        benchmark::DoNotOptimize(error);
        bareRender(scene, kWidth, kHeight, kScale);
    });
    state.counters["items_per_frame"] = double(scene.size());
}
BENCHMARK(BM_BarePointsSecondPage)->Unit(benchmark::kMillisecond);

void BM_PointsSecondPageRatio(benchmark::State& state)
{
    reportRatio(state, "my points second page", seconds["client"], seconds["bare"]);
}
BENCHMARK(BM_PointsSecondPageRatio)->Iterations(1);

} // namespace
