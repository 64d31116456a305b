// Choosing a number to seeing its offer: from the eleventh digit typed on the number entry
// screen to the top-up screen drawn with the new offer (the number posted back, the offer
// GET to a loopback server, the labels, the screen rendered at scale 2); beside a bare
// libcurl GET of the same reply, its simdjson parse and what the screen's frame draws again
// drawn with Cairo and Pango: the number's field with the new number, the two labels. The
// last benchmark prints the ratio, the two sides timed in turn.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Source/Mobile/KestoMobileEditVCL.h"
#include "Source/Mobile/KestoMobileRechargeModel.h"
#include "Source/Mobile/KestoMobileRechargeVCL.h"
#include "bench/BareGet.h"
#include "bench/BareScene.h"
#include "bench/BarePango.h"
#include "bench/RatioTiming.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

const char* offerReply = R"({"id": "8050", "price": "50", "cur_price": "49.80", "operator": "中国移动", "name": "中国移动50元话费", "desc": "充值后一分钟内到账", "seller_id": "21"})";

LoopbackServer& server()
{
    static LoopbackServer* s = [] {
        auto* made = new LoopbackServer;
        made->start();
        made->handle("/UrlBase/recharge", [](const LoopbackRequest&) {
            return LoopbackReply::json(R"([{"price": "30", "title": "30元"}, {"price": "50", "title": "50元"}, {"price": "100", "title": "100元"}])");
        });
        made->handle("/UrlBase/recharge/*", [](const LoopbackRequest&) { return LoopbackReply::json(offerReply); });
        return made;
    }();
    return *s;
}

// The top-up screen in a 375x667 window at scale 2, its face values loaded.
struct TopUp {
    BenchScreen device {375, 667, 2};
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoMobileRechargeVCL> screen;
    std::shared_ptr<NavigationController> nav;

    TopUp()
    {
        QKHostSettings::sharedInstance().pointAllHostsAt(server().url(""));
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
        KestoMobileEditVCL::registerClass();
        screen = KestoMobileRechargeVCL::make();
        screen->setParameters(Value(makeDictionary()));
        nav = KestoNavigationVCL::makeWithRoot(screen);
        window = Window::make(screenBounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        RunLoop::main().runUntil([&] { return screen->loadReady() && idle(); }, 10);
    }
    bool idle() const { return screen->rechargeModel()->dealService->requestArray().empty(); }
    // The number entry screen open with ten digits typed.
    std::shared_ptr<KestoMobileEditVCL> entry(const std::string& tenDigits)
    {
        auto edit = KestoMobileEditVCL::make();
        edit->setParameters(Value::dictionary({{"PhoneShowInfo", Value(screen->rechargeModel()->rechargeVo)}}));
        nav->pushViewController(edit, false);
        RunLoop::main().runUntil([&] {
            window->layoutIfNeeded();
            return nav->topViewController() == edit;
        }, 10);
        // The ten digits, grouped as the field shows them; the eleventh follows.
        edit->telEditSearchbar()->searchTextField()->setText(std::string());
        edit->telEditSearchbar()->searchTextField()->insertText(
            tenDigits.substr(0, 3) + " " + tenDigits.substr(3, 4) + " " + tenDigits.substr(7));
        return edit;
    }
    // The eleventh digit, then until the new offer is drawn.
    bool eleventh(KestoMobileEditVCL& edit)
    {
        screen->serviceSource()->setText(std::string());
        edit.telEditSearchbar()->searchTextField()->insertText("8");
        RunLoop::main().runUntil([&] { return idle() && screen->serviceSource()->text() == "中国移动"; }, 10);
        window->layoutIfNeeded();
        auto picture = renderView(*screen->view(), 2);
        benchmark::DoNotOptimize(picture);
        return screen->serviceSource()->text() == "中国移动";
    }
};

TopUp& topUp()
{
    static TopUp* t = new TopUp;
    return *t;
}

// The client's side: the number entry opened with ten digits (not timed), then the eleventh
// digit to the offer drawn; the seconds of the timed part, nothing when no offer came. Two
// numbers in turn, across the benchmarks' runs too: each eleventh digit makes a number new
// to the screen.
std::optional<double> eleventhDigitSeconds(TopUp& t)
{
    static int n = 0;
    auto edit = t.entry(n++ % 2 ? "1380000000" : "1390000000");
    const auto start = std::chrono::steady_clock::now();
    if (!t.eleventh(*edit)) return std::nullopt;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EleventhDigitToOfferDrawn(benchmark::State& state)
{
    auto& t = topUp();
    for (auto _ : state) {
        const auto seconds = eleventhDigitSeconds(t);
        if (!seconds) state.SkipWithError("no offer");
        state.SetIterationTime(seconds.value_or(0));
    }
}
BENCHMARK(BM_EleventhDigitToOfferDrawn)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The bare side: the GET, its parse, and the changed parts drawn again.
class BareOffer {
public:
    BareOffer()
        : get_(server().url("/UrlBase/recharge/50?mobile=13800000008"))
        , surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 160))
    {
    }
    ~BareOffer() { cairo_surface_destroy(surface_); }
    BareOffer(const BareOffer&) = delete;
    BareOffer& operator=(const BareOffer&) = delete;

    // False when no offer came.
    bool operator()()
    {
        if (!get_.perform()) return false;
        simdjson::dom::element root;
        if (parser_.parse(get_.body().data(), get_.body().size(), true).get(root)) return false;
        std::string_view price, name;
        if (root["cur_price"].get(price) || root["operator"].get(name)) return false;
        cairo_t* cr = cairo_create(surface_);
        cairo_scale(cr, 2, 2);
        // The number changed: its field is painted again under it, as the labels' row is.
        cairo_set_source_rgb(cr, 0xE5 / 255.0, 0xE5 / 255.0, 0xE5 / 255.0);
        cairo_rectangle(cr, 15, 0, 285, 50);
        cairo_fill(cr);
        // The two numbers in turn, as the client's side types them.
        bareDrawText(cr, n_++ % 2 ? "138 0000 0008" : "139 0000 0008", 27, 10, 22, 0x444444);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, 0, 60, 375, 20);
        cairo_fill(cr);
        bareDrawText(cr, std::string(name).c_str(), 15, 60, 14, 0x848484);
        bareDrawText(cr, (std::string(price) + "元").c_str(), 280, 60, 16, 0xE63955);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
        return true;
    }

private:
    BareGet get_;
    simdjson::dom::parser parser_;
    cairo_surface_t* surface_;
    int n_ = 0;
};

void BM_BareGetParseAndChangedParts(benchmark::State& state)
{
    BareOffer bare;
    for (auto _ : state)
        if (!bare()) state.SkipWithError("no offer");
}
BENCHMARK(BM_BareGetParseAndChangedParts)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The two sides in turn, in rounds; the ratio of the rounds' medians.
void BM_OfferRatio(benchmark::State& state)
{
    auto& t = topUp();
    BareOffer bare;
    constexpr int rounds = 15, runs = 10;
    std::vector<double> client, bareRounds;
    for (int round = 0; round < rounds; ++round) {
        double spent = 0;
        for (int i = 0; i < runs; ++i) {
            const auto seconds = eleventhDigitSeconds(t);
            if (!seconds) return state.SkipWithError("no offer");
            spent += *seconds;
        }
        client.push_back(spent / runs);
        bareRounds.push_back(secondsEach(runs, bare));
    }
    reportRatio(state, "eleventh digit to offer drawn", medianOf(client), medianOf(bareRounds), 1.5);
}
BENCHMARK(BM_OfferRatio)->Iterations(1);

} // namespace
