#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Money moves between yuan and fen by moving the decimal point in its digits, never
// through a binary fraction, so 2.1 yuan is 210 fen and 1990 fen is 19.9 yuan.

// A plain decimal text ("12.5", "-0.01", "7", ".5") times 10^places, as the shortest plain
// decimal text ("1.005", 2 -> "100.5"; "-0.00", 2 -> "0"); nullopt for a text that is not
// such a number (empty, letters, a second point, an exponent).
std::optional<std::string> KestoMoneyShift(std::string_view decimal, int places);

// A plain decimal text rounded half up to at most `digits` significant digits and printed
// as "%g" prints: no trailing zeros, the exponent form ("1.23457e+06") when the exponent
// is below -4 or at least `digits`. "0" for a text that is not a number.
std::string KestoMoneySignificant(std::string_view decimal, int digits);

// The shortest plain decimal text that reads back as the value ("9.999", "0.53", "1e12"
// as "1000000000000"); "0" for a value that is not finite.
std::string KestoMoneyDecimalOf(double value);
