/*
 * Checks how a label measures, shrinks, keeps and draws its text, by sizes and by counting or
 * comparing the pixels of rendered images. The expected sizes rest on a CJK glyph being as wide as
 * the font's point size, so four of them at 14 points measure 56. Tests of kept layouts compare
 * shared pointers, where the same pointer means the lines were reused and another means they were
 * made anew.
 */
#include "platform/ui/Label.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/foundation/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"

using namespace platform;

namespace {

// One measure and its expected size; a width of 0 asks for an unbounded line, and 0 lines allow
// any number.
struct FitCase {
    const char* name;
    std::string text;
    int lines;
    double width;
    // A height of 0 leaves the height unchecked, for the cases where only the wrapped width is
    // known exactly.
    Size expected;
};

TEST(LabelTest, SizeThatFitsCountsCJKGlyphsAndLines)
{
    // At 14 points a width of 28 holds two glyphs, so the wrapped cases report 28 while the
    // one-line cases stay at 56 even when 20 is offered.
    const std::vector<FitCase> cases = {
        {"one CJK line", "你好世界", 1, 0, {56, std::ceil(Font::systemFont(14).lineHeight())}},
        {"one line ignores the width", "你好世界", 1, 20, {56, std::ceil(Font::systemFont(14).lineHeight())}},
        {"wraps to two lines", "你好世界", 0, 28, {28, 0}},
        {"two of four lines allowed", "你好世界你好世界", 2, 28, {28, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = Label::make();
        label->setFont(Font::systemFont(14));
        label->setText(c.text);
        label->setNumberOfLines(c.lines);
        Size size = label->sizeThatFits({c.width, 1000});
        EXPECT_EQ(size.width, c.expected.width);
        if (c.expected.height > 0) {
            EXPECT_EQ(size.height, c.expected.height);
        }
    }
    auto label = Label::make();
    label->setFont(Font::systemFont(14));
    label->setText("你好世界");
    label->setNumberOfLines(0);
    double two = label->sizeThatFits({28, 1000}).height;
    label->setNumberOfLines(1);
    double one = label->sizeThatFits({28, 1000}).height;
    // The factor stays below 2 because a single line's height is rounded up by itself, so two
    // lines need not measure twice as much.
    EXPECT_GT(two, one * 1.8);
    label->setLineSpacing(10);
    label->setNumberOfLines(0);
    // Spacing goes between lines only: two lines have one gap, which adds 10 once.
    EXPECT_NEAR(label->sizeThatFits({28, 1000}).height, two + 10, 1);

    label->setText(std::nullopt);
    EXPECT_EQ(label->sizeThatFits({100, 100}), Size::zero());
}

TEST(LabelTest, NumberOfLinesTruncatesAndAttributedTextReplacesText)
{
    auto label = Label::make(Rect::make(0, 0, 42, 200));
    label->setFont(Font::systemFont(14));
    // Three glyphs of 14 points fill the width of 42, so these ten need four lines (3, 3, 3 and
    // 1). Two allowed lines must cut the text.
    label->setText("你好世界你好世界你好");
    label->setNumberOfLines(2);
    auto layout = label->layoutWithin({42, 200}, label->numberOfLines());
    EXPECT_EQ(layout->lineCount(), 2u);
    EXPECT_TRUE(layout->isTruncated());
    label->setNumberOfLines(0);
    EXPECT_EQ(label->layoutWithin({42, 200}, 0)->lineCount(), 4u);

    AttributedString attributed("红色", Font::systemFont(20), Color::red());
    label->setAttributedText(attributed);
    EXPECT_EQ(label->text(), "红色");
    // The attributed run brings its own 20-point font, so two glyphs measure 40; the label's
    // 14-point font would give 28.
    EXPECT_EQ(label->sizeThatFits({0, 0}).width, 40);
    label->setText("plain");
    EXPECT_FALSE(label->attributedText());
}

TEST(LabelTest, AdjustsFontSizeShrinksOneLineToTheWidth)
{
    auto label = Label::make(Rect::make(0, 0, 56, 20));
    label->setFont(Font::systemFont(28));
    label->setText("你好世界");
    // The text needs 112 and has 56, yet the font stays as set until shrinking is turned on.
    EXPECT_EQ(label->effectiveFont().pointSize, 28);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.25);
    // Half the size fits exactly: 28 * 56 / 112 = 14, above the floor of 28 * 0.25 = 7.
    EXPECT_EQ(label->effectiveFont().pointSize, 14);
    label->setMinimumScaleFactor(0.75);
    // The floor is now 28 * 0.75 = 21, where the text is still 84 wide; the font stops there
    // rather than shrinking on to fit.
    EXPECT_EQ(label->effectiveFont().pointSize, 21);
}

// Counts the nearly opaque pixels whose channels each lie within 40 of the colour. The rectangle
// is in pixels, with its right and bottom edges left out, and matches points only in an image
// rendered at scale 1. A smoothed edge pixel, half red on white, is about 255, 128, 128 and does
// not count, so tests ask for a minimum of ink rather than an exact number.
int countPixelsNear(const Image& image, Image::Pixel colour, const Rect& pixels)
{
    int count = 0;
    for (int y = static_cast<int>(pixels.minY()); y < static_cast<int>(pixels.maxY()); ++y) {
        for (int x = static_cast<int>(pixels.minX()); x < static_cast<int>(pixels.maxX()); ++x) {
            Image::Pixel p = image.pixel(x, y);
            if (p.a > 200 && std::abs(p.r - colour.r) < 40 && std::abs(p.g - colour.g) < 40
                && std::abs(p.b - colour.b) < 40)
                ++count;
        }
    }
    return count;
}

TEST(LabelTest, RendersTextInItsColourInsideTheBounds)
{
    auto root = View::make(Rect::make(0, 0, 200, 100));
    root->setBackgroundColor(Color::white());
    auto label = Label::make(Rect::make(10, 10, 100, 30));
    label->setFont(Font::systemFont(20));
    label->setTextColor(Color::red());
    label->setText("你好");
    root->addSubview(label);
    auto image = renderView(*root, 1);
    keepRender("ui-label-text.png", image);
    ASSERT_TRUE(image);
    Image::Pixel red {255, 0, 0, 255};
    EXPECT_GT(countPixelsNear(*image, red, Rect::make(10, 10, 40, 30)), 30);
    // Two glyphs of 20 points starting at 10 end at 50, so no red may appear from 52 on, although
    // the label itself reaches 110.
    EXPECT_EQ(countPixelsNear(*image, red, Rect::make(52, 0, 148, 100)), 0);
    EXPECT_EQ(countPixelsNear(*image, red, Rect::make(0, 41, 200, 59)), 0);

    label->setHighlightedTextColor(Color::blue());
    label->setHighlighted(true);
    image = renderView(*root, 1);
    keepRender("ui-label-highlighted.png", image);
    // The highlight colour replaces the text colour completely, so no red may be left anywhere.
    EXPECT_EQ(countPixelsNear(*image, red, Rect::make(0, 0, 200, 100)), 0);
    EXPECT_GT(countPixelsNear(*image, {0, 0, 255, 255}, Rect::make(10, 10, 40, 30)), 30);
}

TEST(LabelTest, ShadowIsTheTextAgainMovedByItsOffset)
{
    auto root = View::make(Rect::make(0, 0, 120, 60));
    root->setBackgroundColor(Color::white());
    auto label = Label::make(Rect::make(10, 10, 100, 30));
    label->setFont(Font::systemFont(20));
    label->setTextColor(Color::red());
    label->setText("你好");
    root->addSubview(label);
    Image::Pixel blue {0, 0, 255, 255};
    auto plain = renderView(*root, 1);
    EXPECT_EQ(countPixelsNear(*plain, blue, Rect::make(0, 0, 120, 60)), 0);
    EXPECT_FALSE(label->shadowColor());
    // The default offset is set from the start but draws nothing, as a shadow needs a colour.
    EXPECT_EQ(label->shadowOffset(), (Size {0, -1}));
    label->setShadowColor(Color::blue());
    label->setShadowOffset({0, 12});
    auto shadowed = renderView(*root, 1);
    keepRender("ui-label-shadow.png", shadowed);
    // Below the text, where the text itself is not.
    EXPECT_GT(countPixelsNear(*shadowed, blue, Rect::make(10, 30, 50, 30)), 20);
    // The offset moves the shadow only downwards, so like the text it ends near 50 and leaves the
    // columns from 60 on without blue.
    EXPECT_EQ(countPixelsNear(*shadowed, blue, Rect::make(60, 0, 60, 60)), 0);
    // The text is drawn over its shadow.
    Image::Pixel red {255, 0, 0, 255};
    EXPECT_GT(countPixelsNear(*shadowed, red, Rect::make(10, 10, 40, 30)), 30);
}

TEST(LabelTest, RendersAButtonsTitleAndBackground)
{
    auto root = View::make(Rect::make(0, 0, 200, 100));
    root->setBackgroundColor(Color::white());
    auto button = Button::make(Rect::make(20, 20, 120, 40));
    button->setBackgroundImage(Image::make(4, 4), ControlStateNormal);
    auto green = Image::make(4, 4);
    green->fill({0, 255, 0, 255});
    // The second image for the same state takes the place of the empty one set above.
    button->setBackgroundImage(green, ControlStateNormal);
    button->setTitle("按钮", ControlStateNormal);
    button->setTitleColor(Color::red(), ControlStateNormal);
    root->addSubview(button);
    auto image = renderView(*root, 1);
    keepRender("ui-label-button.png", image);
    ASSERT_TRUE(image);
    EXPECT_GT(countPixelsNear(*image, {255, 0, 0, 255}, Rect::make(20, 20, 120, 40)), 30);
    EXPECT_EQ(countPixelsNear(*image, {255, 0, 0, 255}, Rect::make(0, 0, 200, 20)), 0);
    // The image has just 16 pixels and the button covers 120 * 40 = 4800, so more than 2000 green
    // ones show that it was stretched over the button.
    EXPECT_GT(countPixelsNear(*image, {0, 255, 0, 255}, Rect::make(20, 20, 120, 40)), 2000);
    EXPECT_EQ(countPixelsNear(*image, {0, 255, 0, 255}, Rect::make(0, 60, 200, 40)), 0);
    resetSingletons();
}

TEST(LabelTest, KeptLayoutsFollowEveryChange)
{
    auto label = Label::make(Rect::make(0, 0, 120, 30));
    label->setFont(Font::systemFont(14));
    label->setText("你好");
    auto first = label->layoutWithin({120, 30}, 1);
    EXPECT_EQ(label->layoutWithin({120, 30}, 1), first); // kept while nothing changes
    // Lines made within a bounded width are not handed to another width, even though this text, 28
    // wide, fits both.
    EXPECT_NE(label->layoutWithin({60, 30}, 1), first);
    EXPECT_EQ(label->sizeThatFits({0, 0}).width, 28);

    // Each change is seen by the next measure and the next drawing.
    label->setText("你好你好");
    EXPECT_EQ(label->sizeThatFits({0, 0}).width, 56);
    label->setFont(Font::systemFont(20));
    EXPECT_EQ(label->sizeThatFits({0, 0}).width, 80);
    // Pixels of strong red and of strong blue ink.
    auto ink = [&] {
        auto image = renderView(*label, 1);
        std::pair<int, int> counts {0, 0};
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) {
                auto p = image->pixel(x, y);
                if (p.a < 200) continue;
                if (p.r > 200 && p.b < 60) ++counts.first;
                if (p.b > 200 && p.r < 60) ++counts.second;
            }
        return counts;
    };
    label->setTextColor(Color::red());
    auto red = ink();
    EXPECT_GT(red.first, 0);
    EXPECT_EQ(red.second, 0);
    label->setTextColor(Color {0, 0, 1, 1});
    // The lines were already laid out while the label was red, so this drawing shows that a kept
    // layout takes the present colour.
    auto blue = ink();
    EXPECT_EQ(blue.first, 0);
    EXPECT_GT(blue.second, 0);

    // A font that shrinks to fit follows the width of the bounds.
    label->setText("你好你好你好你好");
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.1);
    label->setFrame(Rect::make(0, 0, 80, 30));
    double narrow = label->layoutWithin({80, 30}, 1)->size().height;
    label->setFrame(Rect::make(0, 0, 160, 30));
    // The constraint is the same as for the narrow bounds, so only the bounds width tells the two
    // apart. Eight glyphs at 20 points need 160: they shrink to 10 points in 80 and keep 20 points
    // in 160, which makes the line taller.
    double wide = label->layoutWithin({80, 30}, 1)->size().height;
    EXPECT_GT(wide, narrow);
}

