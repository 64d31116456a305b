/*
 * Does exact decimal arithmetic on a 128-bit mantissa and a scale, the value being mantissa /
 * 10^scale. Values are not normalised: "9.90" stays 990 with scale 2, and stringValue drops the
 * trailing zero, which is why equality compares texts. A sum or product beyond 10^36 becomes NaN,
 * and NaN passes on through later sums, products and integerPart.
 */
#include "platform/foundation/Decimal.h"

#include <algorithm>

namespace platform {

namespace {

using Wide = __int128;
constexpr int kMaxDigits = 18;
// 10^36: beyond it a further multiplication by ten could leave the 127-bit range.
constexpr Wide kLimit = static_cast<Wide>(1000000000000000000LL) * static_cast<Wide>(1000000000000000000LL);

// Gives 1 for n of 0. Scales start at 18 at most and no operation raises them, so the result stays
// within 10^18.
Wide power10(int n)
{
    Wide value = 1;
    while (n-- > 0)
        value *= 10;
    return value;
}

bool fits(Wide value)
{
    return value < kLimit && value > -kLimit;
}

} // namespace

// Reads digits into the mantissa and counts those after the point: "-12.50" gives 1250 with scale
// 2, then the sign is applied.
std::optional<Decimal> Decimal::fromString(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    Wide mantissa = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (mantissa != 0 || c != '0') ++digits; // leading zeros carry nothing
        // Zeros after the point count towards the scale even when they are not significant:
        // "0.0001" has one digit but scale 4.
        if (digits > kMaxDigits || (point && scale >= kMaxDigits)) return std::nullopt;
        mantissa = mantissa * 10 + (c - '0');
        if (point) ++scale;
    }
    // A character that stopped the loop, such as the "e" of "1e3", is not skipped here, so at
    // falls short of the end and the text is refused.
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    // Nothing but a sign or a point, or something after the number, is no decimal.
    const auto start = text.find_first_of("0123456789");
    if (start == std::string_view::npos || at != text.size()) return std::nullopt;
    return Decimal(negative ? -mantissa : mantissa, scale, false);
}

Decimal Decimal::operator+(const Decimal& other) const
{
    if (nan_ || other.nan_) return notANumber();
    const int scale = std::max(scale_, other.scale_);
    // Both mantissas stay below 10^36 and scales at most 18, so the scaling cannot wrap
    // while the mantissa is below 10^18; larger ones are checked first.
    const Wide up = power10(scale - std::min(scale_, other.scale_));
    // Only the operand with fewer decimals is scaled up, so only it needs the check. 9.9 + 0.25
    // becomes 990 + 25 = 1015 with scale 2, or 10.15.
    const Wide& small = scale_ < other.scale_ ? mantissa_ : other.mantissa_;
    if ((small < 0 ? -small : small) > kLimit / up) return notANumber();
    const Wide a = mantissa_ * power10(scale - scale_);
    const Wide b = other.mantissa_ * power10(scale - other.scale_);
    if (!fits(a + b)) return notANumber();
    return Decimal(a + b, scale, false);
}

Decimal Decimal::operator*(std::int64_t factor) const
{
    if (nan_) return notANumber();
    if (mantissa_ == 0 || factor == 0) return Decimal(0, scale_, false);
    // Widened before negating, because the lowest 64-bit value has no positive counterpart in 64
    // bits.
    const Wide magnitude = factor < 0 ? -static_cast<Wide>(factor) : static_cast<Wide>(factor);
    const Wide own = mantissa_ < 0 ? -mantissa_ : mantissa_;
    // Dividing the limit avoids a product that could itself overflow; zero factors have already
    // returned, so the divisor is not 0.
    if (own > kLimit / magnitude) return notANumber();
    return Decimal(mantissa_ * static_cast<Wide>(factor), scale_, false);
}

Decimal Decimal::integerPart() const
{
    if (nan_) return notANumber();
    return Decimal(mantissa_ / power10(scale_), 0, false);
}

std::string Decimal::stringValue() const
{
    if (nan_) return "NaN";
    Wide value = mantissa_;
    int scale = scale_;
    // Zero loses its whole scale here, so 0.00 is written "0".
    while (scale > 0 && value % 10 == 0) {
        value /= 10;
        --scale;
    }
    const bool negative = value < 0;
    if (negative) value = -value;
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    // Digits are still lowest first, so zeros added now end up in front: 5 with scale 1 becomes
    // "05" and then "0.5".
    while (static_cast<int>(digits.size()) <= scale)
        digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (scale > 0) digits.insert(digits.end() - scale, '.');
    if (negative) digits.insert(digits.begin(), '-');
    return digits;
}

std::int64_t Decimal::integerValue() const
{
    if (nan_) return 0;
    const Wide whole = mantissa_ / power10(scale_);
    // Clamped before the cast, which would otherwise drop the high bits.
    if (whole > INT64_MAX) return INT64_MAX;
    if (whole < INT64_MIN) return INT64_MIN;
    return static_cast<std::int64_t>(whole);
}

bool Decimal::operator==(const Decimal& other) const
{
    // Unlike floating point, two NaNs are equal.
    if (nan_ || other.nan_) return nan_ == other.nan_;
    return stringValue() == other.stringValue();
}

} // namespace platform
