/*
 * Checks the markup parser, the label that shows its pieces, the font lookup by name and the emoji
 * test. The parser is run on its own through parseStyledText, where only the text and the first
 * piece are compared. The label tests go through styleAttributedText and read the result back by
 * character index, which shows how a piece's attributes combine with the label's own font and
 * colour.
 */
#include "models/KestoCore/KestoCore/Common/Components/Label/UILabel+Category.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "models/KestoCore/KestoCore/Common/Utils/NSString+Kesto_Emoji_.h"

namespace {

using platform::Font;

TEST(StyledLabel, PriceAndRemarkInTheirColoursAndSizes)
{
    auto label = platform::Label::make();
    // Size 10 and green differ from every value in the markup, so a piece that failed to override
    // the label's own look would be noticed.
    label->setFont(Font::systemFont(10));
    label->setTextColor(colorWithHex(0x00FF00));
    styleAttributedText(
        *label, "<font size='14' color='#E50F3C' >12</font><font size='14' color='#333333' >3</font>");
    ASSERT_TRUE(label->attributedText());
    const auto& text = *label->attributedText();
    EXPECT_EQ(text.string(), "123");
    EXPECT_EQ(label->text(), "123");
    // Indices 0 and 1 are the "12" of the first element, index 2 is the "3" of the second.
    for (std::size_t i : {0, 1}) {
        EXPECT_EQ(text.attributesAt(i).color, colorWithHex(0xE50F3C));
        EXPECT_EQ(text.attributesAt(i).font, Font::systemFont(14));
    }
    EXPECT_EQ(text.attributesAt(2).color, colorWithHex(0x333333));
    EXPECT_EQ(text.attributesAt(2).font, Font::systemFont(14));
    EXPECT_FALSE(text.attributesAt(2).underline);
}

TEST(StyledLabel, ReadsTheMarkupAsTheRulesSay)
{
    struct Case {
        const char* name;
        const char* markup;
        const char* text;
        std::optional<Font> font; // of the first piece
        std::optional<platform::Color> color;
        bool underline;
    };
    const auto red = colorWithHex(0xE50F3C);
    // A nullopt means that the piece sets nothing, not that a default is filled in. So a font is
    // expected only where a quoted, numeric size was read: size=14, a face alone and '1=2' all
    // leave it unset, while a colour in the same element still counts.
    const Case cases[] = {
        {"text before the first element", "价格<font size='14'>12</font>", "", std::nullopt, std::nullopt,
            false},
        {"unquoted size", "<font size=14 color='#E50F3C'>1</font>", "1", std::nullopt, red, false},
        {"blanks around the equals sign", "<font size = '14'  color=  '#E50F3C'>1</font>", "1",
            Font::systemFont(14), red, false},
        {"upper-case tags", "<FONT size='9'>1</FONT>", "1", Font::systemFont(9), std::nullopt, false},
        {"underline", "<font line='u'>1</font>", "1", std::nullopt, std::nullopt, true},
        {"other line value", "<font line='s'>1</font>", "1", std::nullopt, std::nullopt, false},
        {"face without size", "<font face='Noto Sans CJK SC Bold'>1</font>", "1", std::nullopt, std::nullopt,
            false},
        {"face with size", "<font face='Noto Sans CJK SC Bold' size='12'>1</font>", "1",
            Font::boldSystemFont(12), std::nullopt, false},
        // Empty quotes run on into the next pair ("face='' size='"), which splits in three.
        {"empty face", "<font face='' size='12'>1</font>", "1", std::nullopt, std::nullopt, false},
        {"unknown face", "<font face='Nowhere' size='12'>1</font>", "1", std::nullopt, std::nullopt, false},
        {"later pair wins", "<font size='9' size='11'>1</font>", "1", Font::systemFont(11), std::nullopt,
            false},
        {"value holding an equals sign", "<font size='1=2'>1</font>", "1", std::nullopt, std::nullopt, false},
        {"content across lines", "<font size='9'>a\nb</font>", "a\nb", Font::systemFont(9), std::nullopt,
            false},
        {"stops at a gap", "<font size='9'>1</font> <font size='9'>2</font>", "1", Font::systemFont(9),
            std::nullopt, false},
        {"no markup", "plain", "", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UILabelStyledText styled = parseStyledText(c.markup);
        EXPECT_EQ(styled.text, c.text);
        // Markup such as "plain" is expected to give no text; where there is no piece either,
        // front() would be undefined, so the row ends after the text check.
        if (styled.components.empty()) continue;
        const auto& first = styled.components.front().attributeDict;
        EXPECT_EQ(first.font, c.font);
        EXPECT_EQ(first.color, c.color);
        EXPECT_EQ(first.underline, c.underline);
    }
}

TEST(StyledLabel, PiecesWithoutAttributesKeepTheLabelsLook)
{
    auto label = platform::Label::make();
    label->setFont(Font::boldSystemFont(13));
    label->setTextColor(colorWithHex(0x123456));
    // The first element carries only an attribute the markup does not know, so it falls back on
    // the label for both font and colour. The second sets a colour and falls back for the font
    // alone.
    styleAttributedText(*label, "<font class='x'>半</font><font color='#FF0000'>价</font>");
    const auto& text = *label->attributedText();
    EXPECT_EQ(text.attributesAt(0).font, Font::boldSystemFont(13));
    EXPECT_EQ(text.attributesAt(0).color, colorWithHex(0x123456));
    EXPECT_EQ(text.attributesAt(1).font, Font::boldSystemFont(13));
    EXPECT_EQ(text.attributesAt(1).color, colorWithHex(0xFF0000));
    EXPECT_EQ(fontWithName("", 12), Font::systemFont(12));
    // This spelling and the spaced 'Noto Sans CJK SC Bold' of the table above both lead to the
    // bold system font.
    EXPECT_EQ(fontWithName("NotoSansCJKsc-Bold", 12), Font::boldSystemFont(12));
    EXPECT_FALSE(fontWithName("Nowhere", 12));
    // Ranges count UTF-16 units.
    const UILabelStyledText styled = parseStyledText("<font size='9'>😀</font><font size='8'>a</font>");
    // The emoji lies beyond U+FFFF and takes two UTF-16 units, so the second piece starts at 2,
    // although one character stands before it. In UTF-8 bytes it would start at 4.
    ASSERT_EQ(styled.components.size(), 2u);
    EXPECT_EQ(styled.components[1].range, (platform::Range {2, 1}));
}

TEST(EmojiTest, FindsEmojiByTheKeyboardsBlocks)
{
    struct Case {
        const char* text;
        bool emoji;
    };
    // The expectations go by code point, not by look: U+263A counts while its neighbour U+263B
    // does not, and the musical symbol U+1D000 counts too. A single emoji amid other text is
    // enough, and an empty text has none.
    const Case cases[] = {
        {"1\u20E3", true}, // keycap
        {"\u263B", false},
        {"\u263A", true},
        {"\u2B50", true},
        {"\u00A9", true},
        {"\U0001F600", true},
        {"\U0001F780", false},
        {"\U0001D000", true},
        {"我的心愿清单", false},
        {"心愿\U0001F381礼物", true},
        {"", false},
        {"abc 123", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isContainsEmoji(c.text), c.emoji);
    }
}

} // namespace
