/*
 * Makes new pictures out of existing ones: scaled, cropped, turned, blurred, recoloured or
 * composited, and draws soft shadows on a canvas. Scaling, blurring, recolouring and the base of a
 * composite first go through onUpright, so they work on pixels in the order they are seen;
 * cropping works on the stored pixels. Both blurs build a kernel and share blurWith, which filters
 * premultiplied floats in two passes. The light effect and the shadow are built on gaussianBlur
 * and Canvas. The source picture is left unchanged, and a failed allocation gives nullptr.
 */
#include "platform/graphics/ImageOps.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics/CairoSupport.h"
#include "platform/graphics/Canvas.h"

namespace platform {

namespace {

// Pictures are filtered as they are seen: a turned one is first made upright.
template <class Op>
ImagePtr onUpright(const Image& image, Op op)
{
    // The operations pass a lambda that calls themselves again with the upright copy. This ends
    // only because the image orientImage makes reports the orientation Up.
    if (image.orientation() == ImageOrientation::Up) return op(image);
    ImagePtr upright = orientImage(image);
    return upright ? op(*upright) : nullptr;
}

} // namespace

ImageOrientation imageOrientationFromExif(int exif)
{
    switch (exif) {
    case 2:
        return ImageOrientation::UpMirrored;
    case 3:
        return ImageOrientation::Down;
    case 4:
        return ImageOrientation::DownMirrored;
    case 5:
        return ImageOrientation::LeftMirrored;
    case 6:
        return ImageOrientation::Right;
    case 7:
        return ImageOrientation::RightMirrored;
    case 8:
        return ImageOrientation::Left;
    // Covers 1, the upright value, and any number outside 1 to 8, so a damaged tag leaves the
    // picture as stored.
    default:
        return ImageOrientation::Up;
    }
}

ImagePtr scaleImage(const Image& image, int width, int height, double scale)
{
    if (image.orientation() != ImageOrientation::Up)
        return onUpright(image, [&](const Image& upright) { return scaleImage(upright, width, height, scale); });
    ImagePtr out = Image::make(width, height, scale);
    if (!out) return nullptr;
    // At equal size the bytes are copied as they are. Going through the premultiplied drawing form
    // would round colours away at low alpha.
    if (width == image.width() && height == image.height()) {
        std::memcpy(detail::pixelsForOverwrite(*out), image.pixels(), image.byteCount());
        return out;
    }
    // Drawn from the picture's own drawing form straight into the copy's: the source
    // operator with padded edges writes every pixel of it.
    cairo_surface_t* src = detail::drawingSurfaceOf(image);
    // The surface wraps the memory of out without a copy, so cairo draws straight into the result.
    // It has to be flushed before anyone reads those pixels.
    cairo_surface_t* dst = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(detail::premultipliedPixelsForOverwrite(*out)), CAIRO_FORMAT_ARGB32, width,
        height, int(out->stride()));
    if (src && cairo_surface_status(src) == CAIRO_STATUS_SUCCESS
        && cairo_surface_status(dst) == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = cairo_create(dst);
        // The scale is set before the source, because cairo fixes a source to the coordinates in
        // force when it is set. From 100 to 50 pixels the factor is 0.5.
        cairo_scale(cr, double(width) / image.width(), double(height) / image.height());
        cairo_set_source_surface(cr, src, 0, 0);
        // Filtering at the border reads samples beyond the picture; padding repeats the edge pixel
        // there, where the default would blend in transparency and leave a faded rim.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(dst);
    } else {
        out = nullptr;
    }
    if (src) cairo_surface_destroy(src);
    cairo_surface_destroy(dst);
    return out;
}

ImagePtr imageScaledToSize(const Image& image, Size size, double scale)
{
    // Written as !(scale > 0) so that NaN is refused along with zero and negatives.
    if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
    double w = std::round(size.width * scale), h = std::round(size.height * scale);
    // The bounds are checked while the values are still doubles, since converting a double too
    // large for int is undefined. The negated form also catches NaN. A side of 10.4 at scale 2 is
    // 20.8 and becomes 21 pixels.
    if (!(w >= 1 && h >= 1 && w <= kMaxImageDimension && h <= kMaxImageDimension)) return nullptr;
    return scaleImage(image, int(w), int(h), scale);
}

