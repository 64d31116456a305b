// Opening a lottery at 375x667 points, scale 2: from the detail reply (five banner pictures
// already cached, a rules text, 10 KB of details HTML) to the first rendered frame of the
// screen, before the details row has measured its page; beside a bare baseline parsing the
// same bytes with simdjson and drawing the same fills, pictures and texts with Cairo and
// Pango alone. The runs take the same reply on the open screen, as a reload does: the
// details row keeps its web view and page, so no run pays for a new web engine view.
// The last benchmark prints the ratio, the two sides timed in turn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Source/Lottery/Detail/KestoLotteryDetailModel.h"
#include "Source/Lottery/Detail/KestoLotteryDetailVCL.h"
#include "bench/BareFirstFrame.h"
#include "bench/RatioTiming.h"
#include "bench/ShownFrame.h"
#include "framework/Core/QKURLCache.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;

std::string picture(int i)
{
    return "http://pictures.bench/lottery/" + std::to_string(i) + ".png";
}

std::string reply()
{
    std::string pictures;
    for (int i = 0; i < 5; ++i) pictures += (i ? ", \"" : "\"") + picture(i) + "\"";
    std::string details;
    while (details.size() < 10 * 1024)
        details += "<p style=\\\"color:#333\\\">蓝牙耳机，入耳式设计，续航二十小时，附送充电盒一只。</p>"
                   "<img src=\\\"bundle://deal_list_default@2x.png\\\"/>";
    return R"({"deal_id": "7101", "title": "蓝牙耳机 入门款 零元抽奖", "price": 990, "list_price": 12900,
        "draw_num": 128, "stock": "3", "price_num": "3", "expire_time": "2036-12-20 10:00:00",
        "server_time": "2036-12-17 09:00:00", "lottery_status": -2, "pic": [)"
        + pictures + R"(], "lottery_info": "1. 每人每期限参与一次，分享后再获一个抽奖码。\n2. 开奖后三个工作日内发货。",
        "content": ")" + details + "\"}";
}

struct Screen {
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoLotteryDetailVCL> page;
    std::string text = reply();

    Screen()
    {
        benchScreen(kWidth, kHeight, kScale);
        for (int i = 0; i < 5; ++i)
            QKURLCache::sharedCache()->storeImage(makeTestImage(640, 320, 1, Color::make(0.2 * i, 0.5, 0.8)), picture(i));
        page = KestoLotteryDetailVCL::make();
        page->setParameters(Value::dictionary({{"lotteryId", Value("1001")}}));
        window = shownWindow(page);
        window->layoutIfNeeded();
        firstFrame();
    }
    std::shared_ptr<Image> firstFrame()
    {
        page->detailModel()->takeReply(jsonDecode(text));
        page->reloadTableData();
        window->layoutIfNeeded();
        return renderWindow(*window, kScale);
    }
};

void BM_ClientLotteryFirstFrame(benchmark::State& state)
{
    Screen s;
    perRun(state, [&] { useShownFrame(*s.firstFrame()); });
}
BENCHMARK(BM_ClientLotteryFirstFrame)->Unit(benchmark::kMillisecond);

// The client's parts, to see where its time goes.
void BM_ClientLotteryReplyOnly(benchmark::State& state)
{
    Screen s;
    perRun(state, [&] { s.page->detailModel()->takeReply(jsonDecode(s.text)); });
}
BENCHMARK(BM_ClientLotteryReplyOnly)->Unit(benchmark::kMillisecond);

void BM_ClientLotteryRenderOnly(benchmark::State& state)
{
    Screen s;
    perRun(state, [&] { useShownFrame(*renderWindow(*s.window, kScale)); });
}
BENCHMARK(BM_ClientLotteryRenderOnly)->Unit(benchmark::kMillisecond);

void BM_BareLotteryFirstFrame(benchmark::State& state)
{
    Screen s;
    bareFirstFrame(state, *s.window, s.text, kWidth, kHeight, kScale);
}
BENCHMARK(BM_BareLotteryFirstFrame)->Unit(benchmark::kMillisecond);

// The two sides in turn.
void BM_LotteryFirstFrameRatio(benchmark::State& state)
{
    Screen s;
    BareFirstFrame bare(*s.window, s.text, kWidth, kHeight, kScale);
    const TurnSeconds turns = inTurns(21, 20, [&] { useShownFrame(*s.firstFrame()); }, bare);
    reportRatio(state, "opening a lottery", turns.client, turns.bare);
}
BENCHMARK(BM_LotteryFirstFrameRatio)->Iterations(1);

} // namespace
