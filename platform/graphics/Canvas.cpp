#include "platform/graphics/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics/CairoSupport.h"
#include "platform/graphics/ImageOps.h"

namespace platform {

namespace detail {

// How a picture is sampled onto a box of device pixels: the box's size, where the picture's
// top left lies from the box's (in 1/4096 of a pixel), its pixels per picture pixel, the
// piece of it drawn (none: all of it) and how its edges extend.
struct Placement {
    int width = 0, height = 0;
    std::int64_t x = 0, y = 0;
    double sx = 1, sy = 1;
    int px = 0, py = 0, pw = 0, ph = 0;
    cairo_extend_t extend = CAIRO_EXTEND_PAD;
    bool operator==(const Placement&) const = default;
};
constexpr double kPlacementGrid = 4096;

// A box is sampled in bands of rows, each on its own: a band's pixels then do not depend on
// which other bands a draw needs, and a draw that shows part of a picture samples only the
// bands it shows.
constexpr int kBandRows = 64;

int bandCount(const Placement& p)
{
    return (p.height + kBandRows - 1) / kBandRows;
}

// The bands [first, last) of the picture (or its piece) sampled onto `out` as placed: the
// same pixels wherever the box lies on the canvas. With `sampled`, only the bands it does
// not mark yet, which it then marks.
void samplePlaced(cairo_surface_t* out, cairo_surface_t* picture, const Placement& p, int first, int last,
    std::uint8_t* sampled = nullptr)
{
    cairo_t* cr = cairo_create(out);
    cairo_matrix_t m;
    cairo_matrix_init(&m, p.sx, 0, 0, p.sy, double(p.x) / kPlacementGrid, double(p.y) / kPlacementGrid);
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), p.extend);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE); // the extended picture sets every pixel
    cairo_identity_matrix(cr);
    const bool banded = bandCount(p) > 1; // a box of one band is sampled whole, unclipped
    for (int band = first; band < last; ++band) {
        if (sampled && sampled[band]) continue;
        if (banded) {
            cairo_reset_clip(cr);
            const int top = band * kBandRows;
            cairo_rectangle(cr, 0, top, p.width, std::min(kBandRows, p.height - top));
            cairo_clip(cr);
        }
        cairo_paint(cr);
        if (sampled) sampled[band] = 1;
    }
    cairo_destroy(cr);
    cairo_surface_flush(out);
}

} // namespace detail

// A picture sampled the same way in frame after frame (a list's pictures as it scrolls) is
// sampled once; the few placements last asked for are kept.
struct Image::KeptScaling {
    detail::Placement placement;
    std::uint64_t generation = 0;
    std::uint64_t once = 0; // the mark of the single draw's box sampled for it, if any
    cairo_surface_t* surface = nullptr; // made the second time the placement is asked for
    ~KeptScaling()
    {
        if (surface) cairo_surface_destroy(surface);
    }
};

namespace detail {

struct DrawingCopyAccess {
    static cairo_surface_t* surface(const Image& image)
    {
        return static_cast<cairo_surface_t*>(image.surface_);
    }

    static cairo_surface_t* surfaceOf(const Image& image)
    {
        std::lock_guard lock(image.mutex_);
        image.premultipliedCurrentLocked();
        return cairo_surface_reference(surface(image));
    }

    // A reused frame buffer that will be painted over whole: its drawing form is taken as
    // it stands, without converting or clearing, and the straight form is stale.
    static void discard(Image& image)
    {
        std::lock_guard lock(image.mutex_);
        image.premultipliedStale_ = false;
        if (!image.surface_) { // nothing to keep: not cleared
            image.surface_ = newImageSurface(image.width_, image.height_, image.recycled_, false);
            if (!image.surface_) throw std::bad_alloc();
        }
        image.premultipliedCurrentLocked();
        image.straightStale_ = true;
        image.generation_.fetch_add(1, std::memory_order_acq_rel);
    }

    // The image's own surface to draw into; `exact` tells whether its straight form holds
    // pixels (not transparent black) that should stay as they are where nothing is drawn.
    static cairo_surface_t* targetOf(Image& image, bool& exact)
    {
        std::lock_guard lock(image.mutex_);
        exact = image.straight_ && !image.straightStale_;
        image.premultipliedCurrentLocked();
        return cairo_surface_reference(surface(image));
    }

    static std::uint8_t* pixelsForOverwrite(Image& image)
    {
        std::lock_guard lock(image.mutex_);
        if (!image.straight_) {
            image.straight_.reset(static_cast<std::uint8_t*>(std::malloc(image.byteCount())));
            if (!image.straight_) throw std::bad_alloc();
        }
        image.straightStale_ = false;
        image.premultipliedStale_ = true;
        image.generation_.fetch_add(1, std::memory_order_acq_rel);
        return image.straight_.get();
    }

    static std::uint32_t* premultipliedPixelsForOverwrite(Image& image)
    {
        std::lock_guard lock(image.mutex_);
        if (!image.surface_) {
            image.surface_ = newImageSurface(image.width_, image.height_, image.recycled_, false);
            if (!image.surface_) throw std::bad_alloc();
        }
        image.premultipliedStale_ = false;
        image.straightStale_ = true;
        image.generation_.fetch_add(1, std::memory_order_acq_rel);
        cairo_surface_t* drawn = surface(image);
        cairo_surface_flush(drawn);
        cairo_surface_mark_dirty(drawn);
        return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(drawn));
    }

    // Before a draw into the image's surface: brings the surface up to date after a write
    // of the straight form (true when it had to) and counts the change.
    static bool willDraw(Image& image)
    {
        std::lock_guard lock(image.mutex_);
        bool converted = image.premultipliedStale_;
        image.premultipliedCurrentLocked();
        image.straightStale_ = true;
        image.generation_.fetch_add(1, std::memory_order_acq_rel);
        return converted;
    }

    // A turned picture as drawn: its upright copy, kept until its pixels change (a
    // camera's photo is drawn again every frame while it is moved about). Null when the
    // copy cannot be made.
    static ImagePtr uprightOf(const Image& image)
    {
        {
            std::lock_guard lock(image.mutex_);
            if (image.upright_ && image.uprightGeneration_ == image.generation()) return image.upright_;
        }
        const std::uint64_t generation = image.generation();
        ImagePtr made = orientImage(image);
        if (!made) return nullptr;
        made->capInsets_ = image.capInsets_;
        made->resizingMode_ = image.resizingMode_;
        std::lock_guard lock(image.mutex_);
        image.upright_ = made;
        image.uprightGeneration_ = generation;
        return made;
    }

