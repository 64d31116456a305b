/*
 * Checks the enhancement on small generated pictures: a narrow and a full grey ramp, a flat
 * translucent colour and one reddish pixel among black and white. Results are compared with
 * tolerances, as the tails and rounding move levels slightly.
 */
#include "platform/graphics/AutoEnhance.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

// A ramp of grey levels from low to high across the picture.
ImagePtr ramp(int low, int high)
{
    auto image = Image::make(200, 10, 2);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 200; ++x) {
            // Dividing by 199, the last column, makes the ramp end exactly at high.
            const auto v = static_cast<std::uint8_t>(low + (high - low) * x / 199);
            image->setPixel(x, y, {v, v, v, 255});
        }
    return image;
}

std::pair<int, int> span(const Image& image)
{
    int low = 255, high = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            low = std::min<int>(low, image.pixel(x, y).r);
            high = std::max<int>(high, image.pixel(x, y).r);
        }
    return {low, high};
}

TEST(AutoEnhanceTest, ALowContrastPictureIsStretchedAFullRangeOneStaysClose)
{
    // The cut is 10 of 2000 pixels. Level 150 fills just the last column, 10 pixels, and is passed
    // over, so 100 to 149 is what gets stretched.
    const auto dull = autoEnhanceImage(*ramp(100, 150));
    ASSERT_TRUE(dull);
    EXPECT_DOUBLE_EQ(dull->scale(), 2);
    const auto [low, high] = span(*dull);
    EXPECT_LE(low, 5);
    EXPECT_GE(high, 250);

    const auto full = ramp(0, 255);
    const auto kept = autoEnhanceImage(*full);
    for (int x = 0; x < 200; x += 7)
        EXPECT_NEAR(kept->pixel(x, 3).r, full->pixel(x, 3).r, 4) << x;
    // Alpha and one flat colour come through.
    auto flat = Image::make(3, 3);
    flat->fill({90, 90, 90, 128});
    const auto same = autoEnhanceImage(*flat);
    EXPECT_EQ(same->pixel(1, 1).a, 128);
    EXPECT_NEAR(same->pixel(1, 1).r, 90, 2);
}

TEST(AutoEnhanceTest, ColoursGainALittleSaturation)
{
    auto image = Image::make(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image->setPixel(x, y, x < 5 ? Image::Pixel {0, 0, 0, 255} : Image::Pixel {255, 255, 255, 255});
    // Black and white already span each channel, so only the lift acts: the grey is 129.9, red
    // becomes 207 and green 97, a difference of 110 instead of 100.
    image->setPixel(2, 2, {200, 100, 100, 255});
    const auto out = autoEnhanceImage(*image);
    const auto p = out->pixel(2, 2);
    EXPECT_GT(p.r - p.g, 100 - 1);
}

} // namespace
} // namespace platform
