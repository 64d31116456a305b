/*
 * Sets scores on a rating view and reads the coloured row's frame back.
 */
#include "framework/QKUI/Vendor/RatingView/RatingView.h"

#include <gtest/gtest.h>

#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

class RatingViewTest : public KestoTest { };

TEST_F(RatingViewTest, CutsTheColouredStarsToTheScore)
{
    auto stars = RatingView::make(Rect::make(0, 0, 100, 20));
    // Fixed frames make the expected widths independent of the size of the bundle's pictures.
    stars->backgroundImageView()->setFrame(Rect::make(0, 0, 100, 20));
    stars->foregroundImageView()->setFrame(Rect::make(0, 0, 100, 20));
    stars->setRating(2.5);
    EXPECT_DOUBLE_EQ(stars->foregroundImageView()->frame().size.width, 50);
    EXPECT_TRUE(stars->foregroundImageView()->clipsToBounds());
    // Above the top score the row grows past the background: 100 * 6 / 5 = 120.
    stars->setRating(6);
    EXPECT_DOUBLE_EQ(stars->foregroundImageView()->frame().size.width, 120) << "not clamped";
    EXPECT_TRUE(stars->backgroundImageView()->image()) << "the bundle's grey stars";
}

} // namespace
