/*
 * Renders a red 40 by 20 view through a shape mask and reads single pixels back, to check which
 * corners the mask cuts off and that a mask without a path cuts nothing.
 */
#include "platform/ui/ShapeLayer.h"

#include <gtest/gtest.h>

#include "platform/ui/GradientLayer.h"
#include "platform/ui/Render.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

TEST(ShapeLayer, AMaskKeepsOnlyWhatItsPathCovers)
{
    struct Case {
        unsigned corners;
        // True means the corner pixel stays red because that corner is square.
        bool topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {RectCornerAllCorners, false, false, false, false},
        {RectCornerTopLeft | RectCornerTopRight, false, false, true, true},
        {RectCornerBottomRight, true, true, true, false},
        {0, true, true, true, true},
    };
    const Image::Pixel red {0xFF, 0, 0, 0xFF};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corners);
        auto view = makeWithLayerClass<MaskedLayer, View>(Rect {{0, 0}, {40, 20}});
        view->setBackgroundColor(Color::red());
        auto masked = std::dynamic_pointer_cast<MaskedLayer>(view->layer());
        ASSERT_TRUE(masked);
        auto mask = ShapeLayer::make();
        mask->setFrame(view->bounds());
        // The radius of 25 is more than half the height, so the path clamps it to 10.
        mask->setPath(RoundedRectPath {view->bounds(), c.corners, Size {25, 25}});
        masked->setMask(mask);
        auto picture = renderView(*view, 1);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->pixel(20, 10), red); // the middle always stays
        EXPECT_EQ(picture->pixel(0, 0) == red, c.topLeft);
        EXPECT_EQ(picture->pixel(39, 0) == red, c.topRight);
        EXPECT_EQ(picture->pixel(0, 19) == red, c.bottomLeft);
        EXPECT_EQ(picture->pixel(39, 19) == red, c.bottomRight);
        // A radius beyond half the height rounds each chosen end into a half circle.
        if (c.corners == RectCornerAllCorners) {
            // With radius 10 the left end's arc is centred on (10, 10). Pixel (1, 3) has its
            // nearest corner at (2, 4), exactly 10 away, so it lies outside the arc, while (1, 10)
            // is about 8.5 from the centre and stays covered.
            EXPECT_NE(picture->pixel(1, 3), red);
            EXPECT_EQ(picture->pixel(1, 10), red);
        }
    }

    // Without a path the mask keeps everything.
    auto view = makeWithLayerClass<MaskedLayer, View>(Rect {{0, 0}, {40, 20}});
    view->setBackgroundColor(Color::red());
    std::dynamic_pointer_cast<MaskedLayer>(view->layer())->setMask(ShapeLayer::make());
    EXPECT_EQ(renderView(*view, 1)->pixel(0, 0), red);
}

} // namespace
