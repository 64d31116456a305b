/*
 * Loads the deal list pictures through the shared image cache, then counts the pixels of the
 * badges to tell a real tag with letters from an empty or plain box.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListPictures.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItemView.h"
#include "tests/support/KestoTest.h"

namespace {

using KestoDealListPicturesTest = KestoTest;

TEST_F(KestoDealListPicturesTest, EveryNamedPictureIsInTheBundle)
{
    auto cache = QKURLCache::sharedCache();
    for (const char* name : KestoDealListPictures::all) {
        auto picture = cache->imageForURL(name);
        // Stops the test at a missing picture, because the next line dereferences it.
        ASSERT_TRUE(picture) << name;
        EXPECT_GT(picture->width(), 0) << name;
    }
    for (const char* name :
        {KestoBannerPlaceholderImage, KestoBannerActiveDotImage, KestoBannerInactiveDotImage})
        EXPECT_TRUE(cache->imageForURL(name)) << name;
}

// A badge is its word on a coloured tag: white letters among the tag's colour, not a bare box.
TEST_F(KestoDealListPicturesTest, BadgesCarryTheirWords)
{
    auto cache = QKURLCache::sharedCache();
    for (const char* name : {KestoDealListPictures::notStarted, KestoDealListPictures::soldOut,
             KestoDealListPictures::mobileOnly, KestoDealListPictures::newToday, KestoDealListPictures::ownShop,
             KestoDealListPictures::mallShop, "bundle://home_tab_brand_new@2x.png"}) {
        SCOPED_TRACE(name);
        auto picture = cache->imageForURL(name);
        ASSERT_TRUE(picture);
        int white = 0, coloured = 0;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) {
                const auto p = picture->pixel(x, y);
                // Pixels that are not fully opaque, such as soft edges, count neither as letters
                // nor as tag.
                if (p.a < 0xFF) continue;
                // White needs each channel above 0xF0: (0xF5, 0xF8, 0xFF) is a letter pixel,
                // (0xE6, 0x3B, 0x53) a tag pixel.
                if (p.r > 0xF0 && p.g > 0xF0 && p.b > 0xF0) ++white;
                else ++coloured;
            }
        EXPECT_GT(white, 6) << "the word";
        // This also rejects a plain white box, which would pass the count of white pixels alone.
        EXPECT_GT(coloured, white) << "the tag";
    }
}

} // namespace
