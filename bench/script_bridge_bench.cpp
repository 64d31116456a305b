// A bridge round trip: a page calls "network_status" 1,000 times, each call after the
// previous reply, through the client's script bridge; beside a bare WebKitWebView whose one
// script-message handler answers by evaluating a script in the page. Both pages are loaded
// from text and driven by the platform's run loop. The last benchmark prints the ratio.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "bench/WebSideTiming.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ScriptBridge.h"
#include "platform/ui/WebView.h"

using namespace platform;

namespace {

// Calls in one run on either side. It goes into the page's run(n) as text and into kTiming as the
// divisor, so both figures stay per call if it changes.
constexpr int kCalls = 1000;

// The client: the bridge page calls the handler again from each reply.
const char* kBridgePage = R"(<html><body><script>
function run(n) {
  window.done = false;
  var left = n;
  function next() { if (left-- <= 0) { window.done = true; return; }
    KestoJSBridge.callHandler('network_status', null, function () { next(); }); }
  next();
}
</script></body></html>)";

// The bare side: the handler answers by calling window.answer() in the page.
const char* kBarePage = R"(<html><body><script>
var left = 0;
function next() { if (left-- <= 0) { window.done = true; return; }
  window.webkit.messageHandlers.native.postMessage('network_status'); }
window.answer = function (reply) { next(); };
function run(n) { window.done = false; left = n; next(); }
</script></body></html>)";

// Turns the web view's load callback into a flag that ClientSide's constructor can wait on.
struct Recorder : WebViewDelegate {
    bool finished = false;
    void webViewDidFinishLoad(WebView&) override { finished = true; }
};

// The page sends call n+1 only from the reply to call n, so one call is in flight at a time. With
// n = 1000, next() sends 1,000 calls, and its 1,001st entry finds left at 0 and sets window.done.
struct ClientSide {
    std::shared_ptr<WebView> view = WebView::make(Rect {0, 0, 320, 480});
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<ScriptBridge> bridge;

    ClientSide()
    {
        bridge = ScriptBridge::bridgeForWebView(view, recorder, {});
        // The handler is in place before the page loads and answers at once with "1", the same
        // text the bare side passes to window.answer().
        bridge->registerHandler("network_status", [](const auto&, auto reply) { reply(Value("1")); });
        view->loadHTMLString(kBridgePage, "http://127.0.0.1/");
        RunLoop::main().runUntil([&] { return recorder->finished; }, 30);
    }
    void run()
    {
        view->evaluateJavaScript("run(" + std::to_string(kCalls) + ")", {});
        // run(n) clears window.done before its first call, so a true left by the previous run does
        // not end this wait.
        RunLoop::main().runUntil(
            [&] { return view->stringByEvaluatingJavaScriptFromString("window.done") == "true"; }, 120);
    }
};

// The same chain of calls on plain WebKitGTK. The members are initialised in the order they are
// declared: the view is created with the content manager, so content has to come before it.
struct BareSide {
    GtkWidget* window = gtk_offscreen_window_new();
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(content));
    bool loaded = false;

    BareSide()
    {
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
        gtk_widget_show_all(window);
        // The signal is connected before the handler is registered, so no message can arrive
        // unheard. The name "native" must match in the signal detail, the registration and the
        // page's messageHandlers.native.
        g_signal_connect(content, "script-message-received::native",
            G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult*, BareSide* self) {
                // A length of -1 means the script ends at its null character. No callback is
                // passed, since the page's next message is the only answer needed.
                webkit_web_view_evaluate_javascript(
                    self->view, "window.answer('1')", -1, nullptr, nullptr, nullptr, nullptr, nullptr);
            }),
            this);
        webkit_user_content_manager_register_script_message_handler(content, "native");
        g_signal_connect(view, "load-changed",
            G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, BareSide* self) {
                // load-changed also fires for earlier stages of a load; the script can count on
                // run() being defined only once it has finished.
                if (event == WEBKIT_LOAD_FINISHED) self->loaded = true;
            }),
            this);
        webkit_web_view_load_html(view, kBarePage, "http://127.0.0.1/");
        RunLoop::main().runUntil([&] { return loaded; }, 30);
    }
    // GTK itself holds a reference to a top-level window, so it has to be destroyed explicitly;
    // the view inside goes with it.
    ~BareSide() { gtk_widget_destroy(window); }
    // Asks the page whether its run is over. WebKit answers asynchronously, so this turns the main
    // loop until the callback has run. Comparing with === true makes an undefined window.done
    // count as not finished.
    bool done()
    {
        bool finished = false, answered = false;
        struct Wait {
            bool* finished;
            bool* answered;
        };
        // On the heap because the callback runs after the evaluate call has returned; the
        // callback's unique_ptr frees it.
        auto* wait = new Wait {&finished, &answered};
        webkit_web_view_evaluate_javascript(
            view, "window.done === true", -1, nullptr, nullptr, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Wait> w(static_cast<Wait*>(data));
                // Null when the evaluation failed; that reads as not finished, and run() asks
                // again. A value that is returned belongs to the caller, hence the unref.
                JSCValue* value
                    = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
                *w->finished = value && jsc_value_to_boolean(value);
                if (value) g_object_unref(value);
                *w->answered = true;
            },
            wait);
        RunLoop::main().runUntil([&] { return answered; }, 10);
        return finished;
    }
    void run()
    {
        webkit_web_view_evaluate_javascript(view, ("run(" + std::to_string(kCalls) + ")").c_str(), -1,
            nullptr, nullptr, nullptr, nullptr, nullptr);
        // done() turns the same main loop inside this wait, so messages and replies keep flowing
        // while the question is out.
        RunLoop::main().runUntil([&] { return done(); }, 120);
    }
};

// Filled by the two timing benchmarks and read by BM_BridgeRatio; each stays 0 if its benchmark is
// filtered out.
double clientSeconds = 0, bareSeconds = 0;

// Turns seconds a run into microseconds a call: a run of 0.25 s over 1,000 calls is 250 us.
constexpr WebSideTiming kTiming {.counter = "us_per_call", .scale = 1e6, .callsPerRun = kCalls};

void BM_ClientBridgeRoundTrip(benchmark::State& state)
{
    timeWebSide<ClientSide>(state, clientSeconds, kTiming);
}
// A fixed count keeps the library from repeating the benchmark to find one of its own; each
// iteration already holds 1,000 round trips.
BENCHMARK(BM_ClientBridgeRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareWebKitRoundTrip(benchmark::State& state)
{
    timeWebSide<BareSide>(state, bareSeconds, kTiming);
}
BENCHMARK(BM_BareWebKitRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BridgeRatio(benchmark::State& state)
{
    reportRatio(state, {.what = "script bridge", .scale = 1e6, .unit = "us per call"}, clientSeconds, bareSeconds);
}
// Benchmarks run in the order they are registered by default, so this one, registered last, finds
// both times filled in.
BENCHMARK(BM_BridgeRatio)->Iterations(1);

} // namespace
