/*
 * Checks where pictures land, what is drawn and what the resizing helpers return, using small
 * pictures of one or two colours whose single pixels can be read back exactly. Placing and turning
 * are driven by tables of named cases, so a failure prints the case's name. The drawing tests go
 * through drawn(), which opens an image context, runs the drawing and hands back the result; the
 * path test fills a canvas of its own instead. Contexts and pictures are made at scale 1 unless a
 * test is about scale, so points and pixels then have the same numbers.
 */
#include "framework/QKUI/UIImage/UIImage+QKCategory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"

using platform::ContentMode;
using platform::Image;
using platform::Rect;

namespace {

// Compared byte for byte as red, green, blue and alpha, which works because the probes sit away
// from blended edges.
constexpr Image::Pixel kRed {255, 0, 0, 255};
constexpr Image::Pixel kBlue {0, 0, 255, 255};
// What an untouched pixel of a transparent context holds; finding it proves that nothing was drawn
// there.
constexpr Image::Pixel kClear {0, 0, 0, 0};

// Width and height count pixels, so the size in points is these divided by the scale.
platform::ImagePtr solid(int width, int height, Image::Pixel colour, double scale = 1)
{
    auto image = Image::make(width, height, scale);
    image->fill(colour);
    return image;
}

// The picture is made at scale 1, so w and h are its size in points too.
struct ConvertCase {
    std::string name;
    int w, h;
    Rect rect;
    ContentMode mode;
    Rect expected;
};

TEST(ImageConvertRect, PlacesByContentMode)
{
    // A 10-point picture leaves 15 points over in this square. Centring gives 7.5, so the expected
    // 7 also shows that positions are rounded down.
    const Rect r = Rect::make(0, 0, 25, 25);
    // In the aspect rows one side is taken from the rectangle and the other follows the picture.
    // "fit wide" takes width 100, gets height 50 and y = (20 - 50) / 2 = -15. "fit square" is not
    // wider than tall, so it takes height 20 and x = (100 - 20) / 2 = 40. "fit floors" gets height
    // 6.67, cut to 6, and then y = (10 - 6) / 2 = 2.
    const std::vector<ConvertCase> cases = {
        {"center", 10, 10, r, ContentMode::Center, Rect::make(7, 7, 10, 10)},
        {"top", 10, 10, r, ContentMode::Top, Rect::make(7, 0, 10, 10)},
        {"bottom", 10, 10, r, ContentMode::Bottom, Rect::make(7, 15, 10, 10)},
        {"left", 10, 10, r, ContentMode::Left, Rect::make(0, 7, 10, 10)},
        {"right", 10, 10, r, ContentMode::Right, Rect::make(15, 7, 10, 10)},
        {"top left", 10, 10, r, ContentMode::TopLeft, Rect::make(0, 0, 10, 10)},
        {"top right", 10, 10, r, ContentMode::TopRight, Rect::make(15, 0, 10, 10)},
        {"bottom left", 10, 10, r, ContentMode::BottomLeft, Rect::make(0, 15, 10, 10)},
        {"bottom right", 10, 10, r, ContentMode::BottomRight, Rect::make(15, 15, 10, 10)},
        {"scale to fill", 10, 10, r, ContentMode::ScaleToFill, r},
        {"redraw", 10, 10, r, ContentMode::Redraw, r},
        {"offset rect", 10, 10, Rect::make(100, 50, 25, 25), ContentMode::Center,
            Rect::make(107, 57, 10, 10)},
        {"same size", 25, 25, r, ContentMode::BottomRight, r},
        // The aspect modes choose their side by wide or tall, not by the ratios.
        {"fit wide", 200, 100, Rect::make(0, 0, 100, 20), ContentMode::ScaleAspectFit,
            Rect::make(0, -15, 100, 50)},
        {"fit tall", 100, 200, Rect::make(0, 0, 50, 50), ContentMode::ScaleAspectFit,
            Rect::make(12, 0, 25, 50)},
        {"fill wide", 200, 100, Rect::make(0, 0, 50, 50), ContentMode::ScaleAspectFill,
            Rect::make(-25, 0, 100, 50)},
        {"fill tall", 100, 200, Rect::make(0, 0, 50, 30), ContentMode::ScaleAspectFill,
            Rect::make(0, -35, 50, 100)},
        {"fit square", 30, 30, Rect::make(0, 0, 100, 20), ContentMode::ScaleAspectFit,
            Rect::make(40, 0, 20, 20)},
        {"fit floors", 3, 2, Rect::make(0, 0, 10, 10), ContentMode::ScaleAspectFit, Rect::make(0, 2, 10, 6)},
    };
    for (const auto& c : cases) {
        auto image = solid(c.w, c.h, kRed);
        EXPECT_EQ(convertRect(*image, c.rect, c.mode), c.expected) << c.name;
    }
}

TEST(ImageConvertRect, PictureSizesAreInPoints)
{
    // Were pixels used instead of points, the result would be 20 x 20 and start at 2, not 7.
    auto image = solid(20, 20, kRed, 2); // 10 x 10 points
    EXPECT_EQ(convertRect(*image, Rect::make(0, 0, 25, 25), ContentMode::Center), Rect::make(7, 7, 10, 10));
}

// Draws into a fresh transparent 40 x 40 image context and returns what was drawn.
template <typename Draw> platform::ImagePtr drawn(Draw&& draw)
{
    // Not opaque, so the context starts out clear; scale 1 lets the tests probe pixels at point
    // coordinates.
    platform::beginImageContext({40, 40}, false, 1);
    draw();
    // The picture has to be taken while the context is still open; after endImageContext it is no
    // longer the current one.
    auto image = platform::imageFromCurrentImageContext();
    platform::endImageContext();
    return image;
}

TEST(ImageDrawInRect, AspectModesSpillPlacingModesAreClipped)
{
    auto wide = solid(200, 100, kRed);
    // Aspect fit into 20 x 4 at (10, 18): drawn 20 x 10 at (10, 15), over the rectangle.
    auto fit = drawn([&] { drawInRect(*wide, Rect::make(10, 18, 20, 4), ContentMode::ScaleAspectFit); });
    // The rectangle covers rows 18 to 21 and the drawn picture rows 15 to 24. Rows 16 and 23 are
    // therefore red only if nothing was clipped, while row 26 lies beyond the picture itself.
    EXPECT_EQ(fit->pixel(15, 16), kRed);
    EXPECT_EQ(fit->pixel(15, 23), kRed);
    EXPECT_EQ(fit->pixel(15, 26), kClear);

    // Centre mode: the 200 x 100 picture is cut at the 20 x 20 rectangle.
    auto centre = drawn([&] { drawInRect(*wide, Rect::make(10, 10, 20, 20), ContentMode::Center); });
    // The rectangle covers pixels 10 to 29 in both directions, so 10 and 29 are its outermost
    // pixels and 9 and 30 the first ones outside.
    EXPECT_EQ(centre->pixel(10, 10), kRed);
    EXPECT_EQ(centre->pixel(29, 29), kRed);
    EXPECT_EQ(centre->pixel(9, 15), kClear);
    EXPECT_EQ(centre->pixel(30, 15), kClear);
    EXPECT_EQ(centre->pixel(15, 30), kClear);
}

TEST(ImageDrawInRect, EqualSizesDrawStraightIn)
{
    // A 10 x 10 picture at (5, 5) fills pixels 5 to 14; 4 and 15 are the neighbours that must stay
    // clear.
    auto image = solid(10, 10, kBlue);
    auto out = drawn([&] { drawInRect(*image, Rect::make(5, 5, 10, 10), ContentMode::ScaleAspectFill); });
    EXPECT_EQ(out->pixel(5, 5), kBlue);
    EXPECT_EQ(out->pixel(14, 14), kBlue);
    EXPECT_EQ(out->pixel(15, 15), kClear);
    EXPECT_EQ(out->pixel(4, 4), kClear);
}

TEST(ImageDrawInRect, RoundedCornersAreCutAndTheStateRestored)
{
    auto image = solid(4, 4, kRed);
    auto out = drawn([&] {
        // No mode is passed, so the 4 x 4 picture is stretched over the whole 40 x 40 rectangle
        // before the corners are cut.
        drawInRect(*image, Rect::make(0, 0, 40, 40), 10);
        // The rounded clip is gone after the call.
        platform::currentCanvas()->fillRect(Rect::make(0, 0, 2, 2), platform::Color::blue());
    });
    EXPECT_EQ(out->pixel(20, 20), kRed);
    EXPECT_EQ(out->pixel(39, 20), kRed);
    EXPECT_EQ(out->pixel(20, 0), kRed);
    // The centre of this pixel is 8.5 points right of and below the arc's centre at (30, 30),
    // about 12 points away. That is more than the radius of 10, so it falls in the cut corner.
    EXPECT_EQ(out->pixel(38, 38), kClear);
    EXPECT_EQ(out->pixel(38, 1), kClear);
    EXPECT_EQ(out->pixel(1, 38), kClear);
    // The blue square lies wholly in the cut top left corner, so blue can show here only if the
    // rounded clip was undone.
    EXPECT_EQ(out->pixel(0, 0), kBlue);

    // Radius 0 must reach the outermost corner pixels, which any rounding of 10 would have cut.
    auto square = drawn([&] { drawInRect(*image, Rect::make(0, 0, 40, 40), 0); });
    EXPECT_EQ(square->pixel(0, 0), kRed);
    EXPECT_EQ(square->pixel(39, 39), kRed);
}

// There is nothing to compare: both overloads have to return normally while no image context is
// open.
TEST(ImageDrawInRect, NothingWithoutACanvas)
{
    auto image = solid(4, 4, kRed);
    drawInRect(*image, Rect::make(0, 0, 10, 10), ContentMode::Center);
    drawInRect(*image, Rect::make(0, 0, 10, 10), 3);
}

TEST(ImageRoundedRectPath, StartsMidRightAndZeroRadiusIsARectangle)
{
    platform::Canvas canvas({20, 20}, 1);
    // The helper adds to the canvas's path, so the caller starts a fresh one and fills it
    // afterwards.
    canvas.beginPath();
    addRoundedRectToPath(canvas, Rect::make(0, 0, 20, 10), 4);
    EXPECT_TRUE(canvas.hasCurrentPoint());
    canvas.setFillColor(platform::Color::red());
    canvas.fillPath();
    auto image = canvas.image();
    EXPECT_EQ(image->pixel(10, 5), kRed);
    // The pixel's centre is 3.5 points from the arc's centre in each direction, about 4.95 in all,
    // so it lies outside the radius of 4. The opposite corner at (19, 9) mirrors it.
    EXPECT_EQ(image->pixel(0, 0), kClear);
    EXPECT_EQ(image->pixel(19, 9), kClear);
    // Row 12 is below the rectangle, which ends at y = 10 on a canvas 20 high.
    EXPECT_EQ(image->pixel(10, 12), kClear);

    // A second canvas keeps the rounded fill from colouring the pixels that the plain rectangle is
    // checked on.
    platform::Canvas plain({20, 20}, 1);
    plain.beginPath();
    addRoundedRectToPath(plain, Rect::make(0, 0, 20, 10), 0);
    plain.setFillColor(platform::Color::red());
    plain.fillPath();
    EXPECT_EQ(plain.image()->pixel(0, 0), kRed);
    EXPECT_EQ(plain.image()->pixel(19, 9), kRed);
}

// A 2 x 1 picture: red on the left, blue on the right.
platform::ImagePtr redBlue()
{
    auto image = Image::make(2, 1);
    image->setPixel(0, 0, kRed);
    image->setPixel(1, 0, kBlue);
    return image;
}

// The width and height are those of the finished bitmap, after any turn. Each probe pairs an x, y
// position with the colour expected there.
struct TransformCase {
    std::string name;
    bool rotate;
    platform::ImageOrientation orientation;
    int width, height;
    // Pixels to look at, and what they hold.
    std::vector<std::pair<std::pair<int, int>, Image::Pixel>> probes;
};

TEST(ImageTransform, RedrawsAtTheSizeTurnedByTheOrientation)
{
    using O = platform::ImageOrientation;
    // The two colours tell a turn from a mere stretch. "down" swaps the ends, so blue comes first,
    // and "right" is a quarter clockwise, which brings the red left side to the top. The quarter
    // turns ask for 2 x 4 so that the long side stays long. "stretched" passes Left with rotate
    // off, so the orientation must have no effect.
    const std::vector<TransformCase> cases = {
        {"stretched", false, O::Left, 4, 2, {{{0, 0}, kRed}, {{3, 1}, kBlue}}},
        {"down", true, O::Down, 4, 2, {{{0, 0}, kBlue}, {{3, 1}, kRed}}},
        // Turned a quarter counter-clockwise: the right side comes on top.
        {"left", true, O::Left, 2, 4, {{{0, 0}, kBlue}, {{1, 3}, kRed}}},
        {"right", true, O::Right, 2, 4, {{{0, 0}, kRed}, {{1, 3}, kBlue}}},
        {"up", true, O::Up, 4, 2, {{{0, 0}, kRed}, {{3, 0}, kBlue}}},
        {"mirrored drawn as stored", true, O::UpMirrored, 4, 2, {{{0, 0}, kRed}, {{3, 0}, kBlue}}},
    };
    for (const auto& c : cases) {
        auto out = transformWidth(*redBlue(), c.width, c.height, c.rotate, c.orientation);
        // Stops here on null, since the checks below read through the pointer.
        ASSERT_TRUE(out) << c.name;
        EXPECT_EQ(out->width(), c.width) << c.name;
        EXPECT_EQ(out->height(), c.height) << c.name;
        EXPECT_EQ(out->scale(), 1) << c.name;
        for (const auto& [at, colour] : c.probes)
            EXPECT_EQ(out->pixel(at.first, at.second), colour)
                << c.name << " at " << at.first << "," << at.second;
    }
    // A zero and a negative side are both refused, once without and once with turning.
    EXPECT_EQ(transformWidth(*redBlue(), 0, 4, false), nullptr);
    EXPECT_EQ(transformWidth(*redBlue(), 4, -1, true), nullptr);
}

TEST(ImageScaleToSize, StretchedIntoANewPictureAtScaleOne)
{
    // 40 x 20 pixels at scale 2 make a picture of 20 x 10 points, so both its scale and its
    // proportions differ from the result's.
    auto source = solid(40, 20, kBlue, 2);
    source->setPixel(0, 0, kRed);
    auto out = imageScaleToSize(*source, {5, 30});
    ASSERT_TRUE(out);
    // At scale 1 the asked 5 x 30 points are also 5 x 30 pixels; keeping the source's scale of 2
    // would have given 10 x 60.
    EXPECT_EQ(out->width(), 5);
    EXPECT_EQ(out->height(), 30);
    EXPECT_EQ(out->scale(), 1);
    EXPECT_EQ(out->pixel(4, 29), kBlue);
    // One zero side is enough to make the size empty.
    EXPECT_EQ(imageScaleToSize(*source, {0, 10}), nullptr);
}

} // namespace
