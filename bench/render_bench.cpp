// Rendering one phone screen (375x667 points at scale 2) holding a 10-row list of deals,
// through the client's view tree, beside a bare baseline: Cairo and Pango alone filling the
// same rectangles and drawing the same 20 texts in the same pinned font into an image
// surface of the same pixel size. The last benchmark prints the ratio of the two.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BarePango.h"
#include "bench/ShownFrame.h"
#include "platform/foundation/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;
constexpr int kRows = 10;

struct Deal {
    const char* title;
    const char* detail;
};

const Deal kDeals[kRows] = {
    {"今日特卖 Running 轻量跑步鞋", "¥399 包邮 · 原价 ¥899"},
    {"无线降噪耳机 ANC 限时直降", "¥1499 · 官方直营"},
    {"每日坚果礼盒 1.5kg", "¥89.9 满199减100"},
    {"男装 Fleece 摇粒绒外套", "¥149 · 品牌特卖"},
    {"5G 手机 12GB+256GB", "¥1699 晒单返 ¥50"},
    {"精华水 230ml 海外直邮", "¥999 · 2件9折"},
    {"机械组跑车积木 1:8", "¥359 历史低价"},
    {"无线吸尘器 150AW", "¥3990 · 送配件"},
    {"6 英寸电子书 E-ink", "¥958 新低"},
    {"声波电动牙刷 Sonic", "¥299 · 第二件半价"},
};

struct DealRows : TableViewDataSource {
    int numberOfRowsInSection(TableView&, int) override { return kRows; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("deal");
        if (!cell) cell = TableViewCell::make(TableViewCellStyle::Subtitle, "deal");
        cell->textLabel()->setText(kDeals[ip.row % kRows].title);
        cell->detailTextLabel()->setText(kDeals[ip.row % kRows].detail);
        return cell;
    }
};

// The screen: a window holding a plain table of ten subtitle cells, 60 points high so the
// ten rows fill the screen.
struct Screen {
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<DealRows> rows;
    bool darker = false;

    Screen()
    {
        window = Window::make(Rect::make(0, 0, kWidth, kHeight));
        window->setBackgroundColor(Color::white());
        window->setHidden(false);
        table = TableView::make(Rect::make(0, 20, kWidth, kHeight - 20));
        table->setRowHeight(60);
        window->addSubview(table);
        rows = std::make_shared<DealRows>();
        table->setDataSource(rows);
        table->reloadData();
        window->layoutIfNeeded();
    }

    // Every cell is handed its texts again and lays its labels out anew, as after a reload:
    // nothing of the last frame's text layout can be reused.
    // Every pixel of the frame changes (the window's white alternates with a white a step
    // darker), so the frame is drawn whole rather than over the last one.
    void reload()
    {
        darker = !darker;
        window->setBackgroundColor(darker ? Color::fromRGB(0xFEFEFE) : Color::white());
        for (const auto& cell : table->visibleCells()) {
            auto title = cell->textLabel()->text();
            auto detail = cell->detailTextLabel()->text();
            cell->textLabel()->setText(title);
            cell->detailTextLabel()->setText(detail);
            cell->setNeedsLayout();
        }
        table->setNeedsLayout();
    }
    // The cells lay out again with unchanged texts, as in the frames of an animation.
    void relayout()
    {
        for (const auto& cell : table->visibleCells())
            cell->setNeedsLayout();
        table->setNeedsLayout();
    }
};

// What the client draws, read off its laid out tree: filled rectangles and texts, in
// window points, in drawing order.
struct Fill {
    Rect rect;
    Color color;
};
struct Text {
    std::string text;
    Rect rect;
    Font font;
    Color color;
};
struct Scene {
    std::vector<Fill> fills;
    std::vector<Text> texts;
};

void collect(const View& view, const Window& window, Scene& scene)
{
    if (view.isHidden() || view.alpha() <= 0) return;
    Rect r = view.convertRectToView(view.bounds(), nullptr);
    if (const auto& c = view.backgroundColor(); c && c->a > 0) scene.fills.push_back({r, *c});
    if (auto* label = dynamic_cast<const Label*>(&view); label && label->hasText())
        scene.texts.push_back({*label->text(), r, label->font(), label->textColor()});
    for (const auto& sub : view.subviews())
        collect(*sub, window, scene);
}

