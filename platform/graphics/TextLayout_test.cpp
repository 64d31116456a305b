/*
 * Checks how text is measured, wrapped, truncated, aligned and drawn with the pinned fonts. Most
 * cases build a TextLayout from a string or an AttributedString and compare its size, lines and
 * runs with numbers worked out from the point size; the drawing cases paint through a Canvas into
 * an Image, and most of them then read its pixels back. Each Canvas sits in an inner scope, so it
 * is gone before the pixels are read. Many expected widths rest on a CJK character being exactly
 * as wide as its point size.
 */
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/TextEngine.h"
#include "platform/graphics/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace platform;

namespace {

// Pixels at least this dark count as ink.
bool isInk(const Image::Pixel& p)
{
    // The alpha test keeps a transparent pixel with all channels 0 from counting as ink. Only red
    // is read, which is enough for black on white, but pure red text would count as paper.
    return p.a > 100 && p.r < 128;
}

// Starts inside out, with huge minimums and maximums of -1, so the first ink pixel sets all four
// edges and a negative maxX means that no ink was found. The edges are inclusive and in pixels,
// not points.
struct InkBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

InkBox inkBox(const Image& image)
{
    InkBox box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y))) {
                box.minX = std::min(box.minX, x);
                box.minY = std::min(box.minY, y);
                box.maxX = std::max(box.maxX, x);
                box.maxY = std::max(box.maxY, y);
            }
    return box;
}

} // namespace

// The pinned faces are fontconfig's configuration for the whole process, so the font map's
// start-up thread finds it made and never reads the system's configuration and font folders.
TEST(TextLayoutTest, FontconfigSeesOnlyThePinnedFaces)
{
    ASSERT_TRUE(detail::pinnedFontLoaded());
    const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    // With an empty set the loop would check nothing and the test would pass.
    ASSERT_GT(fonts->nfont, 0);
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        ASSERT_EQ(FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file), FcResultMatch);
        const std::string name = std::filesystem::path(reinterpret_cast<const char*>(file)).filename();
        EXPECT_TRUE(name == "NotoSansCJK-Regular.ttc" || name == "NotoSansCJK-Bold.ttc"
            || name == "NotoColorEmoji.ttf")
            << file;
    }
}

// The CJK faces have no emoji: they come from the colour emoji face, in its colours, not
// as the missing-glyph box in the text's colour.
TEST(TextLayoutTest, EmojiAreDrawnInColourFromTheEmojiFace)
{
    auto image = Image::make(60, 40);
    {
        Canvas canvas(image);
        drawText(canvas, "😀", Rect::make(0, 0, 60, 40), Font::systemFont(24), Color::black());
    }
    int coloured = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            const Image::Pixel p = image->pixel(x, y);
            // Text drawn in black fails the red limit, and no grey or white can have red above 150
            // with blue below 100.
            if (p.a > 128 && p.r > 150 && p.g > 100 && p.b < 100) ++coloured; // the face's yellow
        }
    EXPECT_GT(coloured, 50);
}

