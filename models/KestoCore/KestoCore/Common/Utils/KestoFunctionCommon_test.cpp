/*
 * Checks the shared helpers for money text, date comparison, deadlines, update checks and label
 * measurement, mostly as tables of inputs with the exact expected results. Tests that depend on
 * "now" run in a fixture that holds a virtual clock and fixes the device time zone, so local-day
 * results do not vary with the host machine. Screen and update tests use the KestoTest fixture
 * instead, and the pixel-height test writes the global screen and device values before each call.
 * Several tables pin down what a helper returns for unreadable input, which often equals a valid
 * result.
 */
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

// The virtual clock starts at 2026-01-01 08:00:00 in Shanghai.
constexpr const char* nowText = "2026-01-01 08:00:00";

// Counts from the clock's fixed start, not from its current time, so the text does not move after
// clock.advance. It prints local time, so it matches nowText at offset 0 only once SetUp has set
// the Shanghai zone.
std::string textAfter(double seconds)
{
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss")
        .stringFromDate(platform::Date {virtualClockDefaultStart + seconds});
}

class KestoFunctionCommonTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setDeviceTimeZone("Asia/Shanghai"); }
    VirtualClockScope clock;
};

TEST(KestoFunctionCommonMoney, FenToYuanFormatPrintsSixSignificantDigitsOfTheExactAmount)
{
    // 10001.05 yuan rounds up: the single-precision quotient lies below it and printed
    // "10001"; 16777217 fen is past what single precision holds.
    const struct {
        std::int64_t fen;
        const char* text;
    } cases[] = {{1, "0.01"}, {100, "1"}, {1990, "19.9"}, {1999, "19.99"}, {123456789, "1.23457e+06"},
        {0, "0"}, {-250, "-2.5"}, {1000105, "10001.1"}, {99999950, "1e+06"}, {16777217, "167772"},
        {-123456789, "-1.23457e+06"}};
    // 99999950 fen is 999999.5 yuan: its six leading digits round up to 1000000, which has seven
    // digits before the point, so the exponent form "1e+06" is expected.
    for (const auto& c : cases)
        EXPECT_EQ(FenToYuanFormat(c.fen), c.text) << c.fen;
}

