// Opening a deal: from the router's open of a marketplace deal to the detail page's
// did-finish and its first rendered frame (a 50 KB page with 10 pictures from a loopback
// server, with link ruling and page scripts on); beside a bare WebKitWebView loading the
// same page to load-finished and its first snapshot, in the same run. The last benchmark
// prints the ratio.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/WebSideTiming.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTaoBaoWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoWebVCL.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempSandbox.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

// About 50 KB: ten pictures and paragraphs of text.
std::string itemPage()
{
    std::string page = "<html><head><meta charset='utf-8'><title>宝贝</title></head><body style='margin:0'>";
    // The ten pictures have different addresses, so the engine has ten resources to fetch and not
    // one reused ten times. These paths must match the ones Page registers on the server.
    for (int i = 0; i < 10; ++i)
        page += "<img style='width:100%' src='/pic/" + std::to_string(i) + ".png'>";
    // size() counts bytes, not characters, so the loop ends with the first paragraph that brings
    // the page to 51200 bytes or more. The overshoot is less than one paragraph, plus the closing
    // tags.
    while (page.size() < 50 * 1024)
        page += "<p>商城宝贝详情：面料、尺码、洗涤说明与买家评价，每段都是一样长的说明文字。</p>";
    return page + "</body></html>";
}

struct Page {
    LoopbackServer server;
    Page()
    {
        server.start();
        // The content type is replaced so that the engine parses the body as a page with pictures
        // and scripts. Served as plain text, it would load no pictures and the benchmark would
        // measure something else.
        LoopbackReply html = LoopbackReply::text(itemPage());
        html.contentType = "text/html; charset=utf-8";
        server.reply("/item", html);
        // One PNG is encoded once and its bytes are copied into ten replies, so the pictures
        // differ by address and not by content.
        const Data png = makeTestPng(320, 200, {0.2, 0.5, 0.7, 1});
        for (int i = 0; i < 10; ++i) {
            LoopbackReply picture;
            picture.body.assign(png.begin(), png.end());
            picture.contentType = "image/png";
            server.reply("/pic/" + std::to_string(i) + ".png", picture);
        }
    }
};

Page& page()
{
    // Built on first use and kept until the program ends. Both sides load from this one server, so
    // they receive the same bytes.
    static Page shared;
    return shared;
}

struct ClientSide {
    TempSandbox sandbox;
    std::shared_ptr<Window> window = Window::make();
    std::shared_ptr<NavigationController> navigation;
    int opened = 0;

    ClientSide()
    {
        // The first call of page() here also starts the server. The hosts are redirected before
        // the controllers below are created.
        QKHostSettings::sharedInstance().pointAllHostsAt(page().server.url(""));
        KestoWebVCL::registerStoryboard();
        KestoDealDetailWebVCL::registerStoryboard();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(KestoForwardController::make());
        auto& data = KestoDataModelSingleton::sharedInstance();
        // Link ruling and page scripts on; no automatic login to leave the page.
        data.setUrlFilterDict(jsonDecode(R"({"sites": [{"appScheme": ["x://"], "enableLocalAppControl": 1,
            "downloadAppControl": 2, "appDownloadUrl": ["http://dl/"], "selfDownloadUrl": "http://own/",
            "scripts": "window.a = 1; window.b = 2"}, {"downloadAppControl": 1}]})"));
        auto config = std::make_shared<KestoConfigBVO>();
        config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
        config->taoBaoSwitchBVO = std::make_shared<KestoCheckConfigTaoBaoSwitchBVO>();
        data.setConfigBVO(config);
        // This root screen stays at the bottom of the stack. run() pushes a detail page over it
        // through the forward singleton and pops back to it afterwards.
        navigation = NavigationController::make(KestoWebVCL::make());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
    }
    // One opening: build a deal, open it through the forward singleton, wait for the load to start
    // and then to end, render the screen, and return to the root screen.
    void run()
    {
        auto deal = std::make_shared<KestoDealVo>();
        // The counter rises before use, so the first deal has id 1 and the address ends in ?n=1,
        // the second in ?n=2. A new address for each opening keeps an earlier load of the page
        // from standing in for this one.
        deal->dealId = ++opened;
        deal->title = "宝贝";
        deal->sourceType = 0;
        deal->wapUrl = page().server.url("/item") + "?n=" + std::to_string(opened);
        KestoForwardSingleton::sharedInstance().forward().openDealDetailPage(
            Value::dictionary({{"deal", Value(deal)}, {"_toTaoBao", Value("")}}));
        auto screen = std::dynamic_pointer_cast<KestoDealDetailTaoBaoWebVCL>(navigation->topViewController());
        if (!screen) return;
        // Started, then finished: the address being loaded is cleared by did-finish.
        const auto t0 = std::chrono::steady_clock::now();
        // The start has to be seen first. Before the load begins there is no loading address, and
        // the condition of the next wait could then hold at once, ending the opening before the
        // page was fetched.
        RunLoop::main().runUntil([&] { return screen->loadingURL().has_value(); }, 30);
        const auto t1 = std::chrono::steady_clock::now();
        // Two conditions are combined: the screen has handled did-finish, and the web view itself
        // reports that it is idle.
        RunLoop::main().runUntil([&] { return !screen->loadingURL() && !screen->webView()->isLoading(); }, 30);
        const auto t2 = std::chrono::steady_clock::now();
        // The three clock readings feed this trace alone. The benchmark's own figure comes from
        // timeWebSide.
        if (std::getenv("DEAL_OPEN_TRACE"))
            std::fprintf(stderr, "start %.1f ms, finish %.1f ms\n",
                std::chrono::duration<double, std::milli>(t1 - t0).count(), std::chrono::duration<double, std::milli>(t2 - t1).count());
        // Checked on the first opening alone, so later ones don't pay for the extra script call.
        // The filter dictionary's script sets window.b to 2, so the string "2" shows that it ran
        // in this page. A mismatch prints a message and the run goes on.
        if (opened == 1 && screen->webView()->stringByEvaluatingJavaScriptFromString("String(window.b)") != "2")
            std::fprintf(stderr, "deal open: the page scripts did not run\n");
        // The first frame belongs to the opening, so its result is passed to DoNotOptimize to keep
        // the rendering from being dropped as unused.
        benchmark::DoNotOptimize(renderScreen());
        // Popped without animation, so the next opening starts from the root screen and finds no
        // earlier detail page on top.
        navigation->popToRootViewControllerAnimated(false);
    }
};

