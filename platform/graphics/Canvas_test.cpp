/*
 * Exercises Canvas, Image, Color and FrameBuffers by drawing small pictures and reading single
 * pixels back. Most tests follow one path: make a target image, draw on it through a Canvas in an
 * inner block, then look at the image once the block has ended and the destructor has written the
 * drawing back. Where a test must look while the canvas still lives, it calls image(), which
 * flushes first. Expected pixels are straight RGBA in pixel coordinates, whereas the drawing calls
 * take points, so on images of scale 2 the two differ by that factor. Exact comparison is used
 * where whole pixels are covered with plain colours, and near() where blending, filtering or
 * antialiasing rounds.
 */
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

using namespace platform;

namespace {

using Px = Image::Pixel;

// Sizes here are pixels, not points: blank(40, 40, 2) gives a canvas of 20 x 20 points. The kClear
// checks on undrawn pixels rest on the new image starting transparent.
ImagePtr blank(int w, int h, double scale = 1)
{
    return Image::make(w, h, scale);
}

::testing::AssertionResult near(const Px& actual, const Px& expected, int tolerance = 1)
{
    // The bytes widen to int before the subtraction, so 3 against 5 gives 2 and does not wrap
    // round.
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance
        && d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    // Returning a result instead of a bool puts both colours in the failure report. The int casts
    // matter because a stream prints an 8-bit integer as a character.
    return ::testing::AssertionFailure()
        << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
        << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
        << int(expected.a) << ")";
}

constexpr Px kRed {255, 0, 0, 255};
constexpr Px kBlue {0, 0, 255, 255};
constexpr Px kClear {0, 0, 0, 0};

} // namespace

TEST(CanvasTest, FillsRectsInPointsAtTheImageScale)
{
    // The rectangle runs from 5 to 15 points, so at scale 2 it covers pixels 10 to 29. The checks
    // take the first and last covered pixel and the neighbours 9 and 30, which catches an error of
    // one pixel at either edge.
    auto image = blank(40, 40, 2); // 20 x 20 points
    {
        // The block ends the canvas before the pixels are read. Without that, or a flush, the
        // image could still hold its old pixels while the drawing sits in the premultiplied
        // buffer.
        Canvas canvas(image);
        EXPECT_TRUE(canvas.isValid());
        EXPECT_EQ(canvas.size(), (Size {20, 20}));
        canvas.fillRect(Rect::make(5, 5, 10, 10), Color::red());
    }
    EXPECT_EQ(image->pixel(20, 20), kRed);
    EXPECT_EQ(image->pixel(10, 10), kRed); // (5, 5) points
    EXPECT_EQ(image->pixel(29, 29), kRed);
    EXPECT_EQ(image->pixel(9, 20), kClear);
    EXPECT_EQ(image->pixel(30, 20), kClear);

    // A null target must be harmless through the whole life of the canvas: drawing, asking for the
    // image and destruction.
    Canvas nothing(nullptr);
    EXPECT_FALSE(nothing.isValid());
    nothing.fillRect(Rect::make(0, 0, 1, 1)); // no-op
    EXPECT_EQ(nothing.image(), nullptr);
}

TEST(CanvasTest, StraightAlphaSurvivesThePremultipliedBuffer)
{
    // With 256 columns, x doubles as the alpha, so rows 0 and 1 hold one colour at every alpha
    // from 0 to 255.
    auto image = blank(256, 4);
    for (int x = 0; x < 256; ++x) {
        // Low alphas are the hard part. At alpha 1 a red of 200 premultiplies to 0.78, stored as
        // 1, which would convert back to 255, and at alpha 0 the colour would vanish. Only keeping
        // the old straight bytes of unchanged pixels passes the exact check.
        image->setPixel(x, 0, {200, 100, 50, std::uint8_t(x)}); // left alone: exact
        image->setPixel(x, 1, {200, 100, 50, std::uint8_t(x)}); // drawn over with nothing
    }
    {
        Canvas canvas(image);
        // A clear colour in Normal mode leaves the buffer's values as they were, so the row counts
        // as untouched even though a fill ran over it.
        canvas.fillRect(Rect::make(0, 1, 256, 1), Color::clear()); // touches nothing
        canvas.fillRect(Rect::make(0, 2, 256, 1), Color::make(200 / 255.0, 100 / 255.0, 50 / 255.0, 0.5));
        canvas.setBlendMode(BlendMode::Copy);
        canvas.fillRect(Rect::make(0, 3, 256, 1), Color::make(1, 128 / 255.0, 0, 0.75));
    }
    for (int x = 0; x < 256; ++x) {
        EXPECT_EQ(image->pixel(x, 0), (Px {200, 100, 50, std::uint8_t(x)}));
        EXPECT_EQ(image->pixel(x, 1), (Px {200, 100, 50, std::uint8_t(x)}));
    }
    // The alphas round from 0.5 * 255 = 127.5 to 128 and from 0.75 * 255 = 191.25 to 191. The
    // colours went through premultiplying and back, hence the tolerance of one step.
    EXPECT_TRUE(near(image->pixel(7, 2), {200, 100, 50, 128}));
    EXPECT_TRUE(near(image->pixel(7, 3), {255, 128, 0, 191}));
}

TEST(CanvasTest, RoundedRectsStrokesAndClips)
{
    auto image = blank(100, 100);
    {
        Canvas canvas(image);
        canvas.beginPath();
        // The corner arc is centred on (10, 10). The centre of pixel (0, 0) lies about 13.4 from
        // it, beyond the radius of 10, so that pixel stays clear, while (20, 0) sits on the
        // straight part of the top edge.
        canvas.addRoundedRect(Rect::make(0, 0, 40, 40), 10);
        canvas.setFillColor(Color::blue());
        canvas.fillPath();

        canvas.setStrokeColor(Color::red());
        // The stroke is centred on its path, so a width of 4 around y = 10 reaches from 8 to 12
        // and fills whole rows with no half-covered ones. That is why exact colours can be
        // expected.
        canvas.setLineWidth(4);
        canvas.beginPath();
        canvas.moveTo({50, 10});
        canvas.lineTo({90, 10});
        canvas.strokePath();

        // A clip can only shrink within one state, so the save and restore are what let the later
        // fill at (70, 70) through.
        canvas.save();
        canvas.clipToRect(Rect::make(50, 50, 10, 10));
        canvas.fillRect(Rect::make(40, 40, 60, 60), Color::green());
        canvas.restore();
        canvas.fillRect(Rect::make(70, 70, 5, 5), Color::green()); // the clip is gone
    }
    EXPECT_EQ(image->pixel(0, 0), kClear); // corners cut
    EXPECT_EQ(image->pixel(39, 39), kClear);
    EXPECT_EQ(image->pixel(20, 0), kBlue); // edges kept
    EXPECT_EQ(image->pixel(20, 20), kBlue);
    EXPECT_EQ(image->pixel(70, 8), kRed); // 4 points wide: rows 8...11
    EXPECT_EQ(image->pixel(70, 11), kRed);
    EXPECT_EQ(image->pixel(70, 7), kClear);
    EXPECT_EQ(image->pixel(70, 12), kClear);
    // Only the overlap of clip and fill is painted, from 50 to 60 both ways. (45, 45) and (65, 55)
    // are inside the filled rectangle but outside the clip.
    EXPECT_EQ(image->pixel(55, 55), (Px {0, 255, 0, 255}));
    EXPECT_EQ(image->pixel(45, 45), kClear);
    EXPECT_EQ(image->pixel(65, 55), kClear);
    EXPECT_EQ(image->pixel(72, 72), (Px {0, 255, 0, 255}));
}