    // The picture sampled as placed, when it was drawn so before; null the first time, so a
    // picture drawn once costs no copy. Null too when the box sampled for a single draw,
    // marked `held`, was sampled for this placement and still holds it: `reuse` tells so.
    // Otherwise a null answer gives the placement the mark `fresh`, the box's next.
    static cairo_surface_t* placedOf(
        const Image& image, const Placement& placement, std::uint64_t held, std::uint64_t fresh, bool& reuse);

    // After drawing: the straight form takes the pixels that differ from `before` (the
    // surface as last synchronised), so untouched pixels keep their exact straight values.
    static void updateStraight(Image& image, std::uint32_t* before)
    {
        std::lock_guard lock(image.mutex_);
        if (!image.straightStale_ || !image.straight_) return;
        cairo_surface_flush(surface(image));
        const auto* now
            = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface(image)));
        std::uint8_t* out = image.straight_.get();
        for (std::size_t i = 0, n = std::size_t(image.width()) * image.height(); i < n; ++i) {
            if (now[i] == before[i]) continue;
            detail::unpremultiply(now[i], out + 4 * i);
            before[i] = now[i];
        }
        image.straightStale_ = false;
    }
};

cairo_surface_t* DrawingCopyAccess::placedOf(
    const Image& image, const Placement& placement, std::uint64_t held, std::uint64_t fresh, bool& reuse)
{
    // A grid of tiles shows one picture at a few phases within the pixels, and a stretched
    // picture's nine pieces each have a placement of their own; the bytes bound what a large
    // picture keeps.
    constexpr std::size_t kKept = 64;
    constexpr std::size_t kKeptBytes = std::size_t(8) << 20;
    reuse = false;
    std::lock_guard lock(image.mutex_);
    auto& kept = image.keptScalings_;
    const std::uint64_t generation = image.generation();
    auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k->placement == placement; });
    if (it == kept.end()) {
        if (kept.size() >= kKept) kept.erase(kept.begin());
        auto first = std::make_shared<Image::KeptScaling>();
        first->placement = placement;
        first->generation = generation;
        first->once = fresh;
        kept.push_back(std::move(first));
        return nullptr;
    }
    std::rotate(it, it + 1, kept.end()); // the latest last
    Image::KeptScaling& k = *kept.back();
    if (k.generation != generation) { // changed: a picture redrawn every frame is never copied
        if (k.surface) cairo_surface_destroy(k.surface);
        k.surface = nullptr;
        k.generation = generation;
        k.once = fresh;
        return nullptr;
    }
    if (k.surface) return cairo_surface_reference(k.surface);
    // Asked again while the single draw's box still holds it (a picture drawn twice over in
    // one frame, a layer's edges and its covering sublayer): that box serves.
    if (k.once == held) {
        reuse = true;
        return nullptr;
    }
    image.premultipliedCurrentLocked();
    // Every pixel is sampled over: the memory needs no clearing.
    cairo_surface_t* made = newImageSurface(placement.width, placement.height, false, false);
    if (!made) return nullptr;
    cairo_surface_t* picture = placement.pw > 0
        ? cairo_surface_create_for_rectangle(surface(image), placement.px, placement.py, placement.pw, placement.ph)
        : cairo_surface_reference(surface(image));
    samplePlaced(made, picture, placement, 0, bandCount(placement));
    cairo_surface_destroy(picture);
    k.surface = made;
    // The least recently drawn copies go first while the kept bytes are over the bound.
    const auto bytesOf = [](const Image::KeptScaling& s) {
        return s.surface ? std::size_t(s.placement.width) * std::size_t(s.placement.height) * 4 : 0;
    };
    std::size_t bytes = 0;
    for (const auto& other : kept)
        bytes += bytesOf(*other);
    for (auto old = kept.begin(); bytes > kKeptBytes && old + 1 < kept.end();) {
        if (!(*old)->surface) {
            ++old;
            continue;
        }
        bytes -= bytesOf(**old);
        old = kept.erase(old);
    }
    return cairo_surface_reference(made);
}

std::uint8_t* pixelsForOverwrite(Image& image)
{
    return DrawingCopyAccess::pixelsForOverwrite(image);
}

std::uint32_t* premultipliedPixelsForOverwrite(Image& image)
{
    return DrawingCopyAccess::premultipliedPixelsForOverwrite(image);
}

cairo_surface_t* drawingSurfaceOf(const Image& image)
{
    return DrawingCopyAccess::surfaceOf(image);
}

ImagePtr imageFromSurface(cairo_surface_t* surface, double scale)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    ImagePtr image = Image::make(width, height, scale);
    if (!image) return nullptr;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format == CAIRO_FORMAT_ARGB32) {
        auto* out = reinterpret_cast<unsigned char*>(detail::premultipliedPixelsForOverwrite(*image));
        for (int y = 0; y < height; ++y)
            std::memcpy(out + image->stride() * y, data + std::size_t(stride) * y, image->stride());
        return image;
    }
    bool alphaOnly = format == CAIRO_FORMAT_A8;
    std::uint8_t* out = detail::pixelsForOverwrite(*image);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + std::size_t(stride) * y;
        for (int x = 0; x < width; ++x, out += 4) {
            if (alphaOnly) {
                out[0] = out[1] = out[2] = 0;
                out[3] = row[x];
            } else {
                unpremultiply(reinterpret_cast<const std::uint32_t*>(row)[x], out);
            }
        }
    }
    return image;
}

} // namespace detail

namespace {

cairo_operator_t cairoOperator(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Normal:
        return CAIRO_OPERATOR_OVER;
    case BlendMode::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen:
        return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Overlay:
        return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::Darken:
        return CAIRO_OPERATOR_DARKEN;
    case BlendMode::Lighten:
        return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::ColorDodge:
        return CAIRO_OPERATOR_COLOR_DODGE;
    case BlendMode::ColorBurn:
        return CAIRO_OPERATOR_COLOR_BURN;
    case BlendMode::SoftLight:
        return CAIRO_OPERATOR_SOFT_LIGHT;
    case BlendMode::HardLight:
        return CAIRO_OPERATOR_HARD_LIGHT;
    case BlendMode::Difference:
        return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::Exclusion:
        return CAIRO_OPERATOR_EXCLUSION;
    case BlendMode::Hue:
        return CAIRO_OPERATOR_HSL_HUE;
    case BlendMode::Saturation:
        return CAIRO_OPERATOR_HSL_SATURATION;
    case BlendMode::Color:
        return CAIRO_OPERATOR_HSL_COLOR;
    case BlendMode::Luminosity:
        return CAIRO_OPERATOR_HSL_LUMINOSITY;
    case BlendMode::Clear:
        return CAIRO_OPERATOR_CLEAR;
    case BlendMode::Copy:
        return CAIRO_OPERATOR_SOURCE;
    case BlendMode::SourceIn:
        return CAIRO_OPERATOR_IN;
    case BlendMode::SourceOut:
        return CAIRO_OPERATOR_OUT;
    case BlendMode::SourceAtop:
        return CAIRO_OPERATOR_ATOP;
    case BlendMode::DestinationOver:
        return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::DestinationIn:
        return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::DestinationOut:
        return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::DestinationAtop:
        return CAIRO_OPERATOR_DEST_ATOP;
    case BlendMode::XOR:
        return CAIRO_OPERATOR_XOR;
    case BlendMode::PlusDarker:
        return CAIRO_OPERATOR_DARKEN;
    case BlendMode::PlusLighter:
        return CAIRO_OPERATOR_ADD;
    }
    return CAIRO_OPERATOR_OVER;
}

