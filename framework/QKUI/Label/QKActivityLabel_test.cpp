/*
 * Builds loading labels in both modes and checks their look, their frames and whether their
 * animations run. In indicator mode the expected frames are derived from the text size that
 * oneLine measures, so they follow the font's real line height, while picture mode is checked
 * against fixed numbers. Most tests call layoutSubviews directly, so no run loop has to turn
 * before the frames are read. The picture tests open a virtual clock before they build the view
 * and, where timing matters, move it by hand.
 */
#include "framework/QKUI/Label/QKActivityLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/graphics/TextLayout.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/KestoTest.h"
#include "tests/support/TestImages.h"
#include "tests/support/VirtualClock.h"

using platform::Color;
using platform::Rect;

namespace {

// On the default 375-point-wide screen.
class QKActivityLabelTest : public KestoTest { };

// Measures the text with no width limit and a single line, so nothing wraps or is cut. The layout
// tests then apply the limits themselves.
platform::Size oneLine(const std::string& text, double size)
{
    platform::ParagraphStyle style;
    style.numberOfLines = 1;
    return platform::TextLayout(
        text, platform::Font::systemFont(size), {platform::kUnbounded, platform::kUnbounded}, style)
        .size();
}

struct StyleCase {
    int style;
    platform::ActivityIndicatorViewStyle indicator;
    Color textColor;
};

TEST_F(QKActivityLabelTest, TextColourAndSpinnerByStyle)
{
    // Style 7 covers any value outside the known three. Its text colour is compared with that of a
    // newly made label, because in that case the view leaves the label's own colour alone.
    const std::vector<StyleCase> cases = {
        {0, platform::ActivityIndicatorViewStyle::WhiteLarge, Color::white()},
        {1, platform::ActivityIndicatorViewStyle::White, Color::white()},
        {2, platform::ActivityIndicatorViewStyle::Gray, Color::make(99 / 255.0, 109 / 255.0, 125 / 255.0, 1)},
        {7, platform::ActivityIndicatorViewStyle::White, platform::Label::make()->textColor()},
    };
    for (const auto& c : cases) {
        auto view = QKActivityLabel::make(Rect::make(0, 0, 320, 44), c.style, "正在加载...");
        // An assertion rather than an expectation, since the lines below dereference the
        // indicator.
        ASSERT_TRUE(view->activityIndicator());
        EXPECT_EQ(view->activityIndicator()->activityIndicatorViewStyle(), c.indicator) << c.style;
        EXPECT_TRUE(view->activityIndicator()->isAnimating());
        EXPECT_EQ(view->label()->textColor(), c.textColor) << c.style;
        EXPECT_EQ(view->label()->font(), platform::Font::systemFont(17));
        EXPECT_EQ(view->label()->lineBreakMode(), platform::LineBreakMode::TruncateTail);
        EXPECT_EQ(view->label()->text(), std::optional<std::string>("正在加载..."));
        EXPECT_EQ(view->centerImageView(), nullptr);
        EXPECT_EQ(view->autoresizingMask(),
            unsigned(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight));
        // Indicator below, label above.
        ASSERT_EQ(view->subviews().size(), 2u);
        EXPECT_EQ(view->subviews()[0], view->activityIndicator());
        EXPECT_EQ(view->subviews()[1], view->label());
    }
    // Leaves out style and text, so the default arguments are what is checked here.
    auto plain = QKActivityLabel::make(Rect::make(0, 0, 10, 10));
    EXPECT_EQ(plain->activityIndicator()->activityIndicatorViewStyle(),
        platform::ActivityIndicatorViewStyle::White);
    EXPECT_FALSE(plain->label()->text());
    EXPECT_EQ(QKActivityLabel::makeWithStyle(2)->frame(), Rect::zero());
}

// One row of the layout table. The spinner is stopped after the view is made and before it is laid
// out, because a new view starts with it running.
struct LayoutCase {
    std::string name;
    double W, H;
    int style;
    std::string text;
    bool stopIndicator;
};

// The steps of the layout, written out once more from the sizes the test measures.
TEST_F(QKActivityLabelTest, IndicatorLayout)
{
    const std::vector<LayoutCase> cases = {
        {"small spinner beside the text", 320, 44, 1, "正在加载...", false},
        {"large spinner cut to the text's height", 320, 100, 0, "加载", false},
        {"stopped spinner: the text alone after the gap", 320, 44, 2, "正在加载...", true},
        {"wider than the screen", 500, 60, 2, "正在加载正在加载正在加载正在加载正在加载正在加载", false},
    };
    for (const auto& c : cases) {
        auto view = QKActivityLabel::make(Rect::make(0, 0, c.W, c.H), c.style, c.text);
        if (c.stopIndicator) view->activityIndicator()->stopAnimating();
        view->layoutSubviews();
        const platform::Size text = oneLine(c.text, 17);
        const double indicatorSide = c.style == 0 ? 37 : 20;
        // The spinner is drawn square and no higher than the text: a side of 37 beside text 20
        // high gives 20. A stopped spinner takes no room, but the gap of 6 after it stays.
        const double s = c.stopIndicator ? 0 : std::min(indicatorSide, text.height);
        // Content is centred within the view or the 375-point screen, whichever is narrower. A
        // view 500 wide is therefore laid out as if it were 375 wide.
        const double B = std::min(c.W, 375.0);
        // In a view wider than the screen the content width no longer depends on the text: with a
        // spinner of 20 it is 375 - 26 = 349.
        const double contentWidth = c.W > 375 ? 375 - (s + 6) : s + 6 + text.width;
        // Centres the taller of text and spinner between margins of 8 above and below. With H = 44
        // and a height of 20 this is floor(14 - 10) + 8 = 12.
        const double y = std::floor((c.H - 16) / 2 - std::max(text.height, s) / 2) + 8;
        // This is the label's left edge: half the content left of the centre, then past the
        // spinner and the gap. The spinner's own x is found by going back s + 6.
        const double x = std::floor(B / 2 - contentWidth / 2 + s + 6);
        EXPECT_EQ(
            view->label()->frame(), Rect::make(x, y, std::min(text.width, B - (s + 6) - 16), text.height))
            << c.name;
        EXPECT_EQ(view->activityIndicator()->frame(), Rect::make(x - (s + 6), y, s, s)) << c.name;
    }
}

// Repeats the layout with the constants worked in, so that a slip in the general formulas of the
// test above would not pass unnoticed.
TEST_F(QKActivityLabelTest, IndicatorLayoutInNumbers)
{
    auto view = QKActivityLabel::make(Rect::make(0, 0, 320, 100), 0, "加载");
    view->layoutSubviews();
    const double th = oneLine("加载", 17).height;
    ASSERT_LT(th, 37); // the large spinner is taller than the text
    // Two characters, each as wide as the font size: 2 * 17 = 34. The 40 used below is this width
    // plus the gap of 6.
    EXPECT_EQ(oneLine("加载", 17).width, 34);
    // Content th + 6 + 34 wide; the spinner drawn th high at the text's height.
    const double y = std::floor(42 - th / 2) + 8;
    // Were the text 20 high, x would be floor(160 - 30 + 26) = 156 and the spinner would start at
    // 130. The content then runs from 130 to 190, evenly about the centre at 160.
    const double x = std::floor(160 - (th + 40) / 2 + th + 6);
    EXPECT_EQ(view->activityIndicator()->frame(), Rect::make(x - th - 6, y, th, th));
    EXPECT_EQ(view->label()->frame(), Rect::make(x, y, 34, th));

    // Wider than the screen: laid out within 375 points, the label cut to fit.
    const std::string longText(60, 'W');
    auto wide = QKActivityLabel::make(Rect::make(0, 0, 600, 40), 1, longText);
    wide->layoutSubviews();
    const double s = std::min(20.0, oneLine(longText, 17).height);
    EXPECT_GT(oneLine(longText, 17).width, 375);
    // With a spinner of 20 the label is 375 - 26 - 16 = 333 wide. It starts at floor(187.5 - 174.5
    // + 26) = 39 and so ends at 372, inside the screen.
    EXPECT_EQ(wide->label()->frame().size.width, 375 - (s + 6) - 16);
    EXPECT_EQ(wide->label()->frame().origin.x, std::floor(187.5 - (375 - (s + 6)) / 2 + s + 6));
    EXPECT_LE(wide->label()->frame().origin.x + wide->label()->frame().size.width, 375);
}

TEST_F(QKActivityLabelTest, LaidOutWhenTheRunLoopTurns)
{
    auto view = QKActivityLabel::make(Rect::make(0, 0, 320, 44), 2, "正在加载...");
    // A new view is already marked for layout, so layoutIfNeeded has work to do. A label width
    // above zero shows that the pass reached layoutSubviews.
    EXPECT_TRUE(view->needsLayout());
    view->layoutIfNeeded();
    EXPECT_GT(view->label()->frame().size.width, 0);
}

std::vector<platform::ImagePtr> frames(int count)
{
    std::vector<platform::ImagePtr> images;
    for (int i = 0; i < count; ++i)
        images.push_back(makeTestImage(8, 8));
    return images;
}

TEST_F(QKActivityLabelTest, PictureModeLayoutAndLook)
{
    // Declared before the view, so the view is made under this clock and destroyed before it.
    VirtualClockScope clock;
    auto view = QKActivityLabel::make(Rect::make(0, 0, 320, 200), frames(4), 60, 40, "加载中");
    EXPECT_EQ(view->activityIndicator(), nullptr);
    ASSERT_TRUE(view->centerImageView());
    EXPECT_EQ(view->autoresizingMask(), unsigned(platform::AutoresizingNone));
    ASSERT_EQ(view->subviews().size(), 2u);
    EXPECT_EQ(view->subviews()[0], view->centerImageView());
    EXPECT_EQ(view->label()->font(), platform::Font::systemFont(15));
    EXPECT_EQ(view->label()->textAlignment(), platform::TextAlignment::Center);
    EXPECT_EQ(view->label()->textColor(), Color::make(0.5, 0.5, 0.5, 1));

    view->layoutSubviews();
    // The picture is centred across: (320 - 60) / 2 = 130. Picture 40, gap 20 and label 20 make
    // 80, which leaves (200 - 80) / 2 = 60 above, and the label starts at 60 + 40 + 20 = 120.
    EXPECT_EQ(view->centerImageView()->frame(), Rect::make(130, 60, 60, 40));
    EXPECT_EQ(view->label()->frame(), Rect::make(0, 120, 320, 20));
}

// Four pictures in 0.8 s give each 0.2 s. The clock stands at 0.25, 0.65 and 0.85 s in turn, which
// falls in pictures 1, 3 and, after the wrap, 0 again.
TEST_F(QKActivityLabelTest, PicturesCycleInEightTenthsOfASecond)
{
    VirtualClockScope clock;
    auto view = QKActivityLabel::make(Rect::make(0, 0, 320, 200), frames(4), 60, 40, "加载中");
    auto pictures = view->centerImageView();
    EXPECT_TRUE(pictures->isAnimating());
    EXPECT_EQ(pictures->animationDuration(), 0.8);
    EXPECT_EQ(pictures->currentAnimationFrame(), 0u);
    clock.advance(0.25);
    EXPECT_EQ(pictures->currentAnimationFrame(), 1u);
    clock.advance(0.4);
    EXPECT_EQ(pictures->currentAnimationFrame(), 3u);
    clock.advance(0.2); // 0.85 s: round again
    EXPECT_EQ(pictures->currentAnimationFrame(), 0u);
    EXPECT_TRUE(pictures->isAnimating());
}

TEST_F(QKActivityLabelTest, GoingAwayStopsTheAnimations)
{
    VirtualClockScope clock;
    auto view = QKActivityLabel::make(Rect::make(0, 0, 320, 200), frames(2), 60, 40, "加载中");
    // Holding the picture view and the spinner here keeps them alive after their parent is gone,
    // so their state can still be read. They must have been stopped explicitly, not merely
    // destroyed.
    auto pictures = view->centerImageView();
    auto spinnerView = QKActivityLabel::make(Rect::make(0, 0, 320, 44), 1, "x");
    auto spinner = spinnerView->activityIndicator();
    view.reset();
    spinnerView.reset();
    EXPECT_FALSE(pictures->isAnimating());
    EXPECT_FALSE(spinner->isAnimating());
    // The spinner also hides itself once it stops.
    EXPECT_TRUE(spinner->isHidden());
}

} // namespace