ImagePtr cropImage(const Image& image, const Rect& pixelRect)
{
    Rect r = pixelRect.standardized();
    if (!std::isfinite(r.origin.x) || !std::isfinite(r.origin.y) || !std::isfinite(r.size.width)
        || !std::isfinite(r.size.height))
        return nullptr;
    // The edges are rounded outwards, so a partly covered pixel is kept, and then cut to the
    // picture: x from 1.2 to 3.5 gives columns 1 to 3. The 1e9 cap brings a huge far edge into the
    // range of int.
    int x0 = std::max(0, int(std::floor(r.minX())));
    int y0 = std::max(0, int(std::floor(r.minY())));
    int x1 = std::min(image.width(), int(std::ceil(std::min(r.maxX(), 1e9))));
    int y1 = std::min(image.height(), int(std::ceil(std::min(r.maxY(), 1e9))));
    // A rectangle that is empty or lies beside the picture yields nullptr, not an empty image.
    if (x1 <= x0 || y1 <= y0) return nullptr;
    ImagePtr out = Image::make(x1 - x0, y1 - y0, image.scale());
    if (!out) return nullptr;
    image.copyPixels(x0, y0, x1 - x0, y1 - y0, detail::pixelsForOverwrite(*out)); // every row copied whole
    return out;
}

ImagePtr orientImage(const Image& image, ImageOrientation orientation)
{
    int W = image.width(), H = image.height();
    const bool swaps = orientationSwapsSides(orientation);
    ImagePtr out = swaps ? Image::make(H, W, image.scale()) : Image::make(W, H, image.scale());
    if (!out) return nullptr;
    const std::uint8_t* pixels = image.pixels();
    std::uint8_t* o = detail::pixelsForOverwrite(*out); // every pixel lands somewhere once
    const std::size_t outStride = out->stride();
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* in = pixels + image.stride() * std::size_t(y);
        for (int x = 0; x < W; ++x) {
            int dx = x, dy = y;
            // Finds the target (dx, dy) of the stored pixel (x, y). Right is a clockwise quarter
            // turn: with W = 3 and H = 2, the top left pixel (0, 0) goes to (1, 0), the top right
            // of the 2 x 3 result. LeftMirrored just swaps the axes.
            switch (orientation) {
            case ImageOrientation::Up:
                break;
            case ImageOrientation::Down:
                dx = W - 1 - x, dy = H - 1 - y;
                break;
            case ImageOrientation::UpMirrored:
                dx = W - 1 - x;
                break;
            case ImageOrientation::DownMirrored:
                dy = H - 1 - y;
                break;
            case ImageOrientation::Right:
                dx = H - 1 - y, dy = x;
                break;
            case ImageOrientation::Left:
                dx = y, dy = W - 1 - x;
                break;
            case ImageOrientation::LeftMirrored:
                dx = y, dy = x;
                break;
            case ImageOrientation::RightMirrored:
                dx = H - 1 - y, dy = W - 1 - x;
                break;
            }
            std::memcpy(o + outStride * std::size_t(dy) + 4 * std::size_t(dx), in + 4 * x, 4);
        }
    }
    return out;
}

ImagePtr orientImage(const Image& image)
{
    return orientImage(image, image.orientation());
}

namespace {

// Premultiplied float planes of a picture, and back.
std::vector<float> premultipliedFloats(const Image& image)
{
    std::vector<float> v(std::size_t(image.width()) * image.height() * 4);
    const std::uint8_t* p = image.pixels();
    for (std::size_t i = 0; i < v.size(); i += 4) {
        float a = p[i + 3];
        v[i] = p[i] * a / 255.f;
        v[i + 1] = p[i + 1] * a / 255.f;
        v[i + 2] = p[i + 2] * a / 255.f;
        v[i + 3] = a;
    }
    return v;
}

ImagePtr imageFromPremultipliedFloats(const std::vector<float>& v, int w, int h, double scale)
{
    ImagePtr out = Image::make(w, h, scale);
    if (!out) return nullptr;
    std::uint8_t* p = detail::pixelsForOverwrite(*out);
    for (std::size_t i = 0; i < v.size(); i += 4) {
        // Alpha is rounded first and the colour is divided by the rounded value, the one it will
        // be stored with. That can overshoot: colour and alpha of 1.4 give 1.4 * 255 / 1 = 357,
        // hence the clamp. Alpha 0 gets black and avoids the division.
        float a = std::clamp(std::round(v[i + 3]), 0.f, 255.f);
        p[i + 3] = std::uint8_t(a);
        for (int c = 0; c < 3; ++c)
            p[i + c] = a > 0 ? std::uint8_t(std::clamp(std::round(v[i + c] * 255.f / a), 0.f, 255.f)) : 0;
    }
    return out;
}

// One pass of a 1-D convolution along rows (horizontal) or columns, edges repeated.
void convolve(std::vector<float>& v, int w, int h, const std::vector<float>& kernel, bool horizontal)
{
    int r = int(kernel.size() / 2);
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    std::vector<float> line(std::size_t(n) * 4), out(std::size_t(n) * 4);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float* {
            return horizontal ? &v[(std::size_t(l) * w + i) * 4] : &v[(std::size_t(i) * w + l) * 4];
        };
        // Each line is copied out first and the results are gathered in out, because a blurred
        // pixel written back at once would enter the sums of its neighbours.
        for (int i = 0; i < n; ++i)
            std::memcpy(&line[std::size_t(i) * 4], at(i), 4 * sizeof(float));
        for (int i = 0; i < n; ++i) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = -r; k <= r; ++k) {
                int j = std::clamp(i + k, 0, n - 1);
                float wk = kernel[std::size_t(k + r)];
                for (int c = 0; c < 4; ++c)
                    acc[c] += wk * line[std::size_t(j) * 4 + c];
            }
            std::memcpy(&out[std::size_t(i) * 4], acc, sizeof acc);
        }
        for (int i = 0; i < n; ++i)
            std::memcpy(at(i), &out[std::size_t(i) * 4], 4 * sizeof(float));
    }
}