// A CJK character, the full-width comma included, advances by exactly the point size: three at 12
// points give 36. The exact width may carry a tiny rounding error, but the rounded one must be 36
// and not 37.
TEST(TextLayoutTest, PinnedFontGivesPointSizedCjkCharacters)
{
    ASSERT_TRUE(detail::pinnedFontLoaded());
    struct Case {
        const char* text;
        double size;
        double width;
    };
    const Case cases[] = {{"中", 14, 14}, {"中", 17, 17}, {"中文字", 12, 36}, {"，", 14, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout layout(c.text, Font::systemFont(c.size));
        EXPECT_NEAR(layout.exactSize().width, c.width, 1e-6);
        EXPECT_EQ(layout.size().width, c.width);
        EXPECT_EQ(layout.lineCount(), 1u);
    }
}

TEST(TextLayoutTest, MeasuresAreStableAndRoundedUp)
{
    Font font = Font::systemFont(14);
    TextLayout a("Hello, world 123", font);
    TextLayout b("Hello, world 123", font);
    EXPECT_EQ(a.exactSize(), b.exactSize());
    // Taking off 1e-4 before rounding up absorbs floating-point noise: 42.00005 gives 42, while
    // 42.01 gives 43.
    EXPECT_EQ(a.size().width, std::ceil(a.exactSize().width - 1e-4));
    EXPECT_EQ(a.size().height, std::ceil(a.exactSize().height - 1e-4));
    // Proportional Latin: narrower than CJK, "i" narrower than "W", and additive.
    double i = TextLayout("i", font).exactSize().width;
    double w = TextLayout("W", font).exactSize().width;
    EXPECT_LT(i, w);
    EXPECT_LT(w, 14);
    EXPECT_NEAR(TextLayout("iW", font).exactSize().width, i + w, 0.05);
    // Bold is wider than regular for Latin text.
    EXPECT_GT(TextLayout("Hello", Font::boldSystemFont(14)).exactSize().width,
        TextLayout("Hello", font).exactSize().width);
    // The line height is the font's and the size's height is one line of it.
    EXPECT_NEAR(a.exactSize().height, font.lineHeight(), 1e-6);
    EXPECT_EQ(sizeWithFont("Hello, world 123", font), a.size());
    EXPECT_EQ(sizeWithFont("", font), (Size {0, 0}));
}

TEST(TextLayoutTest, FontMetrics)
{
    Font font = Font::systemFont(20);
    EXPECT_GT(font.ascender(), 0);
    EXPECT_LT(font.descender(), 0);
    // The descender is negative, so subtracting it adds the depth below the baseline: the line
    // height is ascent plus descent with no extra gap.
    EXPECT_NEAR(font.lineHeight(), font.ascender() - font.descender(), 1e-9);
    EXPECT_GT(font.lineHeight(), 20);
    EXPECT_LT(font.lineHeight(), 32);
    EXPECT_GT(font.capHeight(), 10);
    EXPECT_LT(font.xHeight(), font.capHeight());
    EXPECT_NEAR(Font::systemFont(40).ascender(), 2 * font.ascender(), 1e-3);
}

TEST(TextLayoutTest, WrappingWithinAWidth)
{
    Font font = Font::systemFont(14);
    struct Case {
        const char* text;
        double width;
        LineBreakMode mode;
        int numberOfLines;
        double lineSpacing;
        std::size_t lines;
    };
    // At 14 points five CJK characters fill 70 exactly, so ten take 2 lines and eleven take 3,
    // unless numberOfLines stops them at 2. A numberOfLines of 0 sets no limit. The last row has
    // no width limit, so only its two newlines break it into 3 lines.
    const Case cases[] = {
        {"中文中文中文中文中文", 70, LineBreakMode::WordWrap, 0, 0, 2}, // 5 per line
        {"中文中文中文中文中文中", 70, LineBreakMode::CharWrap, 0, 0, 3},
        {"中文中文中文中文中文中", 70, LineBreakMode::WordWrap, 2, 0, 2},
        {"中文中文中文中文中文中", 70, LineBreakMode::TruncateTail, 2, 0, 2},
        {"中文中文中文中文中文中", 70, LineBreakMode::Clip, 1, 0, 1},
        {"one two three four five six", 60, LineBreakMode::WordWrap, 0, 4, 4},
        {"line\nbreak\nhere", kUnbounded, LineBreakMode::WordWrap, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParagraphStyle style;
        style.lineBreakMode = c.mode;
        style.numberOfLines = c.numberOfLines;
        style.lineSpacing = c.lineSpacing;
        TextLayout layout(c.text, font, {c.width, kUnbounded}, style);
        ASSERT_EQ(layout.lineCount(), c.lines);
        if (std::isfinite(c.width) && c.mode != LineBreakMode::Clip) {
            EXPECT_LE(layout.exactSize().width, c.width);
        }
        double lineHeight = font.lineHeight();
        // Spacing lies between lines only: the row of English words has 4 lines with a spacing of
        // 4, so 3 gaps add 12 to four line heights.
        EXPECT_NEAR(layout.exactSize().height, c.lines * lineHeight + (c.lines - 1) * c.lineSpacing, 0.01);
        // Lines follow each other and cover the text in order.
        for (std::size_t i = 1; i < layout.lines().size(); ++i) {
            EXPECT_EQ(layout.lines()[i].range.location, layout.lines()[i - 1].range.end());
            EXPECT_NEAR(layout.lines()[i].origin.y - layout.lines()[i - 1].origin.y,
                lineHeight + c.lineSpacing, 0.01);
        }
    }
    // The height limits the lines too.
    TextLayout limited("中文中文中文中文中文中文中文", font, {70, 2.5 * font.lineHeight()});
    // Fourteen characters at five a line need 3 lines, but 2.5 line heights hold only 2 whole
    // ones. The line that fits in part is left out and counts as truncation.
    EXPECT_EQ(limited.lineCount(), 2u);
    EXPECT_TRUE(limited.isTruncated());
}

TEST(TextLayoutTest, TruncationAddsAnEllipsis)
{
    Font font = Font::systemFont(14);
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    struct Case {
        LineBreakMode mode;
        int numberOfLines;
    };
    const Case cases[] = {{LineBreakMode::TruncateTail, 1}, {LineBreakMode::TruncateHead, 1},
        {LineBreakMode::TruncateMiddle, 1}, {LineBreakMode::TruncateTail, 2}};
    double full = TextLayout(text, font).exactSize().width;
    // The text must exceed the limits used below, 100 on one line and 60 on each of two, or
    // nothing would need cutting.
    ASSERT_GT(full, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        ParagraphStyle style;
        style.lineBreakMode = c.mode;
        style.numberOfLines = c.numberOfLines;
        double width = c.numberOfLines == 1 ? 100 : 60;
        TextLayout layout(text, font, {width, kUnbounded}, style);
        EXPECT_TRUE(layout.isTruncated());
        EXPECT_EQ(layout.lineCount(), std::size_t(c.numberOfLines));
        EXPECT_LE(layout.exactSize().width, width);
        // At a limit of 100 the result must be wider than 86, so truncation may not throw away
        // much more text than it has to.
        EXPECT_GT(layout.exactSize().width, width - 14);
    }
    // The "…" itself: a truncated text is wider than the same number of its letters alone.
    ParagraphStyle tail;
    tail.lineBreakMode = LineBreakMode::TruncateTail;
    tail.numberOfLines = 1;
    TextLayout cut(text, font, {100, kUnbounded}, tail);
    std::size_t shown = cut.lines()[0].range.length;
    EXPECT_EQ(shown, text.size()); // the line holds the whole paragraph, drawn shortened
    EXPECT_FALSE(TextLayout("short", font, {100, kUnbounded}, tail).isTruncated());
    // Clip mode on one line does not wrap: the text is cut at the width.
    ParagraphStyle clip;
    clip.lineBreakMode = LineBreakMode::Clip;
    clip.numberOfLines = 1;
    TextLayout clipped(text, font, {100, kUnbounded}, clip);
    EXPECT_EQ(clipped.exactSize().width, 100);
    EXPECT_TRUE(clipped.isTruncated());
}

TEST(TextLayoutTest, AttributedRunsChangeTheMeasure)
{
    AttributedString text("中文abc", Font::systemFont(14));
    double plain = TextLayout(text).exactSize().width;
    // Ranges are a location and a length in characters, so {0, 2} covers the two CJK ones. Each
    // grows from 14 to 28, which adds 28 in all.
    text.setFont({0, 2}, Font::systemFont(28));
    double bigger = TextLayout(text).exactSize().width;
    EXPECT_NEAR(bigger - plain, 28, 1e-3);
    text.setFont({2, 3}, Font::boldSystemFont(14));
    EXPECT_GT(TextLayout(text).exactSize().width, bigger);
    // A placeholder keeps its width free and its height counts in the line.
    AttributedString withPicture("a b", Font::systemFont(14));
    double before = TextLayout(withPicture).exactSize().width;
    double space = TextLayout(" ", Font::systemFont(14)).exactSize().width;
    withPicture.setPlaceholder({1, 1}, TextPlaceholder {30, 40, 5});
    withPicture.setTag({1, 1}, 7);
    TextLayout placed(withPicture);
    // The space's own advance goes away and the placeholder's 30 takes its place.
    EXPECT_NEAR(placed.exactSize().width, before - space + 30, 1e-3);
    EXPECT_NEAR(placed.lines()[0].ascent, 40, 1e-3);
    // Glyph runs report the stretches and their tags.
    const auto& runs = placed.lines()[0].runs;
    // The letter, the placeholder and the second letter form three runs. The assertion ends the
    // test before runs[1] could be read out of range.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].range, (Range {1, 1}));
    EXPECT_EQ(runs[1].tag, 7);
    EXPECT_NEAR(runs[1].width, 30, 1e-3);
    EXPECT_NEAR(runs[1].x, runs[0].width, 1e-3);
    // Text without a tag reports 0, so a tag of 0 could not be told from none.
    EXPECT_EQ(runs[0].tag, 0);
    // Kern adds after each character; underline and colour do not change the measure.
    AttributedString kerned("abc", Font::systemFont(14));
    double k0 = TextLayout(kerned).exactSize().width;
    kerned.setUnderline({0, 3});
    kerned.setColor({0, 1}, Color::red());
    EXPECT_NEAR(TextLayout(kerned).exactSize().width, k0, 1e-6);
    kerned.setKern({0, 3}, 2);
    // A kern of 2 on three characters adds 4 and not 6, since the one after the last character is
    // left out of the width.
    EXPECT_NEAR(TextLayout(kerned).exactSize().width, k0 + 4, 0.01); // two gaps
}

// Each run starts where the one before it ends, placeholders included, on every line.
TEST(TextLayoutTest, RunsFollowEachOtherOnEveryLine)
{
    AttributedString text("ab cd ef gh", Font::systemFont(14));
    // The placeholders replace the letters at index 1 and 7, b and f, so there is text before and
    // after each.
    text.setPlaceholder({1, 1}, TextPlaceholder {20, 14, 3});
    text.setPlaceholder({7, 1}, TextPlaceholder {20, 14, 3});
    TextLayout layout(text, {60, kUnbounded});
    ASSERT_GE(layout.lineCount(), 2u);
    for (const TextLine& line : layout.lines()) {
        SCOPED_TRACE(line.range.location);
        ASSERT_FALSE(line.runs.empty());
        // Run positions count from the start of their own line, so the sum starts again at 0 for
        // each.
        double x = 0;
        for (const GlyphRun& run : line.runs) {
            EXPECT_NEAR(run.x, x, 1e-3);
            x += run.width;
        }
    }
}

TEST(TextLayoutTest, AlignmentAndHitTesting)
{
    Font font = Font::systemFont(14);
    // A 14 point character leaves 86 of the 100 points free. Left puts none of them before it,
    // Center half, which is 43, and Right all 86.
    for (auto [alignment, x] : {std::pair {TextAlignment::Left, 0.0}, std::pair {TextAlignment::Center, 43.0},
             std::pair {TextAlignment::Right, 86.0}}) {
        ParagraphStyle style;
        style.alignment = alignment;
        TextLayout layout("中", font, {100, kUnbounded}, style);
        EXPECT_NEAR(layout.lines()[0].origin.x, x, 1e-6);
    }
    TextLayout layout("中文字", font);
    EXPECT_EQ(layout.characterIndexAtPoint({3, 5}), 0u);
    EXPECT_EQ(layout.characterIndexAtPoint({15, 5}), 1u);
    // A point past the end of the line gives 3, the length of the text, so a caller has to check
    // the result before using it as an index.
    EXPECT_EQ(layout.characterIndexAtPoint({100, 5}), 3u);
}

TEST(TextLayoutTest, DrawnTextStaysInsideItsRect)
{
    auto image = Image::make(200, 100, 2);
    ASSERT_TRUE(image);
    // The image has two pixels to a point, so this rect covers pixels 20 to 140 across and 20 to
    // 80 down. Those are the limits checked below.
    Rect rect = Rect::make(10, 10, 60, 30);
    {
        Canvas canvas(image);
        canvas.fillAll(Color::white());
        drawText(canvas, "中文中文中文中文中文中文中文中文", rect, Font::systemFont(14), Color::black());
    }
    InkBox box = inkBox(*image);
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.minX, 20);
    EXPECT_GE(box.minY, 20);
    EXPECT_LT(box.maxX, 140);
    EXPECT_LT(box.maxY, 80);
    // Only one line fits in 30 points: nothing below the first line's descent.
    EXPECT_LT(box.maxY, 20 + 2 * Font::systemFont(14).lineHeight());

    // Centred and right-aligned text moves the ink; colour comes from the attributes.
    auto right = Image::make(100, 30);
    {
        Canvas canvas(right);
        drawText(canvas, "中", Rect::make(0, 0, 100, 30), Font::systemFont(14), Color::red(),
            TextAlignment::Right);
    }
    // Starting at 100 means that an image with no text would pass the check against 86; the red
    // check fails then. A right-aligned 14 point character in 100 points begins at 86.
    int minX = 100;
    bool red = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            Image::Pixel p = right->pixel(x, y);
            if (p.a > 128) {
                minX = std::min(minX, x);
                red = red || (p.r == 255 && p.g == 0);
            }
        }
    EXPECT_GE(minX, 86);
    EXPECT_TRUE(red);
}

