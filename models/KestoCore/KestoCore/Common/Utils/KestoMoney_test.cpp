/*
 * Tests the decimal-text money helpers with tables of literal texts: moving the point, rounding to
 * significant digits and turning a double into text. Nothing here needs a fixture, since the
 * functions keep no state.
 */
#include "models/KestoCore/KestoCore/Common/Utils/KestoMoney.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(KestoMoney, ShiftMovesThePointInTheDigits)
{
    // Covers a missing half on either side of the point, surplus zeros and a negative zero that
    // loses its sign. The nullopt rows are texts the parser must refuse, among them a lone sign or
    // point.
    const struct {
        const char* text;
        int places;
        std::optional<std::string> shifted;
    } cases[] = {
        {"12.5", 2, "1250"}, {"19.9", 2, "1990"}, {"0.01", 2, "1"}, {"7", 2, "700"}, {"1.005", 2, "100.5"},
        {".5", 2, "50"}, {"5.", 2, "500"}, {"-0.00", 2, "0"}, {"-2.1", 2, "-210"}, {"007.10", 2, "710"},
        {"1990", -2, "19.9"}, {"1", -2, "0.01"}, {"-250", -2, "-2.5"}, {"0", -2, "0"}, {"3", 0, "3"},
        {"", 2, std::nullopt}, {"-", 2, std::nullopt}, {".", 2, std::nullopt}, {"abc", 2, std::nullopt},
        {"1.2.3", 2, std::nullopt}, {"1e2", 2, std::nullopt}, {"+1", 2, std::nullopt}, {" 1", 2, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KestoMoneyShift(c.text, c.places), c.shifted) << c.text << " " << c.places;
}

TEST(KestoMoney, SignificantDigitsPrintAsPercentG)
{
    // The form is chosen after rounding: 0.000099999995 starts at exponent -5, but the carry lifts
    // it to -4, so it prints "0.0001" and not an exponent.
    const struct {
        const char* text;
        const char* printed;
    } cases[] = {
        {"0", "0"}, {"19.9", "19.9"}, {"10001.05", "10001.1"}, {"10001.04", "10001"}, {"999999.5", "1e+06"},
        {"1234567.89", "1.23457e+06"}, {"-1234567.89", "-1.23457e+06"}, {"100000", "100000"},
        {"0.0001", "0.0001"}, {"0.00001234", "1.234e-05"}, {"0.000099999995", "0.0001"}, {"120", "120"},
        {"abc", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KestoMoneySignificant(c.text, 6), c.printed) << c.text;
}

TEST(KestoMoney, TheDecimalOfADoubleIsItsShortestText)
{
    EXPECT_EQ(KestoMoneyDecimalOf(2.1), "2.1");
    EXPECT_EQ(KestoMoneyDecimalOf(9.999), "9.999");
    EXPECT_EQ(KestoMoneyDecimalOf(-0.53), "-0.53");
    EXPECT_EQ(KestoMoneyDecimalOf(1e12), "1000000000000");
    // Values without a decimal text fall back to "0".
    EXPECT_EQ(KestoMoneyDecimalOf(std::nan("")), "0");
    EXPECT_EQ(KestoMoneyDecimalOf(std::numeric_limits<double>::infinity()), "0");
}
