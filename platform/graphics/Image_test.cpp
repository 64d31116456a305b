/*
 * Checks how a picture is made, measured, written and reused. A picture can be read in two forms,
 * straight RGBA bytes and premultiplied 32-bit words, and writing one means the other has to be
 * brought up to date before it is read; several tests write one form and read both. Reads of raw
 * pixels go through std::as_const, since asking a mutable picture for its pixels counts as writing
 * them. The later tests cover what outlives a single call: freed buffers kept for new pictures,
 * and stretchable copies kept for repeated requests.
 */
#include "platform/graphics/Image.h"
#include "platform/graphics/CairoSupport.h"
#include "platform/graphics/ImageCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace platform;

TEST(ImageTest, MakeRefusesBadSizes)
{
    struct Case {
        int width, height;
        double scale;
        bool made;
    };
    // The limits are checked at both sides: the largest side passes and one more fails. Total area
    // has its own limit, so 10000 x 10001, which is 100,010,000 pixels, is refused although
    // neither side is too long.
    const Case cases[] = {
        {1, 1, 1, true},
        {kMaxImageDimension, 1, 1, true},
        {0, 1, 1, false},
        {1, -3, 1, false},
        {kMaxImageDimension + 1, 1, 1, false},
        {10000, 10001, 1, false}, // each side allowed, too many pixels
        {4, 4, 0, false},
        {4, 4, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " @" << c.scale);
        EXPECT_EQ(Image::make(c.width, c.height, c.scale) != nullptr, c.made);
    }
}

TEST(ImageTest, PixelsAndSizeInPoints)
{
    auto image = Image::make(6, 4, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size {3, 2}));
    // Four bytes a pixel with no padding here: 6 x 4 = 24 bytes a row, and 4 rows make 96.
    EXPECT_EQ(image->stride(), 24u);
    EXPECT_EQ(image->byteCount(), 96u);
    EXPECT_EQ(image->pixel(5, 3), (Image::Pixel {0, 0, 0, 0}));

    // Colours this faint survive only in the straight form; premultiplied by alpha 4 they would
    // all round to 0.
    image->setPixel(5, 3, {1, 2, 3, 4});
    image->setPixel(6, 0, {9, 9, 9, 9}); // outside: ignored
    EXPECT_EQ(image->pixel(5, 3), (Image::Pixel {1, 2, 3, 4}));
    // Pixel 5 starts at byte 5 x 4 = 20 of its row, with red first.
    EXPECT_EQ(image->row(3)[20], 1);
    // Reading outside the picture gives transparent black instead of failing, both left of it and
    // at y equal to the height.
    EXPECT_EQ(image->pixel(-1, 0), (Image::Pixel {}));
    EXPECT_EQ(image->pixel(0, 4), (Image::Pixel {}));

    image->setScale(0); // refused
    EXPECT_EQ(image->scale(), 2);
    EXPECT_NE(image->description().find("{3, 2}"), std::string::npos);
}

TEST(ImageTest, ImageWithColorFillsStraightAlpha)
{
    // Half alpha is 127.5, stored as 128, while red stays 255 because the colour is not multiplied
    // by it. Three pixels at scale 2 also show that a size in points need not be whole.
    auto image = imageWithColor(Color::fromRGB(0xff8000, 0.5), 3, 2, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->height(), 2);
    EXPECT_EQ(image->size(), (Size {1.5, 1}));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image->pixel(x, y), (Image::Pixel {255, 128, 0, 128}));
    // Components out of range are clamped.
    auto clamped = imageWithColor(Color {2, -1, 0.2, 1}, 1, 1);
    ASSERT_TRUE(clamped);
    // 2 is cut to 1 and -1 to 0 before conversion; 0.2 x 255 is 51.
    EXPECT_EQ(clamped->pixel(0, 0), (Image::Pixel {255, 0, 51, 255}));
    EXPECT_FALSE(imageWithColor(Color::white(), 0, 5));
}

