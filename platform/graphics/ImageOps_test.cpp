/*
 * Runs the image operations on tiny pictures whose results can be worked out by hand, then reads
 * single pixels back and compares them. Orientation and crop tests use numbered(), where a pixel's
 * colour encodes its position, and at(), which gives the colour expected from a source position,
 * so a match shows where that pixel went. Flat pictures and one hard edge serve the scaling and
 * blur tests, because any wrong weight shows up as a changed value. Pixels that are only moved are
 * compared exactly, while some averaged or blended ones may be off by one 8-bit step.
 */
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageOps.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Px = Image::Pixel;

// A 3 x 2 picture with a different colour in every pixel.
ImagePtr numbered()
{
    // Scale 2 rather than 1, so that an operation which drops the scale is noticed. All pixels are
    // opaque, so converting to premultiplied colours and back loses nothing; (2, 1) holds {20, 10,
    // 0, 255}.
    auto image = Image::make(3, 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image->setPixel(x, y, {std::uint8_t(10 * x), std::uint8_t(10 * y), 0, 255});
    return image;
}

// Must stay in step with the formula in numbered(), since the tests use it as the expected value.
Px at(int x, int y)
{
    return {std::uint8_t(10 * x), std::uint8_t(10 * y), 0, 255};
}

} // namespace

TEST(ImageOpsTest, OrientationsTurnAndMirror)
{
    auto image = numbered(); // W 3, H 2
    struct Case {
        ImageOrientation orientation;
        int width, height;
        // Where the source's top-left (0, 0) and top-right (2, 0) pixels land.
        int x0, y0, x2, y2;
    };
    // Two corners of the top edge are enough: each of the eight orientations sends that edge to a
    // different place or direction. With Right, (x, y) goes to (H - 1 - y, x), so (0, 0) lands at
    // (1, 0) and (2, 0) at (1, 2).
    const Case cases[] = {
        {ImageOrientation::Up, 3, 2, 0, 0, 2, 0},
        {ImageOrientation::Down, 3, 2, 2, 1, 0, 1},
        {ImageOrientation::UpMirrored, 3, 2, 2, 0, 0, 0},
        {ImageOrientation::DownMirrored, 3, 2, 0, 1, 2, 1},
        {ImageOrientation::Right, 2, 3, 1, 0, 1, 2}, // a quarter turn clockwise
        {ImageOrientation::Left, 2, 3, 0, 2, 0, 0}, // counter-clockwise
        {ImageOrientation::LeftMirrored, 2, 3, 0, 0, 0, 2},
        {ImageOrientation::RightMirrored, 2, 3, 1, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.orientation));
        auto out = orientImage(*image, c.orientation);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->width(), c.width);
        EXPECT_EQ(out->height(), c.height);
        EXPECT_EQ(out->scale(), 2);
        EXPECT_EQ(out->pixel(c.x0, c.y0), at(0, 0));
        EXPECT_EQ(out->pixel(c.x2, c.y2), at(2, 0));
    }
    EXPECT_EQ(imageOrientationFromExif(6), ImageOrientation::Right);
    EXPECT_EQ(imageOrientationFromExif(8), ImageOrientation::Left);
    EXPECT_EQ(imageOrientationFromExif(5), ImageOrientation::LeftMirrored);
    // 0 and 9 lie just outside the tag's range on either side and fall back to Up.
    EXPECT_EQ(imageOrientationFromExif(0), ImageOrientation::Up);
    EXPECT_EQ(imageOrientationFromExif(9), ImageOrientation::Up);
}

