// One keystroke in the search page's search bar until the suggestion rows for the new text
// are drawn: the suggestion request to a loopback server, its reply decoded into rows, the
// table rebuilt and rendered at scale 2; beside a bare libcurl GET of the same reply, a
// simdjson parse of it and the ten rows' words drawn with Pango at scale 2, as the client
// draws the rows whose text is new. A second client figure stops once the rows are in, so the drawing's
// share can be told apart. A third figure has the reply's words follow the typed text, so
// that every row's text is new.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/BareGet.h"
#include "bench/BarePango.h"
#include "bench/RatioTiming.h"
#include "bench/ScratchFolder.h"
#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeVCL.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionVCL.h"
#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

// Ten suggestions, as the service sends for a two-character word.
std::string suggestionReply(const std::string& word = "连衣")
{
    std::string body = "[";
    const char* tails[]
        = {"裙", "裙 长款", "裙 夏", "裙 碎花", "衣", "衣 男", "衣 加厚", "帽", "帽 卫衣", "子"};
    for (int i = 0; i < 10; ++i)
        body += std::string(i ? "," : "") + R"({"word":")" + word + tails[i] + R"(","count":)"
            + std::to_string(120 - i * 7) + "}";
    return body + "]";
}

std::string queryValue(const LoopbackRequest& request, const std::string& name)
{
    for (const auto& [key, value] : request.query)
        if (key == name) return value;
    return {};
}

LoopbackServer& server()
{
    static LoopbackServer* s = [] {
        auto* made = new LoopbackServer;
        made->start();
        const std::string reply = suggestionReply();
        // Words typed after "毛" get suggestions that begin with what was typed, so every
        // row's text changes with each keystroke.
        made->handle("/UrlBase/v2/suggestion", [reply](const LoopbackRequest& request) {
            const std::string typed = queryValue(request, "q");
            if (typed.rfind("毛", 0) == 0) return LoopbackReply::json(suggestionReply(typed));
            return LoopbackReply::json(reply);
        });
        made->handle("/UrlBase/v4/search", [](const LoopbackRequest&) {
            return LoopbackReply::json(R"({"objects":[],"meta":{"has_next":0}})");
        });
        made->handle("/UrlBase/v3/deals/recommend", [](const LoopbackRequest&) {
            return LoopbackReply::json(R"({"objects":[],"meta":{"has_next":0}})");
        });
        return made;
    }();
    return *s;
}

// The search page in a 375x667 window at scale 2, opened with a word that finds nothing.
struct SearchPage {
    std::string root;
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoSearchHomeVCL> page;

    SearchPage()
    {
        root = makeScratchFolder("kesto-bench");
        Sandbox::setRoot(root);
        screen().width = 375;
        screen().height = 667;
        screen().scale = 2;
        QKURLCache::setSharedCache(QKURLCache::initWithName("qkCache"));
        QKHostSettings::sharedInstance().pointAllHostsAt(server().url(""));
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
        KestoSearchSuggestionVCL::registerClass();
        page = KestoSearchHomeVCL::make();
        page->setParameters(Value::dictionary({{"keyword", Value("无")}}));
        window = Window::make(screenBounds());
        window->setRootViewController(KestoNavigationVCL::makeWithRoot(page));
        window->makeKeyAndVisible();
        settle();
    }
    bool idle() const
    {
        return page->searchModel()->dealService()->requestArray().empty()
            && page->suggestionVCL()->suggestionModel()->dealService()->requestArray().empty();
    }
    void settle()
    {
        RunLoop::main().runUntil([&] { return idle(); }, 10);
        window->layoutIfNeeded();
    }
    // One new character typed after "连衣": a new text, so one new request.
    bool keystroke(bool odd, const std::string& before = "连衣")
    {
        const auto& field = page->searchBar()->searchTextField();
        field->setText(before);
        field->insertText(odd ? "裙" : "衣");
        RunLoop::main().runUntil(
            [&] { return idle() && page->suggestionVCL()->suggestionModel()->items().size() == 10; }, 10);
        return page->suggestionVCL()->suggestionModel()->items().size() == 10;
    }
};

