// Scrolling a 200-deal list by one screen per frame at 375x667 points, scale 2, with its
// pictures cached: the list rows and the grid rows of the deal lists, each frame laid out
// and rendered through the client's view tree; beside a bare baseline drawing the same
// fills, pictures and texts of every frame with Cairo and Pango alone. The last benchmark
// prints the ratio and the frame time, to be read against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BarePango.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;
constexpr int kDeals = 200;

struct Fixture {
    std::string root;
    Fixture()
    {
        std::string pattern = "/tmp/kesto-bench-XXXXXX";
        root = ::mkdtemp(pattern.data()) ? pattern : "/tmp/kesto-bench";
        Sandbox::setRoot(root);
        screen().width = kWidth;
        screen().height = kHeight;
        screen().scale = kScale;
        QKURLCache::setSharedCache(QKURLCache::initWithName("qkCache"));
    }
    ~Fixture()
    {
        QKURLCache::setSharedCache(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Fixture& fixture()
{
    static Fixture* f = new Fixture;
    return *f;
}

// 200 deals whose pictures are bundle pictures, so every one comes from the cache.
std::shared_ptr<KestoDealListModel> dealList(bool grid)
{
    auto model = std::make_shared<KestoDealListModel>();
    model->setDisplayAsGrid(grid);
    auto deals = makeArray();
    const char* titles[] = {"纯棉短袖T恤", "无线降噪耳机限时直降", "每日坚果礼盒1.5kg", "男装摇粒绒外套",
        "加厚收纳盒三件套", "声波电动牙刷第二件半价"};
    for (int i = 0; i < kDeals; ++i) {
        auto d = std::make_shared<KestoDealVo>();
        KestoDealVo::convertJSONDict(
            jsonDecode(R"({"id": )" + std::to_string(1000 + i) + R"(, "short_title": ")" + titles[i % 6]
                + R"(", "price": )" + std::to_string(990 + i * 10)
                + R"(, "list_price": 3980, "source_type": 1, "sales_count": 88, "baoyou": )"
                + (i % 2 ? "true" : "false") + "}"),
            d);
        d->hd4ImageUrl = "bundle://common_list_default@2x.png";
        d->hd5ImageUrl = "bundle://common_grid_default@2x.png";
        deals->addObject(Value(d));
    }
    model->wrapperItems(
        Value::dictionary({{"items", Value(deals)}, {"meta", Value::dictionary({{"has_next", Value(0)}})}}));
    return model;
}

struct ListScreen {
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<KestoDealListModel> model;
    std::shared_ptr<KestoDealListDataSource> source;
    std::vector<double> offsets; // one screen apart, top to bottom

    explicit ListScreen(bool grid)
    {
        fixture();
        window = Window::make(Rect::make(0, 0, kWidth, kHeight));
        window->setBackgroundColor(Color::white());
        window->setHidden(false);
        table = TableView::make(Rect::make(0, 0, kWidth, kHeight));
        table->setRowHeight(grid ? KestoDealListGridCell::tableView(*table, nullptr) : 99);
        window->addSubview(table);
        model = dealList(grid);
        source = std::make_shared<KestoDealListDataSource>(model->items());
        table->setDataSource(source);
        table->reloadData();
        window->layoutIfNeeded();
        const double end = table->maximumContentOffset().y;
        for (double y = 0; y < end; y += kHeight)
            offsets.push_back(y);
        offsets.push_back(end);
    }
    void show(double y)
    {
        table->setContentOffset({0, y});
        window->layoutIfNeeded();
    }
};

// What a frame draws, read off the laid-out tree in window points, in drawing order.
struct Item {
    enum class Kind { Fill, Picture, Text } kind;
    Rect rect;
    Color color;
    const Image* image = nullptr;
    std::string text;
    Font font;
};
using Scene = std::vector<Item>;

void collect(const View& view, Scene& scene)
{
    if (view.isHidden() || view.alpha() <= 0) return;
    const Rect r = view.convertRectToView(view.bounds(), nullptr);
    if (r.maxY() < 0 || r.minY() > kHeight) return;
    if (const auto& c = view.backgroundColor(); c && c->a > 0)
        scene.push_back({Item::Kind::Fill, r, *c, nullptr, {}, {}});
    if (auto* picture = dynamic_cast<const QKImageView*>(&view)) {
        const auto& image = picture->image() ? picture->image() : picture->defaultImage();
        if (image) scene.push_back({Item::Kind::Picture, r, {}, image.get(), {}, {}});
    }
    if (auto* label = dynamic_cast<const Label*>(&view); label && label->hasText())
        scene.push_back({Item::Kind::Text, r, label->textColor(), nullptr, *label->text(), label->font()});
    for (const auto& sub : view.subviews())
        collect(*sub, scene);
}

// The cached pictures as Cairo surfaces, made once: the bare side starts from decoded
// pictures as the client's cache does.
cairo_surface_t* surfaceOf(const Image* image)
{
    static std::map<const Image*, cairo_surface_t*> made;
    if (auto found = made.find(image); found != made.end()) return found->second;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->width(), image->height());
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            const auto p = image->pixel(x, y);
            auto* out = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
            const unsigned a = p.a;
            *out = (a << 24) | ((p.r * a / 255) << 16) | ((p.g * a / 255) << 8) | (p.b * a / 255);
        }
    cairo_surface_mark_dirty(s);
    made[image] = s;
    return s;
}