// A picture keeps its orientation: its size is the upright size, and drawing it (here at
// one pixel a point) shows the stored corners where the orientation turns them.
TEST(ImageOpsTest, AnOrientedPictureMeasuresAndDrawsUpright)
{
    const Px red {255, 0, 0, 255}, green {0, 255, 0, 255}, blue {0, 0, 255, 255}, white {255, 255, 255, 255};
    auto stored = Image::make(4, 2, 1); // red top left, green top right, blue and white below
    // Grey between the corners keeps a neighbouring pixel from being mistaken for a corner.
    stored->fill({128, 128, 128, 255});
    stored->setPixel(0, 0, red);
    stored->setPixel(3, 0, green);
    stored->setPixel(0, 1, blue);
    stored->setPixel(3, 1, white);
    struct Case {
        ImageOrientation orientation;
        double width, height; // points at scale 2
        Px topLeft, topRight, bottomLeft, bottomRight; // as seen
    };
    // Sizes are the 4 x 2 pixels divided by scale 2, giving 2 x 1 points; the four orientations
    // with a quarter turn swap them to 1 x 2.
    const Case cases[] = {
        {ImageOrientation::Up, 2, 1, red, green, blue, white},
        {ImageOrientation::Down, 2, 1, white, blue, green, red},
        {ImageOrientation::Left, 1, 2, green, white, red, blue},
        {ImageOrientation::Right, 1, 2, blue, red, white, green},
        {ImageOrientation::UpMirrored, 2, 1, green, red, white, blue},
        {ImageOrientation::DownMirrored, 2, 1, blue, white, red, green},
        {ImageOrientation::LeftMirrored, 1, 2, red, blue, green, white},
        {ImageOrientation::RightMirrored, 1, 2, white, green, blue, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.orientation));
        auto seen = stored->withScaleAndOrientation(2, c.orientation);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->orientation(), c.orientation);
        EXPECT_EQ(seen->width(), 4); // the stored bitmap is untouched
        EXPECT_EQ(seen->pixel(0, 0), red);
        EXPECT_EQ(seen->size(), (Size {c.width, c.height}));

        // At scale 1 a point is a pixel, so the stored corners land on whole canvas pixels and can
        // be compared exactly. Multiplying the table's points by 2 gives the upright pixel size,
        // for instance 2 x 4 for Right.
        auto atOne = stored->withScaleAndOrientation(1, c.orientation);
        const int W = int(2 * c.width), H = int(2 * c.height);
        Canvas canvas(Image::make(W, H, 1));
        canvas.drawImage(*atOne, Rect::make(0, 0, W, H));
        auto drawn = canvas.image();
        auto upright = orientImage(*atOne);
        ASSERT_TRUE(drawn && upright);
        EXPECT_EQ(upright->orientation(), ImageOrientation::Up);
        // Written to a file and filtered as it is seen, too.
        const auto png = encodePNG(*atOne);
        ASSERT_TRUE(png);
        auto decoded = decodeImage(*png);
        // The target is already the upright size and the matrix changes no colour, so a wrong
        // corner in either result can only come from how the orientation was applied.
        auto scaled = scaleImage(*atOne, W, H);
        auto tinted = applyColorMatrix(*atOne, ColorMatrix::identity());
        ASSERT_TRUE(decoded && scaled && tinted);
        for (const auto& image : {drawn, upright, decoded, scaled, tinted}) {
            EXPECT_EQ(image->width(), W);
            EXPECT_EQ(image->pixel(0, 0), c.topLeft);
            EXPECT_EQ(image->pixel(W - 1, 0), c.topRight);
            EXPECT_EQ(image->pixel(0, H - 1), c.bottomLeft);
            EXPECT_EQ(image->pixel(W - 1, H - 1), c.bottomRight);
        }
        // Drawn at its own size by content mode, it fills the upright box.
        Canvas fitted(Image::make(W, H, 1));
        // The box equals the picture's upright size, so centring adds no offset. Had the size been
        // taken from the stored 4 x 2 bitmap, a quarter-turned picture would miss the last corner.
        fitted.drawImage(*atOne, Rect::make(0, 0, W, H), ContentMode::Center);
        EXPECT_EQ(fitted.image()->pixel(W - 1, H - 1), c.bottomRight);
    }
}

// The upright copy drawing keeps for a turned picture follows later changes of its pixels.
TEST(ImageOpsTest, ATurnedPictureRedrawsAfterItsPixelsChange)
{
    // Stored as 2 x 1 and seen as 1 x 2: the left stored pixel becomes the top one, the right one
    // the bottom.
    auto seen = Image::make(2, 1, 1)->withScaleAndOrientation(1, ImageOrientation::Right);
    seen->fill({0, 0, 255, 255});
    // A new canvas for each call, so the second result cannot show anything left from the first.
    const auto draw = [&] {
        Canvas canvas(Image::make(1, 2, 1));
        canvas.drawImage(*seen, Rect::make(0, 0, 1, 2));
        return canvas.image();
    };
    // This first draw has to come before the pixel change, otherwise no upright copy would exist
    // yet that could go stale.
    EXPECT_EQ(draw()->pixel(0, 1), (Px {0, 0, 255, 255}));
    seen->setPixel(0, 0, {255, 0, 0, 255}); // stored top left: seen top right, here the top
    auto again = draw();
    EXPECT_EQ(again->pixel(0, 0), (Px {255, 0, 0, 255}));
    EXPECT_EQ(again->pixel(0, 1), (Px {0, 0, 255, 255}));
}

