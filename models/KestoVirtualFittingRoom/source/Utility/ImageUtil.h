#pragma once

#include <array>

#include "platform/graphics/Image.h"

// The fitting room's picture treatments.
class ImageUtil {
public:
    // The fitting room's 4 x 5 colour matrix, row-major: it lowers the contrast, lifts the
    // dark tones and mixes the channels a little; alpha is kept.
    static const std::array<float, 20>& fittingRoomColorMatrix();

    // The matrix (20 floats) over every pixel's premultiplied bytes R, G, B, A: each sum
    // in single precision, truncated toward zero and clamped to 0...255. The picture made
    // is opaque (its fourth byte is not read as alpha), at the input's pixel size and scale.
    static platform::ImagePtr processImage(const platform::Image& image, const float* matrix);
    // The automatic enhancement; none for none.
    static platform::ImagePtr processImage(const platform::ImagePtr& image);
};
