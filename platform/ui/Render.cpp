#include "platform/ui/Render.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <list>
#include <mutex>
#include <string_view>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/PixelCopy.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

void drawContent(Layer& layer, const LayerState& s, Canvas& canvas, bool withShadow = true);
bool drawKeptRow(Layer& row, const LayerState& s, Canvas& canvas);
bool outsideDamage(const Layer& layer, const Canvas& canvas);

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

// Sublayers as they are drawn: by zPosition, then in order.
std::vector<Layer*> sublayersInDrawingOrder(const Layer& layer)
{
    std::vector<Layer*> sublayers;
    for (const auto& sub : layer.sublayers())
        sublayers.push_back(sub.get());
    std::stable_sort(sublayers.begin(), sublayers.end(),
        [](const Layer* a, const Layer* b) { return a->zPosition() < b->zPosition(); });
    return sublayers;
}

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

} // namespace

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

namespace {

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

// Whether a layer state fills its frame with an opaque colour of square corners, at full
// alpha and unturned.
bool fillsOpaque(const LayerState& p)
{
    // A pattern's picture may have see-through pixels.
    return p.opacity >= 1 && p.transform.isIdentity() && p.backgroundColor && p.backgroundColor->a >= 1
        && !p.backgroundColor->isPattern() && p.cornerRadius <= 0;
}

// Whether a visible sublayer fills a frame holding `area` (the layer's space) with an
// opaque colour.
bool sublayerFillsOpaque(const Layer& layer, const Rect& area)
{
    for (const auto& sub : layer.sublayers()) {
        if (sub->isHidden() || sub->mask()) continue;
        const LayerState p = sub->presentation();
        if (fillsOpaque(p) && p.frame().contains(area)) return true;
    }
    return false;
}

// Whether opaque sublayer backgrounds set every device pixel of `area`, whose device box
// `d` lies on whole pixels: one of them holds it, or several tile it (the rows of a list)
// meeting on whole pixels, so that no seam lets the layer's own fill show through.
bool sublayersCoverOpaque(const Layer& layer, const Rect& area, const Canvas& canvas, const std::array<double, 4>& d)
{
    thread_local std::vector<std::array<double, 4>> tiles;
    tiles.clear();
    double tiled = 0;
    for (const auto& sub : layer.sublayers()) {
        if (sub->isHidden() || sub->mask()) continue;
        const LayerState p = sub->presentation();
        if (!fillsOpaque(p)) continue;
        const Rect frame = p.frame();
        if (frame.contains(area)) return true;
        const auto t = deviceRect(canvas, frame);
        if (!t) continue;
        const std::array<double, 4> c {
            std::max((*t)[0], d[0]), std::max((*t)[1], d[1]), std::min((*t)[2], d[2]), std::min((*t)[3], d[3])};
        if (c[0] >= c[2] || c[1] >= c[3]) continue;
        if (std::any_of(c.begin(), c.end(), [](double v) { return v != std::floor(v); })) continue;
        tiles.push_back(c);
        tiled += (c[2] - c[0]) * (c[3] - c[1]);
    }
    if (tiles.empty() || tiled < (d[2] - d[0]) * (d[3] - d[1])) return false;
    // Band by band down the area: the tiles across each band leave no gap.
    thread_local std::vector<double> edges;
    thread_local std::vector<std::pair<double, double>> spans;
    edges.clear();
    for (const auto& t : tiles)
        edges.push_back(t[1]), edges.push_back(t[3]);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    if (edges.front() != d[1] || edges.back() != d[3]) return false;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        spans.clear();
        for (const auto& t : tiles)
            if (t[1] <= edges[i] && t[3] >= edges[i + 1]) spans.emplace_back(t[0], t[2]);
        std::sort(spans.begin(), spans.end());
        double reached = d[0];
        for (const auto& [from, to] : spans) {
            if (from > reached) return false;
            reached = std::max(reached, to);
        }
        if (reached < d[2]) return false;
    }
    return true;
}

// Whether sublayers' opaque backgrounds cover every pixel of the layer's own: the bounds
// lie on whole device pixels no clip cuts, and the sublayers set each of those pixels
// again (over whatever the layer drew before them), so the layer's fill beneath is not
// drawn.
bool backgroundCoveredBySublayer(const Layer& layer, const LayerState& s, const Canvas& canvas)
{
    if (&canvas != frameCanvas || layer.sublayers().empty() || canvas.alpha() < 1
        || canvas.blendMode() != BlendMode::Normal || s.cornerRadius > 0)
        return false;
    const auto d = deviceRect(canvas, s.bounds);
    if (!d) return false;
    for (double v : *d)
        if (v != std::floor(v)) return false;
    if (!wholeArea.leavesWhole(*d)) return false;
    return sublayersCoverOpaque(layer, s.bounds, canvas, *d);
}

