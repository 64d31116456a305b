// The home tab's first page at 375x667 points, scale 2: from the page-1 reply's bytes to
// the first screen laid out and rendered (the top bar, the carousel, the category row,
// both slot rows and the deal rows, every picture already cached), through the client's
// decoder, home model, data source, view tree and renderer. Beside it the bare baseline:
// the same bytes parsed by simdjson alone and the same fills, pictures and texts drawn by
// Cairo and Pango alone. The last benchmark prints the ratio.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/BareScene.h"
#include "bench/ShownFrame.h"
#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoHome/Home/KestoHomeDataSource.h"
#include "models/KestoHome/Home/KestoHomeModel.h"
#include "models/KestoHome/Home/KestoHomeTopVCL.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;
constexpr double kTop = 64;

// The page-1 reply as the service sends it: 20 deals whose pictures are bundle pictures.
std::string pageReply()
{
    const char* titles[] = {"纯棉短袖T恤", "无线降噪耳机限时直降", "每日坚果礼盒1.5kg", "男装摇粒绒外套",
        "加厚收纳盒三件套", "声波电动牙刷第二件半价"};
    std::string objects;
    for (int i = 0; i < 20; ++i)
        objects += std::string(i ? "," : "") + R"({"id":)" + std::to_string(5000 + i) + R"(,"short_title":")"
            + titles[i % 6] + R"(","title":")" + titles[i % 6] + R"( 包邮","price":)"
            + std::to_string(990 + i * 10)
            + R"(,"list_price":3980,"source_type":1,"sales_count":88,"begin_time":"2026-01-01 10:00:00",)"
            + R"("expire_time":"2027-01-01 10:00:00","image_url":{"hd4":"bundle://common_list_default@2x.png",)"
            + R"("hd5":"bundle://common_grid_default@2x.png"}})";
    return R"({"meta":{"has_next":1,"version":"1"},"objects":[)" + objects + "]}";
}

// The heights the home list screen gives its rows: each row's cell class says.
class RowHeights : public TableViewDelegate {
public:
    std::shared_ptr<KestoHomeDataSource> source;
    std::optional<double> heightForRowAtIndexPath(TableView& table, IndexPath path) override
    {
        const auto row = source->objectForRowAtIndexPath(table, path);
        return source->cellClassForObject(table, row).rowHeight(table, row);
    }
};

struct HomeScreen : BenchScreen {
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoHomeTopVCL> top;
    std::shared_ptr<TableView> table;
    std::shared_ptr<KestoHomeModel> model;
    std::shared_ptr<RowHeights> heights = std::make_shared<RowHeights>();
    KestoDealService service;
    std::string reply = pageReply();

    HomeScreen()
        : BenchScreen(kWidth, kHeight, kScale)
    {
        // Nothing here asks the network; a stray request would find no server.
        QKHostSettings::sharedInstance().pointAllHostsAt("http://127.0.0.1:9");
        std::string slots = "[";
        for (int key = 1; key <= 7; ++key)
            slots += std::string(key > 1 ? "," : "") + R"({"title":"专区)" + std::to_string(key)
                + R"(","homekey":)" + std::to_string(key)
                + R"(,"subtitle":"每日精选","pic":"bundle://kes_cat_nv_home_v33@2x.png"})";
        KestoConfigManage().saveOperationModel(jsonDecode(slots + "]"));

        window = Window::make(Rect::make(0, 0, kWidth, kHeight));
        window->setBackgroundColor(Color::white());
        window->setHidden(false);
        KestoHomeTopVCL::registerClass();
        top = std::dynamic_pointer_cast<KestoHomeTopVCL>(
            Storyboard::storyboardWithName(KestoHomeTopVCL::storyboardName)
                ->instantiateViewControllerWithIdentifier(KestoHomeTopVCL::storyboardIdentifier));
        top->view()->setFrame(Rect::make(0, 20, kWidth, KestoHomeTopVCL::barHeight));
        table = TableView::make(Rect::make(0, kTop, kWidth, kHeight - kTop));
        table->setBackgroundColor(Color::fromRGB(0xF8F8F8));
        table->setDelegate(heights);
        window->addSubview(table);
        window->addSubview(top->view());
        model = std::make_shared<KestoHomeModel>();
        for (const char* picture :
            {"bundle://lottery_entrance@2x.png", "bundle://common_list_default@2x.png"}) {
            auto banner = std::make_shared<KestoBannerVo>();
            banner->imageBigUrl = picture;
            model->bannerItem()->bannerArray.push_back(banner);
        }
        firstPage();
    }
    ~HomeScreen() { window.reset(); }

    // The reply's bytes to the first screen laid out: decoded and read as the deal service
    // does, the rows as the home model builds page 1, the table over them.
    void firstPage()
    {
        const Value json = jsonDecode(reply);
        const Value result = Value::dictionary(
            {{"items", Value(service.wrapperDeals(json["objects"]))}, {"meta", json["meta"]}});
        model->setPageNumber(1);
        model->deals().clear();
        model->items().clear();
        model->wrapperTagItems();
        model->KestoDealListModel::wrapperItems(result);
        model->wrapperVirtualFittingEntrance();
        heights->source = std::make_shared<KestoHomeDataSource>(model->items());
        table->setDataSource(heights->source);
        table->reloadData();
        window->layoutIfNeeded();
    }
};

HomeScreen& home()
{
    static HomeScreen* screen = new HomeScreen;
    return *screen;
}

std::map<std::string, double> seconds;

void BM_ClientHomeFirstPage(benchmark::State& state)
{
    auto& screen = home();
    seconds["client"] = perRun(state, [&] {
        screen.firstPage();
        auto image = renderWindow(*screen.window, kScale);
        useShownFrame(*image);
    });
    state.counters["rows"] = double(screen.model->items().size());
}
BENCHMARK(BM_ClientHomeFirstPage)->Unit(benchmark::kMillisecond);

void BM_BareHomeFirstPage(benchmark::State& state)
{
    auto& screen = home();
    Scene scene;
    collect(*screen.window, scene, kHeight);
    if (std::getenv("KESTO_BENCH_PICTURE")) {
        auto image = renderWindow(*screen.window, kScale);
        if (auto png = encodePNG(*image)) {
            FILE* f = std::fopen(std::getenv("KESTO_BENCH_PICTURE"), "wb");
            std::fwrite(png->data(), 1, png->size(), f);
            std::fclose(f);
        }
    }
    simdjson::dom::parser parser;
    seconds["bare"] = perRun(state, [&] {
        simdjson::dom::element root;
        auto error = parser.parse(screen.reply.data(), screen.reply.size(), true).get(root);
        benchmark::DoNotOptimize(error);
        bareRender(scene, kWidth, kHeight, kScale);
    });
    state.counters["items"] = double(scene.size());
}
BENCHMARK(BM_BareHomeFirstPage)->Unit(benchmark::kMillisecond);

void BM_HomeFirstPageRatio(benchmark::State& state)
{
    reportRatio(state, "home first page", seconds["client"], seconds["bare"]);
}
BENCHMARK(BM_HomeFirstPageRatio)->Iterations(1);

} // namespace
