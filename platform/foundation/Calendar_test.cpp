/*
 * Checks the calendar functions at the edges where they could slip: local midnight, the start of a
 * week, the turn of a year, and moments that are not finite. The expected numbers hold for
 * Shanghai, so the fixture sets that zone before and after each test, and the test that switches
 * to UTC leaves no trace.
 */
#include "platform/foundation/Calendar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/TimeZone.h"

namespace platform {
namespace {

// 2026-12-15 23:59:59 and 2026-12-16 00:00:00 in Shanghai.
constexpr double LastSecond = 1797350399;
// Shanghai is eight hours ahead of UTC, where this moment is 16:00 on the 15th.
constexpr double Midnight = 1797350400;

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override { setDeviceTimeZone("Asia/Shanghai"); }
    void TearDown() override { setDeviceTimeZone("Asia/Shanghai"); }
};

TEST_F(CalendarTest, ComponentsOnEitherSideOfLocalMidnight)
{
    struct Case {
        double seconds;
        DateComponents expected;
    };
    // The last three numbers of a row are weekday, week of month and week of year: 3, 3, 51 is a
    // Tuesday in the third week of December.
    const std::vector<Case> cases = {
        {LastSecond, {2026, 12, 15, 23, 59, 59, 3, 3, 51}}, // a Tuesday
        {Midnight, {2026, 12, 16, 0, 0, 0, 4, 3, 51}},
        {Midnight + 4 * 86400, {2026, 12, 20, 0, 0, 0, 1, 4, 52}}, // Sunday starts a week
        {1798732800, {2027, 1, 1, 0, 0, 0, 6, 1, 1}},
        {1798732800 - 1, {2026, 12, 31, 23, 59, 59, 5, 5, 1}}, // the week of January 1st
        {946656000, {2000, 1, 1, 0, 0, 0, 7, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateComponents(Date {c.seconds}), c.expected) << c.seconds;
}

TEST_F(CalendarTest, DayBoundaries)
{
    EXPECT_FALSE(isSameDay(Date {LastSecond}, Date {Midnight}));
    // 86399 seconds after midnight is the last second of the same day.
    EXPECT_TRUE(isSameDay(Date {Midnight}, Date {Midnight + 86399}));
    EXPECT_TRUE(isSameDay(Date {LastSecond - 86399}, Date {LastSecond}));
    EXPECT_EQ(startOfDay(Date {LastSecond}), Date {Midnight - 86400});
    EXPECT_EQ(startOfDay(Date {Midnight}), Date {Midnight});
    EXPECT_EQ(startOfDay(Date {Midnight + 0.5}), Date {Midnight});
}

TEST_F(CalendarTest, DateFromComponents)
{
    EXPECT_EQ(dateFromComponents(2026, 12, 16), Date {Midnight});
    EXPECT_EQ(dateFromComponents(2026, 12, 15, 23, 59, 59), Date {LastSecond});
    EXPECT_EQ(dateFromComponents(2026, 13, 1), dateFromComponents(2027, 1, 1)); // fields roll over
    EXPECT_EQ(dateFromComponents(2026, 12, 15, 24), Date {Midnight});
    EXPECT_EQ(dateFromComponents(2026, 1, 1), Date {1767225600 - 8 * 3600});
}

TEST_F(CalendarTest, MomentsNoCalendarHoldsReadAsZero)
{
    const Date bad {std::nan("")};
    EXPECT_EQ(dateComponents(bad), DateComponents {});
    // NaN is not equal to itself, so the returned date cannot be checked with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(startOfDay(bad).timeIntervalSince1970));
    EXPECT_EQ(dateComponents(Date {HUGE_VAL}), DateComponents {});
}

TEST_F(CalendarTest, FollowsTheDeviceZone)
{
    setDeviceTimeZone("UTC");
    EXPECT_EQ(dateComponents(Date {LastSecond}).hour, 15);
    EXPECT_TRUE(isSameDay(Date {LastSecond}, Date {Midnight}));
    // Midnight in Shanghai is 16:00 in UTC, so the UTC day began 16 hours earlier.
    EXPECT_EQ(startOfDay(Date {Midnight}), Date {Midnight - 16 * 3600});
    EXPECT_EQ(dateFromComponents(2026, 1, 1), Date {1767225600});
}

} // namespace
} // namespace platform
