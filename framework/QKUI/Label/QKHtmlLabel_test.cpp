/*
 * Checks that font markup overrides the label's own font and colour only inside its elements, and
 * that alignment numbers are stored as given but drawn as one of three alignments.
 */
#include "framework/QKUI/Label/QKHtmlLabel.h"

#include <gtest/gtest.h>

#include "platform/graphics/Font.h"
#include "tests/support/KestoTest.h"

using namespace platform;

using QKHtmlLabelTest = KestoTest;

TEST_F(QKHtmlLabelTest, MarkupRunsTakeTheirSizeAndColourAndTheRestTheLabels)
{
    auto label = QKHtmlLabel::make({0, 0, 200, 60});
    label->setFont(Font::systemFont(12));
    label->setTextColor(Color::fromRGB(0x333333));
    // The attribute values come unquoted, in single quotes and in double quotes, and each form has
    // to be read.
    label->setMarkup(std::string("<font size=40 color='#ffffff'>20</font>送<font size=\"15\" color=#E63955>积分</font>"));
    EXPECT_EQ(label->text(), "20送积分");
    const auto& text = label->attributedText();
    ASSERT_TRUE(text);
    // Indexes count characters, not bytes: 0 is the first digit, 2 the plain character between the
    // elements and 3 the first of the last element.
    const auto at = [&](std::size_t index) { return text->attributesAt(index); };
    EXPECT_DOUBLE_EQ(at(0).font.pointSize, 40);
    EXPECT_EQ(at(0).color, Color::fromRGB(0xFFFFFF));
    EXPECT_DOUBLE_EQ(at(2).font.pointSize, 12);
    EXPECT_EQ(at(2).color, Color::fromRGB(0x333333));
    EXPECT_DOUBLE_EQ(at(3).font.pointSize, 15);
    EXPECT_EQ(at(3).color, Color::fromRGB(0xE63955));
}

TEST_F(QKHtmlLabelTest, AlignmentTakesTheLayoutFilesValues)
{
    const struct {
        int value;
        TextAlignment drawn;
    } cases[] = {{0, TextAlignment::Left}, {1, TextAlignment::Right}, {2, TextAlignment::Center},
        {3, TextAlignment::Left}, {7, TextAlignment::Left}};
    // One label serves all the cases, so each value must also replace the one before it.
    auto label = QKHtmlLabel::make();
    for (const auto& c : cases) {
        label->setHtmlTextAlignment(c.value);
        EXPECT_EQ(label->htmlTextAlignment(), c.value);
        EXPECT_EQ(label->textAlignment(), c.drawn) << c.value;
    }
}
