#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageOps.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Px = Image::Pixel;

// A 3 x 2 picture with a different colour in every pixel.
ImagePtr numbered()
{
    auto image = Image::make(3, 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image->setPixel(x, y, {std::uint8_t(10 * x), std::uint8_t(10 * y), 0, 255});
    return image;
}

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
    EXPECT_EQ(imageOrientationFromExif(0), ImageOrientation::Up);
    EXPECT_EQ(imageOrientationFromExif(9), ImageOrientation::Up);
}

TEST(ImageOpsTest, CropAndScale)
{
    auto image = numbered();
    auto crop = cropImage(*image, Rect::make(1, 1, 5, 5)); // clipped to the picture
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->width(), 2);
    EXPECT_EQ(crop->height(), 1);
    EXPECT_EQ(crop->pixel(0, 0), at(1, 1));
    EXPECT_EQ(crop->scale(), 2);
    EXPECT_FALSE(cropImage(*image, Rect::make(3, 0, 2, 2)));
    EXPECT_FALSE(cropImage(*image, Rect::make(0, 0, 0, 2)));

    // A flat picture scales flat; halves average; transparent pixels do not bleed.
    auto flat = imageWithColor(Color::fromRGB(0x336699, 0.5), 10, 10);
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
    for (auto blurred : {boxBlur(*flat, 3), gaussianBlur(*flat, 2.5)}) {
        ASSERT_TRUE(blurred);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 12; ++x)
                EXPECT_EQ(blurred->pixel(x, y), flat->pixel(x, 0));
    }
    auto edge = Image::make(20, 1);
    for (int x = 10; x < 20; ++x)
        edge->setPixel(x, 0, {255, 255, 255, 255});
    auto box = boxBlur(*edge, 2);
    EXPECT_EQ(box->pixel(7, 0).a, 0);
    EXPECT_EQ(box->pixel(8, 0).a, 51); // 1 of 5
    EXPECT_EQ(box->pixel(9, 0).a, 102);
    EXPECT_EQ(box->pixel(9, 0).r, 255); // colour of the opaque part only
    EXPECT_EQ(box->pixel(12, 0).a, 255);
    auto soft = gaussianBlur(*edge, 2);
    EXPECT_GT(soft->pixel(9, 0).a, 0);
    EXPECT_LT(soft->pixel(9, 0).a, 128);
    EXPECT_GT(soft->pixel(10, 0).a, 128);
    EXPECT_EQ(boxBlur(*edge, 0)->pixel(10, 0), edge->pixel(10, 0));
    auto light = lightBlurEffect(*flat, 4);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->pixel(5, 5).a, flat->pixel(5, 5).a);
}

TEST(ImageOpsTest, ColourMatrices)
{
    auto image = Image::make(3, 1);
    image->setPixel(0, 0, {255, 0, 0, 255});
    image->setPixel(1, 0, {12, 200, 99, 77});
    image->setPixel(2, 0, {255, 255, 255, 128});
    auto same = applyColorMatrix(*image, ColorMatrix::identity());
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(same->pixel(x, 0), image->pixel(x, 0));

    auto grey = applyColorMatrix(*image, ColorMatrix::greyscale());
    EXPECT_EQ(grey->pixel(0, 0), (Px {76, 76, 76, 255})); // 0.299 of red
    EXPECT_EQ(grey->pixel(2, 0), (Px {255, 255, 255, 128}));
    Px g = grey->pixel(1, 0);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_EQ(g.a, 77);

    ColorMatrix invert;
    invert.m = {-1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0};
    EXPECT_EQ(applyColorMatrix(*image, invert)->pixel(0, 0), (Px {0, 255, 255, 255}));
    EXPECT_EQ(applyColorMatrix(*image, ColorMatrix::tint(Color::make(1, 1, 1, 0.5)))->pixel(0, 0),
        (Px {255, 0, 0, 128}));
}

TEST(ImageOpsTest, CompositeOverAtARect)
{
    auto base = imageWithColor(Color::blue(), 10, 10);
    auto overlay = imageWithColor(Color::red(), 1, 1);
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
