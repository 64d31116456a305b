#include "platform/ui/RichTextLabel.h"

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/ui/Render.h"

namespace platform {
namespace {

TEST(RichTextLabel, RunsWithSizeAndColourQuotedOrNot)
{
    const auto text = RichTextLabel::parse("<font face='System' size=13 color='#1A1A1A'>   您的当前积分是 </font>"
                                           "<font face=\"System\" size='18' color=#E63955>120分</font>",
        Font::systemFont(10), Color::black());
    EXPECT_EQ(text.string(), "   您的当前积分是 120分");
    const auto runs = text.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].attributes.font.pointSize, 13);
    EXPECT_EQ(runs[0].attributes.color, Color::fromRGB(0x1A1A1A));
    EXPECT_EQ(runs[1].attributes.font.pointSize, 18);
    EXPECT_EQ(runs[1].attributes.color, Color::fromRGB(0xE63955));
}

TEST(RichTextLabel, ColourNamesAndUnknownColours)
{
    const struct {
        const char* value;
        Color color;
    } cases[] = {{"'gray'", Color::fromWhite(0.5)}, {"black", Color::black()}, {"'Red'", Color::red()},
        {"'lightGray'", Color::fromWhite(2.0 / 3)}, {"'#ff9183'", Color::fromRGB(0xFF9183)},
        {"'nosuchcolour'", Color::blue()}, {"'#12345'", Color::blue()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto text = RichTextLabel::parse(
            std::string("<font face=Futura size=12 color=") + c.value + ">价值</font>", Font::systemFont(10),
            Color::blue());
        ASSERT_EQ(text.runs().size(), 1u);
        EXPECT_EQ(text.runs()[0].attributes.color, c.color) << "an unknown colour keeps the label's";
    }
}

TEST(RichTextLabel, TextBetweenRunsBreaksAndEntitiesStay)
{
    const auto text = RichTextLabel::parse("<font size=15 color='#000000'>中奖用户: </font> <font face='NoSuchFace' size=12>"
                                           "a&amp;b</font><br>next<b>bold</b>",
        Font::systemFont(9), Color::white());
    EXPECT_EQ(text.string(), "中奖用户:  a&b\nnextbold");
    EXPECT_EQ(text.attributesAt(6).font.pointSize, 9) << "the blank between the runs keeps the label's font";
    EXPECT_EQ(text.attributesAt(7).font.pointSize, 12) << "a face the machine lacks keeps the run's size";
    EXPECT_EQ(text.attributesAt(text.length() - 1).font.pointSize, 9);
}

TEST(RichTextLabel, PlainTextAndTheParagraphReplacement)
{
    EXPECT_EQ(RichTextLabel::parse("抽奖活动未开始，请稍候...", Font::systemFont(15), Color::black()).string(),
        "抽奖活动未开始，请稍候...");
    EXPECT_EQ(RichTextLabel::parse("a\nb", Font::systemFont(15), Color::black(), std::string("<br>")).string(), "a\nb");
    EXPECT_EQ(RichTextLabel::parse("a\nb", Font::systemFont(15), Color::black(), std::string(" ")).string(), "a b");
    EXPECT_EQ(RichTextLabel::parse("x < y <font", Font::systemFont(15), Color::black()).string(), "x < y <font");
    auto label = RichTextLabel::make(Rect::make(0, 0, 100, 20));
    label->setMarkup(std::string("<font size=13>1</font>"));
    EXPECT_EQ(label->text(), std::optional<std::string>("1"));
    label->setMarkup(std::nullopt);
    EXPECT_FALSE(label->text());
}

// The text lies centred in the label's height unless it is drawn from the top.
TEST(RichTextLabel, TheTextCanStartAtTheTop)
{
    auto label = RichTextLabel::make(Rect::make(0, 0, 200, 60));
    label->setBackgroundColor(Color::white());
    label->setMarkup(std::string("<font size=13 color='#000000'>2026年1月1日</font>"));
    const auto inkRows = [&] {
        auto picture = renderView(*label, 1);
        std::pair<int, int> rows {-1, -1};
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                if (picture->pixel(x, y).r < 128) {
                    if (rows.first < 0) rows.first = y;
                    rows.second = y;
                }
        return rows;
    };
    const auto centred = inkRows();
    EXPECT_GT(centred.first, 15);
    EXPECT_EQ(label->textRectForBounds(label->bounds(), 0).origin.y,
        (60 - label->textRectForBounds(label->bounds(), 0).size.height) / 2);
    label->setDrawsFromTop(true);
    const auto top = inkRows();
    EXPECT_LT(top.first, 8);
    EXPECT_EQ(top.second - top.first, centred.second - centred.first);
    EXPECT_EQ(label->textRectForBounds(label->bounds(), 0).origin.y, 0);
}

} // namespace
} // namespace platform
