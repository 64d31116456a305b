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
        ASSERT_TRUE(picture) << name;
        EXPECT_GT(picture->width(), 0) << name;
    }
    for (const char* name :
        {KestoBannerPlaceholderImage, KestoBannerActiveDotImage, KestoBannerInactiveDotImage})
        EXPECT_TRUE(cache->imageForURL(name)) << name;
}

} // namespace
