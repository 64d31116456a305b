/*
 * Pins down the observable behaviour of RegularExpression through its public calls alone:
 * compiling, matching, ranges, groups, replacement and giving up. Each test builds its expressions
 * with make, and nothing is shared between tests. Offsets are checked against text that mixes
 * ASCII, Chinese and an emoji, so counting bytes or code points instead of UTF-16 units would
 * fail.
 */
#include "platform/foundation/Regex.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RegularExpression, InvalidPatternsDoNotCompile)
{
    // Among these, a{2,1} has its minimum above its maximum, and the last pattern is a single
    // backslash with nothing to escape.
    for (const std::string pattern : {"(", "[a-", "a{2,1}", "*a", "\\"})
        EXPECT_FALSE(RegularExpression::make(pattern).has_value()) << pattern;
    EXPECT_TRUE(RegularExpression::make("").has_value());
}

TEST(RegularExpression, MatchesWholeTextAndSearchesAnywhere)
{
    struct Case {
        std::string pattern, text;
        bool matches, found;
    };
    // The second text has only nine digits after the 1, one short of \d{10}. The anchors make
    // search as strict as matches in those rows.
    const std::vector<Case> cases = {
        {"^(1)\\d{10}$", "13800138000", true, true},
        {"^(1)\\d{10}$", "1380013800", false, false},
        {"^(1)\\d{10}$", "23800138000", false, false},
        {"\\d+", "abc123", false, true},
        {"\\d+", "123", true, true},
        {"\\d+人", "已有35人参加", false, true},
        {"[\\u4e00-\\u9fa5]+", "中文", true, true},
        {"^.$", "😀", true, true}, // one code point, not one UTF-16 unit
        {"x", "", false, false},
    };
    for (const auto& c : cases) {
        const auto regex = RegularExpression::make(c.pattern);
        ASSERT_TRUE(regex) << c.pattern;
        EXPECT_EQ(regex->matches(c.text), c.matches) << c.pattern << " " << c.text;
        EXPECT_EQ(regex->search(c.text), c.found) << c.pattern << " " << c.text;
    }
}

TEST(RegularExpression, CaseInsensitiveOption)
{
    EXPECT_FALSE(RegularExpression::make("<FONT")->search("<font color>"));
    EXPECT_TRUE(RegularExpression::make("<FONT", true)->search("<font color>"));
}

TEST(RegularExpression, RangesAreInUtf16Units)
{
    const auto regex = RegularExpression::make("\\d+人");
    ASSERT_TRUE(regex);
    // The emoji fills units 0 and 1 and the next two characters units 2 and 3, so the match starts
    // at 4 and spans 3 units.
    EXPECT_EQ(regex->rangeOfFirstMatch("😀已有35人参加"), (Range {4, 3}));
    EXPECT_EQ(regex->rangeOfFirstMatch("无人"), (Range {Range::NotFound, 0}));
    const auto match = regex->firstMatch("😀已有35人参加");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->text(), "35人");
    EXPECT_EQ(utf16Substring("😀已有35人参加", match->range), "35人");
}

TEST(RegularExpression, CaptureGroups)
{
    const auto regex = RegularExpression::make("\\[img:(.+)?\\]");
    ASSERT_TRUE(regex);
    EXPECT_EQ(regex->numberOfCaptureGroups(), 1u);
    auto match = regex->firstMatch("看[img:笑脸]了");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->numberOfRanges(), 2u);
    EXPECT_EQ(match->group(1), "笑脸");
    // One character and the five units of "[img:" come first, so the group starts at 6.
    EXPECT_EQ(match->rangeAtIndex(1), (Range {6, 2}));
    EXPECT_EQ(match->rangeAtIndex(2), (Range {Range::NotFound, 0}));
    EXPECT_EQ(match->group(2), std::nullopt);

    match = regex->firstMatch("[img:]"); // the optional group takes no part
    ASSERT_TRUE(match);
    EXPECT_EQ(match->rangeAtIndex(1), (Range {Range::NotFound, 0}));
    EXPECT_EQ(match->group(1), std::nullopt);
}

TEST(RegularExpression, AllMatchesInOrder)
{
    const auto regex = RegularExpression::make("(\\w)(\\d)");
    ASSERT_TRUE(regex);
    const auto matches = regex->allMatches("a1 😀b2 c3");
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].range, (Range {0, 2}));
    // The emoji takes units 3 and 4, after "a1" and the space, which puts b at 5.
    EXPECT_EQ(matches[1].range, (Range {5, 2}));
    EXPECT_EQ(matches[2].group(1), "c");
    EXPECT_EQ(matches[2].group(2), "3");
    EXPECT_EQ(regex->numberOfMatches("none"), 0u);
    // The empty matches lie at offsets 0, 1 and 2, the last at the end of the text.
    EXPECT_EQ(RegularExpression::make("x*")->numberOfMatches("ab"), 3u); // empty matches step on
}

TEST(RegularExpression, ReplaceAllWithTemplates)
{
    const auto font = RegularExpression::make("<font[^>]*>|</font>", true);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->replaceAll("<FONT color='red'>特价</font>商品", ""), "特价商品");

    const auto swap = RegularExpression::make("(\\w+)@(\\w+)");
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->replaceAll("a@b, c@d", "$2@$1"), "b@a, d@c");
    // The regex engine receives \$1, an escaped dollar followed by a plain 1, so no group is
    // inserted.
    EXPECT_EQ(swap->replaceAll("a@b", "\\$1"), "$1");
    EXPECT_EQ(swap->replaceAll("a@b", "$3"), "a@b"); // no such group: unchanged
    EXPECT_EQ(swap->replaceAll("none", "x"), "none");
}

TEST(RegularExpression, RunawayBacktrackingGivesUp)
{
    // Nested repeats can split a run of 40 letters in about 2^39 ways, and the final b makes each
    // of them fail at $.
    const auto regex = RegularExpression::make("(a+)+$");
    ASSERT_TRUE(regex);
    const std::string hostile = std::string(40, 'a') + "b";
    // Giving up looks the same as finding no match: false, an empty list, or the text unchanged.
    EXPECT_FALSE(regex->search(hostile));
    EXPECT_TRUE(regex->allMatches(hostile).empty());
    EXPECT_EQ(regex->replaceAll(hostile, "x"), hostile);
    // The same expression still works after a search that gave up.
    EXPECT_TRUE(regex->search("aaa"));
}

} // namespace
} // namespace platform
