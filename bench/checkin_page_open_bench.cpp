// The check-in page at 375x667 points, scale 2, in a month of 42 calendar positions:
// from today's query reply to the first rendered frame (the reply decoded and shown, the
// calendar reloaded with fresh cells, laid out and rendered), beside a bare baseline
// parsing the same bytes with simdjson and drawing the same day numbers, bands and labels
// with Cairo and Pango alone. Then a marking reload after a check-in history of 40
// entries, against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "Source/Personal/ToCheckIn/KestoCheckInCalendarVCL.h"
#include "Source/Personal/ToCheckIn/KestoPersonalCheckInVCL.h"
#include "bench/BareFirstFrame.h"
#include "bench/RatioTiming.h"
#include "bench/ShownFrame.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceItem.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;
// 2026-08-15 04:00 UTC: August 2026 starts on a Saturday, so its grid has 42 positions.
constexpr double kNow = 1786766400;

const std::string queryReply
    = R"({"status":4,"score":1268,"current_score":3,"tomorrow_score":3,"day":5,"signin":1})";

// 40 check-ins of the month and the days around it, newest first.
std::string historyReply()
{
    std::string json = R"({"status":1,"score_histories":[)";
    for (int i = 0; i < 40; ++i) {
        if (i) json += ",";
        const int month = i < 28 ? 8 : 7;
        const int day = i < 28 ? 28 - i : 59 - i;
        json += stringWithFormat(R"({"create_at":"2026-%02d-%02d 09:12:00","score":3,"desc":"每日签到"})", month, day);
    }
    return json + "]}";
}

struct Page {
    VirtualClockScope clock {kNow};
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoPersonalCheckInVCL> page;
    std::string history = historyReply();

    Page()
    {
        benchScreen(kWidth, kHeight, kScale);
        page = makeShared<KestoPersonalCheckInVCL>();
        window = shownWindow(page);
        window->layoutIfNeeded();
        // Bands on the first two weeks and two tagged promotion days.
        auto calendar = page->calendarViewController();
        for (const auto& item : calendar->dateItemsArray()) {
            if (item->index >= 2 && item->index <= 12 && item->index != 7) item->checkInFinish = true;
            if (item->index == 11 || item->index == 23) {
                item->hasPromotionInformation = true;
                item->promotionItem = std::make_shared<KestoPromotionEntranceItem>();
            }
        }
        firstFrame();
    }
    std::shared_ptr<Image> firstFrame()
    {
        page->checkInFinish(jsonDecode(queryReply));
        page->calendarViewController()->refreshCalendarUI();
        window->layoutIfNeeded();
        return renderWindow(*window, kScale);
    }
    std::shared_ptr<Image> markingFrame()
    {
        const Value reply = jsonDecode(history);
        std::vector<KestoCheckInHistoryItem> items;
        const Value list = reply["score_histories"];
        for (std::size_t i = 0; i < list.count(); ++i)
            items.push_back({static_cast<std::int32_t>(i), list[i]["create_at"].stringValue()});
        page->calendarViewController()->settingCheckInHistory(items);
        window->layoutIfNeeded();
        return renderWindow(*window, kScale);
    }
};

std::map<std::string, double> seconds;

void BM_ClientCheckInPageFirstFrame(benchmark::State& state)
{
    Page page;
    state.counters["positions"] = double(page.page->calendarViewController()->dateItemsArray().size());
    seconds["client"] = perRun(state, [&] { useShownFrame(*page.firstFrame()); });
}
BENCHMARK(BM_ClientCheckInPageFirstFrame)->Unit(benchmark::kMillisecond);

// The client's parts, to see where its time goes.
void BM_ClientCheckInPageRenderOnly(benchmark::State& state)
{
    Page page;
    perRun(state, [&] { useShownFrame(*renderWindow(*page.window, kScale)); });
}
BENCHMARK(BM_ClientCheckInPageRenderOnly)->Unit(benchmark::kMillisecond);

void BM_BareCheckInPageFirstFrame(benchmark::State& state)
{
    Page page;
    seconds["bare"] = bareFirstFrame(state, *page.window, queryReply, kWidth, kHeight, kScale);
}
BENCHMARK(BM_BareCheckInPageFirstFrame)->Unit(benchmark::kMillisecond);

void BM_CheckInPageFirstFrameRatio(benchmark::State& state)
{
    reportRatio(state, "check-in page first frame", seconds["client"], seconds["bare"]);
}
BENCHMARK(BM_CheckInPageFirstFrameRatio)->Iterations(1);

void BM_ClientCheckInMarkingReload(benchmark::State& state)
{
    Page page;
    seconds["marking"] = perRun(state, [&] { useShownFrame(*page.markingFrame()); });
    state.counters["checked_days"] = [&] {
        int n = 0;
        for (const auto& item : page.page->calendarViewController()->dateItemsArray())
            n += item->checkInFinish;
        return double(n);
    }();
}
BENCHMARK(BM_ClientCheckInMarkingReload)->Unit(benchmark::kMillisecond);

void BM_CheckInMarkingReloadFrame(benchmark::State& state)
{
    reportRatio(state, RatioLine {"check-in marking reload (40 entries)", "frame", "60 Hz budget"},
        seconds["marking"], 1.0 / 60);
}
BENCHMARK(BM_CheckInMarkingReloadFrame)->Iterations(1);

} // namespace