// Clearing to transparent black works on the form last written, and both forms read clear
// after it, whichever was current.
TEST(ImageTest, FillingWithTransparentBlackClearsBothForms)
{
    for (const bool premultipliedLast : {false, true}) {
        SCOPED_TRACE(premultipliedLast ? "drawn last" : "written as RGBA last");
        auto image = Image::make(3, 2);
        ASSERT_TRUE(image);
        image->setPixel(1, 1, {10, 20, 30, 128});
        if (premultipliedLast) image->premultipliedPixels()[0] = 0xff102030u;
        // Taken after the setup writes, so that the increase below can come only from fill().
        const auto before = image->generation();
        image->fill({});
        EXPECT_GT(image->generation(), before);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(std::as_const(*image).premultipliedPixels()[i], 0u) << i;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image->pixel(x, y), (Image::Pixel {})) << x << "," << y;
        // Written again afterwards, the other form follows.
        image->setPixel(2, 0, {255, 0, 0, 255});
        // The word holds alpha in its top byte, then red, green and blue. Both forms were just
        // read as clear, so this fails if the premultiplied one is still considered current after
        // setPixel().
        EXPECT_EQ(std::as_const(*image).premultipliedPixels()[2], 0xffff0000u);
    }
}

TEST(ImageTest, AFormWrittenWholeIsWhatBothFormsRead)
{
    // Written whole without clearing, over a new image or one whose other form holds
    // pixels: what was written is read back in both forms, and the change is counted.
    const Image::Pixel red {255, 0, 0, 255}, half {0, 0, 255, 128};
    // Four combinations: either form written, over a new picture or over one whose other form is
    // current and would win if the write were not noted.
    for (const bool premultiplied : {false, true})
        for (const bool fresh : {true, false}) {
            SCOPED_TRACE(std::string(premultiplied ? "drawing form" : "RGBA form") + (fresh ? ", new" : ", over pixels"));
            auto image = Image::make(2, 2);
            ASSERT_TRUE(image);
            if (!fresh) {
                // The other form is the current one.
                if (premultiplied)
                    image->fill(half);
                else
                    image->premultipliedPixels()[0] = 0x80000080u;
            }
            const auto before = image->generation();
            if (premultiplied) {
                // Old contents are not to be relied on here, so all four pixels are written. The
                // picture cannot see writes through a bare pointer, so the call that hands it out
                // has to mark the form as current and count the change.
                std::uint32_t* p = detail::premultipliedPixelsForOverwrite(*image);
                for (int i = 0; i < 4; ++i)
                    p[i] = i == 3 ? 0x80000080u : 0xffff0000u;
            } else {
                std::uint8_t* p = detail::pixelsForOverwrite(*image);
                for (int i = 0; i < 4; ++i) {
                    const Image::Pixel v = i == 3 ? half : red;
                    p[4 * i] = v.r, p[4 * i + 1] = v.g, p[4 * i + 2] = v.b, p[4 * i + 3] = v.a;
                }
            }
            EXPECT_GT(image->generation(), before);
            EXPECT_EQ(image->pixel(0, 0), red);
            EXPECT_EQ(image->pixel(1, 1), half);
            EXPECT_EQ(std::as_const(*image).premultipliedPixels()[0], 0xffff0000u);
            EXPECT_EQ(std::as_const(*image).premultipliedPixels()[3], 0x80000080u);
            // Byte 14 is the blue of the fourth pixel. It reads 255 in the straight form, while
            // the premultiplied word holds 0x80, because 255 x 128 / 255 = 128.
            EXPECT_EQ(std::as_const(*image).pixels()[4 * 3 + 2], 255);
            EXPECT_EQ(std::as_const(*image).pixels()[4 * 3 + 3], 128);
        }
}

