/*
 * Free functions that turn amounts, date texts and release data into display texts, yes-or-no
 * answers and codes. They keep no state of their own, but several read the process clock, the
 * screen mode or the shared data model, so equal arguments can give different results. Deal times
 * are parsed in one helper that returns nullopt on a mismatch, and each caller picks its own
 * fallback for that case.
 */
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "framework/Core/QKVersion.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoMoney.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"

namespace {

constexpr std::string_view dealTimeFormat = "yyyy-MM-dd HH:mm:ss";

// The callers pass float values with at most one decimal. The largest float has 39 digits before
// the point, so 64 bytes hold it with sign, decimal and terminator.
std::string printed(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::optional<platform::Date> dealTime(std::string_view text)
{
    return platform::DateFormatter(std::string(dealTimeFormat)).dateFromString(text);
}

} // namespace

std::string FenToYuanFormat(std::int64_t fen)
{
    // Works on decimal text, so no binary fraction can alter the amount: 1990 is shifted two
    // places to 19.90 and comes out as "19.9".
    return KestoMoneySignificant(KestoMoneyShift(std::to_string(fen), -2).value_or("0"), 6);
}

std::string MoneyRoundingFormat(float value)
{
    const std::string whole = printed("%.0f", value);
    const std::string oneDecimal = printed("%.1f", value);
    // For 2.96 the texts are "3" and "3.0", which match once ".0" is added, so "3" is returned.
    // For 2.94 they are "3" and "2.9", so the decimal stays.
    return whole + ".0" == oneDecimal ? whole : oneDecimal;
}

std::string ComputeDiscount(float listPrice, float price)
{
    // Tested before the division, so 0 / 0 gives "10" and never reaches the nan branch. A price of
    // 75 on a list price of 100 gives "7.5".
    if (listPrice == 0) return "10";
    const float discount = price / listPrice * 10.0f;
    if (std::isnan(discount)) return "0";
    return MoneyRoundingFormat(discount);
}

std::optional<platform::Date> ConvertDealVoBeginTimeToDate(std::string_view text, std::string_view dateFormat)
{
    return platform::DateFormatter(std::string(dateFormat)).dateFromString(text);
}

int GetHour(std::string_view dateText)
{
    const auto date = dealTime(dateText);
    // A result of 0 does not tell midnight from a text that does not parse.
    return date ? platform::dateComponents(*date).hour : 0;
}

int CompareNowDate(std::string_view dateText)
{
    const auto date = dealTime(dateText);
    if (!date) return 0;
    // Read once, so both comparisons use the same instant.
    const auto now = platform::Date::now();
    if (*date < now) return -1;
    if (*date > now) return 1;
    return 0;
}

bool CompareDateIn5Minutes(std::string_view dateText)
{
    const auto date = dealTime(dateText);
    if (!date) return true;
    // The interval is negative for a past date, so the one comparison covers past dates too.
    return date->timeIntervalSinceNow() <= 300;
}

bool CompareDateIsSmall(std::string_view dateText)
{
    const auto date = dealTime(dateText);
    if (!date) return false;
    return platform::Date::now() > *date;
}

bool IsSameDay(platform::Date a, platform::Date b)
{
    return platform::isSameDay(a, b);
}

bool IsCorrectPhone(std::string_view)
{
    return true;
}

std::optional<std::string> formatTime(std::string_view text)
{
    // The last piece starts at 11 and takes 5 units, hence the minimum of 16. "2024-03-05
    // 09:07:00" becomes "3月5日 09:07": the numbers lose their leading zeros, the time is copied as
    // it stands.
    if (platform::utf16Length(text) < 16) return std::nullopt;
    const int month = platform::Value(platform::utf16Substring(text, 5, 2)).intValue();
    const int day = platform::Value(platform::utf16Substring(text, 8, 2)).intValue();
    return std::to_string(month) + "月" + std::to_string(day) + "日 " + platform::utf16Substring(text, 11, 5);
}

std::string currentDateFormatToStr()
{
    return platform::DateFormatter("yyyyMMdd").stringFromDate(platform::Date::now());
}

int getDayFromCurrentDateToPastDate(platform::Date date)
{
    const platform::DateFormatter dayFormatter("yyyy-MM-dd");
    // Formatting and parsing back cuts off the time of day, so calendar days count. From 23:00 to
    // 01:00 the next night is 2 hours, but 25 hours from the day's start, which gives 1.
    const auto start = dayFormatter.dateFromString(dayFormatter.stringFromDate(date));
    if (!start) return 0;
    const double elapsed = platform::Date::now().timeIntervalSinceDate(*start);
    if (elapsed < 0) return 0;
    return static_cast<int>(std::floor(elapsed / 86400));
}

std::optional<std::string> DeadLine(std::string_view dateText)
{
    const auto date = dealTime(dateText);
    if (!date) return std::nullopt;
    const double left = date->timeIntervalSinceNow();
    // Days are cut and hours rounded up: 90000 s left gives 1 day, 5400 s gives 2 hours. Just
    // under a day shows 24 hours, and the last second still shows 1.
    if (left >= 86400) return "剩" + std::to_string(static_cast<int>(left / 86400)) + "天";
    if (left > 0) return "剩" + std::to_string(static_cast<int>(std::ceil(left / 3600))) + "小时";
    return std::nullopt;
}

double SuitOnePixelHeight()
{
    const platform::Size mode = platform::currentModeSize();
    return mode.width > 320 && !QKIsPad() ? 0.5 : 1.0;
}

int CheckUpdate(const std::shared_ptr<KestoSoftVo>& softVo)
{
    if (!softVo) return KestoUpdateCodeNone;
    // Missing versions become empty texts, and equal texts end the check early. Otherwise the
    // parts are compared as numbers, so 2.10.0 is newer than 2.9.3, which a text comparison would
    // reverse. An older release record gives no update, even with mustUpdate set.
    const std::string current = KestoDataModelSingleton::sharedInstance().currentVersion().value_or("");
    const std::string remote = softVo->version.value_or("");
    if (current == remote) return KestoUpdateCodeNone;
    // Arrays compare element by element: major, then minor, then patch.
    if (QKVersionParts(remote) > QKVersionParts(current))
        return softVo->mustUpdate ? KestoUpdateCodeRequired : KestoUpdateCodeOffered;
    return KestoUpdateCodeNone;
}

platform::Size GetLabelStringSizeDependOnHeight(const std::shared_ptr<platform::Label>& label)
{
    // Guards the dereference of the label's text below.
    if (!label || !label->hasText()) return platform::Size::zero();
    return platform::sizeWithFont(*label->text(), label->font(),
        {platform::kUnbounded, label->frame().size.height}, label->lineBreakMode());
}