// Cairo applies these outside the shape too (as if the source were transparent there).
bool isUnbounded(BlendMode mode)
{
    return mode == BlendMode::SourceIn || mode == BlendMode::SourceOut || mode == BlendMode::DestinationIn
        || mode == BlendMode::DestinationAtop;
}

double clamp01(double v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

// A pattern colour's picture repeated from the user space's origin, one tile being the
// picture's size in points; with an alpha below 1 the tiles are made see-through in a group
// of the clip's extent (the current path stays for the fill or stroke that follows).
void setPatternSource(cairo_t* cr, const Color& c, double alpha)
{
    ImagePtr image = c.patternImage();
    if (image && image->orientation() != ImageOrientation::Up)
        image = detail::DrawingCopyAccess::uprightOf(*image);
    cairo_surface_t* surface = image ? detail::drawingSurfaceOf(*image) : nullptr;
    if (!surface) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_surface_destroy(surface);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, image->scale(), image->scale());
    cairo_pattern_set_matrix(pattern, &m);
    const double a = clamp01(c.a) * alpha;
    if (a >= 1) {
        cairo_set_source(cr, pattern);
    } else {
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_push_group(cr);
        cairo_set_source(cr, pattern);
        cairo_paint_with_alpha(cr, a);
        cairo_pop_group_to_source(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
    }
    cairo_pattern_destroy(pattern);
}

void setSource(cairo_t* cr, const Color& c, double alpha)
{
    if (c.isPattern()) return setPatternSource(cr, c, alpha);
    cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a) * alpha);
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfaceRef = std::shared_ptr<cairo_surface_t>;

SurfaceRef adopt(cairo_surface_t* s)
{
    return s ? SurfaceRef(s, SurfaceDeleter()) : nullptr;
}

bool finite(const Rect& r)
{
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width)
        && std::isfinite(r.size.height);
}

} // namespace

