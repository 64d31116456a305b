#include "platform/graphics/PixelCopy.h"

#include <cairo.h>

#include "platform/graphics/CairoSupport.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"

namespace platform {

void drawPixelsAt(Canvas& canvas, const Image& picture, int x, int y)
{
    canvas.drawWithContext([&](cairo_t* cr) {
        cairo_surface_t* surface = detail::drawingSurfaceOf(picture);
        if (!surface) return;
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, surface, x, y);
        cairo_rectangle(cr, x, y, picture.width(), picture.height());
        cairo_fill(cr);
        cairo_surface_destroy(surface);
    });
}

} // namespace platform