TEST(KestoFunctionCommonMoney, MoneyRoundingFormatKeepsOneDecimalOnlyWhenNeeded)
{
    // Rounding comes before the decimal is dropped: 2.96 becomes 3.0 and prints "3", while 0.04
    // becomes 0.0 and prints "0".
    const struct {
        float value;
        const char* text;
    } cases[] = {{2.96f, "3"}, {2.94f, "2.9"}, {5.0f, "5"}, {9.9f, "9.9"}, {0.04f, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(MoneyRoundingFormat(c.value), c.text) << c.value;
}

TEST(KestoFunctionCommonMoney, ComputeDiscount)
{
    // The result is price / listPrice x 10 with at most one decimal: 99 / 199 gives 4.97 and
    // prints "5", 990 / 3990 gives 2.48 and prints "2.5". A zero list price cannot be divided by
    // and yields "10"; -0.0f compares equal to zero and is treated alike.
    const struct {
        float listPrice, price;
        const char* text;
    } cases[] = {{1000, 990, "9.9"}, {1000, 500, "5"}, {199, 99, "5"}, {3990, 990, "2.5"}, {0, 5, "10"},
        {0, 0, "10"}, {-0.0f, 3, "10"}, {1000, 1000, "10"}};
    for (const auto& c : cases)
        EXPECT_EQ(ComputeDiscount(c.listPrice, c.price), c.text) << c.listPrice << " " << c.price;
    // NaN does not compare equal to zero, so it gets a result of its own, unlike the zero list
    // prices above.
    EXPECT_EQ(ComputeDiscount(std::nanf(""), 5), "0");
}

TEST_F(KestoFunctionCommonTest, DateParsingAndHour)
{
    EXPECT_EQ(GetHour("2026-03-04 23:59:59"), 23);
    EXPECT_EQ(GetHour("2026-03-04 00:10:00"), 0);
    // Unreadable text and text without a time both give 0, which a caller cannot tell from the
    // midnight hour above.
    EXPECT_EQ(GetHour("not a date"), 0);
    EXPECT_EQ(GetHour("2026-03-04"), 0);

    const auto date = ConvertDealVoBeginTimeToDate("2026/01/01", "yyyy/MM/dd");
    // Stops the test here when parsing fails, since the next line dereferences the optional.
    ASSERT_TRUE(date);
    // A date without a time means local midnight, and the clock starts at 08:00 local time, hence
    // eight hours earlier.
    EXPECT_EQ(date->timeIntervalSince1970, virtualClockDefaultStart - 8 * 3600);
    // The separators have to match the given format; dashes are not accepted for slashes.
    EXPECT_FALSE(ConvertDealVoBeginTimeToDate("2026-01-01", "yyyy/MM/dd"));
}

TEST_F(KestoFunctionCommonTest, ComparisonsWithNow)
{
    // The sign describes the argument relative to now: -1 for the past, 1 for the future.
    EXPECT_EQ(CompareNowDate(textAfter(-1)), -1);
    EXPECT_EQ(CompareNowDate(nowText), 0);
    EXPECT_EQ(CompareNowDate(textAfter(1)), 1);
    // Unreadable text gives the same 0 as an exact match with now.
    EXPECT_EQ(CompareNowDate("garbage"), 0);

    // The five-minute check has an upper bound only: a time one hour past still passes, 300
    // seconds ahead is the last that does, and 301 fails. isSmall is strict, so now itself is not
    // small.
    const struct {
        double offset;
        bool in5Minutes, isSmall;
    } cases[] = {
        {-3600, true, true}, {0, true, false}, {299, true, false}, {300, true, false}, {301, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CompareDateIn5Minutes(textAfter(c.offset)), c.in5Minutes) << c.offset;
        EXPECT_EQ(CompareDateIsSmall(textAfter(c.offset)), c.isSmall) << c.offset;
    }
    // Unreadable text gets the same pair of answers as a time equal to now.
    EXPECT_TRUE(CompareDateIn5Minutes("garbage"));
    EXPECT_FALSE(CompareDateIsSmall("garbage"));
}

TEST_F(KestoFunctionCommonTest, IsSameDayUsesTheLocalCalendarDay)
{
    using platform::dateFromComponents;
    // The pairs differ in one respect at a time: the month with an equal day number, then the time
    // of day only, then one second across midnight, then the year.
    EXPECT_FALSE(IsSameDay(dateFromComponents(2026, 1, 5), dateFromComponents(2026, 2, 5)));
    EXPECT_TRUE(IsSameDay(dateFromComponents(2026, 1, 5, 9, 0), dateFromComponents(2026, 1, 5, 23, 59)));
    EXPECT_FALSE(IsSameDay(dateFromComponents(2026, 1, 5, 23, 59, 59), dateFromComponents(2026, 1, 6)));
    EXPECT_FALSE(IsSameDay(dateFromComponents(2025, 1, 5), dateFromComponents(2026, 1, 5)));
}

TEST(KestoFunctionCommonText, IsCorrectPhoneAcceptsEverything)
{
    EXPECT_TRUE(IsCorrectPhone("13800138000"));
    EXPECT_TRUE(IsCorrectPhone("abc"));
    EXPECT_TRUE(IsCorrectPhone(""));
}

TEST(KestoFunctionCommonText, FormatTime)
{
    // Month and day lose their leading zeros while hour and minute keep theirs, and the seconds
    // may be absent. A one-digit minute is rejected, not padded.
    EXPECT_EQ(formatTime("2026-01-05 09:07:00"), "1月5日 09:07");
    EXPECT_EQ(formatTime("2026-12-25 23:59"), "12月25日 23:59");
    EXPECT_EQ(formatTime("2026-12-25 23:5"), std::nullopt);
    EXPECT_EQ(formatTime(""), std::nullopt);
}

TEST_F(KestoFunctionCommonTest, TodayAndDaysSince)
{
    EXPECT_EQ(currentDateFormatToStr(), "20260101");
    clock.advance(16 * 3600); // midnight in Shanghai
    EXPECT_EQ(currentDateFormatToStr(), "20260102");

    using platform::dateFromComponents;
    // Now: 2026-01-02 00:00:00.
    EXPECT_EQ(getDayFromCurrentDateToPastDate(dateFromComponents(2026, 1, 1, 23, 59)), 1);
    EXPECT_EQ(getDayFromCurrentDateToPastDate(dateFromComponents(2026, 1, 2, 0, 0, 0)), 0);
    // 1 December to 1 January is 31 days, and one more reaches 2 January.
    EXPECT_EQ(getDayFromCurrentDateToPastDate(dateFromComponents(2025, 12, 1, 12)), 32);
    // A future date gives 0, not a negative count.
    EXPECT_EQ(getDayFromCurrentDateToPastDate(dateFromComponents(2026, 1, 3, 12)), 0);
}

TEST_F(KestoFunctionCommonTest, DeadLine)
{
    // Below one day the remaining hours round up, so 3601 seconds give 2 hours and 23.5 hours give
    // 24. From 86400 seconds on, whole days round down, so one second short of three days gives 2.
    // Nothing left, or a past time, gives nullopt.
    const struct {
        double offset;
        std::optional<std::string> text;
    } cases[] = {
        {3601, "剩2小时"},
        {86400 + 3600, "剩1天"},
        {23 * 3600 + 1800, "剩24小时"},
        {86400, "剩1天"},
        {3 * 86400 - 1, "剩2天"},
        {1, "剩1小时"},
        {0, std::nullopt},
        {-60, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeadLine(textAfter(c.offset)), c.text) << c.offset;
    EXPECT_EQ(DeadLine("tomorrow"), std::nullopt);
}

class KestoFunctionCommonDeviceTest : public KestoTest { };

TEST_F(KestoFunctionCommonDeviceTest, SuitOnePixelHeight)
{
    // Half a point is expected only on a non-pad screen with a current mode, scale 2 and
    // sufficient width; the other cases each miss one of these conditions and get 1.0.
    const struct {
        double width, scale;
        bool hasMode, pad;
        double height;
    } cases[] = {{375, 2, true, false, 0.5}, {320, 1, true, false, 1.0}, {320, 2, true, false, 0.5},
        {160, 2, true, false, 1.0}, {375, 2, false, false, 1.0}, {768, 2, true, true, 1.0}};
    for (const auto& c : cases) {
        // These objects are global, so each case sets all four values and none leaks in from the
        // case before.
        platform::screen().width = c.width;
        platform::screen().scale = c.scale;
        platform::screen().hasCurrentMode = c.hasMode;
        platform::device().userInterfaceIdiom = c.pad ? 1 : 0;
        EXPECT_EQ(SuitOnePixelHeight(), c.height) << c.width << " x" << c.scale;
    }
}

TEST_F(KestoFunctionCommonDeviceTest, CheckUpdateAgainstTheRunningVersion)
{
    // The bundle says 3.6.4.
    const struct {
        std::optional<std::string> remote;
        bool mustUpdate;
        int code;
    } cases[] = {
        {"3.6.10", false, KestoUpdateCodeOffered},
        {"3.6.10", true, KestoUpdateCodeRequired},
        {"3.7", false, KestoUpdateCodeOffered},
        {"3.6", true, KestoUpdateCodeNone},
        {"3.6.4", true, KestoUpdateCodeNone},
        {"3.6.4", false, KestoUpdateCodeNone},
        {"3.6.3", true, KestoUpdateCodeNone},
        {"4", true, KestoUpdateCodeRequired},
        {"2.99.99", true, KestoUpdateCodeNone},
        {"3.6.4.1", true, KestoUpdateCodeNone},
        {"3.6.04", true, KestoUpdateCodeNone},
        {"", true, KestoUpdateCodeNone},
        {std::nullopt, true, KestoUpdateCodeNone},
        {"x.y.z", true, KestoUpdateCodeNone},
    };
    // Parts compare as numbers, so 3.6.10 is newer than 3.6.4 although it sorts lower as text, and
    // "3.6.04" equals it. A fourth part does not make a version newer. mustUpdate only chooses
    // between offered and required once the remote version is newer.
    for (const auto& c : cases) {
        auto soft = std::make_shared<KestoSoftVo>();
        soft->version = c.remote;
        soft->mustUpdate = c.mustUpdate;
        EXPECT_EQ(CheckUpdate(soft), c.code) << c.remote.value_or("(nil)") << " " << c.mustUpdate;
    }
    EXPECT_EQ(CheckUpdate(nullptr), KestoUpdateCodeNone);
}

TEST(KestoFunctionCommon, LabelStringSizeWithinTheLabelsHeight)
{
    auto label = platform::Label::make(platform::Rect::make(0, 0, 20, 40));
    label->setFont(platform::Font::systemFont(14));
    // A label whose text was never set, one with empty text and a null label all measure as zero.
    EXPECT_EQ(GetLabelStringSizeDependOnHeight(label), platform::Size::zero());
    label->setText("");
    EXPECT_EQ(GetLabelStringSizeDependOnHeight(label), platform::Size::zero());
    EXPECT_EQ(GetLabelStringSizeDependOnHeight(nullptr), platform::Size::zero());

    // The narrow frame does not wrap the text: the width is unbounded.
    label->setText("满100减20");
    platform::Size size = GetLabelStringSizeDependOnHeight(label);
    EXPECT_EQ(size, platform::sizeWithFont("满100减20", platform::Font::systemFont(14)));
    // 50 is well over the frame's width of 20, so a result limited to the frame would fail here.
    EXPECT_GT(size.width, 50);
    label->setText("你好世界");
    // Four full-width characters at 14 points each make 56.
    EXPECT_EQ(GetLabelStringSizeDependOnHeight(label).width, 56);
}

} // namespace
