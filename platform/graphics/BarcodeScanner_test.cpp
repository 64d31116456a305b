/*
 * Runs the scanner on generated codes, once through the grey entry point and otherwise through
 * whole pictures that scan crops and turns to grey first. The tests cover switching a symbology
 * off, the choice of rectangle and the treatment of transparency. They need the barcode library to
 * be loadable, since a scanner without it returns no symbols.
 */
#include "platform/graphics/BarcodeScanner.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestImages.h"

namespace {

using platform::BarcodeScanner;

TEST(BarcodeScanner, ASwitchedOffSymbologyIsNotReadAndTheOthersStillAre)
{
    int width = 0;
    const int height = 80;
    // The width starts at 0 and is filled in by this call; scanGrey returns nothing for a width
    // below 2.
    const auto bars = makeInterleaved2of5Grey("1234567890", width, height);
    {
        // This scanner keeps its default settings and shows that the bars are readable, so the
        // empty result further down can be put down to the switch.
        BarcodeScanner scanner;
        const auto read = scanner.scanGrey(bars.data(), width, height);
        ASSERT_EQ(read.size(), 1u) << "the picture is a readable code";
        EXPECT_EQ(read[0].type, 25);
        EXPECT_EQ(read[0].data, "1234567890");
    }
    BarcodeScanner scanner;
    scanner.setSymbology(25, 0, 0);
    EXPECT_TRUE(scanner.scanGrey(bars.data(), width, height).empty());
    auto qr = makeQrFrame("http://127.0.0.1/deal?dealId=7", 640, 480, 320, 240);
    ASSERT_TRUE(qr);
    const auto read = scanner.scan(*qr);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].type, 64);
    EXPECT_EQ(read[0].data, "http://127.0.0.1/deal?dealId=7");
}

// The part of a picture within the rectangle is what is read, and what is transparent is
// white paper under it.
TEST(BarcodeScanner, APictureIsReadWithinItsRectangleOverWhitePaper)
{
    const std::string text = "http://127.0.0.1/deal?dealId=8";
    // The code in the bottom right quarter of the frame.
    const auto opaque = makeQrFrame(text, 640, 480, 480, 360);
    ASSERT_TRUE(opaque);
    // The same with its light parts left out: transparent black.
    auto cutOut = platform::Image::make(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const auto p = opaque->pixel(x, y);
            // Alpha 0 makes scan compute (255000 * 255 + 127500) / 255000 = 255, white. If alpha
            // were ignored, these pixels would be as black as the code itself.
            cutOut->setPixel(x, y, p.r > 100 ? platform::Image::Pixel {0, 0, 0, 0} : p);
        }
    struct Case {
        const char* what;
        // The cases refer to the pictures without owning them, so opaque and cutOut have to
        // outlive the table.
        const platform::Image& picture;
        double x0, y0, x1, y1;
        bool read;
    } cases[] = {
        {"whole", *opaque, 0, 0, 1, 1, true},
        {"its quarter", *opaque, 0.5, 0.5, 1, 1, true},
        {"its quarter, corners given the other way", *opaque, 1, 1, 0.5, 0.5, true},
        {"another quarter", *opaque, 0, 0, 0.5, 0.5, false},
        {"the left half", *opaque, 0, 0, 0.5, 1, false},
        {"transparent parts, whole", *cutOut, 0, 0, 1, 1, true},
        {"transparent parts, its quarter", *cutOut, 0.5, 0.5, 1, 1, true},
    };
    // One scanner serves all the cases, so its grey buffer is also reused between crops of 640 by
    // 480, 320 by 240 and 320 by 480.
    BarcodeScanner scanner;
    for (const auto& c : cases) {
        const auto read = scanner.scan(c.picture, c.x0, c.y0, c.x1, c.y1);
        ASSERT_EQ(read.size(), c.read ? 1u : 0u) << c.what;
        if (c.read) EXPECT_EQ(read[0].data, text) << c.what;
    }
}

} // namespace
