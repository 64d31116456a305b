#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An exact decimal number for money: an integer mantissa and a count of digits after the
// point, so "9.9" + "0.1" is exactly "10". Sums and products that would leave the range
// (about 36 digits) become "not a number" rather than wrap.
class Decimal {
public:
    constexpr Decimal() = default;
    constexpr explicit Decimal(std::int64_t whole)
        : mantissa_(whole)
    {
    }

    // Plain decimal text: optional blanks and sign, digits with at most one point ("099",
    // "9.9", "-12.5", ".5"). Anything else, or more than 18 significant or fractional digits, reads as
    // nullopt.
    static std::optional<Decimal> fromString(std::string_view text);
    // fromString, or 0 when the text is no decimal.
    static Decimal fromStringOrZero(std::string_view text) { return fromString(text).value_or(Decimal()); }

    Decimal operator+(const Decimal& other) const;
    Decimal operator*(std::int64_t factor) const;
    // The integer part, cut toward zero ("12.9" -> 12, "-1.5" -> -1).
    Decimal integerPart() const;
    bool isNaN() const { return nan_; }

    // Without exponent and without trailing zeros after the point: "99", "9.9", "-0.5";
    // "NaN" for a number out of range.
    std::string stringValue() const;
    // The integer part as a machine integer, clamped to its range; 0 for NaN.
    std::int64_t integerValue() const;

    bool operator==(const Decimal& other) const;

private:
    using Wide = __int128;
    Decimal(Wide mantissa, int scale, bool nan)
        : mantissa_(mantissa)
        , scale_(scale)
        , nan_(nan)
    {
    }
    static Decimal notANumber() { return Decimal(0, 0, true); }

    Wide mantissa_ = 0;
    int scale_ = 0; // digits after the point
    bool nan_ = false;
};

} // namespace platform
