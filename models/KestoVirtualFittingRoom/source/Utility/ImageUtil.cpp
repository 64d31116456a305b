/*
 * Recolours pictures, either with a caller's colour matrix applied pixel by pixel or with the
 * platform's automatic enhancement. Both leave the input alone and return null when there is
 * nothing to work on.
 */
#include "models/KestoVirtualFittingRoom/source/Utility/ImageUtil.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics/AutoEnhance.h"

const std::array<float, 20>& ImageUtil::fittingRoomColorMatrix()
{
    static const std::array<float, 20> matrix {
        0.66130954f, -0.036142956f, 0.17483345f, 0, 76.7f, //
        0.067134865f, 0.771164f, -0.038298864f, 0, 76.7f, //
        -0.0965423f, 0.21553269f, 0.6810096f, 0, 76.7f, //
        0, 0, 0, 1, 0, //
    };
    return matrix;
}

// Reads only the first three rows, 15 floats, since the output's fourth byte is fixed.
platform::ImagePtr ImageUtil::processImage(const platform::Image& image, const float* m)
{
    if (!m) return nullptr;
    auto out = platform::Image::make(image.width(), image.height(), image.scale());
    if (!out) return nullptr;
    const std::uint32_t* src = image.premultipliedPixels();
    std::uint8_t* dst = out->pixels();
    // Widened before multiplying, so a large picture cannot overflow int.
    const std::size_t count = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t px = src[i];
        // The source packs alpha in the top byte and blue in the lowest, while the output is
        // written as separate bytes in R, G, B order.
        const float in[4] = {float((px >> 16) & 255), float((px >> 8) & 255), float(px & 255), float(px >> 24)};
        std::uint8_t* q = dst + 4 * i;
        for (int c = 0; c < 3; ++c) {
            const float* row = m + 5 * c;
            const float sum = (((in[0] * row[0] + in[1] * row[1]) + in[2] * row[2]) + in[3] * row[3]) + row[4];
            // Clamped while still an int: narrowing 280 to a byte first would wrap it to 24.
            q[c] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(sum), 0, 255));
        }
        q[3] = 255; // no alpha
    }
    // Tells the picture that its bytes were written directly through the pointer.
    out->pixelsChanged();
    return out;
}

platform::ImagePtr ImageUtil::processImage(const platform::ImagePtr& image)
{
    return image ? platform::autoEnhanceImage(*image) : nullptr;
}
