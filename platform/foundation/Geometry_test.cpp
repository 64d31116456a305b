/*
 * Checks the rectangle and affine transform arithmetic against results worked out by hand. Most
 * comparisons are exact, which holds because the inputs are small whole numbers that doubles
 * represent without error. Where a rotation or an inverse brings in rounding, the checks allow a
 * small tolerance instead.
 */
#include "platform/foundation/Geometry.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace platform;

namespace {

// Compares field by field with a tolerance, for rectangles that went through sine and cosine.
void expectNear(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

} // namespace

TEST(GeometryTest, RectEdgesReadTheStandardizedRectangle)
{
    // A width of -4 from x = 10 covers 6 to 10, so the origin is the right edge here.
    Rect r = Rect::make(10, 20, -4, 6);
    EXPECT_EQ(r.minX(), 6);
    EXPECT_EQ(r.maxX(), 10);
    EXPECT_EQ(r.minY(), 20);
    EXPECT_EQ(r.maxY(), 26);
    EXPECT_EQ(r.width(), 4);
    EXPECT_EQ(r.height(), 6);
    EXPECT_EQ(r.standardized(), Rect::make(6, 20, 4, 6));
    EXPECT_EQ(Rect::zero(), Rect::make(0, 0, 0, 0));
    EXPECT_TRUE(Rect::zero().isEmpty());
    // One zero side is enough to be empty, though such a rectangle is not null.
    EXPECT_TRUE(Rect::make(1, 1, 5, 0).isEmpty());
    EXPECT_FALSE(Rect::make(1, 1, 5, 1).isEmpty());
    EXPECT_TRUE(Rect::null().isNull());
    EXPECT_TRUE(Rect::null().isEmpty());
}

TEST(GeometryTest, ContainsIsHalfOpen)
{
    Rect r = Rect::make(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(Point {0, 0}));
    EXPECT_TRUE(r.contains(Point {9.99, 9.99}));
    EXPECT_FALSE(r.contains(Point {10, 5}));
    EXPECT_FALSE(r.contains(Point {5, 10}));
    EXPECT_FALSE(r.contains(Point {-0.1, 5}));
    // Unlike a point, an inner rectangle may share the maximum edges: 2 + 8 = 10 still fits, while
    // 2 + 9 = 11 does not.
    EXPECT_TRUE(r.contains(Rect::make(2, 2, 8, 8)));
    EXPECT_FALSE(r.contains(Rect::make(2, 2, 9, 8)));
}

TEST(GeometryTest, IntersectionAndUnion)
{
    struct Case {
        Rect a, b;
        bool intersects;
        Rect intersection, unionRect;
    };
    const Case cases[] = {
        {Rect::make(0, 0, 10, 10), Rect::make(5, 5, 10, 10), true, Rect::make(5, 5, 5, 5),
            Rect::make(0, 0, 15, 15)},
        {Rect::make(0, 0, 10, 10), Rect::make(2, 3, 4, 5), true, Rect::make(2, 3, 4, 5),
            Rect::make(0, 0, 10, 10)},
        // Touching along an edge only.
        {Rect::make(0, 0, 10, 10), Rect::make(10, 0, 5, 5), false, Rect::null(), Rect::make(0, 0, 15, 10)},
        {Rect::make(0, 0, 1, 1), Rect::make(5, 5, 1, 1), false, Rect::null(), Rect::make(0, 0, 6, 6)},
        // A negative size is standardized first.
        {Rect::make(10, 10, -10, -10), Rect::make(5, 5, 10, 10), true, Rect::make(5, 5, 5, 5),
            Rect::make(0, 0, 15, 15)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.intersects);
        EXPECT_EQ(c.b.intersects(c.a), c.intersects);
        // For disjoint pairs this compares two null rectangles, which works because infinity
        // equals itself.
        EXPECT_EQ(c.a.intersection(c.b), c.intersection);
        EXPECT_EQ(c.a.unionWith(c.b), c.unionRect);
        // The union is checked both ways round, since the order of the operands must not matter.
        EXPECT_EQ(c.b.unionWith(c.a), c.unionRect);
    }
    EXPECT_EQ(Rect::null().unionWith(Rect::make(1, 2, 3, 4)), Rect::make(1, 2, 3, 4));
    EXPECT_FALSE(Rect::null().intersects(Rect::make(0, 0, 10, 10)));
}

TEST(GeometryTest, OffsetAndInset)
{
    Rect r = Rect::make(10, 20, 100, 50);
    EXPECT_EQ(r.offset(5, -5), Rect::make(15, 15, 100, 50));
    EXPECT_EQ(r.inset(10, 5), Rect::make(20, 25, 80, 40));
    // Negative insets grow both sides: the width becomes 100 + 2 * 10 = 120.
    EXPECT_EQ(r.inset(-10, -5), Rect::make(0, 15, 120, 60));
    // Taking 60 from each side leaves 100 - 120 = -20, so the result is null.
    EXPECT_TRUE(r.inset(60, 0).isNull());
    // The order is top, left, bottom, right: x = 10 + 2, y = 20 + 1, width = 100 - 2 - 4 and
    // height = 50 - 1 - 3.
    EXPECT_EQ(r.inset(EdgeInsets::make(1, 2, 3, 4)), Rect::make(12, 21, 94, 46));
}

TEST(GeometryTest, AffineTransforms)
{
    EXPECT_TRUE(AffineTransform::identity().isIdentity());
    EXPECT_EQ(AffineTransform::identity().apply(Point {3, 4}), (Point {3, 4}));

    AffineTransform scale = AffineTransform::makeScale(2, 3);
    AffineTransform move = AffineTransform::makeTranslation(10, 20);
    // Concatenation applies the receiver first.
    EXPECT_EQ(scale.concat(move).apply(Point {1, 1}), (Point {12, 23}));
    // The move gives (11, 21) first, then the scale doubles x and triples y; the other order above
    // gave (12, 23).
    EXPECT_EQ(move.concat(scale).apply(Point {1, 1}), (Point {22, 63}));
    // translated() applies the translation before the receiver.
    EXPECT_EQ(scale.translated(10, 20).apply(Point {1, 1}), (Point {22, 63}));
    EXPECT_EQ(scale.apply(Size {1, 1}), (Size {2, 3}));
    EXPECT_EQ(move.apply(Size {1, 1}), (Size {1, 1}));

    AffineTransform quarter = AffineTransform::makeRotation(std::numbers::pi / 2);
    Point p = quarter.apply(Point {1, 0});
    // The cosine of the double nearest to a quarter turn is tiny but not zero, so an exact
    // comparison would fail.
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    // The corner (10, 20) goes to (-20, 10), so the box reaches left of the origin, and width and
    // height trade places.
    expectNear(quarter.apply(Rect::make(0, 0, 10, 20)), Rect::make(-20, 0, 20, 10));

    AffineTransform t = scale.concat(quarter).concat(move);
    // The point goes to (14, -9) by the scale, (9, 14) by the rotation and (19, 34) by the move;
    // the inverse has to undo all three.
    Point back = t.inverted().apply(t.apply(Point {7, -3}));
    EXPECT_NEAR(back.x, 7, 1e-9);
    EXPECT_NEAR(back.y, -3, 1e-9);
}