TEST(CanvasTest, FillRulesDashesAndTransforms)
{
    auto image = blank(60, 60);
    {
        Canvas canvas(image);
        // A square inside a square, same direction: nonzero fills the hole, even-odd not.
        for (auto [rule, y] : {std::pair {FillRule::NonZero, 0.0}, std::pair {FillRule::EvenOdd, 30.0}}) {
            canvas.beginPath();
            canvas.addRect(Rect::make(0, y, 30, 30));
            // Both rectangles wind the same way, so the count inside the inner one is 2: not zero,
            // so NonZero paints it, but even, so EvenOdd leaves it out.
            canvas.addRect(Rect::make(10, y + 10, 10, 10));
            canvas.setFillColor(Color::red());
            canvas.fillPath(rule);
        }
        canvas.save();
        // The order matters: a later call acts on the coordinates first. The corner (5, 5) is
        // scaled to (10, 10) and then moved to (50, 10). With the calls swapped the move would be
        // doubled to 80, off the image.
        canvas.translate(40, 0);
        canvas.scaleBy(2, 2);
        canvas.fillRect(Rect::make(0, 0, 5, 5), Color::blue()); // (40, 0, 10, 10)
        EXPECT_EQ(canvas.transform(), AffineTransform::make(2, 0, 0, 2, 40, 0));
        canvas.restore();
        EXPECT_TRUE(canvas.transform().isIdentity());
        // Dashes: 2 on, 2 off.
        canvas.setStrokeColor(Color::blue());
        canvas.setLineWidth(2);
        // Dashes are measured from the start of the line at x = 32: columns 32 and 33 are on, 34
        // and 35 off, 36 and 37 on again. The line at y = 31 with width 2 fills rows 30 and 31.
        canvas.setLineDash(0, {2, 2});
        canvas.beginPath();
        canvas.moveTo({32, 31});
        canvas.lineTo({60, 31});
        canvas.strokePath();
    }
    EXPECT_EQ(image->pixel(15, 15), kRed);
    EXPECT_EQ(image->pixel(15, 45), kClear);
    EXPECT_EQ(image->pixel(5, 45), kRed);
    EXPECT_EQ(image->pixel(45, 5), kBlue);
    EXPECT_EQ(image->pixel(45, 11), kClear);
    EXPECT_EQ(image->pixel(32, 31), kBlue);
    EXPECT_EQ(image->pixel(34, 31), kClear);
    EXPECT_EQ(image->pixel(36, 31), kBlue);
}

TEST(CanvasTest, GradientsReachTheirEndColours)
{
    auto image = blank(101, 20);
    {
        Canvas canvas(image);
        // The ends sit on pixel centres. Pixel 0 is sampled at 0.5 and gets pure red, pixel 100 at
        // 100.5 gets pure blue, and pixel 50 falls exactly halfway, giving 127.5 in both channels.
        canvas.drawLinearGradient(Gradient::make({Color::red(), Color::blue()}), {0.5, 0}, {100.5, 0});
        // Gradients paint the whole clip, so this keeps the radial one to rows 10 to 19 and leaves
        // row 0 for the linear checks.
        canvas.clipToRect(Rect::make(0, 10, 101, 10));
        // Pixel (50, 15) is sampled at (50.5, 15.5), about 0.7 from the centre and so 1.4 %
        // towards black, near 251 instead of 255; the later tolerance of 6 allows for it. Pixel
        // (100, 15) is sampled just past the radius of 50 and is black only because the end colour
        // is extended.
        canvas.drawRadialGradient(
            Gradient::make({Color::white(), Color::black()}), {50, 15}, 0, {50, 15}, 50);
    }
    EXPECT_TRUE(near(image->pixel(0, 0), kRed));
    EXPECT_TRUE(near(image->pixel(100, 0), kBlue));
    EXPECT_TRUE(near(image->pixel(50, 0), {128, 0, 128, 255}));
    EXPECT_TRUE(near(image->pixel(50, 15), {255, 255, 255, 255}, 6));
    EXPECT_TRUE(near(image->pixel(100, 15), {0, 0, 0, 255}, 6));
}

