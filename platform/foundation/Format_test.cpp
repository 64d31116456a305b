/*
 * Checks the formatter in two ways: a table of formats, arguments and expected texts run straight
 * through stringWithFormatValues, and separate tests that go through the stringWithFormat
 * template. The separate tests cover argument conversion, decoded JSON values and the limit on
 * widths.
 */
#include "platform/foundation/Format.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"

namespace platform {
namespace {

struct FormatCase {
    const char* format;
    std::vector<Value> args;
    std::string expected;
};

class FormatTable : public testing::TestWithParam<FormatCase> { };

TEST_P(FormatTable, Formats)
{
    const FormatCase& c = GetParam();
    // An empty argument list may give a null data pointer, which is fine because a count of 0
    // keeps it from being read. The format is streamed so that a failure names its row.
    EXPECT_EQ(stringWithFormatValues(c.format, c.args.data(), c.args.size()), c.expected) << c.format;
}

// The row with 0.25 expects "0.2" because 0.25 is exact in binary and the tie rounds to the even
// digit. The rows with Chinese text have three bytes per character, so precision 1 leaves nothing
// and precision 3 leaves one character.
INSTANTIATE_TEST_SUITE_P(Table, FormatTable,
    testing::Values(FormatCase {"%@", {Value("text")}, "text"}, FormatCase {"%@", {Value()}, "(null)"},
        FormatCase {"%@", {Value::null()}, "<null>"}, FormatCase {"%@|%@", {Value(3.0), Value(0.5)}, "3|0.5"},
        FormatCase {"%@ %d", {Value(true), Value(false)}, "1 0"},
        FormatCase {"%d %i", {Value(-12), Value(" 42abc")}, "-12 42"}, FormatCase {"%d", {Value(3.99)}, "3"},
        FormatCase {"%ld %lld", {Value(1LL << 40), Value(-(1LL << 40))}, "1099511627776 -1099511627776"},
        FormatCase {"%d", {Value((1LL << 32) + 5)}, "5"}, // %d reads an int
        FormatCase {"%u %lu %llu", {Value(-1), Value(7), Value(8)}, "4294967295 7 8"},
        FormatCase {"%x %X %02x", {Value(255), Value(255), Value(10)}, "ff FF 0a"},
        FormatCase {"%f", {Value(1.5)}, "1.500000"}, FormatCase {"%.1f", {Value(0.25)}, "0.2"},
        FormatCase {"%.2f", {Value("3.14159")}, "3.14"},
        FormatCase {"%g %g", {Value(0.0001), Value(1e20)}, "0.0001 1e+20"},
        FormatCase {"%e", {Value(12345)}, "1.234500e+04"}, FormatCase {"%5.2f|", {Value(3.14159)}, " 3.14|"},
        FormatCase {"%02d:%02d", {Value(7), Value(5)}, "07:05"}, FormatCase {"%-3s|", {Value("a")}, "a  |"},
        FormatCase {"%3s|%.2s", {Value("a"), Value("abc")}, "  a|ab"}, FormatCase {"%s", {Value()}, "(null)"},
        FormatCase {"%s", {Value(12)}, "12"}, FormatCase {"100%%", {}, "100%"},
        FormatCase {"%d and %@ and %s", {Value(1)}, "1 and  and "}, FormatCase {"%", {}, "%"},
        FormatCase {"%2$@ %1$@", {Value("a"), Value("b")}, "b a"},
        FormatCase {"%*d", {Value(4), Value(7)}, "   7"}, FormatCase {"%c", {Value(65)}, "A"},
        FormatCase {"%k stays", {Value(1)}, "%k stays"}, FormatCase {"%.1s", {Value("中文")}, ""},
        FormatCase {"%.3s", {Value("中文")}, "中"}, FormatCase {"%+d % d", {Value(5), Value(5)}, "+5  5"},
        FormatCase {"%5@|", {Value("ab")}, "   ab|"}));

TEST(Format, TemplateConvertsEveryArgument)
{
    std::optional<std::string> absent;
    std::string text = "s";
    // 2.25f is exact too, so "%.1f" rounds the tie to 2.2. The empty optional has to arrive as nil
    // to print "(null)".
    EXPECT_EQ(stringWithFormat("%@-%s-%d-%.1f-%@-%lu", text, "lit", 3, 2.25f, absent, std::size_t {9}),
        "s-lit-3-2.2-(null)-9");
    // Without arguments the template takes its other branch, as an array of zero values would not
    // be valid C++.
    EXPECT_EQ(stringWithFormat("plain"), "plain");
    Value json = jsonDecode(R"({"ok": true, "n": 2})");
    // A decoded true prints as 1 under both %@ and %d.
    EXPECT_EQ(stringWithFormat("%@ %d %@", json["ok"], json["ok"], json["n"]), "1 1 2");
    EXPECT_EQ(stringWithFormat("%@", Value::array({1, 2})), "(\n    1,\n    2\n)");
}

TEST(Format, HugeWidthIsCapped)
{
    std::string out = stringWithFormat("%999999999999d", 1);
    // The cap is 65536 characters, so 70000 leaves some room above it.
    EXPECT_LE(out.size(), 70000u);
    // The digit comes last because the padding goes on the left without a '-' flag.
    EXPECT_EQ(out.back(), '1');
}

} // namespace
} // namespace platform
