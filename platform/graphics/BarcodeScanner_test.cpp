#include "platform/graphics/BarcodeScanner.h"

#include <gtest/gtest.h>

#include "tests/support/TestImages.h"

namespace {

using platform::BarcodeScanner;

TEST(BarcodeScanner, ASwitchedOffSymbologyIsNotReadAndTheOthersStillAre)
{
    int width = 0;
    const int height = 80;
    const auto bars = makeInterleaved2of5Grey("1234567890", width, height);
    {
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

} // namespace
