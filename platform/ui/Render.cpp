#include "platform/ui/Render.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageOps.h"
#include "platform/ui/Application.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

void drawContent(Layer& layer, const LayerState& s, Canvas& canvas, bool withShadow = true);

// The frame being drawn on this thread, and the device pixels no clip now in force on it
// cuts in part (rounded, masked or off-grid clips cut pixels anywhere they pass): a covered
// picture is drawn only where it shows when the pixels it covers lie in there.
struct WholeArea {
    // Drawn pixels lie in the outer box; the clips cut none of those in the inner one.
    std::array<double, 4> outer {-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
    std::array<double, 4> inner {-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
    // Whether no pixel of the box (device pixels, edges whole) that is drawn at all is cut.
    bool leavesWhole(const std::array<double, 4>& box) const
    {
        const double l = std::max(box[0], outer[0]), t = std::max(box[1], outer[1]);
        const double r = std::min(box[2], outer[2]), b = std::min(box[3], outer[3]);
        if (l >= r || t >= b) return true; // nothing of it is drawn
        return l >= inner[0] && t >= inner[1] && r <= inner[2] && b <= inner[3];
    }
};
thread_local const Canvas* frameCanvas = nullptr;
thread_local WholeArea wholeArea;

// The device rectangle of `r` (user space), when nothing turns the canvas.
std::optional<std::array<double, 4>> deviceRect(const Canvas& canvas, const Rect& r)
{
    const AffineTransform t = canvas.transform();
    if (t.b != 0 || t.c != 0 || !(t.a > 0) || !(t.d > 0)) return std::nullopt;
    const double k = canvas.scale();
    std::array<double, 4> d {k * (t.a * r.minX() + t.tx), k * (t.d * r.minY() + t.ty), k * (t.a * r.maxX() + t.tx),
        k * (t.d * r.maxY() + t.ty)};
    for (double v : d)
        if (!std::isfinite(v)) return std::nullopt;
    return d;
}

// A clip in force until the end of the scope: rough (null: cuts pixels anywhere), or a
// square one of `r`, which leaves whole the pixels wholly inside it.
struct ClipScope {
    ClipScope(const Canvas& canvas, const Rect* square)
        : saved(wholeArea)
    {
        const auto d = square ? deviceRect(canvas, *square) : std::nullopt;
        if (!d) {
            wholeArea.inner = {0, 0, 0, 0}; // cut anywhere
            return;
        }
        const auto meet = [](std::array<double, 4>& box, double l, double t, double r, double b) {
            box = {std::max(box[0], l), std::max(box[1], t), std::min(box[2], r), std::min(box[3], b)};
        };
        const auto& [x0, y0, x1, y1] = *d;
        meet(wholeArea.outer, std::floor(x0), std::floor(y0), std::ceil(x1), std::ceil(y1));
        meet(wholeArea.inner, std::ceil(x0), std::ceil(y0), std::floor(x1), std::floor(y1));
    }
    ~ClipScope() { wholeArea = saved; }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;
    WholeArea saved;
};


// A layer's shadow: the shape of its shadow path or filled background, or else the alpha
// of what it draws (a clear label's text, a picture with holes), blurred by its radius.
void drawShadow(Layer& layer, const LayerState& s, Canvas& canvas)
{
    if (s.bounds.isEmpty()) return;
    if (s.shadowOpacity <= 0 || s.shadowColor.a <= 0) return;
    Color color = s.shadowColor.withAlpha(s.shadowColor.a * std::min(1.0, s.shadowOpacity));
    bool filled = s.backgroundColor && s.backgroundColor->a > 0;
    if (layer.shadowPath() || filled) {
        Rect shape = layer.shadowPath().value_or(s.bounds);
        double corner = layer.shadowPath() ? 0 : s.cornerRadius;
        if (s.shadowRadius <= 0) { // a sharp shadow needs no offscreen pass
            canvas.save();
            canvas.beginPath();
            canvas.addRoundedRect(shape.offset(s.shadowOffset.width, s.shadowOffset.height), corner);
            canvas.setFillColor(color);
            canvas.fillPath();
            canvas.restore();
            return;
        }
        drawShadowOf(canvas, shape, s.shadowOffset, color, s.shadowRadius, [&](Canvas& c) {
            c.beginPath();
            c.addRoundedRect(shape, corner);
            c.setFillColor(Color::black());
            c.fillPath();
        });
        return;
    }
    // Only what is drawn within the bounds casts.
    drawShadowOf(canvas, s.bounds, s.shadowOffset, color, s.shadowRadius,
        [&](Canvas& c) { drawContent(layer, s, c, false); });
}

void drawGradient(const LayerState& s, Canvas& canvas)
{
    Gradient gradient;
    const auto& colors = s.colors;
    const auto& locations = s.locations;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const double even = colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0;
        gradient.stops.push_back({i < locations.size() ? locations[i] : even, colors[i]});
    }
    const auto at = [&](Point unit) {
        return Point {s.bounds.origin.x + unit.x * s.bounds.size.width,
            s.bounds.origin.y + unit.y * s.bounds.size.height};
    };
    canvas.save();
    canvas.beginPath();
    canvas.addRoundedRect(s.bounds, s.cornerRadius);
    canvas.clip();
    canvas.drawLinearGradient(gradient, at(s.startPoint), at(s.endPoint));
    canvas.restore();
}

void drawUnmasked(Layer& layer, const LayerState& s, Canvas& canvas, bool withShadow);

// Most pixels a mask's picture has on a side: a huge mask is drawn coarser, not at all
// sizes.
constexpr double maskPixelLimit = 4096;

// A layer with a mask draws only where the mask does, as much as the mask's alpha there.
void drawContent(Layer& layer, const LayerState& s, Canvas& canvas, bool withShadow)
{
    const auto& mask = layer.mask();
    if (!mask) {
        drawUnmasked(layer, s, canvas, withShadow);
        return;
    }
    const LayerState m = mask->presentation();
    const Point corner = s.bounds.origin; // masks are placed from the bounds' top-left
    if (const auto* shape = dynamic_cast<const ShapeLayer*>(mask.get())) {
        // A shape keeps what its path covers: a clip, sharp at any scale.
        if (!shape->path()) {
            drawUnmasked(layer, s, canvas, withShadow);
            return;
        }
        RoundedRectPath path = *shape->path();
        const Rect frame = m.frame();
        path.rect = path.rect.offset(corner.x + frame.origin.x, corner.y + frame.origin.y);
        canvas.save();
        canvas.beginPath();
        addRoundedRectPath(canvas, path);
        canvas.clip();
        ClipScope rough(canvas, nullptr);
        drawUnmasked(layer, s, canvas, withShadow);
        canvas.restore();
        return;
    }
    // Any other mask is drawn as a picture of its frame, at the pixels per point the
    // layer is drawn at, and its alpha clips the layer drawn as one group.
    if (mask->isHidden() || m.opacity <= 0) return;
    const Rect area = m.frame().offset(corner.x, corner.y);
    const AffineTransform t = canvas.transform();
    double pixels = canvas.scale() * std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    if (!std::isfinite(pixels) || pixels <= 0 || !std::isfinite(area.size.width)
        || !std::isfinite(area.size.height) || area.isEmpty())
        return;
    pixels = std::min(pixels, maskPixelLimit / std::max(area.size.width, area.size.height));
    Canvas alpha(area.size, pixels);
    if (!alpha.isValid()) return;
    alpha.translate(corner.x - area.origin.x, corner.y - area.origin.y);
    alpha.concat(m.transformToSuperlayer());
    if (m.opacity < 1) alpha.setAlpha(m.opacity);
    drawContent(*mask, m, alpha, true);
    const auto picture = alpha.image();
    if (!picture) return;
    canvas.save();
    canvas.clipToMask(area, *picture);
    ClipScope rough(canvas, nullptr);
    canvas.beginTransparencyLayer();
    drawUnmasked(layer, s, canvas, withShadow);
    canvas.endTransparencyLayer();
    canvas.restore();
}

// Whether every pixel of the picture is opaque, looked at once per change of its pixels
// (pictures drawn on this thread, as long as they live).
bool isOpaquePicture(const ImagePtr& picture)
{
    struct Seen {
        std::weak_ptr<Image> picture;
        std::uint64_t generation;
        bool opaque;
    };
    thread_local std::unordered_map<const Image*, Seen> seen;
    const std::uint64_t generation = picture->generation();
    if (auto it = seen.find(picture.get()); it != seen.end()) {
        if (it->second.picture.lock() == picture && it->second.generation == generation) return it->second.opaque;
        seen.erase(it);
    }
    if (seen.size() >= 512) std::erase_if(seen, [](const auto& entry) { return entry.second.picture.expired(); });
    if (seen.size() >= 512) seen.clear();
    const std::uint32_t* pixels = std::as_const(*picture).premultipliedPixels();
    const std::size_t count = std::size_t(picture->width()) * std::size_t(picture->height());
    bool opaque = pixels != nullptr;
    for (std::size_t i = 0; opaque && i < count; ++i)
        opaque = (pixels[i] >> 24) == 0xFF;
    seen[picture.get()] = {picture, generation, opaque};
    return opaque;
}

// Whether a sublayer covers the layer's own picture: it fills exactly the layer's bounds
// with an opaque picture of its own at full alpha, nothing turning it (a placeholder under
// the picture that came to replace it). Every whole device pixel inside the bounds is then
// set again by the sublayer alone; only the pixels its edges cut show what lies beneath.
bool pictureCoveredBySublayer(const Layer& layer, const LayerState& s, const Canvas& canvas)
{
    if (&canvas != frameCanvas || layer.sublayers().empty() || canvas.alpha() < 1
        || canvas.blendMode() != BlendMode::Normal)
        return false;
    // Drawn only within the bounds (a picture reaching past them is drawn as it is).
    const auto& own = layer.contents();
    if (!s.bounds.contains(rectForContentMode(layer.contentsGravity(), own->size(), s.bounds))) return false;
    const auto d = deviceRect(canvas, s.bounds);
    // The pixels left out are those wholly inside the bounds: no clip may cut them.
    if (!d || !wholeArea.leavesWhole({std::ceil((*d)[0]), std::ceil((*d)[1]), std::floor((*d)[2]), std::floor((*d)[3])}))
        return false;
    for (const auto& sub : layer.sublayers()) {
        const auto& picture = sub->contents();
        if (!picture || sub->isHidden() || sub->mask() || sub->contentsGravity() != ContentMode::ScaleToFill
            || picture->isResizable() || picture->width() <= 0)
            continue;
        const LayerState p = sub->presentation();
        if (p.opacity < 1 || !p.transform.isIdentity() || p.frame() != s.bounds || p.bounds.isEmpty()
            || (sub->masksToBounds() && p.cornerRadius > 0))
            continue;
        if (isOpaquePicture(picture)) return true;
    }
    return false;
}

// The layer's own picture where a covering sublayer lets it show: only in the device
// pixels the bounds' edges cut (none when they lie on whole pixels).
void drawCoveredPicture(const Layer& layer, const LayerState& s, Canvas& canvas)
{
    const AffineTransform t = canvas.transform();
    const double sx = canvas.scale() * t.a, sy = canvas.scale() * t.d;
    const double x0 = sx * s.bounds.minX() + canvas.scale() * t.tx, x1 = sx * s.bounds.maxX() + canvas.scale() * t.tx;
    const double y0 = sy * s.bounds.minY() + canvas.scale() * t.ty, y1 = sy * s.bounds.maxY() + canvas.scale() * t.ty;
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
    const double ox0 = std::floor(x0), ox1 = std::ceil(x1), oy0 = std::floor(y0), oy1 = std::ceil(y1);
    const double ix0 = std::ceil(x0), ix1 = std::floor(x1), iy0 = std::ceil(y0), iy1 = std::floor(y1);
    if (ox0 == ix0 && ox1 == ix1 && oy0 == iy0 && oy1 == iy1) return; // all covered
    // Device pixels back to the layer's space.
    const auto box = [&](double l, double tp, double r, double b) {
        return Rect::make((l - canvas.scale() * t.tx) / sx, (tp - canvas.scale() * t.ty) / sy, (r - l) / sx, (b - tp) / sy);
    };
    canvas.save();
    canvas.beginPath();
    if (ix0 >= ix1 || iy0 >= iy1) {
        canvas.addRect(box(ox0, oy0, ox1, oy1)); // no whole pixel inside
    } else {
        if (oy0 < iy0) canvas.addRect(box(ox0, oy0, ox1, iy0));
        if (iy1 < oy1) canvas.addRect(box(ox0, iy1, ox1, oy1));
        if (ox0 < ix0) canvas.addRect(box(ox0, iy0, ix0, iy1));
        if (ix1 < ox1) canvas.addRect(box(ix1, iy0, ox1, iy1));
    }
    canvas.clip();
    canvas.drawImage(*layer.contents(), s.bounds, layer.contentsGravity());
    canvas.restore();
}

void drawUnmasked(Layer& layer, const LayerState& s, Canvas& canvas, bool withShadow)
{
    if (withShadow) drawShadow(layer, s, canvas);
    if (s.backgroundColor && s.backgroundColor->a > 0) {
        canvas.beginPath();
        canvas.addRoundedRect(s.bounds, s.cornerRadius);
        canvas.setFillColor(*s.backgroundColor);
        canvas.fillPath();
    }
    if (!s.colors.empty() && dynamic_cast<GradientLayer*>(&layer)) drawGradient(s, canvas);
    canvas.save();
    std::optional<ClipScope> clipped;
    if (layer.masksToBounds()) {
        canvas.beginPath();
        canvas.addRoundedRect(s.bounds, s.cornerRadius);
        canvas.clip();
        clipped.emplace(canvas, s.cornerRadius > 0 ? nullptr : &s.bounds);
    }

    if (const auto& image = layer.contents()) {
        if (pictureCoveredBySublayer(layer, s, canvas))
            drawCoveredPicture(layer, s, canvas);
        else
            canvas.drawImage(*image, s.bounds, layer.contentsGravity());
    }
    if (View* view = layer.owningView()) {
        canvas.save();
        pushCanvas(&canvas);
        // Whatever a view draws itself, with its own clips, is no frame of ours.
        const Canvas* frame = std::exchange(frameCanvas, nullptr);
        view->drawRect(canvas, s.bounds);
        frameCanvas = frame;
        popCanvas();
        canvas.restore();
    }
    std::vector<Layer*> sublayers;
    for (const auto& sub : layer.sublayers())
        sublayers.push_back(sub.get());
    std::stable_sort(sublayers.begin(), sublayers.end(),
        [](const Layer* a, const Layer* b) { return a->zPosition() < b->zPosition(); });
    for (Layer* sub : sublayers) {
        if (sub->isHidden()) continue;
        LayerState state = sub->presentation();
        if (state.opacity <= 0) continue;
        canvas.save();
        canvas.concat(state.transformToSuperlayer());
        if (state.opacity < 1) canvas.setAlpha(canvas.alpha() * state.opacity);
        drawContent(*sub, state, canvas);
        canvas.restore();
    }
    canvas.restore();
    if (s.borderWidth > 0 && s.borderColor.a > 0) {
        double w = s.borderWidth;
        canvas.beginPath();
        canvas.addRoundedRect(s.bounds.inset(w / 2, w / 2).isNull() ? s.bounds : s.bounds.inset(w / 2, w / 2),
            std::max(0.0, s.cornerRadius - w / 2));
        canvas.setStrokeColor(s.borderColor);
        canvas.setLineWidth(w);
        canvas.strokePath();
    }
}

} // namespace