void bareRender(const Scene& scene)
{
    cairo_surface_t* surface
        = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth * kScale), int(kHeight * kScale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kScale, kScale);
    PangoContext* context = bareTextContext();
    for (const Item& item : scene) {
        const Rect& r = item.rect;
        if (item.kind == Item::Kind::Fill) {
            cairo_set_source_rgba(cr, item.color.r, item.color.g, item.color.b, item.color.a);
            cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
            cairo_fill(cr);
        } else if (item.kind == Item::Kind::Picture) {
            cairo_surface_t* picture = surfaceOf(item.image);
            cairo_save(cr);
            cairo_translate(cr, r.origin.x, r.origin.y);
            cairo_scale(cr, r.size.width / item.image->width(), r.size.height / item.image->height());
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            PangoLayout* layout = pango_layout_new(context);
            pango_layout_set_text(layout, item.text.data(), int(item.text.size()));
            PangoFontDescription* d = pango_font_description_new();
            pango_font_description_set_family(d, "Noto Sans CJK SC");
            pango_font_description_set_absolute_size(d, item.font.pointSize * PANGO_SCALE);
            pango_layout_set_font_description(layout, d);
            pango_font_description_free(d);
            pango_layout_set_width(layout, int(r.size.width * PANGO_SCALE));
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
            cairo_set_source_rgba(cr, item.color.r, item.color.g, item.color.b, item.color.a);
            cairo_move_to(cr, r.origin.x, r.origin.y);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_surface_destroy(surface);
}

// Mean seconds per frame of each side, for the ratio benchmark.
std::map<std::string, double> frameSeconds;

template <typename F> double perFrame(benchmark::State& state, std::size_t frames, F&& body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double iterations = double(state.iterations()) * double(frames);
    return iterations > 0 ? spent.count() / iterations : 0;
}

void clientScroll(benchmark::State& state, bool grid)
{
    ListScreen list(grid);
    const double seconds = perFrame(state, list.offsets.size(), [&] {
        for (const double y : list.offsets) {
            list.show(y);
            auto image = renderWindow(*list.window, kScale);
            benchmark::DoNotOptimize(image->pixels());
        }
    });
    frameSeconds[grid ? "grid" : "list"] = seconds;
    state.counters["frames"] = double(list.offsets.size());
    state.counters["frame_ms"] = seconds * 1e3;
}

void bareScroll(benchmark::State& state, bool grid)
{
    ListScreen list(grid);
    std::vector<Scene> scenes;
    for (const double y : list.offsets) {
        list.show(y);
        scenes.emplace_back();
        collect(*list.window, scenes.back());
    }
    const double seconds = perFrame(state, scenes.size(), [&] {
        for (const Scene& scene : scenes)
            bareRender(scene);
    });
    frameSeconds[grid ? "bare grid" : "bare list"] = seconds;
    state.counters["frame_ms"] = seconds * 1e3;
    state.counters["items_per_frame"] = double(scenes.front().size());
}

void BM_ClientListScroll(benchmark::State& state)
{
    clientScroll(state, false);
}
BENCHMARK(BM_ClientListScroll)->Unit(benchmark::kMillisecond);

void BM_BareListScroll(benchmark::State& state)
{
    bareScroll(state, false);
}
BENCHMARK(BM_BareListScroll)->Unit(benchmark::kMillisecond);

void BM_ClientGridScroll(benchmark::State& state)
{
    clientScroll(state, true);
}
BENCHMARK(BM_ClientGridScroll)->Unit(benchmark::kMillisecond);

void BM_BareGridScroll(benchmark::State& state)
{
    bareScroll(state, true);
}
BENCHMARK(BM_BareGridScroll)->Unit(benchmark::kMillisecond);

// Runs once after the others: each layout's frame time and its ratio to the bare one.
void BM_DealListScrollRatio(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(frameSeconds.size());
    for (const char* layout : {"list", "grid"}) {
        const double client = frameSeconds[layout];
        const double bare = frameSeconds[std::string("bare ") + layout];
        const double ratio = bare > 0 ? client / bare : 0;
        state.counters[std::string(layout) + "_frame_ms"] = client * 1e3;
        state.counters[std::string(layout) + "_ratio"] = ratio;
        std::printf("%s: client %.3f ms a frame, bare %.3f ms, ratio %.2f (a 60 Hz frame is 16.7 ms)\n",
            layout, client * 1e3, bare * 1e3, ratio);
    }
}
BENCHMARK(BM_DealListScrollRatio)->Iterations(1);

} // namespace
