/*
 * Renders a badge inside a coloured host view to check its pixels, then checks its stored look and
 * its sizing without rendering. Expected widths are measured with the badge's own base font size,
 * so the tests don't depend on exact glyph widths.
 */
#include "framework/QKUI/Vendor/Badge/QKBadgeView.h"

#include <gtest/gtest.h>

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Render.h"

using namespace platform;

namespace {

TEST(QKBadgeView, RedInsetWhiteTextClearFrameAndHidingLeavesNothing)
{
    auto host = View::make(Rect::make(0, 0, 40, 40));
    // Blue differs from each of the badge's colours, so a blue pixel means that the badge left
    // that spot bare.
    host->setBackgroundColor(Color::fromRGB(0x0000FF));
    auto badge = QKBadgeView::make("+5", Color::white(), Color::red(), Color::clear(), 0.8);
    badge->setFrame(Rect::make(9, 9, 22, 22));
    host->addSubview(badge);

    // Rendered at two pixels a point, which is why the probes below multiply their point
    // coordinates by 2.
    auto image = renderView(*host, 2);
    ASSERT_TRUE(image);
    // The inset beside the text is red; the clear frame lets the host show at the edge.
    EXPECT_EQ(image->pixel(2 * 12, 2 * 20), (Image::Pixel {255, 0, 0, 255}));
    EXPECT_EQ(image->pixel(2 * 9, 2 * 9), (Image::Pixel {0, 0, 255, 255}));
    // Glyph shapes depend on the font, so the middle of the badge is searched for one nearly white
    // pixel instead of probing a fixed spot. The limit of 240 allows for softened glyph edges.
    bool white = false;
    for (int x = 2 * 14; x < 2 * 26 && !white; ++x)
        for (int y = 2 * 16; y < 2 * 24 && !white; ++y) {
            const auto p = image->pixel(x, y);
            white = p.r > 240 && p.g > 240 && p.b > 240;
        }
    EXPECT_TRUE(white) << "the text is drawn in white";

    badge->setHidden(true);
    auto bare = renderView(*host, 2);
    // This is the middle of the badge, where inset or text would show if hiding had failed.
    EXPECT_EQ(bare->pixel(2 * 20, 2 * 20), (Image::Pixel {0, 0, 255, 255}));
}

TEST(QKBadgeView, KeepsTheLookItWasMadeWithAndTakesNewTexts)
{
    auto badge = QKBadgeView::make("+0", Color::white(), Color::red(), Color::clear(), 0.8, false);
    EXPECT_EQ(badge->badgeText(), "+0");
    EXPECT_DOUBLE_EQ(badge->badgeScaleFactor(), 0.8);
    EXPECT_FALSE(badge->badgeShining());
    badge->setBadgeText("+12");
    EXPECT_EQ(badge->badgeText(), "+12");
    // A scale of nothing would draw nothing at all; it reads as 1.
    EXPECT_DOUBLE_EQ(QKBadgeView::make("", Color::white(), Color::red(), Color::clear(), 0)->badgeScaleFactor(), 1.0);
}

TEST(QKBadgeView, ResizesToItsTextKeepingItsPlaceAndHeight)
{
    const double textHeight = 20;
    auto badge = QKBadgeView::make("1", Color::white(), Color::red(), Color::red());
    badge->setFrame(Rect::make(30, 40, textHeight, textHeight));
    // Carries the width from one text to the next, so the list must run from short to long for the
    // check that widths don't shrink.
    double last = 0;
    for (const std::string text : {"1", "9", "12", "99", "99+"}) {
        badge->autoBadgeSizeWithString(text);
        const Rect f = badge->frame();
        EXPECT_EQ(badge->badgeText(), text);
        EXPECT_EQ(f.origin, (Point {30, 40})) << text;
        EXPECT_DOUBLE_EQ(f.size.height, textHeight) << text;
        const double width = sizeWithFont(text, Font::boldSystemFont(QKBadgeView::baseFontSize)).width;
        // The least margin is 2 * 2 + 8 = 12, the same as 0.6 of the height of 20 that the sizing
        // adds.
        EXPECT_GE(f.size.width, width + 2 * QKBadgeView::baseFrameWidth + 8) << text << " fits with a margin";
        if (text.size() == 1) EXPECT_DOUBLE_EQ(f.size.width, textHeight) << text << " stays round";
        EXPECT_GE(f.size.width, last) << text;
        last = f.size.width;
    }
    // A larger scale widens the same text.
    auto large = QKBadgeView::make("", Color::white(), Color::red(), Color::red(), 2.0);
    large->setFrame(Rect::make(0, 0, textHeight, textHeight));
    large->autoBadgeSizeWithString("99+");
    EXPECT_GT(large->frame().size.width, last);
}

} // namespace