TEST(ImageOpsTest, CropAndScale)
{
    auto image = numbered();
    // The rectangle runs to (6, 6), but the picture ends at (3, 2), which leaves columns 1 and 2
    // of row 1.
    auto crop = cropImage(*image, Rect::make(1, 1, 5, 5)); // clipped to the picture
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->width(), 2);
    EXPECT_EQ(crop->height(), 1);
    EXPECT_EQ(crop->pixel(0, 0), at(1, 1));
    EXPECT_EQ(crop->scale(), 2);
    // A rectangle that starts at the right edge, x = 3, has nothing left after clipping, so the
    // result is null, as it is for one with no width.
    EXPECT_FALSE(cropImage(*image, Rect::make(3, 0, 2, 2)));
    EXPECT_FALSE(cropImage(*image, Rect::make(0, 0, 0, 2)));

    // A crop reads the form last written: bytes set one by one, or a canvas's drawing
    // (translucent, so each pixel is converted), row by row from the right offsets.
    ImagePtr drawn;
    {
        // The 7-wide picture is cropped to 5 columns below, so a row offset computed from the
        // wrong width would shift the rows. The crop takes in all of the second rectangle and the
        // single opaque pixel, which gives it several different alphas.
        Canvas canvas(Image::make(7, 5, 1));
        canvas.fillRect(Rect::make(0, 0, 7, 5), Color::fromRGB(0x204080, 0.6));
        canvas.fillRect(Rect::make(2, 1, 3, 2), Color::fromRGB(0xF0C010, 0.3));
        canvas.fillRect(Rect::make(4, 3, 1, 1), Color::fromRGB(0x10F0C0, 1));
        drawn = canvas.image();
    }
    for (const ImagePtr& source : {image, drawn}) {
        const Rect part = source == image ? Rect::make(1, 0, 2, 2) : Rect::make(1, 1, 5, 3);
        auto piece = cropImage(*source, part);
        ASSERT_TRUE(piece);
        ASSERT_EQ(piece->width(), int(part.size.width));
        ASSERT_EQ(piece->height(), int(part.size.height));
        for (int y = 0; y < piece->height(); ++y)
            for (int x = 0; x < piece->width(); ++x)
                EXPECT_EQ(piece->pixel(x, y), source->pixel(int(part.origin.x) + x, int(part.origin.y) + y))
                    << x << "," << y;
    }

    // A flat picture scales flat; halves average; transparent pixels do not bleed.
    auto flat = imageWithColor(Color::fromRGB(0x336699, 0.5), 10, 10);
    // Neither 10 to 3 nor 10 to 7 is a whole ratio, so source pixels are shared between results by
    // fractions; the weights must still add up to one for the colour to stay flat.
    auto small = scaleImage(*flat, 3, 7);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 3);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 3; ++x) {
            Px p = small->pixel(x, y);
            EXPECT_NEAR(p.r, 0x33, 1);
            EXPECT_NEAR(p.g, 0x66, 1);
            EXPECT_NEAR(p.b, 0x99, 1);
            EXPECT_NEAR(p.a, 128, 1);
        }
    // Opaque red beside fully transparent green. Averaged premultiplied, the pair gives alpha
    // 127.5, rounded to 128, and the colour stays pure red; a straight average would mix in green.
    auto half = Image::make(2, 1);
    half->setPixel(0, 0, {255, 0, 0, 255});
    half->setPixel(1, 0, {0, 255, 0, 0});
    auto one = scaleImage(*half, 1, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->pixel(0, 0).r, 255);
    EXPECT_EQ(one->pixel(0, 0).g, 0);
    EXPECT_NEAR(one->pixel(0, 0).a, 128, 1);
    auto sized = imageScaledToSize(*flat, {4, 3}, 2);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->width(), 8);
    EXPECT_EQ(sized->height(), 6);
    EXPECT_EQ(sized->size(), (Size {4, 3}));
    EXPECT_FALSE(scaleImage(*flat, 0, 3));
}