// Labels showing the same text the same way share its lines (rows set up again make new
// labels); a label that differs in any way lays the text out its own way.
TEST(LabelTest, ANewLabelWithAnothersTextLaysItOutItsOwnWay)
{
    const std::string text = "满199减20 满299减50";
    // Makes a new label with identical settings on each call, so two of them can match in the
    // shared list until one is changed.
    const auto base = [&] {
        auto label = Label::make(Rect::make(0, 0, 60, 200));
        label->setFont(Font::systemFont(14));
        label->setNumberOfLines(0);
        label->setText(text);
        return label;
    };
    // A change to the second label, with the font, line count and spacing that the layout built
    // for comparison then needs.
    struct Case {
        const char* what;
        std::function<void(Label&)> change;
        Font font = Font::systemFont(14);
        int lines = 0;
        double spacing = 0;
    };
    const Case cases[] = {
        {"the same", [](Label&) {}},
        {"a larger font", [](Label& l) { l.setFont(Font::systemFont(20)); }, Font::systemFont(20)},
        {"one line", [](Label& l) { l.setNumberOfLines(1); }, Font::systemFont(14), 1},
        {"spaced lines", [](Label& l) { l.setLineSpacing(6); }, Font::systemFont(14), 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = base();
        // Laying out the first label puts its lines in the shared list before the second one
        // exists. If a setting were left out of the comparison there, the second label would be
        // given these lines.
        first->layoutWithin({60, 200}, 0);
        auto second = base();
        c.change(*second);
        ParagraphStyle style;
        style.numberOfLines = c.lines;
        style.lineSpacing = c.spacing;
        // This layout is built directly, past both the label's slots and the shared list, so it
        // cannot have picked up lines made for another label.
        const Size alone = TextLayout(text, c.font, {60, kUnbounded}, style, Color::black()).size();
        EXPECT_EQ(second->sizeThatFits({60, 0}), alone);
        // The first label is measured after the second was changed, to show that sharing does not
        // carry a change back.
        EXPECT_EQ(first->sizeThatFits({60, 0}),
            TextLayout(text, Font::systemFont(14), {60, kUnbounded}, ParagraphStyle {}, Color::black()).size());
    }
    // Another colour draws in its own.
    auto black = base();
    // Drawing the black label first leaves its lines in the shared list for the red one to meet.
    renderView(*black, 1);
    auto red = base();
    red->setTextColor(Color::red());
    auto image = renderView(*red, 1);
    EXPECT_GT(countPixelsNear(*image, {255, 0, 0, 255}, Rect::make(0, 0, 60, 200)), 10);
}

TEST(LabelTest, OneLineDrawsWithTheLayoutItWasMeasuredWith)
{
    auto make = [] {
        auto label = Label::make(Rect::make(0, 0, 200, 40));
        label->setFont(Font::systemFont(15));
        label->setTextAlignment(TextAlignment::Center);
        label->setText("限时特卖 Deal ¥99");
        return label;
    };
    auto measured = make();
    // An unbounded measure of one line is the layout that later constraints may reuse when the
    // line fits in them.
    auto free = measured->layoutWithin({kUnbounded, kUnbounded}, 1);
    Size exact = free->exactSize();
    // The text is centred, yet the same layout serves a wider rectangle, because the alignment is
    // applied as the line is drawn.
    EXPECT_EQ(measured->layoutWithin({exact.width + 10, 40}, 1), free);
    // Narrower than the text: laid out anew, shortened.
    auto narrow = measured->layoutWithin({exact.width - 20, 40}, 1);
    EXPECT_NE(narrow, free);
    EXPECT_TRUE(narrow->isTruncated());
    // The same picture as a label that was never measured.
    measured->sizeThatFits({0, 0});
    // The free layout still sits in its slot, so the measure above finds it and this drawing uses
    // it again; the label made below has to lay out its line for the drawing itself.
    auto reused = renderView(*measured, 2);
    auto fresh = renderView(*make(), 2);
    ASSERT_TRUE(reused && fresh);
    EXPECT_EQ(reused->byteCount(), fresh->byteCount());
    EXPECT_TRUE(std::equal(reused->pixels(), reused->pixels() + reused->byteCount(), fresh->pixels()));
}

// The layout a label drew with is kept through what does not move its text (colours, the
// same values again) and made anew for what does; either way the next frame shows the change.
TEST(LabelTest, TheNextFrameShowsEveryChangeWhetherTheLayoutIsKeptOrMade)
{
    const std::string fits = "你好世界你好世界"; // 112 points in 150
    // Twelve glyphs are wider than the label's 150, so the line is cut. Only then do a second line
    // or another place for the cut change the picture.
    const std::string cut = "你好世界你好世界你好世界"; // 168 points
    struct Case {
        const char* name;
        std::string text;
        std::function<void(Label&)> change;
        // Whether the layout after the change is the very object drawn with before, and whether
        // the pixels differ.
        bool layoutKept;
        bool pictureChanges;
    };
    // The first three changes set what the label already has, so neither lines nor picture change.
    // Colour, highlight and disabling alter the ink alone and keep the lines. The others need new
    // ones: the width case, for example, squeezes 112 points of text into 90.
    const Case cases[] = {
        {"the same text", fits, [&](Label& l) { l.setText(fits); }, true, false},
        {"the same colour", fits, [](Label& l) { l.setTextColor(Color::black()); }, true, false},
        {"the same font", fits, [](Label& l) { l.setFont(Font::systemFont(14)); }, true, false},
        {"a colour", fits, [](Label& l) { l.setTextColor(Color::red()); }, true, true},
        {"highlighted", fits,
            [](Label& l) {
                // The colour alone would change nothing visible; it is drawn only once the label
                // is highlighted.
                l.setHighlightedTextColor(Color {0, 0, 1, 1});
                l.setHighlighted(true);
            },
            true, true},
        {"disabled", fits, [](Label& l) { l.setEnabled(false); }, true, true},
        {"a text", fits, [](Label& l) { l.setText("世界你好"); }, false, true},
        {"a font", fits, [](Label& l) { l.setFont(Font::boldSystemFont(14)); }, false, true},
        {"an alignment", fits, [](Label& l) { l.setTextAlignment(TextAlignment::Right); }, false, true},
        {"lines", cut, [](Label& l) { l.setNumberOfLines(2); }, false, true},
        {"a line break", cut, [](Label& l) { l.setLineBreakMode(LineBreakMode::TruncateHead); }, false, true},
        {"a width", fits, [](Label& l) { l.setFrame(Rect::make(0, 0, 90, 60)); }, false, true},
    };
    const auto make = [](const std::string& text) {
        auto label = Label::make(Rect::make(0, 0, 150, 60));
        label->setFont(Font::systemFont(14));
        label->setText(text);
        return label;
    };
    const auto samePixels = [](const Image& a, const Image& b) {
        // The sizes are compared first, because std::equal reads as many bytes from the second
        // image as the first one has.
        return a.byteCount() == b.byteCount() && std::equal(a.pixels(), a.pixels() + a.byteCount(), b.pixels());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = make(c.text);
        auto before = renderView(*label, 2);
        // Asks with the constraint that drawing uses, the size of the bounds, and so gets the
        // layout the picture was drawn with.
        auto drawnWith = label->layoutWithin(label->bounds().size, label->numberOfLines());
        c.change(*label);
        auto after = renderView(*label, 2);
        ASSERT_TRUE(before && after);
        // Holding the earlier layout in drawnWith matters here: it stays alive, so a new layout
        // cannot take its address and pass for the old one.
        EXPECT_EQ(label->layoutWithin(label->bounds().size, label->numberOfLines()) == drawnWith, c.layoutKept);
        EXPECT_EQ(!samePixels(*before, *after), c.pictureChanges);
        // The picture of a label that had the change from the start.
        auto fresh = make(c.text);
        // This label is changed before its first drawing, so it has no lines or ink of its own
        // from before the change.
        c.change(*fresh);
        auto expected = renderView(*fresh, 2);
        ASSERT_TRUE(expected);
        EXPECT_TRUE(samePixels(*after, *expected));
    }
}

TEST(LabelTest, LinesMeasuredWithinTheWidthServeTheDrawingWhenTheyFit)
{
    auto label = Label::make(Rect::make(0, 0, 56, 200));
    label->setFont(Font::systemFont(14));
    label->setNumberOfLines(0);
    label->setText("你好世界你好世界");
    // The measure keeps lines made for a width of 56 and an unbounded height: eight glyphs, four
    // to a line.
    Size fitted = label->sizeThatFits({56, kUnbounded});
    auto measured = label->layoutWithin({56, kUnbounded}, 0);
    EXPECT_EQ(measured->lineCount(), 2u);
    // The constraint differs from the measured one in its height, but both lines fit in it, so the
    // kept layout is returned.
    EXPECT_EQ(label->layoutWithin({56, fitted.height}, 0), measured);
    // Too low for both lines: laid out anew, one line.
    auto low = label->layoutWithin({56, fitted.height / 2}, 0);
    EXPECT_NE(low, measured);
    // With any number of lines allowed, the height is what limits the text here: half of it has
    // room for one line.
    EXPECT_EQ(low->lineCount(), 1u);
}

} // namespace

