#pragma once

// Pixel conversions between straight RGBA bytes and Cairo's premultiplied native-endian
// ARGB32, for the graphics library's own .cpp files.

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/graphics/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform::detail {

inline std::uint32_t premultiply(const std::uint8_t* rgba)
{
    std::uint32_t a = rgba[3];
    if (a == 255)
        return 0xff000000u | (std::uint32_t(rgba[0]) << 16) | (std::uint32_t(rgba[1]) << 8) | rgba[2];
    if (a == 0) return 0;
    auto mul = [a](std::uint32_t c) {
        std::uint32_t t = c * a + 128;
        return (t + (t >> 8)) >> 8; // c * a / 255, rounded
    };
    return (a << 24) | (mul(rgba[0]) << 16) | (mul(rgba[1]) << 8) | mul(rgba[2]);
}

inline void unpremultiply(std::uint32_t argb, std::uint8_t* rgba)
{
    std::uint32_t a = argb >> 24;
    if (a == 255) { // most pixels of a screen: no division
        rgba[0] = static_cast<std::uint8_t>(argb >> 16);
        rgba[1] = static_cast<std::uint8_t>(argb >> 8);
        rgba[2] = static_cast<std::uint8_t>(argb);
        rgba[3] = 255;
        return;
    }
    if (a == 0) {
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
        return;
    }
    auto div = [a](std::uint32_t c) {
        std::uint32_t v = (c * 255 + a / 2) / a;
        return static_cast<std::uint8_t>(v > 255 ? 255 : v);
    };
    rgba[0] = div((argb >> 16) & 0xff);
    rgba[1] = div((argb >> 8) & 0xff);
    rgba[2] = div(argb & 0xff);
    rgba[3] = static_cast<std::uint8_t>(a);
}

// Premultiplied native ARGB to straight RGBA bytes, `count` pixels.
inline void unpremultiplyRow(const std::uint32_t* in, std::uint8_t* out, int count)
{
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Runs of opaque pixels (most of a screen) only swap red and blue: eight at a
        // time, in a loop the compiler turns into vector code.
        constexpr int kRun = 8;
        for (; x + kRun <= count; x += kRun) {
            std::uint32_t opaque = 0xffffffffu;
            for (int i = 0; i < kRun; ++i)
                opaque &= in[x + i];
            if ((opaque >> 24) != 255) {
                for (int i = 0; i < kRun; ++i)
                    unpremultiply(in[x + i], out + 4 * (x + i));
                continue;
            }
            std::uint32_t v[kRun];
            for (int i = 0; i < kRun; ++i) {
                std::uint32_t p = in[x + i];
                v[i] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
            }
            std::memcpy(out + 4 * x, v, sizeof v);
        }
    }
    for (; x < count; ++x)
        unpremultiply(in[x], out + 4 * x);
}

// The two forms of the image for a caller that writes every pixel of the form before
// anything reads one (decoders, whole copies): the memory is not cleared and the other form
// is not converted first; what the form held is lost. They count a change of the pixels.
std::uint8_t* pixelsForOverwrite(Image& image);
std::uint32_t* premultipliedPixelsForOverwrite(Image& image);
// A new ARGB32 image surface of that size on memory cleared unless `cleared` is false, from
// the pool of touched buffers when `recycled`; nullptr when memory is out.
cairo_surface_t* newImageSurface(int width, int height, bool recycled, bool cleared);
// The image's own premultiplied pixels for drawing from, brought up to date: a new
// reference the caller destroys, never to be drawn into (the image would not know). nullptr
// on failure.
cairo_surface_t* drawingSurfaceOf(const Image& image);
// The surface's pixels as a new image of that scale.
ImagePtr imageFromSurface(cairo_surface_t* surface, double scale);

} // namespace platform::detail
