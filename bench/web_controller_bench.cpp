// A page of about 50 KB with 10 pictures from a loopback server, loaded until it has
// finished: through the client's web controller (its progress-counting web view, toolbar
// and title), beside a bare WebKitWebView in an offscreen window loading the same page.
// Every load asks for new addresses, so neither side answers from the engine's cache.
// The last benchmark prints the ratio.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "bench/WebSideTiming.h"
#include "framework/QKUI/Web/QKWebController.h"
#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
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

struct ClientSide {
    std::shared_ptr<Window> window = Window::make(screenBounds());
    std::shared_ptr<Finishes> finishes = std::make_shared<Finishes>();
    std::shared_ptr<QKWebController> screen;

    ClientSide()
    {
        screen = QKBaseViewCTL::makeWithParams<QKWebController>(Value::dictionary({{"url", site().next()}}));
        screen->setDelegate(finishes);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        RunLoop::main().runUntil([&] { return finishes->finished >= 1; }, 30);
    }
    void load()
    {
        const int before = finishes->finished;
        screen->openURL(site().next());
        RunLoop::main().runUntil([&] { return finishes->finished > before; }, 30);
    }
};

struct BareSide {
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    GtkWidget* window = gtk_offscreen_window_new();
    WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    bool finished = false;

    BareSide()
    {
        gtk_window_set_default_size(GTK_WINDOW(window), 375, 667);
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
        gtk_widget_show_all(window);
        g_signal_connect(view, "load-changed",
            G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, BareSide* self) {
                if (event == WEBKIT_LOAD_FINISHED) self->finished = true;
            }),
            this);
        load();
    }
    ~BareSide()
    {
        gtk_widget_destroy(window);
        g_object_unref(context);
    }
    void load()
    {
        finished = false;
        webkit_web_view_load_uri(view, site().next().c_str());
        RunLoop::main().runUntil([&] { return finished; }, 30);
    }
};

double clientSeconds = 0, bareSeconds = 0;

// The run loop drives the engine's main context once a platform web view exists.
template <typename Side> struct Driven {
    std::shared_ptr<WebView> driver = WebView::make(Rect {0, 0, 1, 1});
    Side side;
    void run() { side.load(); }
};

constexpr WebSideTiming kTiming {.counter = "ms_per_load"};

void BM_WebControllerPageLoad(benchmark::State& state)
{
    timeWebSide<Driven<ClientSide>>(state, clientSeconds, kTiming);
}
BENCHMARK(BM_WebControllerPageLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareWebKitPageLoad(benchmark::State& state)
{
    timeWebSide<Driven<BareSide>>(state, bareSeconds, kTiming);
}
BENCHMARK(BM_BareWebKitPageLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PageLoadRatio(benchmark::State& state)
{
    reportRatio(state, {.what = "web page load", .client = "controller", .bare = "bare web view", .tail = " (target 1.2)"},
        clientSeconds, bareSeconds);
}
BENCHMARK(BM_PageLoadRatio)->Iterations(1);

} // namespace
