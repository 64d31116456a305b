/*
 * Stretches each colour channel between its own dark and bright tails, then moves every pixel a
 * little away from its grey. The first pass counts levels in one histogram per channel, from which
 * a 256-entry table per channel is built; the second pass looks each pixel up and lifts it. The
 * source is only read, and null comes back when the turned copy or the result cannot be made.
 */
#include "platform/graphics/AutoEnhance.h"
#include "platform/graphics/ImageOps.h"

#include <algorithm>
#include <array>
#include <cstdint>


namespace platform {

namespace {

constexpr double kTail = 0.005;
constexpr double kSaturationLift = 1.1;

// The level below which and above which kTail of the pixels lie.
std::pair<int, int> tails(const std::array<std::uint64_t, 256>& histogram, std::uint64_t total)
{
    // The cut is rounded down: 2000 pixels give 10, and fewer than 200 give 0, so that just the
    // empty levels at the ends are passed over.
    const auto cut = static_cast<std::uint64_t>(static_cast<double>(total) * kTail);
    std::uint64_t seen = 0;
    int low = 0;
    // Stops at the first level that takes the count past the cut; the bound of 255 keeps the index
    // inside the table.
    while (low < 255 && seen + histogram[static_cast<std::size_t>(low)] <= cut)
        seen += histogram[static_cast<std::size_t>(low++)];
    seen = 0;
    int high = 255;
    while (high > 0 && seen + histogram[static_cast<std::size_t>(high)] <= cut)
        seen += histogram[static_cast<std::size_t>(high--)];
    return {low, high};
}

} // namespace

ImagePtr autoEnhanceImage(const Image& image)
{
    if (image.orientation() != ImageOrientation::Up) { // enhanced as it is seen
        ImagePtr upright = orientImage(image);
        return upright ? autoEnhanceImage(*upright) : nullptr;
    }
    auto out = Image::make(image.width(), image.height(), image.scale());
    if (!out) return nullptr;
    const std::uint8_t* src = image.pixels();
    const std::size_t count = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    std::array<std::array<std::uint64_t, 256>, 3> histogram {};
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Both passes treat the picture as one packed run of four-byte pixels, without row
        // padding.
        const std::uint8_t* p = src + 4 * i;
        // Hidden colours of fully transparent pixels would otherwise shift the tails.
        if (p[3] == 0) continue; // nothing there to see
        ++seen;
        for (int c = 0; c < 3; ++c)
            ++histogram[static_cast<std::size_t>(c)][p[c]];
    }
    std::array<std::array<std::uint8_t, 256>, 3> levels {};
    for (int c = 0; c < 3; ++c) {
        auto [low, high] = seen ? tails(histogram[static_cast<std::size_t>(c)], seen) : std::pair {0, 255};
        // A flat channel has low equal to high, and the division below would be by zero; 0 and 255
        // make the table an identity.
        if (high <= low) { // one level only: nothing to stretch
            low = 0;
            high = 255;
        }
        for (int v = 0; v < 256; ++v) {
            // With low 100 and high 150, level 125 gives 127.5 and is stored as 128; levels
            // outside the pair are clamped.
            const double stretched = (v - low) * 255.0 / (high - low);
            levels[static_cast<std::size_t>(c)][static_cast<std::size_t>(v)]
                = static_cast<std::uint8_t>(std::clamp(stretched + 0.5, 0.0, 255.0));
        }
    }
    // Levels, then the lift away from each pixel's grey (the Rec. 601 luma), in one pass.
    std::uint8_t* dst = out->pixels();
    const auto lift = [](float v, float grey) {
        return static_cast<std::uint8_t>(std::clamp(grey + (v - grey) * float(kSaturationLift) + 0.5f, 0.0f, 255.0f));
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = src + 4 * i;
        std::uint8_t* q = dst + 4 * i;
        const float r = levels[0][p[0]], g = levels[1][p[1]], b = levels[2][p[2]];
        const float grey = 0.299f * r + 0.587f * g + 0.114f * b;
        q[0] = lift(r, grey);
        q[1] = lift(g, grey);
        q[2] = lift(b, grey);
        q[3] = p[3];
    }
    out->pixelsChanged();
    return out;
}

} // namespace platform
