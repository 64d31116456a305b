#pragma once

#include <cstdint>

#include "platform/graphics/Color.h"

// Colours from a 24-bit number 0xRRGGBB: red bits 16-23, green 8-15, blue 0-7, each over
// 255. Bits above 23 are ignored (a negative number counts by its two's complement).
platform::Color colorWithHex(std::int64_t hex);
platform::Color colorWithHex(std::int64_t hex, double alpha);
