#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class Image;

// A colour in the device RGB space, each component in 0...1, alpha not premultiplied.
// It remembers whether it was made from grey and alpha (white() is) rather than from red,
// green, blue and alpha; equality compares the components (and the pattern) only.
//
// A pattern colour fills with its picture tiled from the origin of the space it is drawn
// in, one tile being the picture's size in points; its components are the picture's
// average, for readers that take a colour as a plain one.
struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
    bool madeFromGrey = false;
    // 0: a plain colour; else the picture's number among the patterns made (kept for the
    // life of the process, so the colour stays a plain value).
    std::uint32_t pattern = 0;

    // The picture tiled (null: clear).
    static Color withPatternImage(const std::shared_ptr<Image>& image);
    constexpr bool isPattern() const { return pattern != 0; }
    // Null for a plain colour.
    std::shared_ptr<Image> patternImage() const;

    static constexpr Color make(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    // 0xRRGGBB.
    static constexpr Color fromRGB(std::uint32_t rgb, double alpha = 1)
    {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color white() { return fromWhite(1); }
    // Grey and alpha.
    static constexpr Color fromWhite(double white, double alpha = 1) { return {white, white, white, alpha, true}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha, madeFromGrey, pattern}; }
    // Red, green, blue and alpha: four colour components.
    constexpr bool hasRGBAComponents() const { return !madeFromGrey && !pattern; }
    constexpr bool operator==(const Color& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a && pattern == other.pattern;
    }
};

} // namespace platform