// Box and Gaussian kernels are products of a row and a column part, so two 1-D passes equal the
// full 2-D blur. For r = 10 that is 42 samples per pixel instead of 441.
ImagePtr blurWith(const Image& image, const std::vector<float>& kernel)
{
    std::vector<float> v = premultipliedFloats(image);
    convolve(v, image.width(), image.height(), kernel, true);
    convolve(v, image.width(), image.height(), kernel, false);
    return imageFromPremultipliedFloats(v, image.width(), image.height(), image.scale());
}

// Copies pixels and scale but not the orientation, so it is called only with pictures that are
// already upright.
ImagePtr copyOf(const Image& image)
{
    ImagePtr out = Image::make(image.width(), image.height(), image.scale());
    if (out) std::memcpy(detail::pixelsForOverwrite(*out), image.pixels(), image.byteCount());
    return out;
}

} // namespace

ImagePtr boxBlur(const Image& image, int radius)
{
    if (image.orientation() != ImageOrientation::Up)
        return onUpright(image, [&](const Image& upright) { return boxBlur(upright, radius); });
    if (radius <= 0) return copyOf(image);
    // Caps the kernel at 2049 weights, since the work per pixel grows with its length. A radius of
    // 2 gives five weights of 0.2.
    radius = std::min(radius, 1024);
    std::vector<float> kernel(std::size_t(2 * radius + 1), 1.f / float(2 * radius + 1));
    return blurWith(image, kernel);
}

ImagePtr gaussianBlur(const Image& image, double radius)
{
    if (image.orientation() != ImageOrientation::Up)
        return onUpright(image, [&](const Image& upright) { return gaussianBlur(upright, radius); });
    if (!(radius > 0) || !std::isfinite(radius)) return copyOf(image);
    // The radius is used as the standard deviation. The kernel reaches three deviations to each
    // side, where the curve is almost zero: radius 2 gives r = 6 and 13 weights.
    double sigma = std::min(radius, 300.0);
    int r = int(std::ceil(3 * sigma));
    std::vector<float> kernel(std::size_t(2 * r + 1));
    // Dividing by the sum makes up for the cut tails and for sampling at whole pixels, so even
    // areas keep their brightness.
    double sum = 0;
    for (int k = -r; k <= r; ++k)
        sum += std::exp(-(k * k) / (2 * sigma * sigma));
    for (int k = -r; k <= r; ++k)
        kernel[std::size_t(k + r)] = float(std::exp(-(k * k) / (2 * sigma * sigma)) / sum);
    return blurWith(image, kernel);
}

ColorMatrix ColorMatrix::identity()
{
    ColorMatrix c;
    // Four rows of five entries: row and column i meet at index 5i + i, giving 0, 6, 12 and 18.
    // The rest relies on a new ColorMatrix holding zeros.
    c.m[0] = c.m[6] = c.m[12] = c.m[18] = 1;
    return c;
}

ColorMatrix ColorMatrix::greyscale()
{
    return saturation(0);
}

ColorMatrix ColorMatrix::saturation(double s)
{
    // Brightness weights that add up to 1. Each colour row then sums to 1 for any s, so greys do
    // not change. With s = 1 the matrix is the identity, with 0 all rows are equal and give grey,
    // and above 1 colours move away from grey.
    const double lr = 0.299, lg = 0.587, lb = 0.114;
    ColorMatrix c;
    c.m = {lr * (1 - s) + s, lg * (1 - s), lb * (1 - s), 0, 0, //
        lr * (1 - s), lg * (1 - s) + s, lb * (1 - s), 0, 0, //
        lr * (1 - s), lg * (1 - s), lb * (1 - s) + s, 0, 0, //
        0, 0, 0, 1, 0};
    return c;
}

ColorMatrix ColorMatrix::tint(Color color)
{
    ColorMatrix c;
    c.m[0] = color.r;
    c.m[6] = color.g;
    c.m[12] = color.b;
    c.m[18] = color.a;
    return c;
}