// A parent that sizes its label to the text lays out again when what the text measures
// changes, and only then.
TEST(LabelTest, AChangeOfWhatTheTextMeasuresLaysTheParentOutAgain)
{
    // Counts how often it is laid out; it does nothing else with the label.
    struct Parent : View {
        using View::View;
        int layouts = 0;
        void layoutSubviews() override { ++layouts; }
    };
    auto parent = makeShared<Parent>(Rect::make(0, 0, 200, 40));
    auto label = Label::make();
    parent->addSubview(label);
    label->setText("¥19.9");
    // Settles the layout that adding the label and setting its first text asked for, so that it is
    // not counted in the first case.
    parent->layoutIfNeeded();
    struct Case {
        const char* name;
        std::function<void()> change;
        int layouts;
    };
    // The cases run in order on one label and each starts from what the last one left: the same
    // text counts as the same only because the case before it set it. The attributed text asks for
    // a layout because its characters differ from the ones before.
    const Case cases[] = {
        {"new text", [&] { label->setText("¥1299"); }, 1},
        {"same text", [&] { label->setText("¥1299"); }, 0},
        {"colour", [&] { label->setTextColor(Color::fromRGB(0xE63B53)); }, 0},
        {"font", [&] { label->setFont(Font::systemFont(16)); }, 1},
        {"lines", [&] { label->setNumberOfLines(2); }, 1},
        {"attributed text", [&] { label->setAttributedText(AttributedString("¥2599")); }, 1},
        {"no text", [&] { label->setText(std::nullopt); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count starts at 0 for each case, and the call after the change lays out only if the
        // change asked for it.
        parent->layouts = 0;
        c.change();
        parent->layoutIfNeeded();
        EXPECT_EQ(parent->layouts, c.layouts);
    }
}
