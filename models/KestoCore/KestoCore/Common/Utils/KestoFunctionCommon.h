#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

namespace platform {
class Label;
}

class KestoSoftVo;

// The app's common functions: money and discount texts, deal-time questions, the hairline
// height and the update decision. Free functions in the global namespace. Date texts are
// "yyyy-MM-dd HH:mm:ss" in the device's time zone unless a function says otherwise; "now"
// is the process clock.

// Fen as yuan, exact, in at most six significant digits as "%g" prints them (1990 ->
// "19.9", 1000105 -> "10001.1", 123456789 -> "1.23457e+06").
std::string FenToYuanFormat(std::int64_t fen);
// One decimal only when needed: 2.96 -> "3", 2.94 -> "2.9".
std::string MoneyRoundingFormat(float value);
// price / listPrice * 10 as MoneyRoundingFormat; "10" for a zero list price, "0" for nan.
std::string ComputeDiscount(float listPrice, float price);

// The text parsed with the format; nullopt when it does not match.
std::optional<platform::Date> ConvertDealVoBeginTimeToDate(
    std::string_view text, std::string_view dateFormat);
// Hour of day (0-23) of the date text; 0 when it does not parse.
int GetHour(std::string_view dateText);
// -1 when the date lies before now, 0 when equal, 1 when after; 0 when it does not parse.
int CompareNowDate(std::string_view dateText);
// YES when the date lies at most 300 s after now (past dates included) or does not parse.
bool CompareDateIn5Minutes(std::string_view dateText);
// YES when now is later than the date; NO when it does not parse.
bool CompareDateIsSmall(std::string_view dateText);
bool IsSameDay(platform::Date a, platform::Date b);
// Callers have already checked the length; every text passes.
bool IsCorrectPhone(std::string_view phone);
// "yyyy-MM-dd HH:mm..." as "%d月%d日 HH:mm"; nullopt for texts shorter than 16 characters.
std::optional<std::string> formatTime(std::string_view text);
// Today as "yyyyMMdd".
std::string currentDateFormatToStr();
// Whole days from the start of the date's day until now; 0 when that start is in the future.
int getDayFromCurrentDateToPastDate(platform::Date date);
// "剩%d天" with a full day or more left, else "剩%d小时" (hours rounded up); nullopt once passed
// or when the text does not parse.
std::optional<std::string> DeadLine(std::string_view dateText);

// The size of the label's text in its font and line-break mode when drawn within the
// label's height and an unbounded width; zero for a label without text (or no label).
platform::Size GetLabelStringSizeDependOnHeight(const std::shared_ptr<platform::Label>& label);

// Hairline height: 0.5 when the screen mode is wider than 320 pixels and the device is not a pad.
double SuitOnePixelHeight();

// Update decision codes of CheckUpdate.
inline constexpr int KestoUpdateCodeNone = 33333;
inline constexpr int KestoUpdateCodeRequired = 33334;
inline constexpr int KestoUpdateCodeOffered = 33335;

// Compares the running version (the data model's currentVersion) with the release record.
int CheckUpdate(const std::shared_ptr<KestoSoftVo>& softVo);