void drawUnmasked(Layer& layer, const LayerState& s, Canvas& canvas, bool withShadow)
{
    if (withShadow) drawShadow(layer, s, canvas);
    if (s.backgroundColor && s.backgroundColor->a > 0 && !backgroundCoveredBySublayer(layer, s, canvas)) {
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
    for (Layer* sub : sublayersInDrawingOrder(layer)) {
        if (sub->isHidden() || outsideDamage(*sub, canvas)) continue;
        LayerState state = sub->presentation();
        if (state.opacity <= 0) continue;
        canvas.save();
        canvas.concat(state.transformToSuperlayer());
        if (state.opacity < 1) canvas.setAlpha(canvas.alpha() * state.opacity);
        if (!drawKeptRow(*sub, state, canvas)) drawContent(*sub, state, canvas);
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

// Frames drawn again over their last picture: each frame buffer remembers what it shows as
// a list of drawn pieces (a layer's own drawing, or its border above its sublayers), each
// with the device pixels it may touch and a digest of everything its pixels depend on.
// The next frame in that buffer compares the two lists piece by piece, in drawing order:
// where both frames have the same pieces over a pixel, the pixel is the same, so only
// the pixels of pieces that differ are cleared and drawn again.
namespace kept {

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool isEmpty() const { return x0 >= x1 || y0 >= y1; }
    Box meet(const Box& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    Box join(const Box& o) const
    {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool meets(const Box& o) const { return !meet(o).isEmpty(); }
    long long area() const { return isEmpty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
};

struct Piece {
    std::uint64_t digest = 0;
    Box box;
    std::weak_ptr<const Object> layer; // a freed layer's address may come back
    std::weak_ptr<const Image> picture;
    std::weak_ptr<const TextLayout> text; // a label's lines, made again at each change
    // In a scroll view's content: the same drawing digested in the content's own device
    // space, its box before the scroll view's clip, and the row (the scroll view's
    // sublayer) it lies in, counted by address only.
    std::uint64_t moved = 0;
    Box raw;
    int mover = -1;
    const void* row = nullptr;
    // A plain fill of one colour over whole pixels: `paint` digests all it draws, `cover`
    // the whole pixels it sets alike.
    bool uniform = false;
    std::uint64_t paint = 0;
    Box cover;
};

// A scroll view of the frame (not inside another's content): where its content lies in
// device pixels, the clip of its content, and its content's pieces.
struct Mover {
    std::weak_ptr<const Object> layer;
    double x = 0, y = 0; // the device point of its content's origin
    Box region; // the clip its content is drawn in
    bool exact = false; // that clip is square, on whole pixels
    std::size_t first = 0, last = 0; // its content's pieces
};

struct Record {
    std::vector<Piece> pieces;
    std::vector<Mover> movers;
};

struct Digest {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    void add(std::uint64_t v)
    {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    void add(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        add(bits);
    }
    void add(const void* p) { add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }
    void add(const Rect& r) { add(r.origin.x), add(r.origin.y), add(r.size.width), add(r.size.height); }
    void add(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.a), add(std::uint64_t(c.pattern)); }
    void add(const AffineTransform& t) { add(t.a), add(t.b), add(t.c), add(t.d), add(t.tx), add(t.ty); }
};

// A piece that is never the same twice (drawing that nothing tells us the change of).
std::uint64_t fresh()
{
    thread_local std::uint64_t next = 0;
    return ++next | (std::uint64_t(1) << 63);
}

// How a view draws itself: not at all (the platform's drawRect), as a label whose every
// change is told by setNeedsDisplay, as a picture view (the picture shown now), by code of
// its own whose class tells what it depends on, or by code whose changes nobody tells.
enum class Drawing { None, Label, Picture, Button, Told, Own };

// The classes whose own drawing tells what it depends on.
struct TrustedDrawings {
    std::mutex lock;
    std::unordered_map<std::type_index, std::function<std::uint64_t(const View&)>> digests;
};
TrustedDrawings& trustedDrawings()
{
    static TrustedDrawings* drawings = new TrustedDrawings;
    return *drawings;
}
const std::function<std::uint64_t(const View&)>* trustedDigest(const View& view)
{
    auto& trusted = trustedDrawings();
    std::lock_guard hold(trusted.lock);
    const auto it = trusted.digests.find(std::type_index(typeid(view)));
    return it == trusted.digests.end() ? nullptr : &it->second;
}
Drawing ownOrTold(const View& view)
{
    return trustedDigest(view) ? Drawing::Told : Drawing::Own;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
Drawing drawingOf(View& view)
{
    using Draw = void (*)(View*, Canvas&, const Rect&);
    const Draw none = reinterpret_cast<Draw>(&View::drawRect);
    const Draw label = reinterpret_cast<Draw>(&Label::drawRect);
    const Draw draw = reinterpret_cast<Draw>(view.*(&View::drawRect));
    if (draw == none) return Drawing::None;
    if (draw == reinterpret_cast<Draw>(&ImageView::drawRect)) return Drawing::Picture;
    if (draw == reinterpret_cast<Draw>(&Button::drawRect)) return Drawing::Button;
    if (draw != label) return ownOrTold(view);
    using Text = void (*)(Label*, Canvas&, const Rect&);
    auto& text = static_cast<Label&>(view);
    return reinterpret_cast<Text>(text.*(&Label::drawTextInRect))
            == reinterpret_cast<Text>(&Label::drawTextInRect)
        ? Drawing::Label
        : ownOrTold(view);
}
#pragma GCC diagnostic pop
#else
// Without a way to tell a class's drawRect apart, only the platform's own classes count.
Drawing drawingOf(View& view)
{
    if (typeid(view) == typeid(View)) return Drawing::None;
    if (typeid(view) == typeid(Label)) return Drawing::Label;
    if (typeid(view) == typeid(ImageView)) return Drawing::Picture;
    if (typeid(view) == typeid(Button)) return Drawing::Button;
    return ownOrTold(view);
}
#endif

// What the walk knows at a layer: the map of its space to device pixels, the alpha, the
// clip's digest and device box.
struct Place {
    AffineTransform toDevice;
    double alpha = 1;
    std::uint64_t clip = 0;
    Box clipBox;
    // The clip in force exactly, when it is square on whole pixels.
    Box exactClip {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    bool exact = true;
    // Inside a scroll view's content: the map and clip again, from the content's origin.
    int mover = -1;
    const void* row = nullptr;
    AffineTransform rel;
    std::uint64_t relClip = 0;
};

// `spill`: whole pixels of antialiasing counted beyond the edges.
Box deviceBox(const AffineTransform& m, const Rect& r, double margin, int spill = 1)
{
    if (r.isNull() || !std::isfinite(r.size.width) || !std::isfinite(r.size.height))
        return {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    const Rect s = r.standardized();
    const Point corners[]
        = {{s.minX(), s.minY()}, {s.maxX(), s.minY()}, {s.minX(), s.maxY()}, {s.maxX(), s.maxY()}};
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const Point& p : corners) {
        const double x = m.a * p.x + m.c * p.y + m.tx, y = m.b * p.x + m.d * p.y + m.ty;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    const auto clampInt
        = [](double v) { return int(std::clamp(v, double(INT_MIN / 2), double(INT_MAX / 2))); };
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    return {clampInt(std::floor(x0 - margin) - spill), clampInt(std::floor(y0 - margin) - spill),
        clampInt(std::ceil(x1 + margin) + spill), clampInt(std::ceil(y1 + margin) + spill)};
}

// Most device pixels a row's kept picture has.
constexpr long long maxRowPixels = 1 << 22;

// Bytes the kept pictures of rows may take on a thread unless told otherwise: about eight
// screens of rows at 750x1334 pixels. Their memory comes from the pool of freed pictures,
// as fresh pages cost more to touch than drawing the row.
constexpr std::size_t defaultKeptPictureBudget = std::size_t(32) << 20;

// The kept pictures of this thread's rows by key, least recently shown first out past a
// budget in bytes; each goes with the scroll view it was kept for and with any picture it
// shows.
class KeptPictures {
public:
    ImagePtr find(std::uint64_t key)
    {
        const auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        if (stale(it->second)) {
            drop(it);
            return nullptr;
        }
        order_.splice(order_.end(), order_, it->second.age);
        return it->second.picture;
    }

    // Whether the key was seen in the two frames before this one: a row that stays in view
    // while its list moves is worth its picture, one shown for a frame or two (as in a fling
    // or a jump through a long list) is not. A frame keeps at most a few new pictures.
    bool worthKeeping(std::uint64_t key, long long bytes)
    {
        if (seen_.size() >= 8192) seen_.clear();
        auto& [last, frames] = seen_[key];
        frames = last + 1 == frame_ ? frames + 1 : 1;
        last = frame_;
        if (frames < 3 || refused_.contains(key) || bytes < 0 || std::size_t(bytes) > budget_
            || keptThisFrame_ + std::size_t(bytes) > keptPerFrame)
            return false;
        keptThisFrame_ += std::size_t(bytes);
        return true;
    }
    // Rows whose pictures cannot stand for them (their drawing reaches out of their bounds).
    void refuse(std::uint64_t key)
    {
        if (refused_.size() >= 4096) refused_.clear();
        refused_.insert(key);
    }

    void keep(std::uint64_t key, const ImagePtr& picture, std::vector<std::weak_ptr<const Image>> pictures,
        std::weak_ptr<const Object> owner)
    {
        const std::size_t bytes = std::size_t(picture->width()) * std::size_t(picture->height()) * 4;
        if (const auto it = entries_.find(key); it != entries_.end()) drop(it);
        if (bytes > budget_) return;
        while (bytes_ + bytes > budget_ && !order_.empty())
            drop(entries_.find(order_.front()));
        order_.push_back(key);
        entries_[key] = {picture, std::move(pictures), std::move(owner), std::prev(order_.end()), bytes};
        bytes_ += bytes;
    }

    // A new frame: the pictures of scroll views that went, or that show a freed picture, go.
    void beginFrame()
    {
        ++frame_;
        keptThisFrame_ = 0;
        for (auto it = entries_.begin(); it != entries_.end();) {
            auto next = std::next(it);
            if (stale(it->second)) drop(it);
            it = next;
        }
    }

    void setBudget(std::size_t bytes)
    {
        budget_ = bytes;
        while (bytes_ > budget_ && !order_.empty())
            drop(entries_.find(order_.front()));
    }
    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }

private:
    struct Entry {
        ImagePtr picture;
        std::vector<std::weak_ptr<const Image>> pictures;
        std::weak_ptr<const Object> owner;
        std::list<std::uint64_t>::iterator age;
        std::size_t bytes = 0;
    };
    static bool stale(const Entry& entry)
    {
        if (entry.owner.expired()) return true;
        return std::any_of(
            entry.pictures.begin(), entry.pictures.end(), [](const auto& picture) { return picture.expired(); });
    }
    void drop(std::unordered_map<std::uint64_t, Entry>::iterator it)
    {
        bytes_ -= it->second.bytes;
        order_.erase(it->second.age);
        entries_.erase(it);
    }

    std::unordered_map<std::uint64_t, Entry> entries_;
    std::list<std::uint64_t> order_; // least recently shown first
    std::size_t bytes_ = 0;
    std::size_t budget_ = defaultKeptPictureBudget;
    std::unordered_set<std::uint64_t> refused_;
    struct Seen {
        std::uint64_t last = 0; // the frame it was last seen in
        int frames = 0; // in a row up to that one
    };
    std::unordered_map<std::uint64_t, Seen> seen_;
    std::uint64_t frame_ = 0;
    std::size_t keptThisFrame_ = 0;
    static constexpr std::size_t keptPerFrame = std::size_t(1) << 20;
};

KeptPictures& keptPictures()
{
    thread_local KeptPictures pictures;
    return pictures;
}

// A mask or a shadow of the drawn content draws the whole subtree as one group.
bool drawsAsGroup(const Layer& layer, const LayerState& s)
{
    const bool contentShadow = s.shadowOpacity > 0 && s.shadowColor.a > 0 && !layer.shadowPath()
        && !(s.backgroundColor && s.backgroundColor->a > 0);
    return layer.mask() || contentShadow;
}

// What a layer's shadow, background, gradient and picture depend on besides its place;
// false when they may change unseen (a pattern's picture).
bool addOwnDrawing(Digest& d, const Layer& layer, const LayerState& s)
{
    bool seen = true;
    if (s.shadowOpacity > 0 && s.shadowColor.a > 0 && !s.bounds.isEmpty()) {
        d.add(s.shadowColor), d.add(s.shadowOpacity), d.add(s.shadowRadius), d.add(layer.shadowPath().value_or(s.bounds));
        d.add(s.shadowOffset.width), d.add(s.shadowOffset.height);
    }
    if (s.backgroundColor && s.backgroundColor->a > 0) {
        d.add(*s.backgroundColor);
        if (s.backgroundColor->isPattern()) seen = false;
    }
    if (!s.colors.empty() && dynamic_cast<const GradientLayer*>(&layer)) {
        for (const Color& c : s.colors)
            d.add(c);
        for (double l : s.locations)
            d.add(l);
        d.add(s.startPoint.x), d.add(s.startPoint.y), d.add(s.endPoint.x), d.add(s.endPoint.y);
    }
    if (const ImagePtr& picture = layer.contents())
        d.add(picture.get()), d.add(picture->generation()), d.add(std::uint64_t(layer.contentsGravity()));
    return seen;
}

// What a label draws, from its settings alone: the same settings lay out the same lines.
void addLabel(Digest& d, const Label& label, const Rect& drawn)
{
    const auto addText = [&d](std::string_view text) {
        d.add(std::uint64_t(std::hash<std::string_view> {}(text))), d.add(std::uint64_t(text.size()));
    };
    const auto addFont = [&d](const Font& font) { d.add(font.pointSize), d.add(std::uint64_t(font.bold)); };
    d.add(drawn);
    if (const auto& attributed = label.attributedText()) {
        addText(attributed->string());
        for (const auto& run : attributed->runs()) {
            const TextAttributes& a = run.attributes;
            d.add(std::uint64_t(run.range.location)), d.add(std::uint64_t(run.range.length));
            addFont(a.font), d.add(a.color), d.add(a.kern), d.add(a.baselineOffset);
            d.add(std::uint64_t(a.underline) | std::uint64_t(a.strikethrough) << 1 | std::uint64_t(a.tag) << 2);
            const TextPlaceholder room = a.placeholder.value_or(TextPlaceholder {-1, -1, -1});
            d.add(room.width), d.add(room.ascent), d.add(room.descent);
        }
    } else {
        addText(label.text().value_or(std::string()));
    }
    addFont(label.font());
    d.add(std::uint64_t(label.adjustsFontSizeToFitWidth())), d.add(label.minimumScaleFactor());
    d.add(label.minimumFontSize()), d.add(std::uint64_t(label.textAlignment()));
    d.add(std::uint64_t(label.lineBreakMode())), d.add(std::uint64_t(std::int64_t(label.numberOfLines())));
    d.add(label.lineSpacing()), d.add(label.textColor()), d.add(std::uint64_t(label.isHighlighted()));
    d.add(label.highlightedTextColor().value_or(Color::clear()));
    d.add(std::uint64_t(label.highlightedTextColor().has_value()));
    d.add(std::uint64_t(label.isEnabled())), d.add(label.shadowColor().value_or(Color::clear()));
    d.add(std::uint64_t(label.shadowColor().has_value()));
    d.add(label.shadowOffset().width), d.add(label.shadowOffset().height);
}

// Kept pictures of rows: a scroll view's sublayer that fills its bounds with an opaque
// background on whole device pixels, at full alpha and unturned, draws the same pixels
// wherever it lies at whole pixels. Its picture, drawn once, is copied into later frames
// for as long as nothing its pixels depend on changes: the key below digests all of it in
// the row's own device space, texts by their settings (so a row shown again in another
// cell finds its picture), pictures by identity and pixel generation.
struct RowKey {
    Digest d;
    std::vector<std::weak_ptr<const Image>> pictures; // a freed one makes the kept picture stale
    bool keepable = true;
    bool animated = false; // an animation runs in it

    void layer(Layer& layer, const LayerState& s, const AffineTransform& toDevice, double alpha, std::uint64_t clip)
    {
        if (!layer.animationKeys().empty()) animated = true;
        if (drawsAsGroup(layer, s)) {
            keepable = false;
            return;
        }
        d.add(std::uint64_t(1)), d.add(toDevice), d.add(alpha), d.add(clip), d.add(s.bounds), d.add(s.cornerRadius);
        if (!addOwnDrawing(d, layer, s)) keepable = false;
        if (layer.contents()) pictures.push_back(layer.contents());
        if (View* view = layer.owningView()) {
            switch (drawingOf(*view)) {
            case Drawing::None:
                break;
            case Drawing::Label:
                if (auto& label = static_cast<Label&>(*view); label.hasText()) {
                    d.add(std::uint64_t(2));
                    addLabel(d, label, view->bounds());
                }
                break;
            case Drawing::Picture:
                if (const ImagePtr shown = static_cast<ImageView&>(*view).displayedImage()) {
                    if (layer.contents()) keepable = false;
                    d.add(std::uint64_t(3)), d.add(shown.get()), d.add(shown->generation());
                    d.add(std::uint64_t(view->contentMode())), d.add(view->bounds());
                    pictures.push_back(shown);
                }
                break;
            case Drawing::Button:
                if (const ImagePtr shown = static_cast<Button&>(*view).currentBackgroundImage()) {
                    d.add(std::uint64_t(8)), d.add(shown.get()), d.add(shown->generation());
                    d.add(static_cast<Button&>(*view).backgroundRectForBounds(view->bounds()));
                    pictures.push_back(shown);
                }
                break;
            case Drawing::Told:
                if (const auto* digest = trustedDigest(*view)) {
                    d.add(std::uint64_t(7)), d.add((*digest)(*view)), d.add(view->bounds());
                    if (auto* label = dynamic_cast<Label*>(view); label && label->hasText())
                        addLabel(d, *label, view->bounds());
                }
                break;
            case Drawing::Own:
                keepable = false;
                break;
            }
        }
        if (!keepable) return;
        std::uint64_t inside = clip;
        if (layer.masksToBounds()) {
            Digest c;
            c.add(clip), c.add(toDevice), c.add(s.bounds), c.add(s.cornerRadius);
            inside = c.h;
            d.add(std::uint64_t(4));
        }
        for (Layer* sub : sublayersInDrawingOrder(layer)) {
            if (sub->isHidden()) continue;
            const LayerState state = sub->presentation();
            if (state.opacity <= 0) continue;
            this->layer(*sub, state, state.transformToSuperlayer().concat(toDevice),
                state.opacity < 1 ? alpha * state.opacity : alpha, inside);
            if (!keepable) return;
        }
        if (s.borderWidth > 0 && s.borderColor.a > 0) d.add(std::uint64_t(5)), d.add(s.borderWidth), d.add(s.borderColor);
        d.add(std::uint64_t(6));
    }
};

// Where a row lies in device pixels, when it may have a kept picture there: on whole
// pixels (drawing at another phase within the pixels does not give the same pixels
// shifted: pictures are filtered by where they land), no turn or scale beyond the frame's,
// full alpha, its own opaque background filling its bounds with square corners, no shadow
// or mask.
struct RowArea {
    std::array<double, 4> edges; // device x0, y0, x1, y1
    Box pixels;
};
std::optional<RowArea> rowArea(const Layer& row, const LayerState& s, const AffineTransform& toDevice, double alpha,
    double scale)
{
    if (alpha != 1 || row.mask() || toDevice.b != 0 || toDevice.c != 0 || toDevice.a != scale || toDevice.d != scale)
        return std::nullopt;
    if (!s.backgroundColor || s.backgroundColor->a < 1 || s.backgroundColor->isPattern() || s.cornerRadius > 0
        || (s.shadowOpacity > 0 && s.shadowColor.a > 0))
        return std::nullopt;
    RowArea area;
    area.edges = {scale * s.bounds.minX() + toDevice.tx, scale * s.bounds.minY() + toDevice.ty,
        scale * s.bounds.maxX() + toDevice.tx, scale * s.bounds.maxY() + toDevice.ty};
    for (double x : area.edges)
        if (!std::isfinite(x) || x != std::floor(x) || std::abs(x) > 1e7) return std::nullopt;
    const auto& [x0, y0, x1, y1] = area.edges;
    area.pixels = {int(x0), int(y0), int(x1), int(y1)};
    // A picture far bigger than a screen would cost more to make than it spares.
    if (area.pixels.isEmpty() || area.pixels.area() > maxRowPixels) return std::nullopt;
    return area;
}

// A row of this frame with a kept picture (or one to keep once it is drawn).
struct RowPlan {
    std::uint64_t key = 0;
    RowArea area;
    ImagePtr picture; // null: to be drawn and kept
    std::vector<std::weak_ptr<const Image>> pictures;
    std::weak_ptr<const Object> owner;
};
using RowPlans = std::unordered_map<const Layer*, RowPlan>;
// The device pixels each layer and its sublayers may touch in a frame.
using Reach = std::unordered_map<const Layer*, Box>;

class Walk {
public:
    // `plans`: rows of scroll views are looked up among the kept pictures (at `scale`).
    // `reach`: what each layer's pieces may touch.
    explicit Walk(
        Record& record, RowPlans* plans = nullptr, double scale = 0, int spill = 1, Reach* reach = nullptr)
        : record_(record)
        , plans_(plans)
        , reach_(reach)
        , scale_(scale)
        , spill_(spill)
    {
    }

    void layer(Layer& layer, const LayerState& s, const Place& at)
    {
        const std::size_t first = record_.pieces.size();
        walk(layer, s, at);
        if (!reach_) return;
        Box touched;
        for (std::size_t i = first; i < record_.pieces.size(); ++i)
            touched = touched.join(record_.pieces[i].box);
        (*reach_)[&layer] = touched;
    }

private:
    void walk(Layer& layer, const LayerState& s, const Place& at)
    {
        const double pixels
            = std::sqrt(std::abs(at.toDevice.a * at.toDevice.d - at.toDevice.b * at.toDevice.c));
        // A group is one piece that is drawn again every frame.
        if (drawsAsGroup(layer, s)) {
            const std::uint64_t once = fresh();
            add(once, once, at.clipBox, at.clipBox, layer, at);
            return;
        }
        Digest d;
        d.add(s.bounds), d.add(s.cornerRadius);
        bool volatileDrawing = !addOwnDrawing(d, layer, s);
        bool onlyFill = true; // nothing drawn but the background
        Box box;
        if (s.shadowOpacity > 0 && s.shadowColor.a > 0 && !s.bounds.isEmpty()) {
            const Rect shape = layer.shadowPath().value_or(s.bounds);
            box = box.join(deviceBox(at.toDevice, shape.offset(s.shadowOffset.width, s.shadowOffset.height),
                pixels * (3 * std::abs(s.shadowRadius) + 2), spill_));
            onlyFill = false;
        }
        // What is drawn within a rectangle: only its pixels when it lies on whole ones (its
        // fills, pictures and rounded corners leave no ink outside).
        const auto within = [&](const Rect& r) {
            if (const auto whole = wholePixels(at.toDevice, r)) return *whole;
            return deviceBox(at.toDevice, r, 0, spill_);
        };
        if (s.backgroundColor && s.backgroundColor->a > 0) box = box.join(within(s.bounds));
        if (!s.colors.empty() && dynamic_cast<GradientLayer*>(&layer)) {
            box = box.join(within(s.bounds));
            onlyFill = false;
        }
        // What is drawn inside the layer's own clip.
        Box inner;
        const ImagePtr& picture = layer.contents();
        ImagePtr drawnPicture = picture;
        std::shared_ptr<const TextLayout> text;
        if (picture) {
            inner = inner.join(
                within(rectForContentMode(layer.contentsGravity(), picture->size(), s.bounds).unionWith(s.bounds)));
            onlyFill = false;
        }
        if (View* view = layer.owningView()) {
            switch (drawingOf(*view)) {
            case Drawing::None:
                break;
            case Drawing::Label: {
                // The view draws in its model bounds, whatever an animation shows.
                auto& label = static_cast<Label&>(*view);
                const Rect drawn = view->bounds();
                if (label.hasText()) {
                    text = label.layoutWithin({drawn.size.width, drawn.size.height}, label.numberOfLines());
                    addLabel(d, label, drawn);
                    d.add(text.get());
                    inner = inner.join(deviceBox(at.toDevice, textArea(label, *text, drawn), 0, spill_));
                    onlyFill = false;
                }
                break;
            }
            case Drawing::Picture:
                if (const ImagePtr shown = static_cast<ImageView&>(*view).displayedImage()) {
                    d.add(shown.get()), d.add(shown->generation()), d.add(std::uint64_t(view->contentMode()));
                    d.add(view->bounds());
                    // A freed picture's address may come back.
                    if (!picture)
                        drawnPicture = shown;
                    else
                        volatileDrawing = true;
                    inner = inner.join(within(rectForContentMode(view->contentMode(), shown->size(), view->bounds())));
                    onlyFill = false;
                }
                break;
            case Drawing::Button:
                // Its background picture for the state, stretched over its rectangle.
                if (const ImagePtr shown = static_cast<Button&>(*view).currentBackgroundImage()) {
                    const Rect drawn = static_cast<Button&>(*view).backgroundRectForBounds(view->bounds());
                    d.add(std::uint64_t(8)), d.add(shown.get()), d.add(shown->generation()), d.add(drawn);
                    if (!picture)
                        drawnPicture = shown;
                    else
                        volatileDrawing = true;
                    inner = inner.join(within(drawn));
                    onlyFill = false;
                }
                break;
            case Drawing::Told:
                onlyFill = false;
                if (const auto* digest = trustedDigest(*view)) {
                    const Rect drawn = view->bounds();
                    d.add(std::uint64_t(7)), d.add((*digest)(*view)), d.add(drawn);
                    inner = inner.join(deviceBox(at.toDevice, drawn, 0, spill_));
                    if (auto* label = dynamic_cast<Label*>(view); label && label->hasText()) {
                        text = label->layoutWithin({drawn.size.width, drawn.size.height}, label->numberOfLines());
                        addLabel(d, *label, drawn);
                        d.add(text.get());
                        inner = inner.join(deviceBox(at.toDevice, textArea(*label, *text, drawn), 0, spill_));
                    }
                }
                break;
            case Drawing::Own:
                onlyFill = false;
                volatileDrawing = true;
                inner = inner.join(layer.masksToBounds() ? deviceBox(at.toDevice, s.bounds, 0, spill_) : at.clipBox);
                break;
            }
        }
        if (layer.masksToBounds()) {
            d.add(std::uint64_t(1));
            inner = inner.meet(deviceBox(at.toDevice, s.bounds, 0, spill_));
        }
        const Box raw = box.join(inner);
        box = raw.meet(at.clipBox);
        if (!box.isEmpty()) {
            const std::uint64_t once = volatileDrawing ? fresh() : 0;
            add(once ? once : placed(d.h, &layer, at, false), once ? once : placed(d.h, &layer, at, true),
                box, raw, layer, at, drawnPicture, text);
            if (onlyFill && !volatileDrawing) plainFill(record_.pieces.back(), s, at);
        }

        Place inside = at;
        if (layer.masksToBounds()) {
            Digest c;
            c.add(at.clip), c.add(at.toDevice), c.add(s.bounds), c.add(s.cornerRadius);
            inside.clip = c.h;
            Digest r;
            r.add(at.relClip), r.add(at.rel), r.add(s.bounds), r.add(s.cornerRadius);
            inside.relClip = r.h;
            inside.clipBox = at.clipBox.meet(deviceBox(at.toDevice, s.bounds, 0, spill_));
            const auto square = s.cornerRadius > 0 ? std::nullopt : wholePixels(at.toDevice, s.bounds);
            if (square)
                inside.exactClip = at.exactClip.meet(*square);
            else
                inside.exact = false;
        }
        const View* view = layer.owningView();
        const ScrollView* scroller = plans_ && view ? dynamic_cast<const ScrollView*>(view) : nullptr;
        // A scroll view outside any other's content: its content is known again when it
        // only moved.
        int mover = -1;
        if (scroller && at.mover < 0) {
            mover = int(record_.movers.size());
            Mover m;
            m.layer = layer.weak_from_this();
            m.x = inside.toDevice.tx, m.y = inside.toDevice.ty;
            m.region = inside.exactClip;
            m.exact = inside.exact;
            m.first = record_.pieces.size();
            record_.movers.push_back(m);
        }
        AffineTransform content = inside.rel;
        if (mover >= 0) content.tx = 0, content.ty = 0;
        for (Layer* sub : sublayersInDrawingOrder(layer)) {
            if (sub->isHidden()) continue;
            const LayerState state = sub->presentation();
            if (state.opacity <= 0) continue;
            Place place = inside;
            place.toDevice = state.transformToSuperlayer().concat(inside.toDevice);
            place.rel = state.transformToSuperlayer().concat(content);
            if (mover >= 0) place.mover = mover, place.row = sub, place.relClip = 1;
            if (state.opacity < 1) place.alpha = inside.alpha * state.opacity;
            if (scroller) keptRow(*sub, state, place, layer);
            this->layer(*sub, state, place);
        }
        if (mover >= 0) record_.movers[std::size_t(mover)].last = record_.pieces.size();
        if (s.borderWidth > 0 && s.borderColor.a > 0) {
            Digest b;
            b.add(s.bounds), b.add(s.cornerRadius), b.add(s.borderWidth), b.add(s.borderColor);
            const Box rim = deviceBox(at.toDevice, s.bounds, pixels * s.borderWidth, spill_);
            const Box border = rim.meet(at.clipBox);
            if (!border.isEmpty())
                add(placed(b.h, &layer, at, false), placed(b.h, &layer, at, true), border, rim, layer, at);
        }
    }

private:
    // Where a label's text may leave ink: its lines as drawTextInRect places them (centred
    // in the bounds, aligned in their width, lines below the bounds when they do not fit),
    // with room for glyphs that reach past their line boxes and for the shadow.
    static Rect textArea(const Label& label, const TextLayout& text, const Rect& bounds)
    {
        const Size size = text.exactSize();
        const double height = std::min(size.height, bounds.size.height);
        const double top = bounds.origin.y + (bounds.size.height - height) / 2;
        const double wide = std::max(0.0, size.width - bounds.size.width);
        Rect lines = Rect::make(bounds.origin.x - wide, top, bounds.size.width + 2 * wide, std::max(size.height, height));
        if (label.textAlignment() == TextAlignment::Left)
            lines = Rect::make(bounds.origin.x, top, size.width, std::max(size.height, height));
        const double em = std::max(label.font().pointSize, std::min(size.height, 2 * label.font().pointSize));
        const double reach = std::max(em / 2, 4.0) + 2;
        const Size shadow = label.shadowColor() ? label.shadowOffset() : Size {};
        return lines.inset(-(reach + std::abs(shadow.width)), -(reach + std::abs(shadow.height)));
    }

    // Plans a row of a scroll view to be copied from its kept picture, or (seen in the
    // frames before with the same key) to be kept once drawn. Its layers are walked all the
    // same, so that its pieces do not change when its picture comes or goes.
    void keptRow(Layer& row, const LayerState& s, const Place& at, const Layer& scroller)
    {
        auto& kept = keptPictures();
        if (kept.budget() == 0) return;
        const auto area = rowArea(row, s, at.toDevice, at.alpha, scale_);
        if (!area) return;
        AffineTransform own = at.toDevice;
        own.tx = -own.a * s.bounds.origin.x;
        own.ty = -own.d * s.bounds.origin.y;
        RowKey key;
        key.layer(row, s, own, 1, 0);
        if (!key.keepable) return;
        key.d.add(std::uint64_t(area->pixels.x1 - area->pixels.x0)), key.d.add(std::uint64_t(area->pixels.y1 - area->pixels.y0));
        key.d.add(scale_);
        if (ImagePtr picture = kept.find(key.d.h)) {
            (*plans_)[&row] = {key.d.h, *area, std::move(picture), {}, {}};
            return;
        }
        // A row that moves or fades by itself would be kept anew every frame.
        if (!key.animated && kept.worthKeeping(key.d.h, area->pixels.area() * 4))
            (*plans_)[&row] = {key.d.h, *area, nullptr, std::move(key.pictures), scroller.weak_from_this()};
    }

    // A drawing's digest where it is drawn: in the frame's device space, or (`relative`)
    // in its scroll view content's.
    static std::uint64_t placed(std::uint64_t drawing, const void* layer, const Place& at, bool relative)
    {
        Digest d;
        d.add(drawing), d.add(layer), d.add(relative ? at.rel : at.toDevice), d.add(at.alpha);
        d.add(relative ? at.relClip : at.clip);
        return d.h;
    }

    // The device pixels wholly inside `r`, when its edges lie on whole pixels unturned.
    static std::optional<Box> wholePixels(const AffineTransform& m, const Rect& r)
    {
        if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0)) return std::nullopt;
        const double e[] {
            m.a * r.minX() + m.tx, m.d * r.minY() + m.ty, m.a * r.maxX() + m.tx, m.d * r.maxY() + m.ty};
        for (double v : e)
            if (!std::isfinite(v) || v != std::floor(v) || std::abs(v) > 1e7) return std::nullopt;
        return Box {int(e[0]), int(e[1]), int(e[2]), int(e[3])};
    }

    // A background fill alone, unturned, square, of one colour: the same wherever it lies
    // over the whole pixels it covers.
    static void plainFill(Piece& piece, const LayerState& s, const Place& at)
    {
        const AffineTransform& m = at.toDevice;
        if (!s.backgroundColor || s.backgroundColor->isPattern() || s.cornerRadius > 0 || m.b != 0 || m.c != 0
            || !(m.a > 0) || !(m.d > 0) || !at.exact)
            return;
        const double x0 = m.a * s.bounds.minX() + m.tx, y0 = m.d * s.bounds.minY() + m.ty;
        const double x1 = m.a * s.bounds.maxX() + m.tx, y1 = m.d * s.bounds.maxY() + m.ty;
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)
            || std::max({std::abs(x0), std::abs(y0), std::abs(x1), std::abs(y1)}) > 1e7)
            return;
        Digest p;
        p.add(*s.backgroundColor), p.add(at.alpha), p.add(at.clip), p.add(x0), p.add(y0), p.add(x1),
            p.add(y1);
        piece.uniform = true;
        piece.paint = p.h;
        piece.cover
            = Box {int(std::ceil(x0)), int(std::ceil(y0)), int(std::floor(x1)), int(std::floor(y1))}.meet(
                at.exactClip);
    }

    void add(std::uint64_t digest, std::uint64_t moved, const Box& box, const Box& raw, Layer& layer,
        const Place& at, const ImagePtr& picture = nullptr,
        const std::shared_ptr<const TextLayout>& text = nullptr)
    {
        Piece piece;
        piece.digest = digest;
        piece.box = box;
        piece.layer = layer.weak_from_this();
        piece.picture = picture;
        piece.text = text;
        piece.moved = moved;
        piece.raw = raw;
        piece.mover = at.mover;
        piece.row = at.row;
        record_.pieces.push_back(std::move(piece));
    }

    Record& record_;
    RowPlans* plans_;
    Reach* reach_;
    double scale_;
    int spill_;
};

// Whether the two pieces draw the same pixels: the same drawing at the same place, or
// the same plain fill.
bool sameRefs(const Piece& a, const Piece& b)
{
    if (a.layer.owner_before(b.layer) || b.layer.owner_before(a.layer) || a.layer.expired()) return false;
    const auto alike = [](const auto& x, const auto& y) {
        return !x.owner_before(y) && !y.owner_before(x) && (x.lock() != nullptr) == (y.lock() != nullptr);
    };
    return alike(a.picture, b.picture) && alike(a.text, b.text);
}
bool sameBox(const Box& a, const Box& b)
{
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}
bool same(const Piece& a, const Piece& b)
{
    const bool drawing = a.digest == b.digest || (a.uniform && b.uniform && a.paint == b.paint);
    return drawing && sameBox(a.box, b.box) && sameRefs(a, b);
}

// Boxes of device pixels to draw again, within the frame; boxes that overlap are drawn as
// one.
class Damage {
public:
    explicit Damage(const Box& frame)
        : frame_(frame)
    {
    }
    void add(const Box& b)
    {
        const Box m = b.meet(frame_);
        if (m.isEmpty()) return;
        Box merged = m;
        for (auto it = boxes_.begin(); it != boxes_.end();) {
            if (it->meets(merged)) {
                merged = merged.join(*it);
                it = boxes_.erase(it);
                it = boxes_.begin(); // the grown box may meet earlier ones
            } else {
                ++it;
            }
        }
        boxes_.push_back(merged);
    }
    std::vector<Box> take() { return std::move(boxes_); }

private:
    Box frame_;
    std::vector<Box> boxes_;
};

// The device pixels where two frames' pieces differ (clipped to the frame), as boxes.
std::vector<Box> damage(const Record& before, const Record& now, const Box& frame)
{
    Damage boxes(frame);
    const std::size_t n = std::max(before.pieces.size(), now.pieces.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Piece* a = i < before.pieces.size() ? &before.pieces[i] : nullptr;
        const Piece* b = i < now.pieces.size() ? &now.pieces[i] : nullptr;
        if (a && b && same(*a, *b)) continue;
        if (a) boxes.add(a->box);
        if (b) boxes.add(b->box);
    }
    return boxes.take();
}

// A scroll of one scroll view's content by whole device pixels: the pixels of the region
// that lie (dx, dy) from it in the last frame take their value from there.
struct Move {
    Box region;
    int dx = 0, dy = 0;
    int rows = 0; // rows of the content that moved unchanged
};

// The damage of a frame whose scroll view's content only moved by whole pixels since the
// last frame, once the last frame's pixels of its region moved along: what changed in the
// content, what came into view, and what lies over the content. None when no content moved
// so, or the pixels under the content are not one plain colour all over the region.
std::optional<std::vector<Box>> movedDamage(
    const Record& before, const Record& now, const Box& frame, Move& move)
{
    const Mover* was = nullptr;
    const Mover* is = nullptr;
    for (const Mover& m : now.movers) {
        if (!m.exact || m.region.isEmpty()) continue;
        for (const Mover& o : before.movers) {
            if (o.layer.owner_before(m.layer) || m.layer.owner_before(o.layer) || o.layer.expired()) continue;
            const double dx = m.x - o.x, dy = m.y - o.y;
            if (!o.exact || !sameBox(o.region, m.region) || (dx == 0 && dy == 0) || dx != std::floor(dx)
                || dy != std::floor(dy) || std::abs(dx) >= m.region.x1 - m.region.x0
                || std::abs(dy) >= m.region.y1 - m.region.y0)
                break;
            was = &o, is = &m;
            move.dx = int(dx), move.dy = int(dy);
            break;
        }
        if (is) break;
    }
    if (!is || was->first != is->first) return std::nullopt;
    const Box region = is->region;
    move.region = region;
    const auto shifted = [&](const Box& b) {
        const Box m = b.meet(region);
        if (m.isEmpty()) return m;
        return Box {m.x0 + move.dx, m.y0 + move.dy, m.x1 + move.dx, m.y1 + move.dy}.meet(region);
    };
    const auto covers = [&](const Piece& p) {
        return p.uniform && p.cover.x0 <= region.x0 && p.cover.y0 <= region.y0 && p.cover.x1 >= region.x1
            && p.cover.y1 >= region.y1;
    };
    Damage boxes(frame);
    // What lies under and over the content, in drawing order on both sides.
    const auto fixed = [](const Record& r, const Mover& m, std::size_t i) -> const Piece* {
        const std::size_t j = i < m.first ? i : i + (m.last - m.first);
        return j < r.pieces.size() ? &r.pieces[j] : nullptr;
    };
    const std::size_t fixedCount = std::max(
        before.pieces.size() - (was->last - was->first), now.pieces.size() - (is->last - is->first));
    for (std::size_t i = 0; i < fixedCount; ++i) {
        const Piece* a = fixed(before, *was, i);
        const Piece* b = fixed(now, *is, i);
        const bool under = i < is->first;
        const bool meets = (a && a->box.meets(region)) || (b && b->box.meets(region));
        if (a && b && same(*a, *b)) {
            if (!meets) continue;
            if (under) {
                if (!covers(*a) || !covers(*b)) return std::nullopt;
                continue;
            }
            boxes.add(b->box.meet(region)), boxes.add(shifted(a->box));
            continue;
        }
        if (under && meets) return std::nullopt;
        if (a) boxes.add(a->box), boxes.add(shifted(a->box));
        if (b) boxes.add(b->box);
    }
    // The content: a piece drawn at its place less the move in the last frame, in the same
    // order, is there already.
    const auto key = [](std::uint64_t moved, const Box& b) {
        Digest d;
        d.add(moved), d.add(std::uint64_t(std::uint32_t(b.x0))), d.add(std::uint64_t(std::uint32_t(b.y0)));
        d.add(std::uint64_t(std::uint32_t(b.x1))), d.add(std::uint64_t(std::uint32_t(b.y1)));
        return d.h;
    };
    std::unordered_multimap<std::uint64_t, std::size_t> earlier;
    earlier.reserve(was->last - was->first);
    for (std::size_t i = was->first; i < was->last; ++i) {
        const Box& r = before.pieces[i].raw;
        earlier.emplace(
            key(before.pieces[i].moved, {r.x0 + move.dx, r.y0 + move.dy, r.x1 + move.dx, r.y1 + move.dy}), i);
    }
    std::vector<bool> kept(was->last - was->first, false);
    std::unordered_set<const void*> rows;
    std::size_t last = was->first;
    bool any = false;
    for (std::size_t k = is->first; k < is->last; ++k) {
        const Piece& b = now.pieces[k];
        std::optional<std::size_t> match;
        const auto [from, to] = earlier.equal_range(key(b.moved, b.raw));
        for (auto it = from; it != to; ++it) {
            const Piece& a = before.pieces[it->second];
            const Box& r = a.raw;
            if (a.moved == b.moved
                && sameBox({r.x0 + move.dx, r.y0 + move.dy, r.x1 + move.dx, r.y1 + move.dy}, b.raw)
                && !kept[it->second - was->first] && (!any || it->second > last) && sameRefs(a, b)) {
                match = it->second;
                break;
            }
        }
        if (!match) {
            boxes.add(b.box.meet(region));
            continue;
        }
        kept[*match - was->first] = true;
        last = *match, any = true;
        if (b.row) rows.insert(b.row);
    }
    for (std::size_t i = was->first; i < was->last; ++i)
        if (!kept[i - was->first]) boxes.add(shifted(before.pieces[i].box));
    // What came into view.
    if (move.dy > 0) boxes.add({region.x0, region.y0, region.x1, region.y0 + move.dy});
    if (move.dy < 0) boxes.add({region.x0, region.y1 + move.dy, region.x1, region.y1});
    if (move.dx > 0) boxes.add({region.x0, region.y0, region.x0 + move.dx, region.y1});
    if (move.dx < 0) boxes.add({region.x1 + move.dx, region.y0, region.x1, region.y1});
    move.rows = int(rows.size());
    return boxes.take();
}

// What each frame buffer of this thread shows, while it still shows it.
struct Shown {
    std::weak_ptr<Image> image;
    std::uint64_t generation = 0;
    Record record;
};
std::unordered_map<const Image*, Shown>& shown()
{
    thread_local std::unordered_map<const Image*, Shown> frames;
    return frames;
}

} // namespace kept

// The rows of the frame being drawn on this thread that have kept pictures.
thread_local kept::RowPlans* framePlans = nullptr;
// While a frame is drawn only where it changed: those device pixels, and what each layer
// of the frame may touch.
thread_local const std::vector<kept::Box>* frameDamage = nullptr;
thread_local const kept::Reach* frameReach = nullptr;

// A layer of the frame that touches none of the pixels drawn again is not drawn.
bool outsideDamage(const Layer& layer, const Canvas& canvas)
{
    if (!frameDamage || !frameReach || &canvas != frameCanvas) return false;
    const auto it = frameReach->find(&layer);
    if (it == frameReach->end()) return false;
    return std::none_of(
        frameDamage->begin(), frameDamage->end(), [&](const kept::Box& b) { return b.meets(it->second); });
}
// Rows the last frame copied from their kept pictures, and rows it moved along with the
// last frame's pixels.
thread_local int lastKeptRows = 0;
thread_local int lastMovedRows = 0;

// The row drawn alone at `scale`, its bounds' top left at the picture's: null unless every
// pixel of it is opaque and nothing of the row lands outside it (the row is drawn over all
// it may reach to see that), so that the picture stands for the row wherever it lies at
// whole pixels.
ImagePtr drawRowPicture(Layer& row, const LayerState& s, double scale, const kept::Box& pixels)
{
    const int width = pixels.x1 - pixels.x0, height = pixels.y1 - pixels.y0;
    // In device pixels from the row's top left.
    kept::Box reach {0, 0, width, height};
    if (!row.masksToBounds()) {
        kept::Record record;
        kept::Walk walk(record);
        kept::Place place;
        place.toDevice = AffineTransform::makeScale(scale, scale);
        place.toDevice.tx = -scale * s.bounds.origin.x;
        place.toDevice.ty = -scale * s.bounds.origin.y;
        place.clipBox = {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
        place.rel = place.toDevice;
        walk.layer(row, s, place);
        for (const kept::Piece& piece : record.pieces)
            reach = reach.join(piece.box);
    }
    if (reach.area() > 4 * (long long)width * height) return nullptr;
    // Drawn in a reused buffer: fresh memory costs more than the drawing.
    thread_local FrameBuffers scratch(2);
    Canvas canvas(Size {(reach.x1 - reach.x0) / scale, (reach.y1 - reach.y0) / scale}, scale, scratch);
    if (!canvas.isValid()) return nullptr;
    canvas.translate(-reach.x0 / scale - s.bounds.origin.x, -reach.y0 / scale - s.bounds.origin.y);
    const Canvas* outerCanvas = std::exchange(frameCanvas, &canvas);
    const WholeArea outerArea = std::exchange(wholeArea, WholeArea {});
    kept::RowPlans* plans = std::exchange(framePlans, nullptr);
    const auto* outerDamage = std::exchange(frameDamage, nullptr);
    drawContent(row, s, canvas);
    frameCanvas = outerCanvas;
    wholeArea = outerArea;
    framePlans = plans;
    frameDamage = outerDamage;
    ImagePtr drawn = canvas.image();
    if (!drawn || drawn->width() != reach.x1 - reach.x0 || drawn->height() != reach.y1 - reach.y0) return nullptr;
    const std::uint32_t* drawnPixels = std::as_const(*drawn).premultipliedPixels();
    if (!drawnPixels) return nullptr;
    for (int y = 0; y < drawn->height(); ++y) {
        const std::uint32_t* line = drawnPixels + std::size_t(y) * std::size_t(drawn->width());
        const bool across = y + reach.y0 >= 0 && y + reach.y0 < height;
        for (int x = 0; x < drawn->width(); ++x) {
            const bool in = across && x + reach.x0 >= 0 && x + reach.x0 < width;
            if ((line[x] >> 24) != (in ? 0xFFu : 0u)) return nullptr;
        }
    }
    // Pictures of rows come and go as they scroll by: their memory is reused.
    Canvas cut(Image::makeRecycled(width, height, scale));
    if (!cut.isValid()) return nullptr;
    drawOpaquePixelsAt(cut, *drawn, reach.x0, reach.y0);
    ImagePtr picture = cut.image();
    if (!picture || picture->width() != width || picture->height() != height) return nullptr;
    return picture;
}

// A row the frame's walk planned, copied from its kept picture (drawn and kept first when
// it has none yet); false when it is to be drawn as it is.
bool drawKeptRow(Layer& row, const LayerState& s, Canvas& canvas)
{
    if (!framePlans || &canvas != frameCanvas) return false;
    const auto it = framePlans->find(&row);
    if (it == framePlans->end()) return false;
    kept::RowPlan& plan = it->second;
    // Where the walk saw it, with no clip cutting its pixels in part.
    const AffineTransform t = canvas.transform();
    const auto d = deviceRect(canvas, s.bounds);
    if (!d || *d != plan.area.edges || t.a != 1 || t.d != 1 || canvas.alpha() < 1
        || canvas.blendMode() != BlendMode::Normal || !wholeArea.leavesWhole(*d))
        return false;
    // A row shown twice in one frame is kept once.
    if (!plan.picture) plan.picture = kept::keptPictures().find(plan.key);
    if (!plan.picture) {
        ImagePtr picture = drawRowPicture(row, s, canvas.scale(), plan.area.pixels);
        if (!picture) {
            kept::keptPictures().refuse(plan.key);
            framePlans->erase(it);
            return false;
        }
        kept::keptPictures().keep(plan.key, picture, std::move(plan.pictures), std::move(plan.owner));
        plan.picture = std::move(picture);
    }
    drawOpaquePixelsAt(canvas, *plan.picture, plan.area.pixels.x0, plan.area.pixels.y0);
    ++lastKeptRows;
    return true;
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

// Whether the view's own background, drawn first, or a subview's (a screen's content
// view) covers every pixel of its bounds at `scale` with an opaque colour: then nothing of
// what the buffer held shows.
bool paintsEveryPixelOpaque(View& view, double scale)
{
    const Layer& layer = *view.layer();
    const LayerState s = layer.presentation();
    if (layer.mask() || s.opacity < 1) return false;
    const Rect bounds = view.bounds();
    const auto whole = [scale](double v) { return v * scale == std::floor(v * scale); };
    if (!whole(bounds.size.width) || !whole(bounds.size.height)) return false;
    // A pattern's picture may have see-through pixels.
    if (s.backgroundColor && s.backgroundColor->a >= 1 && !s.backgroundColor->isPattern() && s.cornerRadius <= 0
        && s.bounds == bounds)
        return true;
    return sublayerFillsOpaque(layer, bounds);
}

// The view's bounds drawn on a canvas, over a background when one is given; a frame (of
// a window or a view drawn again and again) is drawn in a buffer of the frame pool.
thread_local long long lastDrawn = 0;

// Most of a frame that is drawn again over the last one in its buffer; past it, the whole
// frame is drawn, which spares the clip.
constexpr double keptFrameShare = 0.6;

// One layer tree of a frame: a window of the screen, or the view a frame is drawn of, and
// the map of its space to the frame's points.
struct FrameRoot {
    Layer* layer = nullptr;
    AffineTransform toFrame;
};

// A frame of the trees, lowest first, in a buffer of the pool: where the buffer still shows
// this thread's last frame in it, only the pixels whose pieces changed are cleared and
// drawn again. `opaque`: the first tree's background covers every pixel.
std::shared_ptr<Image> drawFrame(const std::vector<FrameRoot>& roots, Size size, double scale, bool opaque)
{
    const int width = int(std::ceil(size.width * scale - 1e-9));
    const int height = int(std::ceil(size.height * scale - 1e-9));
    const kept::Box whole {0, 0, std::max(0, width), std::max(0, height)};
    kept::Record record;
    kept::RowPlans plans;
    kept::Reach reach;
    kept::keptPictures().beginFrame();
    lastKeptRows = 0;
    lastMovedRows = 0;
    kept::Walk walk(record, &plans, scale, 1, &reach);
    for (const FrameRoot& root : roots) {
        if (root.layer->isHidden()) continue;
        const LayerState state = root.layer->presentation();
        if (state.opacity <= 0) continue;
        kept::Place place;
        place.toDevice = root.toFrame.concat(AffineTransform::makeScale(scale, scale));
        place.alpha = state.opacity < 1 ? state.opacity : 1;
        place.clipBox = whole;
        place.exactClip = whole;
        place.rel = place.toDevice;
        walk.layer(*root.layer, state, place);
    }
    auto& frames = kept::shown();
    std::optional<std::vector<kept::Box>> damage;
    std::optional<kept::Move> move;
    Canvas canvas(size, scale, frameBuffers(), [&](const Image& image) {
        const auto it = frames.find(&image);
        if (it != frames.end() && it->second.image.lock().get() == &image
            && it->second.generation == image.generation()) {
            kept::Move moved;
            auto boxes = kept::movedDamage(it->second.record, record, whole, moved);
            if (!boxes)
                boxes = kept::damage(it->second.record, record, whole);
            else
                move = moved;
            long long area = 0;
            for (const auto& box : *boxes)
                area += box.area();
            if (double(area) <= keptFrameShare * double(whole.area()))
                damage = std::move(boxes);
            else
                move.reset();
        }
        return damage || opaque;
    });
    if (!canvas.isValid()) return nullptr;
    if (move) {
        // The content's pixels go where it moved; what they leave is drawn again.
        const kept::Box& r = move->region;
        movePixels(canvas, r.x0, r.y0, r.x1, r.y1, move->dx, move->dy);
        lastMovedRows = move->rows;
    }
    long long drawn = whole.area();
    if (damage) {
        drawn = 0;
        for (const auto& box : *damage)
            drawn += box.area();
    }
    lastDrawn = drawn;
    if (!damage || !damage->empty()) {
        const Canvas* outer = std::exchange(frameCanvas, &canvas);
        const WholeArea outerArea = std::exchange(wholeArea, WholeArea {});
        kept::RowPlans* outerPlans = std::exchange(framePlans, &plans);
        const auto* outerDamage = std::exchange(frameDamage, damage ? &*damage : nullptr);
        const auto* outerReach = std::exchange(frameReach, &reach);
        canvas.save();
        if (damage) {
            // Whole device pixels: the clip cuts none in part.
            canvas.beginPath();
            for (const auto& box : *damage)
                canvas.addRect(Rect::make(
                    box.x0 / scale, box.y0 / scale, (box.x1 - box.x0) / scale, (box.y1 - box.y0) / scale));
            canvas.clip();
            // An opaque background paints every pixel first anyway.
            if (!opaque) canvas.clearRect(Rect::make(0, 0, whole.x1 / scale, whole.y1 / scale));
        }
        for (const FrameRoot& root : roots) {
            canvas.save();
            canvas.concat(root.toFrame);
            renderLayer(*root.layer, canvas);
            canvas.restore();
        }
        canvas.restore();
        frameCanvas = outer;
        wholeArea = outerArea;
        framePlans = outerPlans;
        frameDamage = outerDamage;
        frameReach = outerReach;
    }
    ImagePtr image = canvas.image();
    if (!image) return nullptr;
    // The generation the drawing leaves: any later write to the frame makes it unknown.
    canvas.flush();
    std::erase_if(frames, [](const auto& entry) { return entry.second.image.expired(); });
    frames[image.get()] = {image, image->generation(), std::move(record)};
    return image;
}

// A frame of the view's bounds; the view's own transform and position are not applied.
std::shared_ptr<Image> drawFrame(View& view, double scale)
{
    const Rect bounds = view.bounds();
    // The view is drawn even when hidden: it was asked for.
    const bool hidden = view.layer()->isHidden();
    view.layer()->setHidden(false);
    auto image = drawFrame({{view.layer().get(), AffineTransform::makeTranslation(-bounds.origin.x, -bounds.origin.y)}},
        bounds.size, scale, paintsEveryPixelOpaque(view, scale));
    view.layer()->setHidden(hidden);
    return image;
}

// The view's bounds over a background, on a canvas of its own (not a frame of the pool).
std::shared_ptr<Image> drawView(View& view, double scale, const Color& background)
{
    view.layoutIfNeeded();
    const Rect bounds = view.bounds();
    Canvas canvas(bounds.size, scale > 0 ? scale : 1);
    if (!canvas.isValid()) return nullptr;
    canvas.fillAll(background);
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
    view.layoutIfNeeded();
    return drawFrame(view, scale > 0 ? scale : 1);
}

long long lastFrameDrawnPixels()
{
    return lastDrawn;
}

std::shared_ptr<Image> snapshotView(View& view)
{
    return drawView(view, screen().scale, Color::black());
}

std::shared_ptr<Image> renderWindow(Window& window, double scale)
{
    window.layoutIfNeeded();
    return drawFrame(window, scale > 0 ? scale : screen().scale);
}

void trustDrawingOf(const std::type_info& type, std::function<std::uint64_t(const View&)> digest)
{
    auto& trusted = kept::trustedDrawings();
    std::lock_guard hold(trusted.lock);
    trusted.digests[std::type_index(type)] = std::move(digest);
}

void setKeptPictureBudget(std::size_t bytes)
{
    kept::keptPictures().setBudget(bytes);
}

std::size_t keptPictureBudget()
{
    return kept::keptPictures().budget();
}

std::size_t keptPictureBytes()
{
    return kept::keptPictures().bytes();
}

int lastFrameKeptRows()
{
    return lastKeptRows;
}

int lastFrameMovedRows()
{
    return lastMovedRows;
}

std::shared_ptr<Image> renderScreen(double scale)
{
    if (scale <= 0) scale = screen().scale;
    const auto windows = Application::sharedApplication().windows();
    std::vector<FrameRoot> roots;
    for (const auto& window : windows) {
        window->layoutIfNeeded();
        roots.push_back({window->layer().get(), window->layer()->presentation().transformToSuperlayer()});
    }
    return drawFrame(roots, screenBounds().size, scale, false);
}

} // namespace platform
