/*
 * Checks the amounts that top-up replies carry and archives the record of one top-up. The amount
 * check accepts integers, doubles and texts by separate rules but one upper bound, and its result
 * is text in every case. The record itself checks nothing: it stores and restores its four texts
 * as they are.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMobileRecordVo.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Runs as the program loads, so that an archive naming this class can be turned back into a
// record.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoMobileRecordVo>();
    return true;
}();

// No phone top-up costs more: a larger amount is a broken reply, not a price.
constexpr double kMostTopUpYuan = 10000;

} // namespace

std::optional<std::string> kestoTopUpAmount(const platform::Value& value)
{
    if (value.isInteger()) {
        const std::int64_t yuan = value.longLongValue();
        if (yuan < 0 || yuan > static_cast<std::int64_t>(kMostTopUpYuan)) return std::nullopt;
        return std::to_string(yuan);
    }
    if (value.isDouble()) {
        const double yuan = value.doubleValue();
        // Written as a negated range because NaN fails both comparisons and so is refused as well.
        if (!(yuan >= 0 && yuan <= kMostTopUpYuan)) return std::nullopt;
        return value.stringValue();
    }
    const auto text = value.optionalString();
    if (!text) return std::nullopt;
    // Up to five digits, then at most six after a point (a price may hold a fraction of a fen).
    const std::string& t = *text;
    // "49.85" gives whole 2 and fraction 2 and passes; "49." has fraction 0 and ".5" has whole 0,
    // so both are refused.
    const std::size_t point = t.find('.');
    const std::size_t whole = point == std::string::npos ? t.size() : point;
    const std::size_t fraction = point == std::string::npos ? 0 : t.size() - point - 1;
    const bool digits = std::all_of(t.begin(), t.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; })
        && std::count(t.begin(), t.end(), '.') <= 1;
    // The character check comes first, so strtod sees only digits and a point, never a sign or an
    // exponent. It is still needed: "10000.01" passes the digit counts and fails only here. An
    // empty text fails on whole < 1.
    if (!digits || whole < 1 || whole > 5 || (point != std::string::npos && (fraction < 1 || fraction > 6))
        || std::strtod(t.c_str(), nullptr) > kMostTopUpYuan)
        return std::nullopt;
    return t;
}

void KestoMobileRecordVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(status, "status");
    coder.encodeString(number, "number");
    coder.encodeString(time, "time");
    coder.encodeString(price, "price");
}

std::shared_ptr<KestoMobileRecordVo> KestoMobileRecordVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto record = std::make_shared<KestoMobileRecordVo>();
    record->status = coder.decodeStringForKey("status");
    record->number = coder.decodeStringForKey("number");
    record->time = coder.decodeStringForKey("time");
    record->price = coder.decodeStringForKey("price");
    return record;
}
