/*
 * Loads a fixed list of bundle pictures through the shared URL cache and checks that each is found
 * and has a width above zero. The list is written out by hand, so a picture newly named in the
 * code is covered once it is added here.
 */
#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "platform/graphics/Image.h"
#include "tests/support/KestoTest.h"

namespace {

using KestoPointPicturesTest = KestoTest;

// Every bundle picture the points mall and the create-order form name.
TEST_F(KestoPointPicturesTest, EveryNamedPictureIsInTheBundle)
{
    auto cache = QKURLCache::sharedCache();
    for (const char* name : {"bundle://common_exchanging_tip@2x.png", "bundle://scoremall_zero_tag@2x.png",
             "bundle://scoremall_tip@2x.png", "bundle://common_dealimg_default@2x.png", "bundle://common_list_default@2x.png",
             "bundle://common_no_start_bg@2x.png", "bundle://common_end_bg@2x.png", "bundle://tip_red_bg_btn@2x.png",
             "bundle://payment_minus_btn@2x.png", "bundle://payment_minus_disable_btn@2x.png",
             "bundle://payment_plus_btn@2x.png", "bundle://payment_plus_disable_btn@2x.png",
             "bundle://payment_check_yes@2x.png", "bundle://z1@2x.png", "bundle://z2@2x.png", "bundle://z3@2x.png",
             "bundle://z4@2x.png", "bundle://z5@2x.png"}) {
        auto picture = cache->imageForURL(name);
        // A missing picture ends the test here, because the next check reads through the pointer;
        // the name in the message tells which one.
        ASSERT_TRUE(picture) << name;
        EXPECT_GT(picture->width(), 0) << name;
    }
}

} // namespace