// A new view for every opening, as a detail page makes its own.
struct BareSide {
    int opened = 0;

    void run()
    {
        // An offscreen window gives the view a real size of 375 by 667 and lets it draw without
        // appearing on the display.
        GtkWidget* window = gtk_offscreen_window_new();
        WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
        gtk_window_set_default_size(GTK_WINDOW(window), 375, 667);
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
        gtk_widget_show_all(window);
        bool loaded = false;
        // Connected before the load is requested, so the finished event can't be missed. The
        // handler receives the address of the local flag, and WebKit reports finished after a
        // failed load too, which also ends the wait.
        g_signal_connect(view, "load-changed",
            G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, bool* done) {
                if (event == WEBKIT_LOAD_FINISHED) *done = true;
            }),
            &loaded);
        // The query is named differently from the client's ?n=, so neither side asks for a page
        // address the other has already loaded.
        const std::string address = page().server.url("/item") + "?bare=" + std::to_string(++opened);
        webkit_web_view_load_uri(view, address.c_str());
        RunLoop::main().runUntil([&] { return loaded; }, 30);
        bool shot = false;
        // The snapshot is asynchronous. The finish call hands over a surface that the callback
        // must destroy, or null on failure. The flag is set in both cases, so a failed snapshot
        // doesn't hold up the run.
        webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                if (cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr))
                    cairo_surface_destroy(surface);
                *static_cast<bool*>(data) = true;
            },
            &shot);
        RunLoop::main().runUntil([&] { return shot; }, 10);
        gtk_widget_destroy(window);
    }
};

// Filled by the first two benchmarks and read by the last. They must run first and in the same
// process, or the ratio is made from zeros.
double clientSeconds = 0, bareSeconds = 0;

// The engine's first start is not part of an opening.
constexpr WebSideTiming kTiming {.counter = "ms_per_open", .warmUp = true};

void BM_ClientOpensAMarketplaceDeal(benchmark::State& state)
{
    // ClientSide and BareSide both have a default constructor and a run() method, so the same
    // template and the same timing settings serve both.
    timeWebSide<ClientSide>(state, clientSeconds, kTiming);
}
BENCHMARK(BM_ClientOpensAMarketplaceDeal)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareWebKitLoadsThePage(benchmark::State& state)
{
    timeWebSide<BareSide>(state, bareSeconds, kTiming);
}
BENCHMARK(BM_BareWebKitLoadsThePage)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DealOpenRatio(benchmark::State& state)
{
    reportRatio(state, {.what = "deal open"}, clientSeconds, bareSeconds);
}
BENCHMARK(BM_DealOpenRatio)->Iterations(1);

} // namespace