TEST(CanvasTest, BlendModesOnKnownColours)
{
    // The destination fills the whole image and the source is painted over its inner part.
    // Expected is the straight-alpha result where the two meet.
    struct Case {
        BlendMode mode;
        Px destination;
        Color source;
        Px expected;
    };
    const Px grey {128, 128, 128, 255};
    // The values follow from the blend formulas. Normal at half alpha gives 255 * 0.5 + 128 * 0.5
    // = 191.5 for red. Screen gives 1 - 0.5 * 0.5 = 0.75, about 192. Overlay with mid grey leaves
    // the destination as it is. The destination in and out modes change only the alpha, so the
    // straight colour must survive the halving.
    const Case cases[] = {
        {BlendMode::Normal, grey, Color::make(1, 0, 0, 0.5), {192, 64, 64, 255}},
        {BlendMode::Multiply, {255, 128, 0, 255}, Color::make(0.5, 0.5, 0.5), {128, 64, 0, 255}},
        {BlendMode::Screen, grey, Color::make(0.5, 0.5, 0.5), {192, 192, 192, 255}},
        {BlendMode::Darken, {100, 200, 50, 255}, Color::make(150 / 255.0, 100 / 255.0, 1),
            {100, 100, 50, 255}},
        {BlendMode::Lighten, {100, 200, 50, 255}, Color::make(150 / 255.0, 100 / 255.0, 1),
            {150, 200, 255, 255}},
        {BlendMode::Overlay, {255, 0, 128, 255}, Color::make(0.5, 0.5, 0.5), {255, 0, 128, 255}},
        {BlendMode::Copy, grey, Color::make(1, 0, 0, 0.5), {255, 0, 0, 128}},
        {BlendMode::Clear, grey, Color::red(), kClear},
        {BlendMode::SourceIn, {10, 20, 30, 128}, Color::red(), {255, 0, 0, 128}},
        {BlendMode::SourceOut, {10, 20, 30, 255}, Color::red(), kClear},
        {BlendMode::DestinationIn, {10, 20, 30, 255}, Color::make(0, 0, 0, 0.5), {10, 20, 30, 128}},
        {BlendMode::DestinationOut, {10, 20, 30, 255}, Color::make(0, 0, 0, 0.5), {10, 20, 30, 128}},
        {BlendMode::DestinationOver, {0, 0, 255, 128}, Color::red(), {128, 0, 127, 255}},
        {BlendMode::PlusLighter, {100, 0, 0, 255}, Color::make(100 / 255.0, 0, 0), {200, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        auto image = blank(10, 10);
        image->fill(c.destination);
        {
            Canvas canvas(image);
            canvas.setBlendMode(c.mode);
            // The fill leaves a border of two pixels, so (0, 0) can show whether a mode such as
            // SourceIn reached beyond its shape.
            canvas.fillRect(Rect::make(2, 2, 6, 6), c.source);
        }
        // A tolerance of 2 is needed for the half-transparent results: at alpha 128 one step of a
        // premultiplied channel becomes about two steps once converted back.
        EXPECT_TRUE(near(image->pixel(5, 5), c.expected, 2));
        // Outside the shape nothing changes, whatever the mode.
        EXPECT_EQ(image->pixel(0, 0), c.destination);
    }
}

TEST(CanvasTest, AlphaMasksAndTransparencyLayers)
{
    // Stretched over 40 points, the opaque pixel governs the left half and the clear one the
    // right. The checks at x = 5 and x = 35 keep away from the middle, where stretching may mix
    // the two.
    auto mask = blank(2, 1);
    mask->setPixel(0, 0, {0, 0, 0, 255});
    mask->setPixel(1, 0, {0, 0, 0, 0});
    auto image = blank(40, 20);
    {
        Canvas canvas(image);
        canvas.save();
        canvas.clipToMask(Rect::make(0, 0, 40, 10), *mask);
        canvas.fillAll(Color::red());
        // This drops the mask. Without it the drawing below row 10 would fall outside the mask's
        // rectangle and vanish.
        canvas.restore();
        // Set after the restore, so this alpha holds for the blue square and is also the one the
        // layer takes up at its beginning.
        canvas.setAlpha(0.5);
        canvas.fillRect(Rect::make(0, 10, 10, 10), Color::blue());
        // A layer: two overlapping opaque squares composited once at half alpha.
        canvas.beginTransparencyLayer();
        // Inside the layer the alpha is back at 1, so columns 25 to 29, where the squares overlap,
        // are simply opaque red. Drawn straight onto the canvas at 0.5 each, they would add up to
        // 1 - 0.5 * 0.5 = 0.75.
        canvas.fillRect(Rect::make(20, 10, 10, 10), Color::red());
        canvas.fillRect(Rect::make(25, 10, 10, 10), Color::red());
        canvas.endTransparencyLayer();
    }
    EXPECT_EQ(image->pixel(5, 5), kRed);
    EXPECT_EQ(image->pixel(35, 5), kClear);
    EXPECT_TRUE(near(image->pixel(5, 15), {0, 0, 255, 128}));
    EXPECT_TRUE(near(image->pixel(22, 15), {255, 0, 0, 128}));
    EXPECT_TRUE(near(image->pixel(27, 15), {255, 0, 0, 128})); // not 75 %
}

// Saves made outside a layer stay open after it ends, and saves left open inside it close
// with it: drawing after the layer lands where the outer state says.
TEST(CanvasTest, TransparencyLayersKeepTheSaveStackBalanced)
{
    auto image = blank(40, 20);
    {
        Canvas canvas(image);
        canvas.save();
        canvas.translate(20, 0);
        // The layer resets alpha, blend mode and masks but not the transform: the blue square is
        // moved by 20 outside and by 10 inside, and so lands at (20, 10).
        canvas.beginTransparencyLayer();
        canvas.save();
        canvas.translate(0, 10); // left open on purpose
        canvas.fillRect(Rect::make(0, 0, 5, 5), Color::blue());
        // Ending the layer must also drop the save left open inside it. Otherwise red would land
        // at (20, 10) over the blue, and the next restore would close the inner save instead of
        // the outer one, putting green at (20, 0).
        canvas.endTransparencyLayer();
        canvas.fillRect(Rect::make(0, 0, 5, 5), Color::red()); // still translated by 20
        canvas.restore();
        canvas.fillRect(Rect::make(0, 0, 5, 5), Color::green()); // back at the origin
    }
    EXPECT_EQ(image->pixel(22, 12), (Px {0, 0, 255, 255}));
    EXPECT_EQ(image->pixel(22, 2), kRed);
    EXPECT_EQ(image->pixel(2, 2), (Px {0, 255, 0, 255}));
}

TEST(CanvasTest, ContentModesPlacePictures)
{
    struct Case {
        ContentMode mode;
        Size content;
        Rect expected;
    };
    const Rect bounds = Rect::make(10, 10, 100, 50);
    // Aspect fit takes the smaller factor: for 20 x 20 in 100 x 50 that is min(5, 2.5), giving 50
    // x 50 at x = 10 + (100 - 50) / 2 = 35. Aspect fill takes 5, so the height of 100 overflows
    // and y becomes 10 + (50 - 100) / 2 = -15. The positional modes keep the size: the right edge
    // gives 110 - 20 = 90, the bottom 60 - 10 = 50.
    const Case cases[] = {
        {ContentMode::ScaleToFill, {20, 20}, bounds},
        {ContentMode::ScaleAspectFit, {20, 20}, Rect::make(35, 10, 50, 50)},
        {ContentMode::ScaleAspectFill, {20, 20}, Rect::make(10, -15, 100, 100)},
        {ContentMode::ScaleAspectFit, {200, 50}, Rect::make(10, 22.5, 100, 25)},
        {ContentMode::Center, {20, 10}, Rect::make(50, 30, 20, 10)},
        {ContentMode::Top, {20, 10}, Rect::make(50, 10, 20, 10)},
        {ContentMode::Bottom, {20, 10}, Rect::make(50, 50, 20, 10)},
        {ContentMode::Left, {20, 10}, Rect::make(10, 30, 20, 10)},
        {ContentMode::Right, {20, 10}, Rect::make(90, 30, 20, 10)},
        {ContentMode::TopLeft, {20, 10}, Rect::make(10, 10, 20, 10)},
        {ContentMode::BottomRight, {20, 10}, Rect::make(90, 50, 20, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(rectForContentMode(c.mode, c.content, bounds), c.expected);
    }

    // Drawn: a 2 x 2 picture centred in 10 x 10, and aspect fit of 4 x 2 into 8 x 8.
    auto picture = imageWithColor(Color::red(), 2, 2);
    auto wide = imageWithColor(Color::blue(), 4, 2);
    auto image = blank(20, 10);
    {
        Canvas canvas(image);
        // Centring leaves (10 - 2) / 2 = 4 points on each side, so exactly pixels 4 and 5 are
        // covered. The other picture doubles to 8 x 4 and is centred vertically from row 2. Both
        // land on whole pixels, which allows exact checks.
        canvas.drawImage(*picture, Rect::make(0, 0, 10, 10), ContentMode::Center);
        canvas.drawImage(*wide, Rect::make(10, 0, 8, 8), ContentMode::ScaleAspectFit);
    }
    EXPECT_EQ(image->pixel(4, 4), kRed);
    EXPECT_EQ(image->pixel(5, 5), kRed);
    EXPECT_EQ(image->pixel(3, 4), kClear);
    EXPECT_EQ(image->pixel(6, 4), kClear);
    EXPECT_EQ(image->pixel(14, 2), kBlue); // rows 2...5
    EXPECT_EQ(image->pixel(14, 5), kBlue);
    EXPECT_EQ(image->pixel(14, 1), kClear);
    EXPECT_EQ(image->pixel(14, 6), kClear);
}

TEST(CanvasTest, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    // 6 x 6 picture at scale 2 (3 x 3 points), caps of 1 point: 2-pixel corners.
    auto picture = Image::make(6, 6, 2);
    // The colour tells where a pixel came from: red is 40 times its column and green 40 times its
    // row. The largest value, 200, still fits a byte.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            picture->setPixel(x, y, {std::uint8_t(x * 40), std::uint8_t(y * 40), 7, 255});
    auto image = blank(60, 40, 2); // 30 x 20 points
    {
        Canvas canvas(image);
        // Picture and target share the scale of 2, so a cap of 1 point is 2 pixels in both and the
        // corners are copied pixel for pixel.
        canvas.drawImage(*picture, Rect::make(0, 0, 30, 20), EdgeInsets::make(1, 1, 1, 1));
    }
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            // The last two target columns, 58 and 59, must match picture columns 4 and 5, and the
            // rows 38 and 39 likewise match rows 4 and 5.
            EXPECT_EQ(image->pixel(x, y), picture->pixel(x, y));
            EXPECT_EQ(image->pixel(58 + x, y), picture->pixel(4 + x, y));
            EXPECT_EQ(image->pixel(x, 38 + y), picture->pixel(x, 4 + y));
            EXPECT_EQ(image->pixel(58 + x, 38 + y), picture->pixel(4 + x, 4 + y));
        }
    // The middle comes from the picture's middle columns and rows only.
    Px middle = image->pixel(30, 20);
    // The caps leave picture columns and rows 2 and 3 for the middle, with values 80 and 120.
    // Filtering may give anything between them, but a value outside would mean that cap pixels
    // leaked in.
    EXPECT_GE(middle.r, 80);
    EXPECT_LE(middle.r, 120);
    EXPECT_GE(middle.g, 80);
    EXPECT_LE(middle.g, 120);
    EXPECT_EQ(middle.a, 255);
}

// Caps that take the whole picture leave no middle: the seam's pixels stretch over it, so
// a bubble drawn wider than its picture is closed, not four corners.
TEST(CanvasTest, CapsCoveringThePictureStretchTheSeam)
{
    auto picture = Image::make(6, 6, 2); // 3 x 3 points, a white inside in a red ring
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            picture->setPixel(x, y, (x == 0 || y == 0 || x == 5 || y == 5) ? kRed : Px {255, 255, 255, 255});
    auto image = blank(60, 40, 2);
    {
        Canvas canvas(image);
        // Two caps of 1.5 points use up all 3 points of the picture each way, so the seam lies
        // between pixels 2 and 3. There the picture is white inside and red on its outer ring,
        // which is what the stretched middle and edges must show.
        canvas.drawImage(*picture, Rect::make(0, 0, 30, 20), EdgeInsets::make(1.5, 1.5, 1.5, 1.5));
    }
    EXPECT_TRUE(near(image->pixel(30, 20), {255, 255, 255, 255})) << "the inside";
    EXPECT_TRUE(near(image->pixel(30, 0), kRed)) << "the top edge";
    EXPECT_TRUE(near(image->pixel(0, 20), kRed)) << "the left edge";
    EXPECT_TRUE(near(image->pixel(59, 39), kRed)) << "a corner";
}

TEST(CanvasTest, ResizablePicturesDrawNineSlicedWhereverAPictureIsDrawn)
{
    auto picture = Image::make(6, 6, 2);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            picture->setPixel(x, y, {std::uint8_t(x * 40), std::uint8_t(y * 40), 7, 255});
    // The insets travel with the returned picture. The checks that follow make sure the original
    // does not become resizable itself and that the pixels stay the same.
    auto stretchable = picture->resizableImageWithCapInsets(EdgeInsets::make(1, 1, 1, 1));
    ASSERT_TRUE(stretchable->isResizable());
    EXPECT_FALSE(picture->isResizable());
    EXPECT_EQ(stretchable->pixel(3, 3), picture->pixel(3, 3));
    auto sliced = blank(60, 40, 2);
    {
        Canvas canvas(sliced);
        canvas.drawImage(*picture, Rect::make(0, 0, 30, 20), EdgeInsets::make(1, 1, 1, 1));
    }
    auto drawn = blank(60, 40, 2);
    {
        Canvas canvas(drawn);
        // No insets are passed here: the picture's own must be picked up even on the way through a
        // content mode, and ScaleToFill gives the same rectangle as the reference drawing.
        canvas.drawImage(*stretchable, Rect::make(0, 0, 30, 20), ContentMode::ScaleToFill);
    }
    // Two opposite corners, a pixel inside a third corner and the middle, so that fixed and
    // stretched slices are both compared.
    for (auto [x, y] : {std::pair {0, 0}, {59, 39}, {1, 38}, {30, 20}})
        EXPECT_EQ(drawn->pixel(x, y), sliced->pixel(x, y)) << x << "," << y;
    // Negative caps count 0: the picture simply stretches.
    EXPECT_FALSE(picture->resizableImageWithCapInsets(EdgeInsets::make(-1, -2, 0, -3))->isResizable());
}

TEST(CanvasTest, AStretchedPictureAtAFractionOfAPixelShowsNoSeams)
{
    // One colour all over: wherever it is stretched every inside pixel is that colour.
    auto picture = imageWithColor({1, 0, 0, 1}, 44, 50);
    // The offsets put the slice borders at different fractions of a pixel. With offset 0 the left
    // cap ends at (10.3 + 12) * 2 = 44.6 pixels. Two antialiased slices meeting there would cover
    // 0.6 and 0.4 of one pixel and together give only 1 - 0.4 * 0.6 = 0.76, a visible line.
    for (const double offset : {0.0, 0.25, 0.3, 0.5, 0.7}) {
        auto image = blank(200, 120, 2);
        {
            Canvas canvas(image);
            // The two caps of 23 points need 46 where the rectangle has 43.3, so this case also
            // makes the caps shrink.
            canvas.drawImage(*picture, Rect::make(10.3 + offset, 5.2 + offset, 61.7, 43.3),
                EdgeInsets::make(23, 12, 23, 20));
        }
        // The loops stay inside the drawn area for every offset, since its outer edge may rightly
        // be half covered. ASSERT stops at the first bad pixel instead of reporting thousands.
        for (int y = 14; y < 94; ++y)
            for (int x = 24; x < 140; ++x)
                ASSERT_TRUE(near(image->pixel(x, y), kRed)) << x << "," << y << " at " << offset;
    }
}

TEST(CanvasTest, AnimatedPicturesShowEachFrameForItsDuration)
{
    auto red = imageWithColor({1, 0, 0, 1}, 2, 2);
    auto green = imageWithColor({0, 1, 0, 1}, 2, 2);
    auto blue = imageWithColor({0, 0, 1, 1}, 2, 2);
    EXPECT_EQ(Image::animatedImage({}, {}), nullptr);
    // A single frame makes a plain picture, which is why its list of frames is empty.
    auto still = Image::animatedImage({red}, {0.5});
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->images().empty());
    // The null frame is skipped and the durations pair with the frames that remain: red 0.5, green
    // 0.25, and blue 0.1 in place of -1. Were the null counted, blue would have no duration of its
    // own and the times below would shift.
    auto animated = Image::animatedImage({red, nullptr, green, blue}, {0.5, 0.25, -1});
    ASSERT_TRUE(animated);
    ASSERT_EQ(animated->images().size(), 3u);
    EXPECT_EQ(animated->pixel(0, 0), red->pixel(0, 0));
    EXPECT_DOUBLE_EQ(animated->duration(), 0.85); // the bad duration counts 0.1 s
    struct Case {
        double t;
        ImagePtr frame;
    };
    // A frame starts at its time and ends just before the next one: 0.49 is red, 0.5 already
    // green. The time wraps at the total, so 0.85 is red again and 1.4 counts as 0.55, which is
    // green.
    for (const Case& c : std::vector<Case> {{0, red}, {0.49, red}, {0.5, green}, {0.74, green}, {0.75, blue},
             {0.84, blue}, {0.85, red}, {1.4, green}})
        EXPECT_EQ(animated->frameAtTime(c.t), c.frame) << c.t;
    // A picture without frames answers with itself at any time, so callers need not tell the two
    // kinds apart.
    EXPECT_EQ(red->frameAtTime(3).get(), red.get());
}

TEST(CanvasTest, ImageContextsAndSample)
{
    // Nothing has been pushed on this thread yet, so there is no context to copy from.
    EXPECT_EQ(imageFromCurrentImageContext(), nullptr);
    beginImageContext({30, 20}, false, 2);
    ASSERT_NE(currentCanvas(), nullptr);
    // No colour is set, so the opaque black expected at the centre also checks the default fill
    // colour.
    currentCanvas()->fillEllipse(Rect::make(0, 0, 30, 20));
    // The copy has to be taken before the context ends, and it stays usable afterwards: its pixels
    // are read once the stack is empty again.
    ImagePtr drawn = imageFromCurrentImageContext();
    endImageContext();
    EXPECT_EQ(currentCanvas(), nullptr);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width(), 60);
    EXPECT_EQ(drawn->scale(), 2);
    EXPECT_EQ(drawn->pixel(30, 20), (Px {0, 0, 0, 255}));
    EXPECT_EQ(drawn->pixel(1, 1), kClear);

    // This canvas mixes gradient, clearing, rounded path, dashed arc and a fitted picture in one
    // scene. It is meant to be looked at: its pixels are not compared.
    Canvas canvas(Size {160, 100}, 2);
    canvas.fillAll(Color::white());
    canvas.drawLinearGradient(
        Gradient::make({Color::fromRGB(0xE63955), Color::fromRGB(0xFFB300)}), {0, 0}, {160, 0});
    canvas.clearRect(Rect::make(10, 10, 60, 40));
    canvas.beginPath();
    canvas.addRoundedRect(Rect::make(80, 10, 70, 40), 8);
    canvas.setFillColor(Color::white().withAlpha(0.8));
    canvas.fillPath();
    canvas.setStrokeColor(Color::black());
    canvas.setLineWidth(3);
    canvas.setLineCap(LineCap::Round);
    canvas.setLineDash(0, {6, 6});
    canvas.beginPath();
    // From 0 to 3π/2 clockwise is three quarters of a circle, from the right through the bottom
    // and the left to the top.
    canvas.addArc({40, 75}, 20, 0, 3 * M_PI / 2, true);
    canvas.strokePath();
    canvas.drawImage(*drawn, Rect::make(90, 60, 60, 30), ContentMode::ScaleAspectFit);
    // The sample is written only when the environment names a directory, so an ordinary run leaves
    // no file behind.
    if (const char* dir = std::getenv("KESTO_SAMPLE_DIR")) {
        auto png = encodePNG(*canvas.image());
        ASSERT_TRUE(png);
        std::ofstream(std::string(dir) + "/canvas-sample.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    }
}

// Pictures keep a converted copy for drawing: every way of changing the pixels after a
// draw must show at the next draw.
TEST(CanvasTest, APictureChangedAfterADrawDrawsItsNewPixels)
{
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    // Each must turn a red picture fully blue.
    struct Case {
        const char* how;
        void (*paintBlue)(Image&);
    };
    const Case cases[] = {
        {"setPixel", [](Image& p) {
             for (int y = 0; y < p.height(); ++y)
                 for (int x = 0; x < p.width(); ++x)
                     p.setPixel(x, y, kBlue);
         }},
        {"fill", [](Image& p) { p.fill(kBlue); }},
        {"premultipliedPixels", [](Image& p) {
             // One 32-bit value per pixel, alpha in the top byte and blue in the lowest. For an
             // opaque colour the premultiplied and straight values are equal, so this is the same
             // blue as kBlue.
             std::uint32_t* argb = p.premultipliedPixels();
             for (int i = 0; i < p.width() * p.height(); ++i)
                 argb[i] = 0xff0000ffu;
         }},
        {"pixels", [](Image& p) {
             // Only red and blue are written: green is already 0 and alpha 255 from the red the
             // picture was filled with. This works in RGBA byte order.
             std::uint8_t* bytes = p.pixels();
             for (std::size_t i = 0; i < p.byteCount(); i += 4) {
                 bytes[i] = 0;
                 bytes[i + 2] = 255;
             }
         }},
        {"row", [](Image& p) {
             for (int y = 0; y < p.height(); ++y)
                 for (int x = 0; x < p.width(); ++x) {
                     p.row(y)[4 * x] = 0;
                     p.row(y)[4 * x + 2] = 255;
                 }
         }},
        {"canvas", [](Image& p) {
             // sharedAs gives an owning pointer to the same picture, so the canvas draws into it
             // and not into a copy. The blue arrives at the latest when the canvas is destroyed at
             // the end of the lambda.
             Canvas c(p.sharedAs<Image>());
             c.fillAll(Color::blue());
         }},
        {"canvas still open", [](Image& p) {
             // The canvas is flushed, then draws again without flushing before the read.
             Canvas c(p.sharedAs<Image>());
             c.fillAll(Color::green());
             // The flush brings the picture up to date with green, so the fill after it has to
             // count as a new change. If only the first drawing were noticed, green would stay.
             c.flush();
             c.fillAll(Color::blue());
         }},
    };
    // At its own size, and scaled (drawn three times first, so a scaled copy is kept).
    for (int size : {4, 8})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.how << " at " << size);
            auto picture = blank(4, 4);
            picture->fill(kRed);
            auto target = blank(size, size);
            for (int time = 0; time < 3; ++time) {
                Canvas canvas(target);
                canvas.drawImage(*picture, Rect::make(0, 0, size, size));
            }
            ASSERT_EQ(target->pixel(1, 1), kRed);
            // The change comes after the drawings, when converted and scaled copies may already
            // exist. A copy that was not renewed would show red below.
            c.paintBlue(*picture);
            {
                Canvas canvas(target);
                canvas.drawImage(*picture, Rect::make(0, 0, size, size));
            }
            EXPECT_EQ(target->pixel(1, 1), kBlue);
            EXPECT_EQ(target->pixel(size - 1, size - 1), kBlue);
        }
}

// A canvas drawing into its own new picture: that picture drawn elsewhere between two of
// its drawings shows each state.
TEST(CanvasTest, APictureBeingDrawnInPlaceShowsEachStateWhenDrawnElsewhere)
{
    Canvas source(Size {4, 4}, 1);
    source.fillAll(Color::red());
    // This is the very image the canvas goes on drawing into, not a snapshot, so the same pointer
    // has to show red now and blue later.
    auto picture = source.image();
    auto target = blank(4, 4);
    {
        Canvas canvas(target);
        canvas.drawImage(*picture, Rect::make(0, 0, 4, 4));
    }
    EXPECT_EQ(target->pixel(2, 2), kRed);
    source.fillRect(Rect::make(0, 0, 4, 4), Color::blue());
    // Called only for its flush, and the result is dropped: source is still alive, so no
    // destructor brings the picture up to date before it is drawn below.
    source.image();
    {
        Canvas canvas(target);
        canvas.drawImage(*picture, Rect::make(0, 0, 4, 4));
    }
    EXPECT_EQ(target->pixel(2, 2), kBlue);
}

TEST(CanvasTest, OnePictureDrawnOnSeveralThreadsAtOnce)
{
    auto picture = blank(64, 64);
    picture->fill(kRed);
    std::vector<std::thread> threads;
    // Each thread counts in its own slot, so the increments need no lock. The vector is sized
    // beforehand and is not resized while the threads run.
    std::vector<int> right(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // The target and its canvas belong to one thread; the picture alone is shared.
                // Drawing 64 pixels into 16 makes the threads use the scaled drawing of that
                // picture at the same time.
                auto target = blank(16, 16);
                Canvas canvas(target);
                canvas.drawImage(*picture, Rect::make(0, 0, 16, 16));
                if (canvas.image()->pixel(8, 8) == kRed) ++right[t];
            }
        });
    // All threads must be joined before the counts are read, and before the locals they hold by
    // reference go out of scope.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(right, std::vector<int>(4, 50));
}

