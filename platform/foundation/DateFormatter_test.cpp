/*
 * Checks DateFormatter and the device time zone against one fixed moment, written in several
 * patterns and zones. The device's zone is shared by the whole process, so tests that change it
 * must put Shanghai back, which the fixture does before and after each of its tests. Besides plain
 * formatting and parsing, the cases change the zone or pattern of formatters already in use,
 * because stale cached formatters or parse results would show up there.
 */
#include "platform/foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/foundation/TimeZone.h"

namespace platform {
namespace {

// 2026-12-15 10:00:00 in Shanghai, 02:00:00 UTC.
constexpr double Moment = 1797300000;

class DateFormatterTest : public ::testing::Test {
protected:
    void SetUp() override { setDeviceTimeZone("Asia/Shanghai"); }
    void TearDown() override { setDeviceTimeZone("Asia/Shanghai"); }
};

// Runs without the fixture, whose SetUp would set the zone and hide the default being checked.
TEST(DeviceTimeZone, DefaultsToShanghaiAndCanBeSet)
{
    EXPECT_EQ(deviceTimeZone(), "Asia/Shanghai");
    setDeviceTimeZone("UTC");
    EXPECT_EQ(deviceTimeZone(), "UTC");
    // Restored by hand for the tests that follow; the checks above are EXPECTs, so a failure does
    // not skip this.
    setDeviceTimeZone("Asia/Shanghai");
    EXPECT_EQ(secondsFromGMT("Asia/Shanghai", Date {Moment}), 8 * 3600);
    EXPECT_EQ(secondsFromGMT("UTC", Date {Moment}), 0);
    // New York is on standard time in December, hence five hours behind and not four.
    EXPECT_EQ(secondsFromGMT("America/New_York", Date {Moment}), -5 * 3600);
}

TEST_F(DateFormatterTest, FormatsAndParsesRoundTrip)
{
    struct Case {
        std::string zone, pattern;
        double seconds;
        std::string text;
    };
    // Each row is checked in both directions, so seconds must be exactly what the text can
    // express. A date alone means local midnight: in Shanghai that is Moment less 10 hours, in UTC
    // less 2. A time alone falls on 1970-01-01, so 10:00 in Shanghai is 02:00 UTC, or 7200
    // seconds.
    const std::vector<Case> cases = {
        {"Asia/Shanghai", "yyyy-MM-dd HH:mm:ss", Moment + 5, "2026-12-15 10:00:05"},
        {"Asia/Shanghai", "yyyy-MM-dd", Moment - 10 * 3600, "2026-12-15"},
        {"Asia/Shanghai", "yyyyMMdd", Moment - 10 * 3600, "20261215"},
        {"Asia/Shanghai", "HH:mm", 2 * 3600, "10:00"}, // 1970-01-01 10:00 local
        {"Asia/Shanghai", "yyMMddHHmmss", Moment + 5, "261215100005"},
        {"Asia/Shanghai", "yyyy-MM-dd'T'HH:mm:ssZ", Moment, "2026-12-15T10:00:00+0800"},
        {"Asia/Shanghai", "yyyy-MM-dd HH:mm:ss.SSS", Moment + 0.25, "2026-12-15 10:00:00.250"},
        {"Asia/Shanghai", "yyyy年M月d日", Moment - 10 * 3600, "2026年12月15日"},
        {"GMT", "EEE, dd MMM yyyy HH:mm:ss zzz", Moment, "Tue, 15 Dec 2026 02:00:00 GMT"},
        {"UTC", "yyyy-MM-dd HH:mm:ss", Moment, "2026-12-15 02:00:00"},
        {"UTC", "yyyy-MM-dd'T'HH:mm:ssZ", Moment, "2026-12-15T02:00:00+0000"},
        {"UTC", "yyyy-MM-dd", Moment - 2 * 3600, "2026-12-15"},
        {"UTC", "HH:mm", 10 * 3600, "10:00"},
    };
    for (const auto& c : cases) {
        DateFormatter formatter(c.pattern);
        formatter.setTimeZone(c.zone);
        EXPECT_EQ(formatter.stringFromDate(Date {c.seconds}), c.text) << c.zone << " " << c.pattern;
        const auto parsed = formatter.dateFromString(c.text);
        // Must be an ASSERT, as the next line dereferences the result.
        ASSERT_TRUE(parsed) << c.zone << " " << c.text;
        EXPECT_DOUBLE_EQ(parsed->timeIntervalSince1970, c.seconds) << c.zone << " " << c.text;
    }
}

TEST_F(DateFormatterTest, TextsThatDoNotMatchTheWholePatternGiveNothing)
{
    struct Case {
        std::string pattern, text;
    };
    // Some rows have the wrong shape or length; "2026-13-01", "2026-02-30" and "25:00" have the
    // right shape but name no real date or time, and fail only because parsing is not lenient. The
    // empty text and the empty pattern are refused before ICU is reached.
    const std::vector<Case> cases = {
        {"yyyy-MM-dd HH:mm:ss", "2026-12-15 10:00"},
        {"yyyy-MM-dd HH:mm:ss", "2026-12-15"},
        {"yyyy-MM-dd", "2026-12-15 10:00"}, // trailing text
        {"yyyy-MM-dd", "2026/12/15"},
        {"yyyy-MM-dd", "2026-13-01"},
        {"yyyy-MM-dd", "2026-02-30"},
        {"yyyy-MM-dd", "abcd-ef-gh"},
        {"yyyy-MM-dd", ""},
        {"HH:mm", "25:00"},
        {"HH:mm", "10"},
        {"EEE, dd MMM yyyy HH:mm:ss zzz", "Tue, 15 Foo 2026 02:00:00 GMT"},
        {"yyyy-MM-dd", "\xFF\xFE"},
        {"", "2026-12-15"},
    };
    for (const auto& c : cases) {
        DateFormatter formatter(c.pattern);
        EXPECT_EQ(formatter.dateFromString(c.text), std::nullopt) << c.pattern << " / " << c.text;
    }
    // The pattern is valid here, so the empty result comes from the check for a finite date.
    EXPECT_EQ(DateFormatter("yyyy").stringFromDate(Date {std::nan("")}), "");
}

TEST_F(DateFormatterTest, ParsesOffsetsAndZoneNamesWhateverItsOwnZone)
{
    // An offset in the text wins over the formatter's zone. Read as Shanghai time, 02:00 would
    // give a moment 8 hours earlier than Moment.
    const DateFormatter iso("yyyy-MM-dd'T'HH:mm:ssZ"); // in Shanghai
    EXPECT_EQ(iso.dateFromString("2026-12-15T02:00:00+0000"), Date {Moment});
    const DateFormatter http("EEE, dd MMM yyyy HH:mm:ss zzz");
    EXPECT_EQ(http.dateFromString("Tue, 15 Dec 2026 02:00:00 GMT"), Date {Moment});
}

TEST_F(DateFormatterTest, FollowsTheDeviceZoneUnlessGivenOne)
{
    DateFormatter device("yyyy-MM-dd HH:mm");
    DateFormatter pinned("yyyy-MM-dd HH:mm");
    pinned.setTimeZone("Asia/Shanghai");
    EXPECT_EQ(device.timeZone(), "Asia/Shanghai");
    EXPECT_EQ(device.stringFromDate(Date {Moment}), "2026-12-15 10:00");

    // Changed after device has already made its ICU formatter, which must now be replaced although
    // nothing was set on device itself.
    setDeviceTimeZone("UTC");
    EXPECT_EQ(device.timeZone(), "UTC");
    EXPECT_EQ(device.stringFromDate(Date {Moment}), "2026-12-15 02:00");
    EXPECT_EQ(device.dateFromString("2026-12-15 02:00"), Date {Moment});
    // A zone set explicitly is not affected by the device's.
    EXPECT_EQ(pinned.stringFromDate(Date {Moment}), "2026-12-15 10:00");

    pinned.setTimeZone(""); // back to the device's
    EXPECT_EQ(pinned.stringFromDate(Date {Moment}), "2026-12-15 02:00");
}

// A text parsed again, by the same formatter or a new one, gives what its pattern and the
// zone in use give now, not what an earlier parse under another gave.
TEST_F(DateFormatterTest, ATextParsedAgainFollowsTheZoneAndPatternInUse)
{
    const std::string text = "2026-12-15 10:00:00";
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(formatter.dateFromString(text), Date {Moment});
    // A new formatter on the same thread with the same pattern and zone forms the same key, so it
    // may be answered from the first parse.
    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text), Date {Moment});

