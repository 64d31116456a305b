/*
 * Copies pixels to a canvas, or shifts them within it, in device pixels rather than the canvas's
 * own units. Pictures go through cairo, so clip and operator still apply; a move writes the target
 * surface's memory directly and passes those by. Both work inside drawWithContext(), which hands
 * them the cairo context.
 */
#include "platform/graphics/PixelCopy.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/graphics/CairoSupport.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"

namespace platform {

namespace {

void placePixels(Canvas& canvas, const Image& picture, int x, int y, bool opaque)
{
    canvas.drawWithContext([&](cairo_t* cr) {
        cairo_surface_t* surface = detail::drawingSurfaceOf(picture);
        if (!surface) return;
        // Over an opaque source the canvas's pixels show nowhere; inside a group (the
        // canvas's alpha or mask) the operator is over as well.
        if (opaque && cairo_get_operator(cr) == CAIRO_OPERATOR_OVER)
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // With the transform reset, x and y are device pixels and nothing is scaled; a clip
        // already set keeps its place.
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, surface, x, y);
        cairo_rectangle(cr, x, y, picture.width(), picture.height());
        cairo_fill(cr);
        // The context's source holds its own reference, so this one can be given up.
        cairo_surface_destroy(surface);
    });
}

} // namespace

void drawPixelsAt(Canvas& canvas, const Image& picture, int x, int y)
{
    placePixels(canvas, picture, x, y, false);
}

void drawOpaquePixelsAt(Canvas& canvas, const Image& picture, int x, int y)
{
    placePixels(canvas, picture, x, y, true);
}

void movePixels(Canvas& canvas, int x0, int y0, int x1, int y1, int dx, int dy)
{
    canvas.drawWithContext([&](cairo_t* cr) {
        cairo_surface_t* target = cairo_get_target(cr);
        if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE
            || cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
            return;
        // Pending drawing must reach memory before it is read directly; the mark-dirty call at the
        // end tells cairo what changed.
        cairo_surface_flush(target);
        unsigned char* data = cairo_image_surface_get_data(target);
        const int stride = cairo_image_surface_get_stride(target);
        const int width = cairo_image_surface_get_width(target),
                  height = cairo_image_surface_get_height(target);
        // The pixels that take a value: inside the box, their source too.
        const int l = std::max({x0, x0 + dx, 0}), r = std::min({x1, x1 + dx, width});
        // For y0 = 0, y1 = 50 and dy = -10, rows 0 to 39 are written from rows 10 to 49.
        const int t = std::max({y0, y0 + dy, 0}), b = std::min({y1, y1 + dy, height});
        if (!data || l >= r || t >= b || (l - dx) < 0 || (r - dx) > width || (t - dy) < 0
            || (b - dy) > height)
            return;
        const std::size_t bytes = std::size_t(r - l) * 4;
        const auto line = [&](int y) {
            // With dy = 0 source and destination overlap within a row, which memcpy would not
            // allow.
            std::memmove(data + std::ptrdiff_t(y) * stride + std::ptrdiff_t(l) * 4,
                data + std::ptrdiff_t(y - dy) * stride + std::ptrdiff_t(l - dx) * 4, bytes);
        };
        // Rows taken from below are moved top first, and from above bottom first.
        if (dy <= 0)
            for (int y = t; y < b; ++y)
                line(y);
        else
            for (int y = b - 1; y >= t; --y)
                line(y);
        cairo_surface_mark_dirty_rectangle(target, l, t, r - l, b - t);
    });
}

} // namespace platform