// A picture drawn again and again at one scaled size is drawn from a copy filtered to that
// size: every drawing must look as the first, faded, over a background and clipped. Made
// smaller, the copy may differ by one step of a channel (the filter's phase is rounded
// apart from the position, as it is for the picture drawn at another whole pixel).
TEST(CanvasTest, APictureDrawnAgainAtOneSizeLooksAsTheFirstTime)
{
    auto picture = blank(30, 20);
    // Colour and alpha both vary, so a shift or a wrong filter shows in some channel. The blue
    // term can pass 255, as for 29 ^ 2 = 31, times 9 = 279, which wraps to 23; any value serves as
    // long as it is the same each time.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            picture->setPixel(x, y,
                {std::uint8_t(x * 8), std::uint8_t(y * 12), std::uint8_t((x ^ y) * 9), std::uint8_t(60 + x * 6)});
    struct Case {
        const char* what;
        Rect rect;
        double alpha;
        int tolerance;
    };
    // At scale 2 the first case turns 30 x 20 pixels into 22 x 15 and the second into 80 x 62,
    // which also runs past the clip. In the third, x = 3.25 falls at pixel 6.5, between two
    // pixels.
    const Case cases[] = {
        {"smaller", Rect::make(3, 5, 11, 7.5), 1, 1},
        {"larger, faded", Rect::make(1.5, 2, 40, 31), 0.6, 0},
        {"off the pixel grid", Rect::make(3.25, 5, 11, 7), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ImagePtr> drawn;
        for (int time = 0; time < 4; ++time) {
            // Another picture sampled between the drawings, as other rows are in a frame: the
            // box that served the last drawing no longer holds it, so the copy is made.
            Canvas(Size {8, 8}, 2).drawImage(*blank(3, 3), Rect::make(0.5, 0, 5, 5));
            // A fresh canvas for each round, so the drawings differ only in how often the picture
            // was drawn before, not in what lay underneath.
            Canvas canvas(Size {48, 40}, 2);
            canvas.fillAll(Color::fromRGB(0x336699));
            canvas.clipToRect(Rect::make(2, 3, 30, 30));
            canvas.setAlpha(c.alpha);
            canvas.drawImage(*picture, c.rect);
            drawn.push_back(canvas.image());
        }
        const Image& first = *drawn.front();
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            SCOPED_TRACE(i);
            const std::uint8_t* a = first.pixels();
            // as_const picks the read-only access. The plain pixels() hands out writable bytes,
            // which is one of the ways a picture gets changed.
            const std::uint8_t* b = std::as_const(*drawn[i]).pixels();
            int worst = 0;
            for (std::size_t k = 0; k < first.byteCount(); ++k)
                worst = std::max(worst, std::abs(a[k] - b[k]));
            EXPECT_LE(worst, c.tolerance);
        }
    }
}

