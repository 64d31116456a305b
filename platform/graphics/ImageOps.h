#pragma once

#include <array>
#include <functional>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

namespace platform {

// The orientation of an EXIF orientation tag (1...8); Up for anything else.
ImageOrientation imageOrientationFromExif(int exifOrientation);

// Every operation returns a new image (nullptr when the result would be empty or too
// large) and leaves its input alone. Filtering works on premultiplied colours, so
// transparent pixels do not bleed their colour.

// The picture resampled to width x height pixels (a box-filtered downscale, bilinear
// upscale) at the given scale.
ImagePtr scaleImage(const Image& image, int width, int height, double scale = 1);
// The picture stretched to a size in points at a scale (pixel sides rounded).
ImagePtr imageScaledToSize(const Image& image, Size size, double scale = 1);
// The pixels inside `pixelRect` (clipped to the picture); keeps the scale.
ImagePtr cropImage(const Image& image, const Rect& pixelRect);
// The stored pixels turned as `orientation` shows them (the picture's own orientation is
// not looked at), as an upright picture at the same scale.
ImagePtr orientImage(const Image& image, ImageOrientation orientation);
// The picture as it is seen: its pixels turned by its own orientation, upright.
ImagePtr orientImage(const Image& image);
// A box blur of `radius` pixels (each pixel the mean of the (2r+1)^2 around it; edges
// repeat), and a Gaussian blur whose standard deviation is `radius` pixels.
ImagePtr boxBlur(const Image& image, int radius);
ImagePtr gaussianBlur(const Image& image, double radius);

// A 4 x 5 colour matrix over straight RGBA in 0...1: row by row, the new r, g, b, a are
// m[0..3] . (r, g, b, a) + m[4], and so on; results are clamped.
struct ColorMatrix {
    std::array<double, 20> m {};

    static ColorMatrix identity();
    // Greyscale by the Rec. 601 luma weights.
    static ColorMatrix greyscale();
    // 0 grey, 1 unchanged, above 1 more saturated.
    static ColorMatrix saturation(double s);
    // The colour of every pixel multiplied by `color`.
    static ColorMatrix tint(Color color);
};
ImagePtr applyColorMatrix(const Image& image, const ColorMatrix& matrix);

// `overlay` drawn over a copy of `base` stretched to `rect` (points of base), with alpha.
ImagePtr compositeImage(const Image& base, const Image& overlay, const Rect& rect, double alpha = 1);

// The frosted light look laid over blurred backgrounds: a blur of `radius` points, more
// saturation and a light white tint.
ImagePtr lightBlurEffect(const Image& image, double radius = 30);

class Canvas;
// Casts onto the canvas the shadow of what `draw` paints within `area` (user space of
// the canvas): its alpha in `color`, moved by `offset` and blurred by `radius` points
// (a Gaussian of half the radius, as the platform's shadow radius reads).
void drawShadowOf(Canvas& canvas, const Rect& area, Size offset, Color color, double radius,
    const std::function<void(Canvas&)>& draw);

} // namespace platform
