#pragma once

// The bare side of the render benchmarks: what a laid-out view tree draws, read off as
// fills, pictures and texts in window points, and the same drawn with Cairo and Pango
// alone.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BarePango.h"
#include "bench/RatioTiming.h"
#include "bench/ScratchFolder.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

// A sandbox of its own, the phone's screen and the picture cache, for the benchmark's
// whole run.
struct BenchScreen {
    std::string root;
    BenchScreen(double width, double height, double scale)
    {
        root = makeScratchFolder("kesto-bench");
        platform::Sandbox::setRoot(root);
        platform::screen().width = width;
        platform::screen().height = height;
        platform::screen().scale = scale;
        QKURLCache::setSharedCache(QKURLCache::initWithName("qkCache"));
    }
    ~BenchScreen()
    {
        QKURLCache::setSharedCache(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// The screen a benchmark program draws on, set up once for its whole run.
inline BenchScreen& benchScreen(double width, double height, double scale)
{
    static BenchScreen* s = new BenchScreen(width, height, scale);
    return *s;
}

// A shown window of the screen's size holding root; the caller lays it out (some set a
// model first).
inline std::shared_ptr<platform::Window> shownWindow(std::shared_ptr<platform::ViewController> root)
{
    const auto& screen = platform::screen();
    auto window = platform::Window::make(platform::Rect::make(0, 0, screen.width, screen.height));
    window->setRootViewController(std::move(root));
    window->setHidden(false);
    return window;
}

// What a frame draws, read off the laid-out tree in window points, in drawing order.
struct Item {
    enum class Kind { Fill, Picture, Text } kind;
    platform::Rect rect;
    platform::Color color;
    const platform::Image* image = nullptr;
    std::string text;
    platform::Font font;
};
using Scene = std::vector<Item>;

inline void collect(const platform::View& view, Scene& scene, double height)
{
    if (view.isHidden() || view.alpha() <= 0) return;
    const platform::Rect r = view.convertRectToView(view.bounds(), nullptr);
    if (r.maxY() < 0 || r.minY() > height) return;
    if (const auto& c = view.backgroundColor(); c && c->a > 0)
        scene.push_back({Item::Kind::Fill, r, *c, nullptr, {}, {}});
    if (auto* picture = dynamic_cast<const QKImageView*>(&view)) {
        const auto& image = picture->image() ? picture->image() : picture->defaultImage();
        if (image) scene.push_back({Item::Kind::Picture, r, {}, image.get(), {}, {}});
    }
    if (auto* label = dynamic_cast<const platform::Label*>(&view); label && label->hasText())
        scene.push_back({Item::Kind::Text, r, label->textColor(), nullptr, *label->text(), label->font()});
    for (const auto& sub : view.subviews())
        collect(*sub, scene, height);
}

// The cached pictures as Cairo surfaces, made once: the bare side starts from decoded
// pictures as the client's cache does.
inline cairo_surface_t* surfaceOf(const platform::Image* image)
{
    static std::map<const platform::Image*, cairo_surface_t*> made;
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

inline void bareRender(const Scene& scene, double width, double height, double scale)
{
    cairo_surface_t* surface
        = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width * scale), int(height * scale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    PangoContext* context = bareTextContext();
    for (const Item& item : scene) {
        const platform::Rect& r = item.rect;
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

// What gives a benchmark's offsets of a scroll view: screenOffsets or dragOffsets.
using ScrollOffsets = std::vector<double> (*)(const platform::ScrollView&, double);

// The offsets of a scroll view one screen apart, top to bottom, the last at its end.
inline std::vector<double> screenOffsets(const platform::ScrollView& scroller, double height)
{
    std::vector<double> offsets;
    const double end = std::max(0.0, scroller.contentSize().height - scroller.bounds().size.height);
    for (double y = 0; y < end; y += height)
        offsets.push_back(y);
    offsets.push_back(end);
    return offsets;
}

// A finger's drag instead: 12 points a frame (720 points a second at 60 Hz) over the first
// three screens (to the end when it is nearer), so each row stays in view for dozens of
// frames.
inline constexpr double kDragStep = 12;
inline std::vector<double> dragOffsets(const platform::ScrollView& scroller, double height)
{
    const double end = std::min(3 * height, scroller.maximumContentOffset().y);
    std::vector<double> offsets;
    for (double y = 0; y <= end; y += kDragStep)
        offsets.push_back(y);
    return offsets;
}

// What the window draws at each offset of the scroll view, for the bare side, and the
// pictures it draws (rows shown further on let theirs go).
struct ScrolledScenes {
    std::vector<Scene> scenes;
    std::vector<std::shared_ptr<const platform::Object>> pictures;
};
inline ScrolledScenes scrolledScenes(
    platform::Window& window, platform::ScrollView& scroller, const std::vector<double>& offsets, double height)
{
    ScrolledScenes shown;
    for (const double y : offsets) {
        scroller.setContentOffset({0, y});
        window.layoutIfNeeded();
        shown.scenes.emplace_back();
        collect(window, shown.scenes.back(), height);
        for (const Item& item : shown.scenes.back())
            if (item.image) shown.pictures.push_back(item.image->shared_from_this());
    }
    return shown;
}

// The client scrolling through the offsets and drawing each frame; the bare side drawing
// the same scenes.
template <typename Show>
void drawScrolledFrames(const std::vector<double>& offsets, platform::Window& window, double scale, Show& show)
{
    for (const double y : offsets) {
        show(y);
        window.layoutIfNeeded();
        benchmark::DoNotOptimize(std::as_const(*platform::renderWindow(window, scale)).premultipliedPixels());
    }
}
inline void bareDrawScenes(const ScrolledScenes& shown, double width, double height, double scale)
{
    for (const Scene& scene : shown.scenes)
        bareRender(scene, width, height, scale);
}
// Seconds per frame of each.
template <typename Show> double clientScrolledFrames(benchmark::State& state, const std::vector<double>& offsets,
    platform::Window& window, double scale, Show&& show)
{
    return perRun(state, [&] { drawScrolledFrames(offsets, window, scale, show); })
        / double(std::max<std::size_t>(1, offsets.size()));
}
inline double bareScrolledFrames(
    benchmark::State& state, const ScrolledScenes& shown, double width, double height, double scale)
{
    return perRun(state, [&] { bareDrawScenes(shown, width, height, scale); })
        / double(std::max<std::size_t>(1, shown.scenes.size()));
}

// Seconds a frame of both: the client scrolling through the offsets (`show` moves its scroll
// view) and drawing each frame, and the bare side drawing the scenes of the same offsets,
// the two timed in turn.
template <typename Show>
TurnSeconds scrolledFramesInTurns(platform::Window& window, platform::ScrollView& scroller,
    const std::vector<double>& offsets, double width, double height, double scale, Show&& show)
{
    const ScrolledScenes shown = scrolledScenes(window, scroller, offsets, height);
    const double frames = double(std::max<std::size_t>(1, offsets.size()));
    const TurnSeconds turns = inTurns(
        15, 3, [&] { drawScrolledFrames(offsets, window, scale, show); },
        [&] { bareDrawScenes(shown, width, height, scale); });
    return {turns.client / frames, turns.bare / frames};
}

// The frames of a screen's table scrolled a screen at a time and dragged, each with the two
// sides in turn on a new Screen (its `window`, its `page->tableView()`), into
// seconds["scroll"], ["bare scroll"], ["drag"] and ["bare drag"].
template <typename Screen>
void scrollAndDragInTurns(std::map<std::string, double>& seconds, double width, double height, double scale)
{
    for (const auto& [key, offsetsOf] :
        {std::pair<const char*, ScrollOffsets> {"scroll", screenOffsets}, {"drag", dragOffsets}}) {
        Screen screen;
        auto table = screen.page->tableView();
        const TurnSeconds turns = scrolledFramesInTurns(*screen.window, *table, offsetsOf(*table, height), width,
            height, scale, [&](double y) { table->setContentOffset(platform::Point {0, y}, false); });
        seconds[key] = turns.client;
        seconds[std::string("bare ") + key] = turns.bare;
    }
}