SearchPage& searchPage()
{
    static SearchPage* p = new SearchPage;
    return *p;
}

// The share of the frame's pixels the last keystroke drew again.
void drawnShare(benchmark::State& state)
{
    const auto view = searchPage().page->suggestionVCL()->view();
    const double pixels = view->bounds().size.width * view->bounds().size.height * 4;
    state.counters["drawn"] = double(lastFrameDrawnPixels()) / pixels;
}

// Mean seconds of each side's run, for the ratio lines.
std::map<std::string, double> seconds;

void BM_SearchKeystrokeToSuggestionRowsDrawn(benchmark::State& state)
{
    auto& p = searchPage();
    bool odd = false;
    seconds["drawn"] = perRun(state, [&] {
        odd = !odd;
        if (!p.keystroke(odd)) state.SkipWithError("no suggestions");
        auto view = p.page->suggestionVCL()->view();
        auto picture = renderView(*view, 2);
        benchmark::DoNotOptimize(picture);
    });
    drawnShare(state);
}
BENCHMARK(BM_SearchKeystrokeToSuggestionRowsDrawn)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same where the reply's words follow the typed text: each keystroke brings ten new
// row texts, so the rows' text is laid out and drawn again.
void BM_SearchKeystrokeToNewSuggestionRowsDrawn(benchmark::State& state)
{
    auto& p = searchPage();
    bool odd = false;
    seconds["new"] = perRun(state, [&] {
        odd = !odd;
        if (!p.keystroke(odd, "毛")) state.SkipWithError("no suggestions");
        auto view = p.page->suggestionVCL()->view();
        auto picture = renderView(*view, 2);
        benchmark::DoNotOptimize(picture);
    });
    drawnShare(state);
}
BENCHMARK(BM_SearchKeystrokeToNewSuggestionRowsDrawn)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SearchKeystrokeToSuggestionRows(benchmark::State& state)
{
    auto& p = searchPage();
    bool odd = false;
    seconds["rows"] = perRun(state, [&] {
        odd = !odd;
        if (!p.keystroke(odd)) state.SkipWithError("no suggestions");
    });
}
BENCHMARK(BM_SearchKeystrokeToSuggestionRows)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareCurlGetAndSimdjsonParse(benchmark::State& state)
{
    const std::string url
        = server().url("/UrlBase/v2/suggestion?q=%E8%BF%9E%E8%A1%A3%E8%A3%99&per_page=20&page=1");
    BareGet get(url);
    simdjson::dom::parser parser;
    // The ten rows of the table, 44 points each, in one buffer kept across runs.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 880);
    seconds["bare"] = perRun(state, [&] {
        if (!get.perform()) state.SkipWithError("no reply");
        simdjson::dom::element root;
        auto error = parser.parse(get.body().data(), get.body().size(), true).get(root);
        if (error || root.get_array().size() != 10) state.SkipWithError("not the reply");
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 2, 2);
        double y = 12;
        for (simdjson::dom::element row : root.get_array()) {
            std::string_view word;
            if (row["word"].get(word)) state.SkipWithError("not a suggestion");
            bareDrawText(cr, std::string(word).c_str(), 15, y, 15, 0x000000);
            y += 44;
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    });
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_BareCurlGetAndSimdjsonParse)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SearchKeystrokeRatio(benchmark::State& state)
{
    reportRatio(state, "search keystroke to suggestion rows drawn", seconds["drawn"], seconds["bare"], 1.5);
}
BENCHMARK(BM_SearchKeystrokeRatio)->Iterations(1);

void BM_SearchKeystrokeNewRowsRatio(benchmark::State& state)
{
    reportRatio(
        state, "search keystroke to ten new suggestion rows drawn", seconds["new"], seconds["bare"], 1.5);
}
BENCHMARK(BM_SearchKeystrokeNewRowsRatio)->Iterations(1);

void BM_SearchKeystrokeRowsRatio(benchmark::State& state)
{
    reportRatio(state, "search keystroke to suggestion rows (not drawn)", seconds["rows"], seconds["bare"], 1.5);
}
BENCHMARK(BM_SearchKeystrokeRowsRatio)->Iterations(1);

} // namespace
