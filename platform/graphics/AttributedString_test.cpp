/*
 * Exercises AttributedString through its public calls: one test changes attributes over ranges and
 * looks at how the runs split and merge, the other edits the text and checks that attributes
 * follow their characters. Ranges and lengths count UTF-16 units, so the texts mix Chinese, ASCII
 * and an emoji. The steps build on each other, so inserting a step shifts the later expectations.
 */
#include "platform/graphics/AttributedString.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(AttributedStringTest, RunsSplitAndMerge)
{
    // Each Chinese character takes three UTF-8 bytes but one UTF-16 unit: 9 bytes, length 5.
    AttributedString text("中文abc", Font::systemFont(14));
    EXPECT_EQ(text.length(), 5u);
    ASSERT_EQ(text.runs().size(), 1u);
    text.setColor({1, 2}, Color::red());
    auto runs = text.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].range, (Range {1, 2}));
    EXPECT_EQ(runs[1].attributes.color, Color::red());
    EXPECT_EQ(text.attributesAt(2).color, Color::red());
    EXPECT_EQ(text.attributesAt(3).color, Color::black());
    EXPECT_EQ(text.attributesAt(99).font.pointSize, 14); // past the end: the last character's
    text.setColor({0, 5}, Color::black()); // equal neighbours merge again
    EXPECT_EQ(text.runs().size(), 1u);
    text.setUnderline({3, 100}); // clamped
    // Only 5 - 3 = 2 units remain after location 3.
    EXPECT_EQ(text.runs().back().range, (Range {3, 2}));
    text.setTag({9, 1}, 4); // outside: nothing
    EXPECT_EQ(text.runs().size(), 2u);
}

TEST(AttributedStringTest, ReplacingKeepsAttributesInStep)
{
    AttributedString text("ab[smile]cd", Font::systemFont(14));
    text.setColor({0, 2}, Color::blue());
    // Eleven units lose the seven of "[smile]" and gain one space: 11 - 7 + 1 = 5.
    text.replaceCharacters({2, 7}, " ");
    EXPECT_EQ(text.string(), "ab cd");
    EXPECT_EQ(text.length(), 5u);
    EXPECT_EQ(text.attributesAt(2).color, Color::black()); // the first replaced character's
    EXPECT_EQ(text.attributesAt(1).color, Color::blue());
    text.replaceCharacters({2, 0}, "XY"); // an insertion takes the character before
    EXPECT_EQ(text.string(), "abXY cd");
    EXPECT_EQ(text.attributesAt(3).color, Color::blue());
    std::size_t total = 0;
    for (const auto& run : text.runs())
        total += run.range.length;
    EXPECT_EQ(total, text.length());

    AttributedString emoji("a😀b");
    // The emoji is a surrogate pair, so the length is 1 + 2 + 1 = 4.
    EXPECT_EQ(emoji.length(), 4u);
    emoji.setFont({1, 2}, Font::boldSystemFont(17));
    AttributedString part = emoji.substring({1, 3});
    EXPECT_EQ(part.string(), "😀b");
    ASSERT_EQ(part.runs().size(), 2u);
    EXPECT_TRUE(part.runs()[0].attributes.font.bold);
    EXPECT_EQ(emoji.substring({2, 2}).string(), "b"); // half a pair is dropped
    ASSERT_EQ(emoji.substring({2, 2}).runs().size(), 1u);
    EXPECT_FALSE(emoji.substring({2, 2}).runs()[0].attributes.font.bold);
    // The range ends between the halves of the pair, so the length shrinks to 1 as well.
    EXPECT_EQ(emoji.substring({0, 2}).string(), "a");
    EXPECT_EQ(emoji.substring({0, 2}).length(), 1u);
    part.append(" end", TextAttributes {});
    EXPECT_EQ(part.string(), "😀b end");
    EXPECT_EQ(part.length(), 7u);
}
