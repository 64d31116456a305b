/*
 * Makes a colour from the low 24 bits of a number, with alpha 1 unless one is given.
 */
#include "framework/QKUI/Additions/UIColor+Hex.h"

platform::Color colorWithHex(std::int64_t hex)
{
    return colorWithHex(hex, 1);
}

platform::Color colorWithHex(std::int64_t hex, double alpha)
{
    const auto bits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(hex) & 0xffffff);
    return platform::Color::fromRGB(bits, alpha);
}