void renderLayer(Layer& layer, Canvas& canvas)
{
    if (layer.isHidden()) return;
    LayerState state = layer.presentation();
    if (state.opacity <= 0) return;
    canvas.save();
    if (state.opacity < 1) canvas.setAlpha(canvas.alpha() * state.opacity);
    drawContent(layer, state, canvas);
    canvas.restore();
}

namespace {

// The buffers of the windows and screens drawn on this thread, frame after frame.
FrameBuffers& frameBuffers()
{
    thread_local FrameBuffers buffers;
    return buffers;
}

// Whether the view's own background, drawn first, covers every pixel of its bounds at
// `scale` with an opaque colour: then nothing of what the buffer held shows.
bool paintsEveryPixelOpaque(View& view, double scale)
{
    const Layer& layer = *view.layer();
    const LayerState s = layer.presentation();
    if (layer.mask()) return false;
    // A pattern's picture may have see-through pixels.
    if (!s.backgroundColor || s.backgroundColor->a < 1 || s.backgroundColor->isPattern() || s.cornerRadius > 0
        || s.opacity < 1)
        return false;
    const Rect bounds = view.bounds();
    const auto whole = [scale](double v) { return v * scale == std::floor(v * scale); };
    return s.bounds == bounds && whole(bounds.size.width) && whole(bounds.size.height);
}

// The view's bounds drawn on a canvas, over a background when one is given; a frame (of
// a window or a view drawn again and again) is drawn in a buffer of the frame pool.
std::shared_ptr<Image> drawView(View& view, double scale, std::optional<Color> background, bool frame = false)
{
    view.layoutIfNeeded();
    Rect bounds = view.bounds();
    scale = scale > 0 ? scale : 1;
    std::optional<Canvas> made;
    if (frame)
        made.emplace(bounds.size, scale, frameBuffers(), !background && paintsEveryPixelOpaque(view, scale));
    else
        made.emplace(bounds.size, scale);
    Canvas& canvas = *made;
    if (!canvas.isValid()) return nullptr;
    if (background) canvas.fillAll(*background);
    const Canvas* outer = std::exchange(frameCanvas, &canvas);
    const WholeArea outerArea = std::exchange(wholeArea, WholeArea {});
    canvas.translate(-bounds.origin.x, -bounds.origin.y);
    // The view is drawn even when hidden: it was asked for.
    bool hidden = view.layer()->isHidden();
    view.layer()->setHidden(false);
    renderLayer(*view.layer(), canvas);
    frameCanvas = outer;
    wholeArea = outerArea;
    view.layer()->setHidden(hidden);
    return canvas.image();
}

} // namespace

std::shared_ptr<Image> renderView(View& view, double scale)
{
    return drawView(view, scale, std::nullopt, true);
}

std::shared_ptr<Image> snapshotView(View& view)
{
    return drawView(view, screen().scale, Color::black());
}

std::shared_ptr<Image> renderWindow(Window& window, double scale)
{
    return drawView(window, scale > 0 ? scale : screen().scale, std::nullopt, true);
}

std::shared_ptr<Image> renderScreen(double scale)
{
    if (scale <= 0) scale = screen().scale;
    Rect bounds = screenBounds();
    Canvas canvas(bounds.size, scale, frameBuffers());
    if (!canvas.isValid()) return nullptr;
    const Canvas* outer = std::exchange(frameCanvas, &canvas);
    const WholeArea outerArea = std::exchange(wholeArea, WholeArea {});
    for (const auto& window : Application::sharedApplication().windows()) {
        window->layoutIfNeeded();
        LayerState state = window->layer()->presentation();
        canvas.save();
        canvas.concat(state.transformToSuperlayer());
        renderLayer(*window->layer(), canvas);
        canvas.restore();
    }
    frameCanvas = outer;
    wholeArea = outerArea;
    return canvas.image();
}

} // namespace platform
