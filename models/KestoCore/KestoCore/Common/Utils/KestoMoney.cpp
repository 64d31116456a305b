/*
 * Does decimal arithmetic on the characters of a number, so that no binary rounding enters. Both
 * text functions first split their input with the same parser and then work on the joined digits
 * plus a separate position for the point. A double enters by way of its shortest fixed text, which
 * that parser accepts.
 */
#include "models/KestoCore/KestoCore/Common/Utils/KestoMoney.h"

#include <charconv>
#include <cmath>

namespace {

// Holds unchecked zeros on both sides; one half may be empty ("5." or ".5"), but parse never
// returns both empty.
struct Digits {
    bool negative = false;
    std::string whole; // digits before the point
    std::string fraction; // digits after it
};

std::optional<Digits> parse(std::string_view text)
{
    Digits d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const auto dot = text.find('.');
    d.whole = std::string(text.substr(0, dot));
    if (dot != std::string_view::npos) d.fraction = std::string(text.substr(dot + 1));
    if (d.whole.empty() && d.fraction.empty()) return std::nullopt;
    // Only the first point was split off, so a second one is still in the fraction and is rejected
    // here, as are "+", spaces and exponents.
    for (char c : d.whole + d.fraction)
        if (c < '0' || c > '9') return std::nullopt;
    return d;
}

// Normalises the two halves: "007" and "10" become "7.1". The sign is dropped when nothing but
// zero remains, so "-0" is never produced.
std::string joined(bool negative, std::string whole, std::string fraction)
{
    const auto first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "0" : whole.substr(first);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    const bool zero = whole == "0" && fraction.empty();
    return (negative && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

} // namespace

std::optional<std::string> KestoMoneyShift(std::string_view decimal, int places)
{
    auto d = parse(decimal);
    if (!d) return std::nullopt;
    std::string digits = d->whole + d->fraction;
    // Counts the digits that end up before the point. "1990" by -2 gives 4 - 2 = 2, hence "19" and
    // "90".
    long point = static_cast<long>(d->whole.size()) + places;
    // The point lies left of all digits: "1" by -2 gives -1, so one zero is put in front and "01"
    // becomes the fraction of "0.01".
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    // Fills up with zeros when the point moves past the last digit ("7" by 2 becomes "700");
    // without it the substr calls below would start out of range.
    if (static_cast<std::size_t>(point) > digits.size()) digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    return joined(d->negative, digits.substr(0, static_cast<std::size_t>(point)),
        digits.substr(static_cast<std::size_t>(point)));
}

std::string KestoMoneySignificant(std::string_view decimal, int digits)
{
    const auto d = parse(decimal);
    if (!d || digits < 1) return "0";
    const std::string all = d->whole + d->fraction;
    const auto first = all.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    // The value is 0.S x 10^(exponent + 1), S the digits from the first non-zero one.
    long exponent = static_cast<long>(d->whole.size()) - 1 - static_cast<long>(first);
    std::string kept = all.substr(first, static_cast<std::size_t>(digits));
    // The first dropped digit alone decides, and the sign plays no part, so negative values round
    // away from zero. 10001.05 at six digits keeps "100010", sees '5' and becomes "100011".
    if (all.size() > first + static_cast<std::size_t>(digits) && all[first + static_cast<std::size_t>(digits)] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        // Every kept digit was a 9: "999999" has turned into "000000" and becomes "100000", the
        // same length with the exponent one higher.
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        } else {
            ++kept[i - 1];
        }
    }
    // This may also remove zeros that stand before the point; the whole-number branch below puts
    // them back.
    while (kept.size() > 1 && kept.back() == '0')
        kept.pop_back();
    const std::string sign = d->negative ? "-" : "";
    if (exponent < -4 || exponent >= digits) {
        std::string out = sign + kept.substr(0, 1);
        if (kept.size() > 1) out += "." + kept.substr(1);
        const long magnitude = exponent < 0 ? -exponent : exponent;
        return out + (exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    }
    if (exponent < 0) return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + kept;
    const auto wholeDigits = static_cast<std::size_t>(exponent + 1);
    if (kept.size() <= wholeDigits) return sign + kept + std::string(wholeDigits - kept.size(), '0');
    return sign + kept.substr(0, wholeDigits) + "." + kept.substr(wholeDigits);
}

std::string KestoMoneyDecimalOf(double value)
{
    if (!std::isfinite(value)) return "0";
    // Large enough for any finite double in fixed form: the largest has 309 digits before the
    // point, and the smallest needs well under 400 characters.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}
