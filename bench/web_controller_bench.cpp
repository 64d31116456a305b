// A page of about 50 KB with 10 pictures from a loopback server, loaded until it has
// finished: through the client's web controller (its progress-counting web view, toolbar
// and title), beside a bare WebKitWebView in an offscreen window of the same size loading
// the same page. Every load asks for new addresses, so neither side answers from the
// engine's cache. The two sides load in turns in both benchmarks, each timing its own
// side; the last benchmark prints the ratio of their fastest loads and of their medians.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/WebSideTiming.h"
#include "framework/QKUI/Web/QKWebController.h"
#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Window.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

constexpr int kPictures = 10;
constexpr std::size_t kPageBytes = 50 * 1024;

// The page for one load: its pictures carry the load's number.
std::string pageFor(const std::string& load)
{
    std::string page = "<html><head><meta charset='utf-8'><title>特卖</title></head><body>";
    for (int i = 0; i < kPictures; ++i)
        page += "<img width='150' height='150' src='/pic/" + std::to_string(i) + ".png?load=" + load + "'>";
    const std::string paragraph
        = "<p>今日特卖：轻量缓震跑步鞋、无线降噪耳机、每日坚果礼盒，限时直降，包邮到家。</p>\n";
    while (page.size() + paragraph.size() < kPageBytes)
        page += paragraph;
    return page + "</body></html>";
}

struct Site {
    LoopbackServer server;
    Site()
    {
        server.start();
        server.handle("/page.html", [](const LoopbackRequest& request) {
            LoopbackReply reply = LoopbackReply::text(pageFor(request.queryValue("load").value_or("")));
            reply.contentType = "text/html; charset=utf-8";
            return reply;
        });
        const Data png = makeTestPng(300, 300, {0.9, 0.3, 0.2, 1});
        LoopbackReply picture;
        picture.body.assign(png.begin(), png.end());
        picture.contentType = "image/png";
        server.reply("/pic/*", picture);
    }
    std::string next() { return server.url("/page.html?load=" + std::to_string(++loads)); }
    int loads = 0;
};

Site& site()
{
    static Site shared;
    return shared;
}

struct Finishes : QKWebControllerDelegate {
    int finished = 0;
    void webControllerWebViewDidFinishLoad(QKWebController&, WebView&) override { ++finished; }
};

constexpr const char* kTitle = "特卖";

struct ClientSide {
    std::shared_ptr<Window> window = Window::make(screenBounds());
    std::shared_ptr<Finishes> finishes = std::make_shared<Finishes>();
    std::shared_ptr<QKWebController> screen;
    const Image* shown = nullptr; // the page's picture before the last load

    ClientSide()
    {
        screen = QKBaseViewCTL::makeWithParams<QKWebController>(Value::dictionary({{"url", site().next()}}));
        screen->setDelegate(finishes);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        RunLoop::main().runUntil([&] { return finishes->finished >= 1; }, 30);
        settle();
    }
    void run()
    {
        const int before = finishes->finished;
        shown = screen->webView()->snapshot().get();
        screen->openURL(site().next());
        RunLoop::main().runUntil([&] { return finishes->finished > before; }, 30);
    }
    // What follows a finished load: the page's picture and its title on the bar.
    void settle()
    {
        RunLoop::main().runUntil(
            [&] { return screen->webView()->snapshot().get() != shown && screen->title() == kTitle; }, 30);
    }
    Size pageSize() const { return screen->webView()->bounds().size; }
};

struct BareSide {
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    GtkWidget* window = gtk_offscreen_window_new();
    WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    bool finished = false;

    explicit BareSide(Size size)
    {
        gtk_window_set_default_size(GTK_WINDOW(window), static_cast<int>(std::ceil(size.width)),
            static_cast<int>(std::ceil(size.height)));
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
        gtk_widget_show_all(window);
        g_signal_connect(view, "load-changed",
            G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, BareSide* self) {
                if (event == WEBKIT_LOAD_FINISHED) self->finished = true;
            }),
            this);
        run();
    }
    ~BareSide()
    {
        gtk_widget_destroy(window);
        g_object_unref(context);
    }
    void run()
    {
        finished = false;
        webkit_web_view_load_uri(view, site().next().c_str());
        RunLoop::main().runUntil([&] { return finished; }, 30);
    }
    void settle() { }
};

// Both sides, made once (the client's first: its web view makes the run loop drive the
// engine's events) and warmed up by a few loads each.
struct Sides {
    ClientSide client;
    BareSide bare {client.pageSize()};
    Sides()
    {
        for (int i = 0; i < 2; ++i) {
            client.run();
            client.settle();
            bare.run();
        }
    }
};

Sides* made = nullptr; // until the ratio is printed
TurnSamples samples;

Sides* sides(benchmark::State& state)
{
    if (!ensureDisplay() || !WebView::isAvailable()) {
        state.SkipWithError("needs an X server");
        return nullptr;
    }
    if (!made) made = new Sides;
    return made;
}

constexpr WebSideTiming kTiming {.counter = "ms_per_load"};
constexpr int kTurns = 25;

void BM_WebControllerPageLoad(benchmark::State& state)
{
    if (Sides* pair = sides(state)) timeInTurns(state, *pair, true, samples, kTiming);
}
BENCHMARK(BM_WebControllerPageLoad)->Unit(benchmark::kMillisecond)->Iterations(kTurns)->UseManualTime();

void BM_BareWebKitPageLoad(benchmark::State& state)
{
    if (Sides* pair = sides(state)) timeInTurns(state, *pair, false, samples, kTiming);
}
BENCHMARK(BM_BareWebKitPageLoad)->Unit(benchmark::kMillisecond)->Iterations(kTurns)->UseManualTime();

// On a shared machine a side's loads fall into stretches of seconds where its engine
// processes wait for a busy core; the fastest load of each side is its cost without that
// wait, so the ratio is of the fastest loads (the medians are printed beside them).
void BM_PageLoadRatio(benchmark::State& state)
{
    const auto fastest = [](const std::vector<double>& values) {
        return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    };
    const double clientMedian = medianOf(samples.client), bareMedian = medianOf(samples.bare);
    char tail[200];
    std::snprintf(tail, sizeof tail,
        " (target 1.2; the fastest of %zu loads a side, taken in turns; medians %.1f and %.1f ms, "
        "ratio %.2f)",
        samples.client.size(), clientMedian * 1e3, bareMedian * 1e3,
        bareMedian > 0 ? clientMedian / bareMedian : 0);
    std::printf(
        "web page load, this process's CPU a load (medians): controller %.2f ms, bare web view %.2f ms\n",
        medianOf(samples.clientCpu) * 1e3, medianOf(samples.bareCpu) * 1e3);
    state.counters["client_cpu_ms"] = medianOf(samples.clientCpu) * 1e3;
    state.counters["bare_cpu_ms"] = medianOf(samples.bareCpu) * 1e3;
    state.counters["median_ratio"] = bareMedian > 0 ? clientMedian / bareMedian : 0;
    reportRatio(state,
        {.what = "web page load", .client = "controller", .bare = "bare web view", .tail = tail},
        fastest(samples.client), fastest(samples.bare));
    delete made;
    made = nullptr;
}
BENCHMARK(BM_PageLoadRatio)->Iterations(1);

} // namespace
