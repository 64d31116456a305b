/*
 * Checks Decimal through its text form: what fromString accepts and how it is written back, exact
 * sums and products, and the change to NaN beyond the range.
 */
#include "platform/foundation/Decimal.h"

#include <gtest/gtest.h>

using platform::Decimal;

TEST(Decimal, ReadsAndWritesPlainText)
{
    const struct {
        const char* text;
        const char* written; // nullptr: no decimal
    } cases[] = {
        {"099", "99"},
        {"9.9", "9.9"},
        {"12.5", "12.5"},
        {"12.50", "12.5"},
        {"0", "0"},
        {"000", "0"},
        {"-1.20", "-1.2"},
        {" 7 ", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"0.0001", "0.0001"},
        {"", nullptr},
        {"abc", nullptr},
        {"1e3", nullptr},
        {"1.2.3", nullptr},
        {"-", nullptr},
        {".", nullptr},
        {"12a", nullptr},
        {"1234567890123456789", nullptr},
    };
    for (const auto& c : cases) {
        const auto read = Decimal::fromString(c.text);
        if (!c.written) {
            EXPECT_FALSE(read) << c.text;
            continue;
        }
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->stringValue(), c.written) << c.text;
    }
}

TEST(Decimal, AddsAndMultipliesExactly)
{
    // Dereferences unchecked, so pass only texts that are valid decimals.
    const auto d = [](const char* text) { return *Decimal::fromString(text); };
    EXPECT_EQ((d("990") * 2 + d("1000") + d("500")).stringValue(), "3480");
    EXPECT_EQ((d("99") * 2 + d("10")).stringValue(), "208");
    EXPECT_EQ((d("0.1") + d("0.2")).stringValue(), "0.3");
    // 348 with scale 1 becomes 34800, still with scale 1, and is written without the zero after
    // the point.
    EXPECT_EQ((d("34.8") * 100).stringValue(), "3480");
    EXPECT_EQ((d("500") + d("200") * 2).stringValue(), "900");
    EXPECT_EQ(d("12.9").integerPart().stringValue(), "12");
    EXPECT_EQ(d("-1.5").integerPart().stringValue(), "-1");
    EXPECT_EQ(d("150").integerValue(), 150);
    EXPECT_EQ(Decimal::fromStringOrZero("oops").stringValue(), "0");
    EXPECT_TRUE(d("9.90") == d("9.9"));
}

TEST(Decimal, OverflowIsNotANumberInsteadOfWrapping)
{
    const Decimal big = *Decimal::fromString("999999999999999999");
    // (10^18 - 1)^2 lies just below the 10^36 limit, so it still fits; a further factor of 1000
    // does not.
    const Decimal huge = big * 999999999999999999LL;
    EXPECT_FALSE(huge.isNaN());
    EXPECT_TRUE((huge * 1000).isNaN());
    // Adding an ordinary number to NaN must not bring back a value.
    EXPECT_TRUE((huge * 1000 + Decimal(1)).isNaN());
    EXPECT_EQ((huge * 1000).integerValue(), 0);
    EXPECT_EQ((huge * 1000).stringValue(), "NaN");
}
