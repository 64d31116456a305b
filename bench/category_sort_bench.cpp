// A sort choice in the category list until its first screen is drawn: the sort bar's price
// button tapped, page 1 asked of a loopback server, its reply decoded into rows, the table
// rebuilt and the window rendered at 375x667, scale 2, every picture already cached.
// Beside it the bare baseline: a libcurl GET of the same reply, its simdjson parse and the
// same fills, pictures and texts drawn by Cairo and Pango alone. The last benchmark prints
// the ratio.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <map>
#include <memory>
#include <string>

#include "bench/BareGet.h"
#include "bench/BareScene.h"
#include "bench/ShownFrame.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoTag/Components/QKVMenuController.h"
#include "models/KestoTag/Controllers/KestoTagListOpener.h"
#include "models/KestoTag/Controllers/KestoTagListVCL.h"
#include "models/KestoTag/Views/KestoTagListPriceButton.h"
#include "models/KestoTag/Views/KestoTaglistSortView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;

// Page 1 of a category: 20 deals whose pictures are bundle pictures.
std::string pageReply()
{
    const char* titles[] = {"纯棉短袖T恤", "加绒牛仔裤", "羊毛混纺大衣", "高领打底衫", "百褶半身裙", "宽松卫衣"};
    std::string objects;
    for (int i = 0; i < 20; ++i)
        objects += std::string(i ? "," : "") + R"({"id":)" + std::to_string(7000 + i) + R"(,"short_title":")"
            + titles[i % 6] + R"(","title":")" + titles[i % 6] + R"( 包邮","price":)"
            + std::to_string(1990 + i * 100)
            + R"(,"list_price":5980,"source_type":0,"shop_type":1,"sales_count":120,)"
            + R"("begin_time":"2026-01-01 10:00:00","expire_time":"2027-01-01 10:00:00",)"
            + R"("image_url":{"hd4":"bundle://common_list_default@2x.png",)"
            + R"("hd5":"bundle://common_grid_default@2x.png"}})";
    return R"({"meta":{"has_next":1},"objects":[)" + objects + "]}";
}

LoopbackServer& server()
{
    static LoopbackServer* s = [] {
        auto* made = new LoopbackServer;
        made->start();
        const std::string reply = pageReply();
        made->handle("/UrlBase/v4/deals", [reply](const LoopbackRequest&) { return LoopbackReply::json(reply); });
        made->handle("/UrlBase/kesto/bannerv2.json", [](const LoopbackRequest&) { return LoopbackReply::json("[]"); });
        return made;
    }();
    return *s;
}

// The category list of 女装 in its menu, page 1 shown.
struct CategoryList : BenchScreen {
    std::shared_ptr<Window> window;
    std::shared_ptr<QKVMenuController> menu;
    std::shared_ptr<KestoTagListVCL> list;

    CategoryList()
        : BenchScreen(kWidth, kHeight, kScale)
    {
        QKHostSettings::sharedInstance().pointAllHostsAt(server().url(""));
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
        KestoTagListVCL::registerClass();
        auto vo = std::make_shared<KestoCategoryVo>();
        vo->categoryName = "女装";
        vo->urlName = "kesfushi";
        menu = KestoMakeCategoryMenu(Value::dictionary({{"catVo", Value(vo)}}));
        window = Window::make(screenBounds());
        window->setRootViewController(menu);
        window->makeKeyAndVisible();
        list = std::dynamic_pointer_cast<KestoTagListVCL>(
            std::dynamic_pointer_cast<NavigationController>(menu->rootViewController())->topViewController());
        RunLoop::main().runUntil(
            [&] {
                auto table = list->tableView();
                return table && table->dataSource() && table->numberOfRowsInSection(0) > 0;
            },
            10);
        window->layoutIfNeeded();
    }
    ~CategoryList() { window.reset(); }

    // The price button tapped (each tap reverses the order) until page 1 is shown again.
    bool sortChoice()
    {
        auto table = list->tableView();
        const auto* before = table->dataSource().get();
        list->sortView()->priceBtn()->sendActionsForControlEvents(ControlEventTouchUpInside);
        const bool shown = RunLoop::main().runUntil(
            [&] { return table->dataSource().get() != before && table->numberOfRowsInSection(0) > 0; }, 10);
        window->layoutIfNeeded();
        return shown;
    }
};

CategoryList& categoryList()
{
    static CategoryList* screen = new CategoryList;
    return *screen;
}

std::map<std::string, double> seconds;

void BM_ClientSortChoiceToFirstScreen(benchmark::State& state)
{
    auto& screen = categoryList();
    bool shown = true;
    seconds["client"] = perRun(state, [&] {
        shown = screen.sortChoice() && shown;
        auto image = renderWindow(*screen.window, kScale);
        useShownFrame(*image);
    });
    if (!shown) state.SkipWithError("page 1 did not come");
    state.counters["rows"] = double(screen.list->tableView()->numberOfRowsInSection(0));
}
BENCHMARK(BM_ClientSortChoiceToFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareGetParseAndDraw(benchmark::State& state)
{
    auto& screen = categoryList();
    Scene scene;
    collect(*screen.window, scene, kHeight);
    const std::string url = server().url("/UrlBase/v4/deals?url_name=kesfushi&order=price&page=1&per_page=20");
    BareGet get(url);
    simdjson::dom::parser parser;
    bool ok = true;
    seconds["bare"] = perRun(state, [&] {
        ok = get.perform() && ok;
        simdjson::dom::element root;
        auto error = parser.parse(get.body().data(), get.body().size(), true).get(root);
        ok = !error && ok;
        benchmark::DoNotOptimize(root);
        bareRender(scene, kWidth, kHeight, kScale);
    });
    if (!ok) state.SkipWithError("no reply");
    state.counters["items"] = double(scene.size());
}
BENCHMARK(BM_BareGetParseAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SortChoiceRatio(benchmark::State& state)
{
    reportRatio(state, "category sort choice", seconds["client"], seconds["bare"]);
}
BENCHMARK(BM_SortChoiceRatio)->Iterations(1);

} // namespace