TEST(ImageTest, RecycledPicturesReuseFreedMemoryClearedAndWithinTheLimit)
{
    // The limit is shared by all pictures, so the destructor puts 24 MiB back even when a failed
    // ASSERT leaves the test early.
    struct Limit {
        Limit() { Image::setRecycledBufferLimit(std::size_t(8) << 20); }
        ~Limit() { Image::setRecycledBufferLimit(std::size_t(24) << 20); }
    } limit;
    const Image::Pixel red {255, 0, 0, 255};
    struct Case {
        int width, height;
    };
    // A picture's buffer, and a screen's frame (mapped apart, in large pages).
    for (const Case size : {Case {300, 200}, Case {750, 1334}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // Set again in each round because the previous one ended with a limit of 0. The larger
        // frame needs 750 x 1334 x 4 = 4,002,000 bytes, which fits in 8 MiB.
        Image::setRecycledBufferLimit(std::size_t(8) << 20);
        ImagePtr first = Image::makeRecycled(size.width, size.height, 2);
        ASSERT_TRUE(first);
        for (const auto& [x, y] : {std::pair {0, 0}, std::pair {size.width - 1, size.height - 1}})
            EXPECT_EQ(first->pixel(x, y), Image::Pixel {});
        // Kept to compare addresses later; after the picture is released it must not be read
        // through.
        std::uint32_t* memory = first->premultipliedPixels();
        EXPECT_EQ(memory[std::size_t(size.width) * size.height - 1], 0u);
        // Leaves visible colour in the buffer, so a reuse that skipped clearing would be caught.
        first->fill(red);
        ASSERT_EQ(first->pixel(size.width / 2, size.height / 2), red);
        (void)first->premultipliedPixels(); // drawn in its drawing form, as a canvas leaves it
        // Drops the only reference, which is what hands the buffer back for reuse.
        first.reset();
        EXPECT_GE(Image::recycledBufferBytes(), std::size_t(size.width) * size.height * 4);

        // A picture of about the same size takes the freed memory, transparent again.
        for (const Case c : {size, Case {size.width, size.height - 1}}) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
            // The second size is one row shorter and still takes the same buffer. Each picture is
            // released at the end of its turn, which frees the memory for the next, and is filled
            // red first so that clearing is tested again.
            ImagePtr again = Image::makeRecycled(c.width, c.height, 2);
            ASSERT_TRUE(again);
            EXPECT_EQ(again->premultipliedPixels(), memory);
            for (const auto& [x, y] :
                {std::pair {0, 0}, std::pair {c.width / 2, c.height / 2}, std::pair {c.width - 1, c.height - 1}})
                EXPECT_EQ(again->pixel(x, y), Image::Pixel {});
            again->fill(red);
        }

        // Past the limit, freed memory goes back to the system.
        Image::setRecycledBufferLimit(0);
        // Lowering the limit also releases buffers already held, not just those freed afterwards.
        EXPECT_EQ(Image::recycledBufferBytes(), 0u);
        ImagePtr unkept = Image::makeRecycled(size.width, size.height, 2);
        (void)unkept->premultipliedPixels();
        unkept.reset();
        EXPECT_EQ(Image::recycledBufferBytes(), 0u);
    }
}

// A stretchable copy asked for again stands for the picture as it is now, with the caps
// and mode asked; one that was written on is not handed out again.
TEST(ImageTest, AStretchableCopyAskedAgainFollowsThePictureAndTheAsk)
{
    auto picture = Image::make(4, 4);
    picture->fill({255, 0, 0, 255});
    // Pixel (2, 2) lies inside the caps, in the part that stretches. The second request may be
    // answered with a kept copy, so only its contents are checked, not whether it is the same
    // object.
    const auto first = picture->resizableImageWithCapInsets({1, 1, 1, 1});
    EXPECT_EQ(first->pixel(2, 2), (Image::Pixel {255, 0, 0, 255}));
    const auto again = picture->resizableImageWithCapInsets({1, 1, 1, 1});
    EXPECT_EQ(again->pixel(2, 2), (Image::Pixel {255, 0, 0, 255}));

    // Same caps but another mode: a kept copy has to match on both before it may be returned.
    const auto tiled = picture->resizableImageWithCapInsets({1, 1, 1, 1}, ResizingMode::Tile);
    EXPECT_EQ(tiled->resizingMode(), ResizingMode::Tile);
    const auto wider = picture->resizableImageWithCapInsets({1, 2, 1, 2});
    EXPECT_EQ(wider->capInsets(), (EdgeInsets {1, 2, 1, 2}));

    picture->setPixel(2, 2, {0, 0, 255, 255});
    // Asks with the same caps as `wider`, so the changed pixel is the only reason a kept copy no
    // longer fits.
    const auto changed = picture->resizableImageWithCapInsets({1, 2, 1, 2});
    EXPECT_EQ(changed->pixel(2, 2), (Image::Pixel {0, 0, 255, 255}));
    EXPECT_EQ(wider->pixel(2, 2), (Image::Pixel {255, 0, 0, 255})) << "a copy keeps what it was made of";

    // The copy is changed while the picture is not, so the next request with these caps must give
    // red at (0, 0) and not this green.
    changed->setPixel(0, 0, {0, 255, 0, 255});
    EXPECT_EQ(picture->resizableImageWithCapInsets({1, 2, 1, 2})->pixel(0, 0), (Image::Pixel {255, 0, 0, 255}));
}
