/*
 * Checks the styling, layout, touch handling and drawing of the button classes and of the
 * strike-through label. Layout tests run layoutIfNeeded before reading frames, because the
 * positions are worked out in layoutSubviews. Drawing tests render a view to an image and read
 * single pixels, comparing colour channels with some tolerance instead of demanding exact colours.
 */
#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRectangleBorderButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRightArrowButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoUnderlinedButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "tests/support/KestoTest.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

class KestoButtonsTest : public KestoTest { };

TEST_F(KestoButtonsTest, BorderedStylesOnlyWhenAsked)
{
    auto plain = KestoRectangleBorderButton::make(Rect::make(0, 0, 80, 30));
    EXPECT_FALSE(plain->backgroundImageForState(ControlStateNormal)) << "made in code: no style yet";
    auto nib = KestoRectangleBorderButton::makeFromNib(Rect::make(0, 0, 80, 30));
    auto normal = nib->backgroundImageForState(ControlStateNormal);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->capInsets(), EdgeInsets::make(6, 6, 6, 6));
    EXPECT_EQ(nib->titleColorForState(ControlStateHighlighted), Color::white());
    // The red scheme is applied over the default one, so this also covers switching styles on a
    // button already in use.
    nib->redBorderButtonStyle();
    EXPECT_EQ(nib->titleColorForState(ControlStateNormal), Color::fromRGB(0xE63955));
    EXPECT_TRUE(nib->backgroundImageForState(ControlStateSelected));
}

TEST_F(KestoButtonsTest, TabButtonStacksPictureAndTitleAndKeepsDoubleTaps)
{
    auto tab = KestoTabButton::make(Rect::make(0, 0, 64, 49));
    // Calling through the base type makes name lookup start in Button, which selects its setImage
    // for an image and a state.
    Button& plain = *tab;
    plain.setImage(makeTestImage(40, 40), ControlStateNormal);
    tab->setTitle(std::string("首页"), ControlStateNormal);
    tab->setImgWidth(30);
    tab->layoutIfNeeded();
    const Rect picture = tab->imageView()->frame();
    EXPECT_DOUBLE_EQ(picture.size.width, 30);
    // Centred across the width: (64 - 30) / 2 = 17. The title below starts 3 points under the
    // picture, which is the button's default gap.
    EXPECT_DOUBLE_EQ(picture.origin.x, (64 - 30) / 2.0);
    EXPECT_DOUBLE_EQ(tab->titleLabel()->frame().origin.y, picture.maxY() + 3);
    EXPECT_DOUBLE_EQ(tab->titleLabel()->frame().size.width, 64);

    int pressed = 0;
    tab->addTarget([&pressed](Control&) { ++pressed; }, ControlEventTouchDown);
    auto window = Window::make();
    auto touch = std::make_shared<Touch>(0, window);
    // The tap count is set by hand and the touch goes straight to the button, so no first tap
    // comes before it.
    touch->setTapCount(2);
    // The button's own answer to a second tap, which a run of taps would mix with the first.
    tab->touchesBegan({touch}); // no block: nothing, and the base does not hear it
    EXPECT_EQ(pressed, 0);
    int doubled = 0;
    tab->setDoubleTapBlock([&doubled] { ++doubled; });
    tab->touchesBegan({touch});
    EXPECT_EQ(doubled, 1);
    EXPECT_EQ(pressed, 0);
}

TEST_F(KestoButtonsTest, ArrowButtonPutsTitleLeftAndArrowRight)
{
    auto button = KestoRightArrowButton::make(Rect::make(0, 0, 200, 40));
    button->setTitle(std::string("全部订单"), ControlStateNormal);
    button->setImage(makeTestImage(8, 14), ControlStateNormal);
    button->resetButtonStyle();
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button->titleLabel()->frame().origin.x, 10);
    // The arrow ends 5 points from the right edge, at x = 200 - 8 - 5 = 187, and is centred
    // vertically: (40 - 14) / 2 = 13.
    EXPECT_EQ(button->imageView()->frame(), Rect::make(200 - 8 - 5, 13, 8, 14));
}

TEST_F(KestoButtonsTest, StrikeAndUnderlineAreDrawnInTheTextColour)
{
    auto label = KestoDeleteLineLabel::make(Rect::make(0, 0, 60, 20));
    label->setTextColor(Color::fromRGB(0x0000FF));
    label->setBackgroundColor(Color::white());
    auto image = renderView(*label, 2);
    ASSERT_TRUE(image);
    // The line runs across the whole width, also where there is no text.
    const auto line = image->pixel(2, 21); // y = 10 + 0.5 points, at scale 2
    // On the white background blue and red are equal, so a clear lead of blue can only come from
    // the line.
    EXPECT_GT(line.b, line.r + 60);
    EXPECT_EQ(image->pixel(2, 4).r, 255) << "white elsewhere";

    auto button = KestoUnderlinedButton::make(Rect::make(0, 0, 120, 30));
    button->setTitle(std::string("查看规则"), ControlStateNormal);
    button->setTitleColor(Color::fromRGB(0xFF0000), ControlStateNormal);
    button->setBackgroundColor(Color::white());
    button->layoutIfNeeded();
    auto drawn = renderView(*button, 1);
    const Rect title = button->titleLabel()->frame();
    // Repeats the sum in KestoUnderlinedButton::drawRect, then cuts it to a whole pixel row; at
    // scale 1 a point is one pixel.
    const int lineY = static_cast<int>(title.maxY() + button->titleLabel()->font().descender() + 2);
    const auto px = drawn->pixel(static_cast<int>(title.minX() + 1), lineY);
    EXPECT_GT(px.r, 200);
    // White would also pass the red check; the low green value is what tells the line from the
    // background.
    EXPECT_LT(px.g, 120);
}

} // namespace
