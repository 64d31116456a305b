/*
 * Pins down the behaviour of the text helpers with tables of inputs and expected results. The
 * UTF-16 tests use characters of one to four bytes, surrogate pairs and broken input, since byte,
 * unit and character counts differ there. The percent, split, replace, search and HTML tests
 * stress the edges: empty arguments, separators at the ends, malformed escapes.
 */
#include "platform/foundation/Text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TextUtf16, LengthsCountUtf16Units)
{
    struct Case {
        std::string text;
        std::size_t units;
    };
    // Bytes, units and characters disagree here on purpose: "中文" has six bytes but two units, and
    // the emoji four bytes and two units.
    const std::vector<Case> cases = {
        {"", 0}, {"abc", 3}, {"中文", 2}, {"café", 4},
        {"😀", 2}, // one code point past U+FFFF: a surrogate pair
        {"a😀中", 4}, {"1\u20E3", 2}, // keycap: two code points, one composed character
        {"\xFF"
         "a",
            2}, // an invalid byte reads as one U+FFFD
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(TextUtf16, SubstringsAreClampedAndKeepPairsWhole)
{
    struct Case {
        std::string text;
        std::size_t location, length;
        std::string expected;
    };
    // A location past the end gives "", and a length of NotFound reads to the end. In the last
    // case the range covers units 1 to 3 of two pairs, so it cuts both and nothing is left.
    const std::vector<Case> cases = {
        {"hello", 1, 3, "ell"},
        {"hello", 3, 100, "lo"},
        {"hello", 9, 2, ""},
        {"hello", 0, Range::NotFound, "hello"},
        {"中文字符", 1, 2, "文字"},
        {"a😀b", 0, 3, "a😀"},
        {"a😀b", 1, 2, "😀"},
        {"a😀b", 0, 2, "a"}, // the cut falls inside the pair: the half is dropped
        {"a😀b", 2, 2, "b"}, // starts on the low half: dropped
        {"😀😀", 1, 2, ""},
    };
    for (const auto& c : cases) {
        const std::string piece = utf16Substring(c.text, c.location, c.length);
        EXPECT_EQ(piece, c.expected) << c.text << " " << c.location << "+" << c.length;
        // Cut pairs must not leave broken bytes behind.
        EXPECT_TRUE(isValidUtf8(piece));
    }
    EXPECT_EQ(utf16Substring("a😀b", Range {3, 1}), "b");
}

TEST(TextUtf16, ConversionsRoundTrip)
{
    // The last text stacks a second accent on "é"; it must come back as it was, not normalized.
    for (const std::string text : {"", "abc", "中文", "a😀b", "é\u0301"})
        EXPECT_EQ(fromUtf16(toUtf16(text)), text);
    EXPECT_EQ(toUtf16("😀"), (std::u16string {0xD83D, 0xDE00}));
    EXPECT_EQ(fromUtf16(std::u16string {u'a', 0xD83D}), "a\uFFFD"); // unpaired surrogate
    EXPECT_EQ(fromUtf16(std::u16string {0xDE00, u'b'}), "\uFFFDb");
}

TEST(TextUtf16, Utf8OffsetOfUtf16Offset)
{
    // The characters take 1, 3, 4 and 1 bytes, so they start at bytes 0, 1, 4 and 8 and the text
    // ends at 9.
    EXPECT_EQ(utf8OffsetOfUtf16("a中😀b", 0), 0u);
    EXPECT_EQ(utf8OffsetOfUtf16("a中😀b", 2), 4u);
    EXPECT_EQ(utf8OffsetOfUtf16("a中😀b", 3), 4u); // inside the pair: the pair's start
    EXPECT_EQ(utf8OffsetOfUtf16("a中😀b", 4), 8u);
    EXPECT_EQ(utf8OffsetOfUtf16("a中😀b", 99), 9u);
}

TEST(TextUtf16, ComposedCharacterRangesAreGraphemeClusters)
{
    EXPECT_TRUE(composedCharacterRanges("").empty());
    EXPECT_EQ(composedCharacterRanges("a中"), (std::vector<Range> {{0, 1}, {1, 1}}));
    // Emoji pair, keycap sequence, e + combining acute, flag of two regional indicators.
    EXPECT_EQ(
        composedCharacterRanges("😀1\u20E3e\u0301🇨🇳"), (std::vector<Range> {{0, 2}, {2, 2}, {4, 2}, {6, 4}}));
    // CR LF is one cluster of two units, so stepping by clusters does not split a line ending.
    EXPECT_EQ(composedCharacterRanges("\r\n"), (std::vector<Range> {{0, 2}}));
}

TEST(TextTrim, TrimsUnicodeWhiteSpaceAndNewlines)
{
    struct Case {
        std::string text, expected;
    };
    // The white space inside "a b" and "中 文" must stay; only the ends are trimmed.
    const std::vector<Case> cases = {
        {"", ""},
        {"  \t\n", ""},
        {" a b ", "a b"},
        {"\r\n中 文\v\f", "中 文"},
        {"\u3000全角\u3000", "全角"},
        {"\u00A0x\u00A0", "x"},
        {"\u0085\u2028\u2029\u202F\u205F\u1680\u2000\u200Ax", "x"},
        {"x\u200B", "x\u200B"}, // zero-width space is not white space
        {"a\u3000", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trimWhitespaceAndNewlines(c.text), c.expected) << c.text;
}

TEST(TextUtf8, Validity)
{
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("abc中文😀"));
    // The failing inputs reach different checks in decodeAt: a sequence longer than the text, a
    // byte that cannot lead, and a decoded value out of range.
    EXPECT_FALSE(isValidUtf8("\xC3")); // truncated
    EXPECT_FALSE(isValidUtf8("\xC0\xAF")); // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80")); // past U+10FFFF
    EXPECT_FALSE(isValidUtf8("\x80"));
}

TEST(TextPercent, EncodesLikeTheUrlEscaper)
{
    struct Case {
        std::string text, extra, expected;
    };
    // The fifth case holds the whole set that stays, so a character dropped from it shows up here.
    // The last one shows extraEscaped taking "&", "=" and "+" out of that set while "/" still
    // passes.
    const std::vector<Case> cases = {
        {"a b", "", "a%20b"},
        {"a&b=c", "", "a&b=c"},
        {"100%", "", "100%25"},
        {"#", "", "%23"},
        {"AZaz09!$&'()*+,-./:;=?@_~", "", "AZaz09!$&'()*+,-./:;=?@_~"},
        {"\"<>[\\]^`{|}", "", "%22%3C%3E%5B%5C%5D%5E%60%7B%7C%7D"},
        {"\t\n\x7F", "", "%09%0A%7F"},
        {"中", "", "%E4%B8%AD"},
        {"é|x", "", "%C3%A9%7Cx"},
        {"a&b=c+d/e", "&=+", "a%26b%3Dc%2Bd/e"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentEncode(c.text, c.extra), c.expected) << c.text;
}

TEST(TextPercent, DecodeInvertsEncode)
{
    // "%41" is the telling case: it encodes to "%2541" and must come back as "%41", not as "A".
    for (const std::string text : {"", "a b", "中文 搜索|优惠", "100%", "😀#?&=", "a+b", "%41"})
        EXPECT_EQ(percentDecode(percentEncode(text)), text) << text;
    // Lower-case and upper-case hex digits are both read.
    EXPECT_EQ(percentDecode("%e4%b8%ad%E6%96%87"), "中文");
    EXPECT_EQ(percentDecode("a+b"), "a+b");
}

TEST(TextPercent, MalformedEscapesGiveNothing)
{
    // The first five break the escape itself, by missing or non-hex digits. The last three are
    // well-formed escapes whose bytes are not UTF-8: a cut sequence, a byte that cannot lead, and
    // a lead without its continuation.
    for (const std::string text : {"%", "%4", "%zz", "a%g1", "abc%2", "%C3", "%FF", "%C3%28"})
        EXPECT_EQ(percentDecode(text), std::nullopt) << text;
}

TEST(TextHelpers, SplitKeepsEmptyPieces)
{
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(split("a,,b", ","), (Pieces {"a", "", "b"}));
    EXPECT_EQ(split(",a,", ","), (Pieces {"", "a", ""}));
    // An empty text still gives one piece, the empty one.
    EXPECT_EQ(split("", ","), (Pieces {""}));
    EXPECT_EQ(split("a||b||", "||"), (Pieces {"a", "b", ""}));
    EXPECT_EQ(split("abc", ""), (Pieces {"abc"}));
}

TEST(TextHelpers, ReplaceAndSearch)
{
    EXPECT_EQ(replaceAll("a.b.c", ".", "--"), "a--b--c");
    // Matches do not overlap: the first two letters are replaced and the third is left over.
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    // The replacement contains the target and must not be searched again.
    EXPECT_EQ(replaceAll("x", "x", "xx"), "xx");

    EXPECT_TRUE(hasPrefix("http://x", "http://"));
    EXPECT_FALSE(hasPrefix("http", "http://"));
    EXPECT_FALSE(hasPrefix("abc", ""));
    EXPECT_TRUE(hasSuffix("a.png", ".png"));
    EXPECT_FALSE(hasSuffix("abc", ""));
    EXPECT_TRUE(contains("优惠券", "惠"));
    EXPECT_FALSE(contains("abc", ""));
    EXPECT_FALSE(contains("abc", "d"));

    EXPECT_TRUE(containsCaseInsensitive("Hello World", "WORLD"));
    EXPECT_TRUE(containsCaseInsensitive("CAFÉ", "café"));
    EXPECT_TRUE(containsCaseInsensitive("Straße", "STRASSE"));
    EXPECT_FALSE(containsCaseInsensitive("abc", ""));
    EXPECT_FALSE(containsCaseInsensitive("abc", "abd"));

    // "É" and "é" keep their case, as these two change ASCII letters alone.
    EXPECT_EQ(asciiLowercase("AbC-É"), "abc-É");
    EXPECT_EQ(asciiUppercase("aBc-é"), "ABC-é");
}

TEST(TextHtml, EscapesTheCharactersMarkupReads)
{
    // The "&" in the text is escaped once, and the non-ASCII characters pass through unchanged.
    EXPECT_EQ(htmlEscape(R"(<b class="x">Tom & 'Jerry'</b> 页面)"),
        "&lt;b class=&quot;x&quot;&gt;Tom &amp; &#39;Jerry&#39;&lt;/b&gt; 页面");
    EXPECT_EQ(htmlEscape(""), "");
}

} // namespace
} // namespace platform