struct Canvas::Impl {
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
        SurfaceRef mask; // A8 in device pixels, or none
    };

    ImagePtr target;
    cairo_surface_t* surface = nullptr; // the target's own premultiplied pixels
    cairo_t* cr = nullptr;
    struct FreeDeleter {
        void operator()(std::uint32_t* p) const { std::free(p); }
    };
    // For a target that came with straight pixels of its own: its premultiplied pixels as
    // last synchronised, so that a flush rewrites only the straight pixels drawn over.
    std::unique_ptr<std::uint32_t[], FreeDeleter> initial;
    // Whether anything was drawn since the last synchronisation.
    bool dirty = false;
    std::vector<State> states {State {}};
    struct Layer {
        State outer; // the state at the layer's begin
        std::size_t depth; // states.size() just inside the layer
    };
    std::vector<Layer> layers; // open transparency layers, innermost last
    double scale = 1;

    State& state() { return states.back(); }

    // `blank`: the image is known to be transparent black, so there is nothing to keep
    // exact where nothing is drawn.
    bool open(ImagePtr image, bool blank = false)
    {
        if (!image) return false;
        target = std::move(image);
        scale = target->scale();
        bool exact = false;
        surface = detail::DrawingCopyAccess::targetOf(*target, exact);
        if (!surface) return false;
        if (exact && !blank) {
            std::size_t count = std::size_t(target->width()) * std::size_t(target->height());
            initial.reset(static_cast<std::uint32_t*>(std::malloc(count * sizeof(std::uint32_t))));
            if (!initial) {
                cairo_surface_destroy(surface);
                surface = nullptr;
                return false;
            }
            snapshot();
        }
        cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        return true;
    }

    void snapshot()
    {
        cairo_surface_flush(surface);
        std::memcpy(initial.get(), cairo_image_surface_get_data(surface), target->byteCount());
    }

    // Called before anything draws onto the surface.
    void willDraw()
    {
        dirty = true;
        // The straight pixels were written since the last draw: they are the surface's now.
        if (detail::DrawingCopyAccess::willDraw(*target) && initial) snapshot();
    }

    void flush()
    {
        if (!surface || !dirty) return;
        dirty = false;
        cairo_surface_flush(surface);
        if (initial) detail::DrawingCopyAccess::updateStraight(*target, initial.get());
    }

    // Runs `op` with the blend mode and masks of the state. `op` gets the alpha it has to
    // apply itself.
    void draw(const std::function<void(double alpha)>& op)
    {
        willDraw();
        State& s = state();
        if (s.alpha <= 0) {
            cairo_new_path(cr);
            return;
        }
        if (!s.mask) {
            cairo_set_operator(cr, cairoOperator(s.blend));
            op(s.alpha);
            return;
        }
        cairo_push_group(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        op(1);
        cairo_pop_group_to_source(cr);
        composite(s);
    }

    // Paints the current source through the state's mask, alpha and blend mode.
    void composite(const State& s)
    {
        willDraw();
        cairo_save(cr);
        cairo_set_operator(cr, cairoOperator(s.blend));
        if (s.mask) {
            if (s.alpha < 1) {
                cairo_push_group(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
                cairo_identity_matrix(cr);
                cairo_mask_surface(cr, s.mask.get(), 0, 0);
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, s.alpha);
            } else {
                cairo_identity_matrix(cr);
                cairo_mask_surface(cr, s.mask.get(), 0, 0);
            }
        } else {
            cairo_paint_with_alpha(cr, s.alpha);
        }
        cairo_restore(cr);
    }

    // Fills the current path with the current source (set by `source`).
    void fill(FillRule rule, const std::function<void(double)>& source)
    {
        cairo_set_fill_rule(
            cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        bool unbounded = isUnbounded(state().blend) && !state().mask;
        draw([&](double alpha) {
            if (unbounded) {
                cairo_save(cr);
                cairo_clip(cr);
                source(1);
                cairo_paint_with_alpha(cr, alpha);
                cairo_restore(cr);
            } else {
                source(alpha);
                cairo_fill(cr);
            }
        });
    }

    // A picture that has to be sampled, mapped onto `r` and clipped to `clip` (user space),
    // unturned: sampled onto a box whose top left is the device pixel the clip starts in,
    // then copied over one for one. The filter's sample points then follow from where the
    // picture lies within its pixels alone, not from how far it is from the canvas's corner:
    // a picture drawn whole pixels away gives the same pixels shifted (frames that move their
    // last pixels count on it), and a kept copy stands for it. False when it is drawn as it is.
    bool paintPlaced(const Image& image, cairo_surface_t* piece, double sw, double sh, const Rect* sourcePixels,
        const Rect& r, const Rect& clip, cairo_extend_t extend)
    {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return false;
        const double x0 = m.xx * r.origin.x + m.x0, y0 = m.yy * r.origin.y + m.y0;
        const double sx = m.xx * r.size.width / sw, sy = m.yy * r.size.height / sh;
        // A copy one for one at whole pixels needs no sampling.
        if (sx == 1 && sy == 1 && x0 == std::floor(x0) && y0 == std::floor(y0)) return false;
        const double cx0 = std::floor(m.xx * clip.minX() + m.x0), cy0 = std::floor(m.yy * clip.minY() + m.y0);
        const double cx1 = std::ceil(m.xx * clip.maxX() + m.x0), cy1 = std::ceil(m.yy * clip.maxY() + m.y0);
        if (!std::isfinite(cx0) || !std::isfinite(cy0) || !std::isfinite(cx1) || !std::isfinite(cy1)
            || !std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(x0) || !std::isfinite(y0)
            || std::max({std::abs(cx0), std::abs(cy0), std::abs(cx1), std::abs(cy1)}) > 1e7)
            return false;
        const double w = cx1 - cx0, h = cy1 - cy0;
        if (w <= 0 || h <= 0) return true;
        if (w * h > double(kPlacedPixelLimit)) return false; // a huge picture is drawn as it is
        // A draw cairo would leave out changes no pixel (a picture whose fade-in has just
        // begun): it is not sampled either.
        if (!state().mask && !isUnbounded(state().blend) && state().alpha <= kInvisibleAlpha) {
            willDraw();
            cairo_new_path(cr);
            return true;
        }
        // The phase on a fine grid: the sums that place a picture may round differently a few
        // pixels on.
        detail::Placement placement;
        placement.width = int(w), placement.height = int(h);
        placement.x = std::llround((x0 - cx0) * detail::kPlacementGrid);
        placement.y = std::llround((y0 - cy0) * detail::kPlacementGrid);
        placement.sx = sx, placement.sy = sy;
        if (sourcePixels) {
            placement.px = int(sourcePixels->origin.x), placement.py = int(sourcePixels->origin.y);
            placement.pw = int(sourcePixels->size.width), placement.ph = int(sourcePixels->size.height);
        }
        placement.extend = extend;
        // The bands of the box the clip lets show (a small picture's one band is not looked into).
        int firstBand = 0, lastBand = detail::bandCount(placement);
        if (lastBand > 1) {
            double ex0, ey0, ex1, ey1;
            cairo_clip_extents(cr, &ex0, &ey0, &ex1, &ey1);
            const double shownTop = std::max(0.0, std::floor(m.yy * ey0 + m.y0) - cy0);
            const double shownBottom = std::min(h, std::ceil(m.yy * ey1 + m.y0) - cy0);
            if (!(shownTop < shownBottom)) return true;
            firstBand = int(shownTop) / detail::kBandRows;
            lastBand = (int(shownBottom) + detail::kBandRows - 1) / detail::kBandRows;
        }
        // The box sampled for single draws, reused for the next draw of the same placement.
        struct OnceBox {
            std::vector<std::uint32_t> pixels;
            std::vector<std::uint8_t> sampled; // by band
            std::uint64_t mark = 0;
        };
        thread_local OnceBox box;
        static std::atomic<std::uint64_t> marks {0}; // one picture may be drawn on several threads
        const std::uint64_t fresh = marks.fetch_add(1, std::memory_order_relaxed) + 1;
        bool reuse = false;
        SurfaceRef placed = adopt(detail::DrawingCopyAccess::placedOf(image, placement, box.mark, fresh, reuse));
        const bool once = !placed;
        if (once) {
            if (!reuse) {
                box.mark = fresh;
                box.pixels.resize(
                    std::max(box.pixels.size(), std::size_t(placement.width) * std::size_t(placement.height)));
                box.sampled.assign(std::size_t(detail::bandCount(placement)), 0);
            }
            placed = adopt(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(box.pixels.data()),
                CAIRO_FORMAT_ARGB32, placement.width, placement.height, placement.width * 4));
            if (!placed || cairo_surface_status(placed.get()) != CAIRO_STATUS_SUCCESS) {
                box.mark = 0; // nothing holds the box now
                return false;
            }
            detail::samplePlaced(placed.get(), piece, placement, firstBand, lastBand, box.sampled.data());
        }
        draw([&](double alpha) {
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_rectangle(cr, clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
            cairo_clip(cr);
            cairo_identity_matrix(cr);
            if (once) { // a single draw's box holds only the bands shown
                const int top = firstBand * detail::kBandRows;
                cairo_rectangle(cr, cx0, cy0 + top, w, std::min(double(lastBand * detail::kBandRows), h) - top);
                cairo_clip(cr);
            }
            cairo_set_source_surface(cr, placed.get(), cx0, cy0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        });
        // The reused buffer's surface goes: nothing may keep drawing from it.
        if (once) cairo_surface_finish(placed.get());
        return true;
    }
    static constexpr long long kPlacedPixelLimit = 1LL << 21;
    // The alpha up to which cairo draws nothing for a paint that its mask bounds.
    static constexpr double kInvisibleAlpha = double(0x00ff) / double(0xffff);

    // The picture's pixels mapped onto `rect` (user space), clipped to `clipRect`.
    void paintImage(const Image& image, const Rect& rect, const Rect& clipRect, cairo_extend_t extend,
        const Rect* sourcePixels = nullptr)
    {
        if (!finite(rect) || rect.isEmpty() || !finite(clipRect) || clipRect.isEmpty()) return;
        SurfaceRef whole = adopt(detail::drawingSurfaceOf(image));
        if (!whole) return;
        SurfaceRef piece = whole;
        double sw = image.width(), sh = image.height();
        if (sourcePixels) {
            piece = adopt(cairo_surface_create_for_rectangle(whole.get(), sourcePixels->origin.x,
                sourcePixels->origin.y, sourcePixels->size.width, sourcePixels->size.height));
            sw = sourcePixels->size.width;
            sh = sourcePixels->size.height;
        }
        if (sw <= 0 || sh <= 0) return;
        Rect r = rect.standardized();
        if (paintPlaced(image, piece.get(), sw, sh, sourcePixels, r, clipRect.standardized(), extend)) return;
        draw([&](double alpha) {
            cairo_save(cr);
            cairo_new_path(cr);
            Rect c = clipRect.standardized();
            cairo_rectangle(cr, c.origin.x, c.origin.y, c.size.width, c.size.height);
            cairo_clip(cr);
            cairo_translate(cr, r.origin.x, r.origin.y);
            cairo_scale(cr, r.size.width / sw, r.size.height / sh);
            cairo_set_source_surface(cr, piece.get(), 0, 0);
            cairo_pattern_t* pattern = cairo_get_source(cr);
            cairo_pattern_set_extend(pattern, extend);
            // Exact copies at whole-pixel positions; a good filter otherwise.
            cairo_matrix_t m;
            cairo_get_matrix(cr, &m);
            bool identity = m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0)
                && m.y0 == std::floor(m.y0);
            cairo_pattern_set_filter(pattern, identity ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        });
    }
};

Gradient Gradient::make(std::vector<platform::Color> colors)
{
    Gradient g;
    for (std::size_t i = 0; i < colors.size(); ++i)
        g.stops.push_back({colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0.0, colors[i]});
    return g;
}

Canvas::Canvas(ImagePtr target)
    : impl_(std::make_unique<Impl>())
{
    if (!impl_->open(std::move(target))) impl_->target = nullptr;
}

namespace {

// Whole pixels of a canvas of `size` points; 0 when it cannot be made.
std::pair<int, int> pixelSize(Size size, double scale)
{
    double w = std::ceil(size.width * scale - 1e-9), h = std::ceil(size.height * scale - 1e-9);
    if (!(w >= 1 && h >= 1 && w <= kMaxImageDimension && h <= kMaxImageDimension)) return {0, 0};
    return {int(w), int(h)};
}

double validScale(double scale)
{
    return scale > 0 && std::isfinite(scale) ? scale : 1;
}

} // namespace

Canvas::Canvas(Size size, double scale)
    : impl_(std::make_unique<Impl>())
{
    scale = validScale(scale);
    if (auto [w, h] = pixelSize(size, scale); w > 0) impl_->open(Image::make(w, h, scale), true);
}

Canvas::Canvas(Size size, double scale, FrameBuffers& pool, bool overwritten)
    : Canvas(size, scale, pool, [overwritten](const Image&) { return overwritten; })
{
}

Canvas::Canvas(
    Size size, double scale, FrameBuffers& pool, const std::function<bool(const Image&)>& keepsFrame)
    : impl_(std::make_unique<Impl>())
{
    scale = validScale(scale);
    auto [w, h] = pixelSize(size, scale);
    if (w <= 0 || pool.images_.empty()) return;
    // use_count 1: only the pool holds it, so nothing can see it drawn again.
    auto unused = [](const ImagePtr& image) { return !image || image.use_count() == 1; };
    for (ImagePtr& image : pool.images_) {
        if (!image || !unused(image) || image->width() != w || image->height() != h || image->scale() != scale
            || image->isResizable() || !image->images().empty())
            continue;
        if (keepsFrame(*image))
            detail::DrawingCopyAccess::discard(*image);
        else
            image->fill({});
        impl_->open(image, true);
        return;
    }
    ImagePtr made = Image::makeRecycled(w, h, scale);
    auto slot = std::find_if(pool.images_.begin(), pool.images_.end(), unused);
    if (slot == pool.images_.end()) slot = pool.images_.begin(); // all in use: the oldest goes
    std::rotate(slot, slot + 1, pool.images_.end());
    pool.images_.back() = made;
    // A new image has no last frame: keeping it (the opaque frames say so) means the caller
    // paints every pixel, so its memory is not cleared.
    if (keepsFrame(*made)) detail::DrawingCopyAccess::discard(*made);
    impl_->open(std::move(made), true);
}

Canvas::~Canvas()
{
    if (!impl_->cr) return;
    while (!impl_->layers.empty())
        endTransparencyLayer();
    impl_->flush();
    cairo_destroy(impl_->cr);
    cairo_surface_destroy(impl_->surface);
}

bool Canvas::isValid() const
{
    return impl_->cr != nullptr;
}
Size Canvas::size() const
{
    return impl_->target ? impl_->target->size() : Size {};
}
double Canvas::scale() const
{
    return impl_->scale;
}
void Canvas::flush()
{
    impl_->flush();
}
ImagePtr Canvas::image()
{
    impl_->flush();
    return impl_->target;
}

void Canvas::save()
{
    if (!impl_->cr) return;
    cairo_save(impl_->cr);
    impl_->states.push_back(impl_->state());
}

void Canvas::restore()
{
    const std::size_t floor = impl_->layers.empty() ? 1 : impl_->layers.back().depth;
    if (!impl_->cr || impl_->states.size() <= floor) return;
    cairo_restore(impl_->cr);
    impl_->states.pop_back();
}

void Canvas::translate(double dx, double dy)
{
    if (impl_->cr) cairo_translate(impl_->cr, dx, dy);
}
void Canvas::scaleBy(double sx, double sy)
{
    if (impl_->cr && sx != 0 && sy != 0) cairo_scale(impl_->cr, sx, sy);
}
void Canvas::rotate(double angle)
{
    if (impl_->cr) cairo_rotate(impl_->cr, angle);
}
void Canvas::concat(const AffineTransform& t)
{
    if (!impl_->cr || t.a * t.d - t.b * t.c == 0) return;
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(impl_->cr, &m);
}

AffineTransform Canvas::transform() const
{
    if (!impl_->cr) return {};
    cairo_matrix_t m;
    cairo_get_matrix(impl_->cr, &m);
    double s = impl_->scale;
    return {m.xx / s, m.yx / s, m.xy / s, m.yy / s, m.x0 / s, m.y0 / s};
}

void Canvas::setTransform(const AffineTransform& t)
{
    if (!impl_->cr || t.a * t.d - t.b * t.c == 0) return;
    double s = impl_->scale;
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a * s, t.b * s, t.c * s, t.d * s, t.tx * s, t.ty * s);
    cairo_set_matrix(impl_->cr, &m);
}

void Canvas::beginPath()
{
    if (impl_->cr) cairo_new_path(impl_->cr);
}
void Canvas::moveTo(Point p)
{
    if (impl_->cr) cairo_move_to(impl_->cr, p.x, p.y);
}
void Canvas::lineTo(Point p)
{
    if (!impl_->cr) return;
    if (cairo_has_current_point(impl_->cr))
        cairo_line_to(impl_->cr, p.x, p.y);
    else
        cairo_move_to(impl_->cr, p.x, p.y);
}
void Canvas::curveTo(Point c1, Point c2, Point end)
{
    if (!impl_->cr) return;
    if (!cairo_has_current_point(impl_->cr)) cairo_move_to(impl_->cr, c1.x, c1.y);
    cairo_curve_to(impl_->cr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}
void Canvas::quadCurveTo(Point c, Point end)
{
    if (!impl_->cr) return;
    if (!cairo_has_current_point(impl_->cr)) cairo_move_to(impl_->cr, c.x, c.y);
    double x0, y0;
    cairo_get_current_point(impl_->cr, &x0, &y0);
    cairo_curve_to(impl_->cr, x0 + 2.0 / 3 * (c.x - x0), y0 + 2.0 / 3 * (c.y - y0),
        end.x + 2.0 / 3 * (c.x - end.x), end.y + 2.0 / 3 * (c.y - end.y), end.x, end.y);
}
void Canvas::closePath()
{
    if (impl_->cr) cairo_close_path(impl_->cr);
}

void Canvas::addRect(const Rect& rect)
{
    if (!impl_->cr || !finite(rect)) return;
    Rect r = rect.standardized();
    cairo_rectangle(impl_->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
}

void Canvas::addRoundedRect(const Rect& rect, double radius)
{
    if (!impl_->cr || !finite(rect)) return;
    Rect r = rect.standardized();
    double rad
        = std::isfinite(radius) ? std::clamp(radius, 0.0, std::min(r.size.width, r.size.height) / 2) : 0;
    if (rad <= 0) {
        addRect(r);
        return;
    }
    cairo_t* cr = impl_->cr;
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - rad, y0 + rad, rad, -M_PI / 2, 0);
    cairo_arc(cr, x1 - rad, y1 - rad, rad, 0, M_PI / 2);
    cairo_arc(cr, x0 + rad, y1 - rad, rad, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + rad, y0 + rad, rad, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Canvas::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    if (!impl_->cr || !(radius >= 0) || !std::isfinite(radius)) return;
    if (clockwise)
        cairo_arc(impl_->cr, center.x, center.y, radius, startAngle, endAngle);
    else
        cairo_arc_negative(impl_->cr, center.x, center.y, radius, startAngle, endAngle);
}

void Canvas::addArcToPoint(Point corner, Point toward, double radius)
{
    if (!impl_->cr || !std::isfinite(radius) || radius < 0) return;
    if (!hasCurrentPoint()) {
        moveTo(corner);
        return;
    }
    const Point from = currentPoint();
    double ax = from.x - corner.x, ay = from.y - corner.y;
    double bx = toward.x - corner.x, by = toward.y - corner.y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    const double cross = ax * by - ay * bx;
    if (radius == 0 || la == 0 || lb == 0 || std::abs(cross) < 1e-12 * la * lb) {
        lineTo(corner);
        return;
    }
    ax /= la, ay /= la, bx /= lb, by /= lb;
    const double half = std::acos(std::clamp(ax * bx + ay * by, -1.0, 1.0)) / 2;
    const double reach = radius / std::tan(half);
    const Point start {corner.x + ax * reach, corner.y + ay * reach};
    const Point end {corner.x + bx * reach, corner.y + by * reach};
    const double mx = ax + bx, my = ay + by, lm = std::hypot(mx, my);
    const double away = radius / std::sin(half);
    const Point centre {corner.x + mx / lm * away, corner.y + my / lm * away};
    lineTo(start);
    // The turn from the incoming line to the outgoing one decides the arc's direction.
    addArc(centre, radius, std::atan2(start.y - centre.y, start.x - centre.x),
        std::atan2(end.y - centre.y, end.x - centre.x), cross < 0);
}

void Canvas::addEllipse(const Rect& rect)
{
    if (!impl_->cr || !finite(rect) || rect.isEmpty()) return;
    Rect r = rect.standardized();
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_translate(cr, r.midX(), r.midY());
    cairo_scale(cr, r.size.width / 2, r.size.height / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

bool Canvas::hasCurrentPoint() const
{
    return impl_->cr && cairo_has_current_point(impl_->cr);
}

Point Canvas::currentPoint() const
{
    if (!hasCurrentPoint()) return {};
    double x, y;
    cairo_get_current_point(impl_->cr, &x, &y);
    return {x, y};
}

void Canvas::fillPath(FillRule rule)
{
    if (!impl_->cr) return;
    Color c = impl_->state().fill;
    impl_->fill(rule, [&](double alpha) { setSource(impl_->cr, c, alpha); });
}

void Canvas::strokePath()
{
    if (!impl_->cr) return;
    Color c = impl_->state().stroke;
    impl_->draw([&](double alpha) {
        setSource(impl_->cr, c, alpha);
        cairo_stroke(impl_->cr);
    });
}

void Canvas::clip(FillRule rule)
{
    if (!impl_->cr) return;
    cairo_set_fill_rule(
        impl_->cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(impl_->cr);
}

void Canvas::clipToRect(const Rect& rect)
{
    if (!impl_->cr) return;
    cairo_new_path(impl_->cr);
    addRect(rect);
    clip();
}

void Canvas::clipToMask(const Rect& rect, const Image& turnedMask)
{
    if (!impl_->cr) return;
    ImagePtr upright;
    if (turnedMask.orientation() != ImageOrientation::Up) upright = detail::DrawingCopyAccess::uprightOf(turnedMask);
    const Image& mask = upright ? *upright : turnedMask;
    int w = impl_->target->width(), h = impl_->target->height();
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(m);
    cairo_matrix_t ctm;
    cairo_get_matrix(impl_->cr, &ctm);
    cairo_set_matrix(mc, &ctm);
    SurfaceRef src = adopt(detail::drawingSurfaceOf(mask));
    Rect r = rect.standardized();
    if (src && finite(r) && !r.isEmpty()) {
        cairo_rectangle(mc, r.origin.x, r.origin.y, r.size.width, r.size.height);
        cairo_clip(mc);
        cairo_translate(mc, r.origin.x, r.origin.y);
        cairo_scale(mc, r.size.width / mask.width(), r.size.height / mask.height());
        cairo_set_source_surface(mc, src.get(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(mc), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(mc), CAIRO_FILTER_GOOD);
        cairo_paint(mc);
    }
    if (impl_->state().mask) { // intersect with the earlier mask
        cairo_identity_matrix(mc);
        cairo_reset_clip(mc);
        cairo_set_operator(mc, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(mc, impl_->state().mask.get(), 0, 0);
        cairo_paint(mc);
    }
    cairo_destroy(mc);
    impl_->state().mask = adopt(m);
}

Rect Canvas::clipBoundingBox() const
{
    if (!impl_->cr) return Rect::zero();
    double x0, y0, x1, y1;
    cairo_clip_extents(impl_->cr, &x0, &y0, &x1, &y1);
    return Rect::make(x0, y0, x1 - x0, y1 - y0);
}

void Canvas::fillRect(const Rect& rect)
{
    if (!impl_->cr) return;
    cairo_new_path(impl_->cr);
    addRect(rect);
    fillPath();
}

void Canvas::fillRect(const Rect& rect, platform::Color color)
{
    if (!impl_->cr) return;
    Color saved = impl_->state().fill;
    impl_->state().fill = color;
    fillRect(rect);
    impl_->state().fill = saved;
}

void Canvas::strokeRect(const Rect& rect)
{
    if (!impl_->cr) return;
    cairo_new_path(impl_->cr);
    addRect(rect);
    strokePath();
}

void Canvas::clearRect(const Rect& rect)
{
    if (!impl_->cr || !finite(rect)) return;
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_new_path(cr);
    addRect(rect);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    impl_->willDraw();
    cairo_fill(cr);
    cairo_restore(cr);
}

void Canvas::fillEllipse(const Rect& rect)
{
    if (!impl_->cr) return;
    cairo_new_path(impl_->cr);
    addEllipse(rect);
    fillPath();
}

void Canvas::strokeEllipse(const Rect& rect)
{
    if (!impl_->cr) return;
    cairo_new_path(impl_->cr);
    addEllipse(rect);
    strokePath();
}

void Canvas::fillAll(platform::Color color)
{
    if (!impl_->cr) return;
    cairo_new_path(impl_->cr);
    impl_->draw([&](double alpha) {
        setSource(impl_->cr, color, alpha);
        cairo_paint(impl_->cr);
    });
}

void Canvas::setFillColor(platform::Color color)
{
    impl_->state().fill = color;
}
void Canvas::setStrokeColor(platform::Color color)
{
    impl_->state().stroke = color;
}
platform::Color Canvas::fillColor() const
{
    return impl_->states.back().fill;
}
platform::Color Canvas::strokeColor() const
{
    return impl_->states.back().stroke;
}

void Canvas::setLineWidth(double width)
{
    if (impl_->cr && width >= 0 && std::isfinite(width)) cairo_set_line_width(impl_->cr, width);
}
void Canvas::setLineCap(LineCap cap)
{
    if (!impl_->cr) return;
    cairo_set_line_cap(impl_->cr,
        cap == LineCap::Round        ? CAIRO_LINE_CAP_ROUND
            : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                     : CAIRO_LINE_CAP_BUTT);
}
void Canvas::setLineJoin(LineJoin join)
{
    if (!impl_->cr) return;
    cairo_set_line_join(impl_->cr,
        join == LineJoin::Round       ? CAIRO_LINE_JOIN_ROUND
            : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                      : CAIRO_LINE_JOIN_MITER);
}
void Canvas::setMiterLimit(double limit)
{
    if (impl_->cr && limit > 0 && std::isfinite(limit)) cairo_set_miter_limit(impl_->cr, limit);
}
void Canvas::setLineDash(double phase, const std::vector<double>& lengths)
{
    if (!impl_->cr) return;
    bool valid = !lengths.empty();
    double total = 0;
    for (double l : lengths) {
        if (!(l >= 0) || !std::isfinite(l)) valid = false;
        total += l;
    }
    if (!valid || total <= 0)
        cairo_set_dash(impl_->cr, nullptr, 0, 0);
    else
        cairo_set_dash(impl_->cr, lengths.data(), int(lengths.size()), std::isfinite(phase) ? phase : 0);
}
void Canvas::setAlpha(double alpha)
{
    impl_->state().alpha = clamp01(alpha);
}
double Canvas::alpha() const
{
    return impl_->states.back().alpha;
}
void Canvas::setBlendMode(BlendMode mode)
{
    impl_->state().blend = mode;
}
BlendMode Canvas::blendMode() const
{
    return impl_->states.back().blend;
}
void Canvas::setShouldAntialias(bool antialias)
{
    if (impl_->cr) cairo_set_antialias(impl_->cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

namespace {

void addStops(cairo_pattern_t* pattern, const Gradient& gradient)
{
    std::vector<GradientStop> stops = gradient.stops;
    std::stable_sort(stops.begin(), stops.end(),
        [](const GradientStop& a, const GradientStop& b) { return a.location < b.location; });
    for (const GradientStop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, clamp01(s.location), clamp01(s.color.r),
            clamp01(s.color.g), clamp01(s.color.b), clamp01(s.color.a));
}

} // namespace

void Canvas::drawLinearGradient(const Gradient& gradient, Point start, Point end, bool extend)
{
    if (!impl_->cr || gradient.stops.empty()) return;
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    addStops(pattern, gradient);
    cairo_pattern_set_extend(pattern, extend ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_new_path(impl_->cr);
    impl_->draw([&](double alpha) {
        cairo_set_source(impl_->cr, pattern);
        cairo_paint_with_alpha(impl_->cr, alpha);
    });
    cairo_pattern_destroy(pattern);
}

void Canvas::drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius,
    Point endCenter, double endRadius, bool extend)
{
    if (!impl_->cr || gradient.stops.empty() || !(startRadius >= 0) || !(endRadius >= 0)) return;
    cairo_pattern_t* pattern = cairo_pattern_create_radial(
        startCenter.x, startCenter.y, startRadius, endCenter.x, endCenter.y, endRadius);
    addStops(pattern, gradient);
    cairo_pattern_set_extend(pattern, extend ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_new_path(impl_->cr);
    impl_->draw([&](double alpha) {
        cairo_set_source(impl_->cr, pattern);
        cairo_paint_with_alpha(impl_->cr, alpha);
    });
    cairo_pattern_destroy(pattern);
}

void Canvas::drawImage(const Image& image, const Rect& rect)
{
    if (!impl_->cr) return;
    if (image.orientation() != ImageOrientation::Up) {
        if (ImagePtr upright = detail::DrawingCopyAccess::uprightOf(image)) drawImage(*upright, rect);
        return;
    }
    if (image.isResizable()) return drawImage(image, rect, image.capInsets(), image.resizingMode());
    cairo_new_path(impl_->cr);
    impl_->paintImage(image, rect, rect, CAIRO_EXTEND_PAD);
}

void Canvas::drawImage(const Image& image, const Rect& rect, ContentMode mode)
{
    drawImage(image, rectForContentMode(mode, image.size(), rect));
}

void Canvas::drawImage(const Image& image, const Rect& rect, const EdgeInsets& capInsets, ResizingMode mode)
{
    if (!impl_->cr || !finite(rect) || rect.isEmpty()) return;
    if (image.orientation() != ImageOrientation::Up) {
        if (ImagePtr upright = detail::DrawingCopyAccess::uprightOf(image))
            drawImage(*upright, rect, capInsets, mode);
        return;
    }
    cairo_new_path(impl_->cr);
    Rect r = rect.standardized();
    double s = image.scale();
    int W = image.width(), H = image.height();
    // Caps in pixels of the picture, within it.
    double left = std::clamp(std::round(capInsets.left * s), 0.0, double(W));
    double right = std::clamp(std::round(capInsets.right * s), 0.0, double(W) - left);
    double top = std::clamp(std::round(capInsets.top * s), 0.0, double(H));
    double bottom = std::clamp(std::round(capInsets.bottom * s), 0.0, double(H) - top);
    // Caps in points of the rectangle, shrunk when they do not fit.
    double dl = left / s, dr = right / s, dt = top / s, db = bottom / s;
    if (dl + dr > r.size.width && dl + dr > 0) {
        double k = r.size.width / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > r.size.height && dt + db > 0) {
        double k = r.size.height / (dt + db);
        dt *= k;
        db *= k;
    }
    // Source spans of the three columns and rows; caps that meet leave no middle, and the
    // pixel at their seam stretches over it.
    const auto spans = [](double lo, double hi, double size) {
        std::array<std::pair<double, double>, 3> out {{{0, lo}, {lo, hi}, {hi, size}}};
        if (hi <= lo && size > 0) {
            const double seam = std::clamp(lo - 1, 0.0, size - 1);
            out[1] = {seam, seam + 1};
        }
        return out;
    };
    const auto sx = spans(left, W - right, W);
    const auto sy = spans(top, H - bottom, H);
    double dx[4] = {r.minX(), r.minX() + dl, r.maxX() - dr, r.maxX()};
    double dy[4] = {r.minY(), r.minY() + dt, r.maxY() - db, r.maxY()};
    // Pieces that meet inside a device pixel each cover part of it, and the two partial
    // coverages leave it lighter than either piece: a faint seam across a picture placed at
    // a fraction of a pixel. So the inner edges lie on whole device pixels (the outer ones
    // keep their place), when nothing rotates or shears the drawing.
    cairo_matrix_t m;
    cairo_get_matrix(impl_->cr, &m);
    if (m.xy == 0 && m.yx == 0 && m.xx != 0 && m.yy != 0) {
        const auto snap = [](double user, double scale, double offset, double lo, double hi) {
            const double snapped = (std::round(user * scale + offset) - offset) / scale;
            return std::clamp(snapped, std::min(lo, hi), std::max(lo, hi));
        };
        for (int i = 1; i <= 2; ++i) {
            dx[i] = snap(dx[i], m.xx, m.x0, dx[0], dx[3]);
            dy[i] = snap(dy[i], m.yy, m.y0, dy[0], dy[3]);
        }
        dx[2] = std::max(dx[2], dx[1]);
        dy[2] = std::max(dy[2], dy[1]);
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect src = Rect::make(
                sx[i].first, sy[j].first, sx[i].second - sx[i].first, sy[j].second - sy[j].first);
            Rect dst = Rect::make(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
            if (src.size.width <= 0 || src.size.height <= 0 || dst.size.width <= 0 || dst.size.height <= 0)
                continue;
            bool tile = mode == ResizingMode::Tile && (i == 1 || j == 1);
            Rect mapped = dst;
            if (tile) { // one tile at the picture's own size, repeated
                if (i == 1) mapped.size.width = src.size.width / s;
                if (j == 1) mapped.size.height = src.size.height / s;
            }
            impl_->paintImage(image, mapped, dst, tile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD, &src);
        }
    }
}

void Canvas::beginTransparencyLayer()
{
    if (!impl_->cr) return;
    Impl::State inner = impl_->state();
    impl_->layers.push_back({impl_->state(), 0});
    cairo_push_group(impl_->cr);
    inner.alpha = 1;
    inner.blend = BlendMode::Normal;
    inner.mask = nullptr;
    impl_->states.push_back(inner);
    impl_->layers.back().depth = impl_->states.size();
}

void Canvas::endTransparencyLayer()
{
    if (!impl_->cr || impl_->layers.empty()) return;
    const Impl::Layer layer = impl_->layers.back();
    impl_->layers.pop_back();
    while (impl_->states.size() > layer.depth) { // saves left open inside the layer
        cairo_restore(impl_->cr);
        impl_->states.pop_back();
    }
    impl_->states.pop_back(); // the layer's own state; cairo_pop_group restores its save
    const Impl::State& outer = layer.outer;
    cairo_pop_group_to_source(impl_->cr);
    impl_->composite(outer);
}

void Canvas::drawWithContext(const std::function<void(cairo_t*)>& draw)
{
    if (!impl_->cr || !draw) return;
    cairo_t* cr = impl_->cr;
    Impl::State& s = impl_->state();
    if (s.alpha <= 0) return;
    impl_->willDraw();
    cairo_save(cr);
    if (!s.mask && s.alpha >= 1) {
        cairo_set_operator(cr, cairoOperator(s.blend));
        setSource(cr, s.fill, 1);
        draw(cr);
    } else {
        cairo_push_group(cr);
        setSource(cr, s.fill, 1);
        draw(cr);
        cairo_pop_group_to_source(cr);
        impl_->composite(s);
    }
    cairo_restore(cr);
}

namespace {

struct ImageContext {
    std::unique_ptr<Canvas> canvas;
};

thread_local std::vector<Canvas*> canvasStack;
thread_local std::vector<ImageContext> imageContexts;

} // namespace

Canvas* currentCanvas()
{
    return canvasStack.empty() ? nullptr : canvasStack.back();
}

void pushCanvas(Canvas* canvas)
{
    canvasStack.push_back(canvas);
}

void popCanvas()
{
    if (!canvasStack.empty()) canvasStack.pop_back();
}

void beginImageContext(Size size, bool opaque, double scale)
{
    auto canvas = std::make_unique<Canvas>(size, scale > 0 ? scale : 1);
    if (opaque) canvas->fillAll(Color::black());
    pushCanvas(canvas.get());
    imageContexts.push_back({std::move(canvas)});
}

ImagePtr imageFromCurrentImageContext()
{
    if (imageContexts.empty() || currentCanvas() != imageContexts.back().canvas.get()) return nullptr;
    ImagePtr image = imageContexts.back().canvas->image();
    if (!image) return nullptr;
    ImagePtr copy = Image::make(image->width(), image->height(), image->scale());
    const Image& drawn = *image;
    if (copy) std::memcpy(detail::premultipliedPixelsForOverwrite(*copy), drawn.premultipliedPixels(), image->byteCount());
    return copy;
}

void endImageContext()
{
    if (imageContexts.empty()) return;
    if (currentCanvas() == imageContexts.back().canvas.get()) popCanvas();
    imageContexts.pop_back();
}

} // namespace platform