// A sampled picture faded so far that no pixel can show it (a fade-in's first frame) leaves
// the canvas as it was; a little more shows, and a mode that clears where it draws clears
// at any alpha.
TEST(CanvasTest, APictureFadedBelowAPixelLevelLeavesTheCanvasAsItWas)
{
    auto picture = imageWithColor(Color::white(), 30, 30);
    struct Case {
        const char* what;
        double alpha;
        BlendMode mode;
        bool changes;
    };
    // The first alpha is 255 / 65535, about 0.0039 or one level of 255. An alpha of 0.012 is about
    // three levels and moves the background's red of 0x33 by (255 - 51) * 0.012, about 2. SourceIn
    // replaces what is there by the faded source, so even the lowest alpha must change the pixels.
    const Case cases[] = {
        {"at the level cairo leaves out", double(0x00ff) / double(0xffff), BlendMode::Normal, false},
        {"a tenth of it", 0.0004, BlendMode::Normal, false},
        {"three levels", 0.012, BlendMode::Normal, true},
        {"drawn in, at the level left out", double(0x00ff) / double(0xffff), BlendMode::SourceIn, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(Size {40, 40}, 2);
        canvas.fillAll(Color::fromRGB(0x336699));
        // The bytes are copied out because the canvas goes on drawing into the same image; a
        // pointer kept from here would show the later state and compare equal to itself.
        const std::vector<std::uint8_t> before(
            std::as_const(*canvas.image()).pixels(), std::as_const(*canvas.image()).pixels() + canvas.image()->byteCount());
        canvas.setAlpha(c.alpha);
        canvas.setBlendMode(c.mode);
        canvas.drawImage(*picture, Rect::make(3.25, 4, 11, 11)); // sampled: scaled, off the grid
        const ImagePtr after = canvas.image();
        // The comparison is exact on purpose: a change of one step in one channel counts.
        const bool same = std::memcmp(before.data(), std::as_const(*after).pixels(), before.size()) == 0;
        EXPECT_EQ(!same, c.changes);
    }
}

// A frame buffer drawn again after its last frame was read as RGBA starts transparent:
// nothing of the earlier frame shows through.
TEST(CanvasFrameBuffersTest, AReusedBufferShowsNothingOfTheLastFrame)
{
    // With room for one image, the second canvas can only get the first one's buffer or a new one,
    // which makes the identity check below clear-cut.
    platform::FrameBuffers pool(1);
    platform::Image* first = nullptr;
    {
        // Both the canvas and the image pointer have to go at the end of this block. The pool
        // hands out an image again only when nobody else holds it.
        platform::Canvas canvas(platform::Size {4, 4}, 2, pool);
        canvas.fillRect(platform::Rect {0, 0, 4, 4}, platform::Color::fromRGB(0x336699));
        auto image = canvas.image();
        // A raw pointer, as a shared one would count as a holder and prevent the reuse. It serves
        // only to compare addresses.
        first = image.get();
        EXPECT_EQ(image->pixel(3, 3), (platform::Image::Pixel {0x33, 0x66, 0x99, 255}));
        // Puts a byte into the straight pixels that no drawing made, so clearing has to cover
        // pixels changed this way too.
        image->pixels()[0] = 7; // read and written as RGBA, as a screenshot writer may
    }
    platform::Canvas canvas(platform::Size {4, 4}, 2, pool);
    canvas.fillRect(platform::Rect {0, 0, 1, 1}, platform::Color::fromRGB(0xff0000));
    auto image = canvas.image();
    EXPECT_EQ(image.get(), first) << "the pool's buffer is drawn again";
    EXPECT_EQ(image->pixel(0, 0), (platform::Image::Pixel {255, 0, 0, 255}));
    // One point is 2 x 2 pixels here, so everything outside that red corner must be fully zero,
    // colour as well as alpha.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x >= 2 || y >= 2) EXPECT_EQ(image->pixel(x, y), (platform::Image::Pixel {})) << x << "," << y;
}

// The tangent arc rounds a corner the way a rounded rectangle of the same radius does, turns
// either way, and falls back to a line when there is nothing to round.
TEST(CanvasTest, TangentArcsRoundCornersBothWays)
{
    // Builds one square in either direction, starting in the middle of a side so that all four
    // corners are made by tangent arcs.
    const auto corners = [](bool clockwise, double radius) {
        Canvas canvas(blank(40, 40));
        canvas.setFillColor(Color::make(1, 0, 0, 1));
        canvas.beginPath();
        if (clockwise) {
            canvas.moveTo({0, 20});
            // With radius 10 the line runs from (0, 20) to (0, 10) and the arc ends at (10, 0).
            // The next call continues from there, so the straight sides come from the arcs' own
            // leading lines.
            canvas.addArcToPoint({0, 0}, {20, 0}, radius);
            canvas.addArcToPoint({40, 0}, {40, 20}, radius);
            canvas.addArcToPoint({40, 40}, {20, 40}, radius);
            canvas.addArcToPoint({0, 40}, {0, 20}, radius);
        } else {
            canvas.moveTo({20, 0});
            canvas.addArcToPoint({0, 0}, {0, 20}, radius);
            canvas.addArcToPoint({0, 40}, {20, 40}, radius);
            canvas.addArcToPoint({40, 40}, {40, 20}, radius);
            canvas.addArcToPoint({40, 0}, {20, 0}, radius);
        }
        // The last arc ends short of the starting point, at (0, 30) on the clockwise way with
        // radius 10, and this draws the remaining piece of that side.
        canvas.closePath();
        canvas.fillPath();
        return canvas.image();
    };
    Canvas reference(blank(40, 40));
    reference.setFillColor(Color::make(1, 0, 0, 1));
    reference.beginPath();
    reference.addRoundedRect(Rect::make(0, 0, 40, 40), 10);
    reference.fillPath();
    const auto rounded = reference.image();
    for (bool clockwise : {true, false}) {
        const auto image = corners(clockwise, 10);
        // Pixels (2, 2) and (3, 1) lie on the rim: the centre of (2, 2) is about 10.6 from the
        // arc's centre with a radius of 10. Their slight coverage depends on how the curve is
        // approximated, hence the tolerance of 8.
        for (auto [x, y] : {std::pair {0, 0}, {39, 0}, {0, 39}, {39, 39}, {2, 2}, {20, 20}, {0, 20}, {3, 1}})
            EXPECT_TRUE(near(image->pixel(x, y), rounded->pixel(x, y), 8))
                << clockwise << " " << x << "," << y;
        EXPECT_TRUE(near(image->pixel(0, 0), kClear));
        // Radius 0: square corners.
        EXPECT_TRUE(near(corners(clockwise, 0)->pixel(0, 0), kRed));
    }
    // Without a current point the path starts at the corner.
    Canvas canvas(blank(4, 4));
    canvas.beginPath();
    // Any start other than the corner's x of 1 would show that a tangent had been computed from a
    // point that does not exist.
    canvas.addArcToPoint({1, 2}, {3, 3}, 1);
    EXPECT_TRUE(canvas.hasCurrentPoint());
    EXPECT_EQ(canvas.currentPoint().x, 1);
}

TEST(ColorTest, KnowsAGreyMadeColourButComparesComponents)
{
    EXPECT_FALSE(Color::white().hasRGBAComponents());
    // The grey origin survives a change of alpha: withAlpha must carry the mark along and not
    // rebuild the colour from its components.
    EXPECT_FALSE(Color::fromWhite(0.5, 0.3).withAlpha(1).hasRGBAComponents());
    EXPECT_TRUE(Color::fromRGB(0xFFFFFF).hasRGBAComponents());
    EXPECT_TRUE(Color::make(1, 1, 1, 1).hasRGBAComponents());
    // Equality looks at the values alone, so colours that answer hasRGBAComponents differently can
    // still be equal.
    EXPECT_EQ(Color::white(), Color::fromRGB(0xFFFFFF));
    EXPECT_EQ(Color::fromWhite(0.5), Color::make(0.5, 0.5, 0.5, 1));
}

namespace {

// A 2 × 2-point tile at 2 pixels a point: red on the left half, blue on the right, the
// bottom right pixel see-through.
ImagePtr patternTile()
{
    // Four pixels at scale 2 make two points, so in a target of the same scale the tile repeats
    // every 4 pixels.
    ImagePtr tile = blank(4, 4, 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            tile->setPixel(x, y, x < 2 ? kRed : kBlue);
    tile->setPixel(3, 3, kClear);
    return tile;
}

} // namespace

TEST(ColorTest, APatternColourKeepsItsPictureAndComparesByIt)
{
    ImagePtr tile = patternTile();
    const Color pattern = Color::withPatternImage(tile);
    EXPECT_TRUE(pattern.isPattern());
    EXPECT_FALSE(pattern.hasRGBAComponents());
    EXPECT_EQ(pattern.patternImage(), tile);
    // The tile's see-through pixel does not lower the colour's own alpha, which acts as a separate
    // factor over the picture.
    EXPECT_EQ(pattern.a, 1);
    // Red fills 8 of the 16 pixels, and the clear one counts in the total: 8 / 16 = 0.5.
    EXPECT_NEAR(pattern.r, 0.5, 1e-9); // the picture's average
    EXPECT_EQ(Color::withPatternImage(tile), pattern); // one picture, one pattern
    // A second tile with the very same pixels is another picture. Patterns compare by the image
    // object, not by its contents.
    EXPECT_NE(Color::withPatternImage(patternTile()), pattern);
    // The components alone do not make the colours equal: the plain average colour has no picture.
    EXPECT_NE(pattern, Color::make(pattern.r, pattern.g, pattern.b, pattern.a));
    EXPECT_TRUE(pattern.withAlpha(0.5).isPattern());
    EXPECT_EQ(Color::withPatternImage(nullptr), Color::clear());
    EXPECT_EQ(Color::red().patternImage(), nullptr);
}

TEST(CanvasTest, APatternColourTilesItsPictureFromTheOriginInPoints)
{
    const Color pattern = Color::withPatternImage(patternTile());
    struct Case {
        const char* name;
        double alpha;
        Point translation;
    } cases[] = {{"opaque", 1, {0, 0}}, {"half see-through", 0.5, {0, 0}}, {"moved origin", 1, {1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr image = blank(20, 20, 2); // 10 × 10 points
        {
            Canvas canvas(image);
            canvas.fillAll(Color::white());
            // Tiling starts at the origin of user space, so moving the origin moves the tiles
            // together with the path. The white background is laid before the move.
            canvas.translate(c.translation.x, c.translation.y);
            canvas.setFillColor(pattern.withAlpha(c.alpha));
            canvas.beginPath();
            canvas.addRect(Rect::make(1, 1, 6, 6)); // pixels 2...13 before the move
            canvas.fillPath();
        }
        // A move of 1 point is 2 pixels, half a tile, so a pattern that stayed fixed to the canvas
        // would show red and blue swapped.
        const int shift = int(c.translation.x * 2);
        const auto expected = [&](int x, int y) {
            // Subtracting the shift gives the column within the moved tile. The loops begin at 2 +
            // shift, so the remainder is never taken of a negative number.
            const int tx = (x - shift) % 4, ty = y % 4;
            Px px = tx < 2 ? kRed : kBlue;
            // The tile's clear pixel lets the white background through at any alpha, so it is
            // settled before the mixing below.
            if (tx == 3 && ty == 3) return Px {255, 255, 255, 255};
            // Half of a full channel over white stays 255, and half of an empty one gives 127.5,
            // about 128. Green is empty in both tile colours, so it is 128 throughout.
            if (c.alpha < 1) // half over white
                return Px {std::uint8_t(px.r ? 255 : 128), 128, std::uint8_t(px.b ? 255 : 128), 255};
            return px;
        };
        for (int y = 2; y < 14; ++y)
            for (int x = 2 + shift; x < 14 + shift; ++x)
                ASSERT_TRUE(near(image->pixel(x, y), expected(x, y))) << x << ", " << y;
        // Outside the path nothing changed.
        EXPECT_EQ(image->pixel(1 + shift, 5), (Px {255, 255, 255, 255}));
        EXPECT_EQ(image->pixel(14 + shift, 5), (Px {255, 255, 255, 255}));
        EXPECT_EQ(image->pixel(5, 15), (Px {255, 255, 255, 255}));
    }
}