TEST(ImageOpsTest, BlursKeepFlatPicturesFlatAndSpreadEdges)
{
    auto flat = imageWithColor(Color::fromRGB(0xC86432, 0.75), 12, 9);
    // Repeated edges are what keep the border exact: if pixels outside counted as transparent,
    // alpha would fall near the sides. Comparing with row 0 is enough, as all rows of the source
    // are alike.
    for (auto blurred : {boxBlur(*flat, 3), gaussianBlur(*flat, 2.5)}) {
        ASSERT_TRUE(blurred);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 12; ++x)
                EXPECT_EQ(blurred->pixel(x, y), flat->pixel(x, 0));
    }
    // Ten transparent pixels, then ten opaque white ones, in a single row; repeating that row
    // vertically leaves the averages unchanged.
    auto edge = Image::make(20, 1);
    for (int x = 10; x < 20; ++x)
        edge->setPixel(x, 0, {255, 255, 255, 255});
    auto box = boxBlur(*edge, 2);
    EXPECT_EQ(box->pixel(7, 0).a, 0);
    // The window covers x = 6 to 10 and only 10 is opaque, so alpha is 255 / 5 = 51. One step
    // right two are opaque, giving 102.
    EXPECT_EQ(box->pixel(8, 0).a, 51); // 1 of 5
    EXPECT_EQ(box->pixel(9, 0).a, 102);
    EXPECT_EQ(box->pixel(9, 0).r, 255); // colour of the opaque part only
    EXPECT_EQ(box->pixel(12, 0).a, 255);
    auto soft = gaussianBlur(*edge, 2);
    EXPECT_GT(soft->pixel(9, 0).a, 0);
    // The edge lies midway between pixels 9 and 10, so a symmetric blur leaves 9 below half alpha
    // and 10 above it.
    EXPECT_LT(soft->pixel(9, 0).a, 128);
    EXPECT_GT(soft->pixel(10, 0).a, 128);
    EXPECT_EQ(boxBlur(*edge, 0)->pixel(10, 0), edge->pixel(10, 0));
    auto light = lightBlurEffect(*flat, 4);
    ASSERT_TRUE(light);
    // The effect may shift the colours, but it must not make a translucent picture more opaque.
    EXPECT_EQ(light->pixel(5, 5).a, flat->pixel(5, 5).a);
}

TEST(ImageOpsTest, ColourMatrices)
{
    auto image = Image::make(3, 1);
    image->setPixel(0, 0, {255, 0, 0, 255});
    image->setPixel(1, 0, {12, 200, 99, 77});
    image->setPixel(2, 0, {255, 255, 255, 128});
    // Equality is exact even at alpha 77, so the colours must not pass through 8-bit premultiplied
    // values: 200 would become 60 there and come back as 199.
    auto same = applyColorMatrix(*image, ColorMatrix::identity());
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(same->pixel(x, 0), image->pixel(x, 0));

    auto grey = applyColorMatrix(*image, ColorMatrix::greyscale());
    EXPECT_EQ(grey->pixel(0, 0), (Px {76, 76, 76, 255})); // 0.299 of red
    // The luma weights add up to one, so white stays white, and alpha is carried over unchanged.
    EXPECT_EQ(grey->pixel(2, 0), (Px {255, 255, 255, 128}));
    Px g = grey->pixel(1, 0);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_EQ(g.a, 77);

    ColorMatrix invert;
    // Each colour row is -1 on its own channel plus an offset of 1, so the result is 1 - c: red
    // (1, 0, 0) turns into (0, 1, 1). The last row passes alpha through.
    invert.m = {-1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0};
    EXPECT_EQ(applyColorMatrix(*image, invert)->pixel(0, 0), (Px {0, 255, 255, 255}));
    // Only alpha is halved, 127.5 rounding to 128; red stays 255 because the matrix works on
    // straight colours.
    EXPECT_EQ(applyColorMatrix(*image, ColorMatrix::tint(Color::make(1, 1, 1, 0.5)))->pixel(0, 0),
        (Px {255, 0, 0, 128}));
}

TEST(ImageOpsTest, CompositeOverAtARect)
{
    auto base = imageWithColor(Color::blue(), 10, 10);
    auto overlay = imageWithColor(Color::red(), 1, 1);
    // The single overlay pixel is stretched over x and y from 2 up to but not including 6, so (3,
    // 3) is well inside and (6, 6) is the first pixel past it. Half of red over half of blue gives
    // about 127.5 each, and the opaque base keeps alpha at 255.
    auto out = compositeImage(*base, *overlay, Rect::make(2, 2, 4, 4), 0.5);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->pixel(0, 0), (Px {0, 0, 255, 255}));
    Px mixed = out->pixel(3, 3);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 127, 1);
    EXPECT_EQ(mixed.a, 255);
    EXPECT_EQ(out->pixel(6, 6), (Px {0, 0, 255, 255}));
    EXPECT_EQ(base->pixel(3, 3), (Px {0, 0, 255, 255})); // the input is left alone
}