    setDeviceTimeZone("UTC");
    // The same text read as UTC is 8 hours later than read as Shanghai time. An answer kept
    // without its zone would still give Moment.
    EXPECT_EQ(formatter.dateFromString(text), Date {Moment + 8 * 3600});
    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text), Date {Moment + 8 * 3600});
    formatter.setTimeZone("Asia/Shanghai");
    EXPECT_EQ(formatter.dateFromString(text), Date {Moment});

    formatter.setDateFormat("yyyy-MM-dd");
    // The date part matches but the time is left over, so the text now fails; the earlier success
    // belongs to another pattern.
    EXPECT_EQ(formatter.dateFromString(text), std::nullopt);
    formatter.setDateFormat("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(formatter.dateFromString(text), Date {Moment});
    // Differs from the text above in its last digit only, and must not share its result.
    EXPECT_EQ(formatter.dateFromString("2026-12-15 10:00:01"), Date {Moment + 1});
}

TEST_F(DateFormatterTest, PatternCanChangeOnAFormatterInUse)
{
    DateFormatter formatter;
    // A formatter made without a pattern writes nothing until one is set.
    EXPECT_EQ(formatter.stringFromDate(Date {Moment}), "");
    formatter.setDateFormat("yyyy-MM-dd");
    EXPECT_EQ(formatter.stringFromDate(Date {Moment}), "2026-12-15");
    formatter.setDateFormat("HH:mm:ss");
    EXPECT_EQ(formatter.dateFormat(), "HH:mm:ss");
    EXPECT_EQ(formatter.stringFromDate(Date {Moment}), "10:00:00");
    // Parsing must follow the new pattern too, not only formatting.
    EXPECT_EQ(formatter.dateFromString("2026-12-15"), std::nullopt);

    // Copied while the source already has an ICU formatter; changing the source's pattern
    // afterwards must leave the copy alone.
    DateFormatter copy = formatter;
    formatter.setDateFormat("yyyy");
    EXPECT_EQ(copy.stringFromDate(Date {Moment}), "10:00:00");
    EXPECT_EQ(formatter.stringFromDate(Date {Moment}), "2026");
    DateFormatter moved = std::move(formatter);
    EXPECT_EQ(moved.stringFromDate(Date {Moment}), "2026");
}

TEST_F(DateFormatterTest, OneFormatterServesManyThreads)
{
    // Shared by all the threads without a lock here, so the formatter's own mutex has to keep the
    // ICU object to one call at a time.
    const DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so the counters need no lock; they are read only
    // after the joins.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // The ranges do not overlap (thread 1 covers 1000 to 1199, thread 2 covers 2000 to
                // 2199), so a result mixed up between threads counts as a failure.
                const Date date {Moment + t * 1000 + i};
                if (formatter.dateFromString(formatter.stringFromDate(date)) != date) ++failures[t];
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
} // namespace platform
