/*
 * Compares colours made from numbers with components written out by hand, with and without an
 * alpha.
 */
#include "framework/QKUI/Additions/UIColor+Hex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct HexCase {
    std::int64_t hex;
    double alpha;
    platform::Color expected;
};

TEST(ColorWithHex, ComponentsFromTheLowTwentyFourBits)
{
    const std::vector<HexCase> cases = {
        {0xE63955, 1, {230 / 255.0, 57 / 255.0, 85 / 255.0, 1}},
        {0xF0F0F0, 0.5, {240 / 255.0, 240 / 255.0, 240 / 255.0, 0.5}},
        {0x000000, 0, {0, 0, 0, 0}},
        {0xFFFFFF, 1, {1, 1, 1, 1}},
        {0x0000FF, 1, {0, 0, 1, 1}},
        // Bits above 23 are dropped.
        {0x7F123456, 1, {0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 1}},
        {0xFF000000, 1, {0, 0, 0, 1}},
        {-1, 1, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        // The failing number is printed in hexadecimal to match the table; -1 shows as sixteen f
        // digits.
        EXPECT_EQ(colorWithHex(c.hex, c.alpha), c.expected) << std::hex << c.hex;
    }
}

TEST(ColorWithHex, WithoutAlphaIsOpaque)
{
    EXPECT_EQ(colorWithHex(0xE63955), colorWithHex(0xE63955, 1));
    // The leading 1 is bit 24, above the mask, so it does not reach the alpha.
    EXPECT_EQ(colorWithHex(0x1E63955).a, 1);
    // 0xE5 is 14 * 16 + 5 = 229.
    EXPECT_EQ(colorWithHex(0xE5E5E5).r, 229 / 255.0);
}

} // namespace
