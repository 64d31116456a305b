#pragma once

namespace platform {

// The one font family of the client (a CJK sans serif pinned with the build, so a text
// measures the same on every machine), in regular and bold. Sizes are in points: a CJK
// character of a 14-point font is 14 points wide.
struct Font {
    double pointSize = 17;
    bool bold = false;

    static constexpr Font systemFont(double size) { return {size, false}; }
    static constexpr Font boldSystemFont(double size) { return {size, true}; }
    constexpr Font withSize(double size) const { return {size, bold}; }
    constexpr bool operator==(const Font&) const = default;

    // Metrics in points, as the platform's fonts report them: the descender is negative,
    // the line height is ascender - descender (+ leading, none for this family).
    double ascender() const;
    double descender() const;
    double lineHeight() const;
    double capHeight() const;
    double xHeight() const;
};

} // namespace platform