// No pixel is compared here: the test runs mixed fonts, colours, decorations, wrapping and
// truncation through one drawing, and it can save the picture for viewing.
TEST(TextLayoutTest, RendersASample)
{
    auto image = Image::make(640, 300, 2);
    ASSERT_TRUE(image);
    {
        Canvas canvas(image);
        canvas.fillAll(Color::white());
        AttributedString text("折扣商品 Deals 今日特价 ¥99.00 原价¥199", Font::systemFont(16));
        // Ranges count characters, so they must follow any change to the text: {0, 4} is 折扣商品, {5,
        // 5} is Deals, {16, 6} is ¥99.00 and {23, 6} is 原价¥199.
        text.setFont({0, 4}, Font::boldSystemFont(18));
        text.setColor({16, 6}, Color::fromRGB(0xE63955));
        text.setStrikethrough({23, 6});
        text.setColor({23, 6}, Color::fromRGB(0x999999));
        text.setUnderline({5, 5});
        ParagraphStyle style;
        style.lineSpacing = 4;
        TextLayout layout(text, {140, kUnbounded}, style);
        canvas.setFillColor(Color::fromRGB(0xf0f0f0));
        // The panel takes its height from the layout, so it fits however the text wraps, and it is
        // painted first because it would cover the text otherwise.
        canvas.fillRect(Rect::make(10, 10, 140, layout.size().height));
        layout.draw(canvas, Rect::make(10, 10, 140, 100));
        ParagraphStyle truncated;
        truncated.lineBreakMode = LineBreakMode::TruncateMiddle;
        truncated.numberOfLines = 1;
        truncated.alignment = TextAlignment::Center;
        TextLayout(text, {140, kUnbounded}, truncated).draw(canvas, Rect::make(10, 110, 140, 30));
        drawText(canvas, "The quick brown fox jumps over the lazy dog", Rect::make(170, 10, 140, 90),
            Font::systemFont(12), Color::fromRGB(0x333333), TextAlignment::Right);
    }
    if (const char* dir = std::getenv("KESTO_SAMPLE_DIR")) {
        auto png = encodePNG(*image);
        ASSERT_TRUE(png);
        std::ofstream(std::string(dir) + "/text-sample.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    }
}
