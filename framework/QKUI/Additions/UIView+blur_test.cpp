/*
 * Checks the size, scale and look of a blurred snapshot, and the null results, with a view whose
 * left half is white and right half black.
 */
#include "framework/QKUI/Additions/UIView+blur.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"
#include "tests/support/KestoTest.h"

namespace {

class BlurredSnapshot : public KestoTest { };

TEST_F(BlurredSnapshot, BoundsSizeAtTheScreenScaleBlurredAndLightened)
{
    // At scale 2 the 60 by 20 point view becomes 120 by 40 pixels, and the colour border at 30
    // points falls on pixel column 60. The samples at 55 and 65 lie 5 pixels to either side.
    platform::screen().scale = 2;
    auto view = platform::View::make(platform::Rect::make(40, 40, 60, 20));
    view->setBackgroundColor(platform::Color::black());
    auto half = platform::View::make(platform::Rect::make(0, 0, 30, 20));
    half->setBackgroundColor(platform::Color::white());
    view->addSubview(half);

    auto image = blurredSnapshot(view);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 120);
    EXPECT_EQ(image->height(), 40);
    EXPECT_EQ(image->scale(), 2);
    // The sharp black and white halves meet in a soft edge, and black is lifted by the
    // light tint.
    const auto dark = image->pixel(119, 20);
    const auto edgeLeft = image->pixel(55, 20);
    const auto edgeRight = image->pixel(65, 20);
    EXPECT_GT(dark.r, 0);
    EXPECT_GT(edgeLeft.r, edgeRight.r);
    EXPECT_LT(edgeLeft.r, 255);
    EXPECT_GT(edgeRight.r, dark.r);
}

TEST_F(BlurredSnapshot, NothingForNoViewOrAnEmptyOne)
{
    EXPECT_EQ(blurredSnapshot(std::shared_ptr<platform::View>()), nullptr);
    // One zero side is enough for null, even with a height of 10.
    EXPECT_EQ(blurredSnapshot(platform::View::make(platform::Rect::make(0, 0, 0, 10))), nullptr);
}

} // namespace