void bareRender(const Scene& scene, Rect clip)
{
    cairo_surface_t* surface
        = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth * kScale), int(kHeight * kScale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kScale, kScale);
    PangoContext* context = bareTextContext();
    for (const Fill& f : scene.fills) {
        cairo_set_source_rgba(cr, f.color.r, f.color.g, f.color.b, f.color.a);
        cairo_rectangle(cr, f.rect.origin.x, f.rect.origin.y, f.rect.size.width, f.rect.size.height);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_rectangle(cr, clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    cairo_clip(cr);
    for (const Text& t : scene.texts) {
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_text(layout, t.text.data(), int(t.text.size()));
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(d, "Noto Sans CJK SC");
        pango_font_description_set_weight(d, t.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(d, t.font.pointSize * PANGO_SCALE);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
        pango_layout_set_width(layout, int(t.rect.size.width * PANGO_SCALE));
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        double height = double(logical.height) / PANGO_SCALE;
        cairo_set_source_rgba(cr, t.color.r, t.color.g, t.color.b, t.color.a);
        cairo_move_to(cr, t.rect.origin.x, t.rect.origin.y + (t.rect.size.height - height) / 2);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_surface_destroy(surface);
}

// Mean seconds per iteration of each side, for the ratio benchmark.
double clientSeconds = 0;
double redrawSeconds = 0;
double bareSeconds = 0;

template <typename F> double timeOf(benchmark::State& state, F&& body)
{
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return state.iterations() ? spent.count() / double(state.iterations()) : 0;
}

void BM_ClientRenderDealList(benchmark::State& state)
{
    Screen screen;
    std::size_t texts = 0;
    clientSeconds = timeOf(state, [&] {
        screen.reload();
        auto image = renderWindow(*screen.window, kScale);
        useShownFrame(*image);
    });
    Scene scene;
    collect(*screen.window, *screen.window, scene);
    texts = scene.texts.size();
    state.counters["texts"] = double(texts);
}
BENCHMARK(BM_ClientRenderDealList)->Unit(benchmark::kMillisecond);

// The same screen drawn again with nothing changed: labels keep their text layouts, and
// the frame is kept from the last one.
void BM_ClientRedrawDealList(benchmark::State& state)
{
    Screen screen;
    redrawSeconds = timeOf(state, [&] {
        screen.relayout();
        auto image = renderWindow(*screen.window, kScale);
        useShownFrame(*image);
    });
}
BENCHMARK(BM_ClientRedrawDealList)->Unit(benchmark::kMillisecond);

void BM_BareCairoPango(benchmark::State& state)
{
    Screen screen;
    Scene scene;
    collect(*screen.window, *screen.window, scene);
    Rect clip = screen.table->convertRectToView(screen.table->bounds(), nullptr);
    bareSeconds = timeOf(state, [&] { bareRender(scene, clip); });
    state.counters["texts"] = double(scene.texts.size());
    state.counters["fills"] = double(scene.fills.size());
}
BENCHMARK(BM_BareCairoPango)->Unit(benchmark::kMillisecond);

// Runs once after both: the client's time over the bare one.
void BM_RenderRatio(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(clientSeconds);
    double ratio = bareSeconds > 0 ? clientSeconds / bareSeconds : 0;
    state.counters["client_ms"] = clientSeconds * 1e3;
    state.counters["bare_ms"] = bareSeconds * 1e3;
    state.counters["ratio"] = ratio;
    state.counters["redraw_ratio"] = bareSeconds > 0 ? redrawSeconds / bareSeconds : 0;
    std::printf("render: client %.3f ms, bare %.3f ms, ratio %.2f\n", clientSeconds * 1e3, bareSeconds * 1e3, ratio);
    std::printf("render, redraw unchanged: client %.3f ms, bare %.3f ms, ratio %.2f\n", redrawSeconds * 1e3,
        bareSeconds * 1e3, bareSeconds > 0 ? redrawSeconds / bareSeconds : 0);
}
BENCHMARK(BM_RenderRatio)->Iterations(1);

} // namespace