ImagePtr applyColorMatrix(const Image& image, const ColorMatrix& matrix)
{
    if (image.orientation() != ImageOrientation::Up)
        return onUpright(image, [&](const Image& upright) { return applyColorMatrix(upright, matrix); });
    ImagePtr out = Image::make(image.width(), image.height(), image.scale());
    if (!out) return nullptr;
    const std::uint8_t* in = image.pixels();
    std::uint8_t* o = detail::pixelsForOverwrite(*out);
    const auto& m = matrix.m;
    for (std::size_t i = 0; i < image.byteCount(); i += 4) {
        double v[4] = {in[i] / 255.0, in[i + 1] / 255.0, in[i + 2] / 255.0, in[i + 3] / 255.0};
        for (int row = 0; row < 4; ++row) {
            const double* k = &m[std::size_t(row) * 5];
            // The fifth entry is a constant added on the 0 to 1 scale, where 0.1 adds about 25
            // levels. The colours used are not premultiplied.
            double r = k[0] * v[0] + k[1] * v[1] + k[2] * v[2] + k[3] * v[3] + k[4];
            // A result that is not finite becomes 0, infinity included, because clamp would let
            // NaN through to the conversion.
            o[i + row] = std::uint8_t(std::lround(std::clamp(std::isfinite(r) ? r : 0.0, 0.0, 1.0) * 255));
        }
    }
    return out;
}

ImagePtr compositeImage(const Image& base, const Image& overlay, const Rect& rect, double alpha)
{
    if (base.orientation() != ImageOrientation::Up)
        return onUpright(base, [&](const Image& upright) { return compositeImage(upright, overlay, rect, alpha); });
    ImagePtr out = copyOf(base);
    if (!out) return nullptr;
    {
        // The inner block ends the canvas before the image it draws into is returned.
        Canvas canvas(out);
        canvas.setAlpha(alpha);
        canvas.drawImage(overlay, rect);
    }
    return out;
}

ImagePtr lightBlurEffect(const Image& image, double radius)
{
    // The radius is turned into pixels by the scale, and half of it is the deviation: radius 20 at
    // scale 2 blurs with a deviation of 20 pixels.
    ImagePtr blurred = gaussianBlur(image, radius * image.scale() / 2);
    if (!blurred) return nullptr;
    ImagePtr saturated = applyColorMatrix(*blurred, ColorMatrix::saturation(1.8));
    if (!saturated) return nullptr;
    {
        Canvas canvas(saturated);
        // Source-atop keeps the picture's own alpha, so the white veil falls only where there is
        // picture, and clear areas stay clear.
        canvas.setBlendMode(BlendMode::SourceAtop);
        canvas.fillAll(Color::make(1, 1, 1, 0.3));
    }
    return saturated;
}

void drawShadowOf(Canvas& canvas, const Rect& area, Size offset, Color color, double radius,
    const std::function<void(Canvas&)>& draw)
{
    if (color.a <= 0 || area.isEmpty() || !std::isfinite(radius)) return;
    radius = std::clamp(radius, 0.0, 100.0);
    // The blur spreads three deviations beyond the drawing.
    double margin = std::ceil(1.5 * radius);
    Rect grown = area.inset(-margin, -margin);
    // Drawn at the canvas's pixel density under its current scaling.
    AffineTransform t = canvas.transform();
    // The hypotenuses are the lengths of the transformed unit axes, so a rotation does not count
    // as scaling. The larger one is taken to keep the mask sharp: a canvas of scale 2 stretched by
    // 3 gives 6.
    double density = canvas.scale() * std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
    if (!(density > 0) || !std::isfinite(density)) return;
    ImagePtr mask;
    {
        Canvas offscreen(grown.size, density);
        if (!offscreen.isValid()) return;
        // Moves the corner of the grown area to the origin, so draw can use the same coordinates
        // as on the real canvas.
        offscreen.translate(-grown.origin.x, -grown.origin.y);
        draw(offscreen);
        mask = offscreen.image();
    }
    if (!mask) return;
    // The blur works in pixels, so the deviation is multiplied by the density: radius 10 at
    // density 2 gives 10 pixels.
    if (radius > 0) mask = gaussianBlur(*mask, radius / 2 * density);
    if (!mask) return;
    canvas.save();
    // The drawing supplies only the shape and color fills it, so the drawing's own colours do not
    // show. Mask and fill use the same shifted rectangle, and save and restore keep the clip from
    // affecting later drawing.
    canvas.clipToMask(grown.offset(offset.width, offset.height), *mask);
    canvas.fillRect(grown.offset(offset.width, offset.height), color);
    canvas.restore();
}

} // namespace platform
