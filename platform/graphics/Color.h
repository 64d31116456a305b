#pragma once

#include <cstdint>

namespace platform {

// A colour in the device RGB space, each component in 0...1, alpha not premultiplied.
struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;

    static constexpr Color make(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    // 0xRRGGBB.
    static constexpr Color fromRGB(std::uint32_t rgb, double alpha = 1)
    {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

} // namespace platform
