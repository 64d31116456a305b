// Every bundle picture the channel names is shipped.
#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "tests/support/KestoTest.h"

namespace {

// Adds nothing to the shared fixture; it gives these checks a suite name of their own.
class KestoMuYingPicturesTest : public KestoTest { };

TEST_F(KestoMuYingPicturesTest, EveryNamedPictureIsInTheBundle)
{
    // The list is kept by hand, so a picture newly named in the channel's code has to be added
    // here to be covered. EXPECT_TRUE carries on after a failure, so one run reports every missing
    // picture, and the streamed name tells which it was.
    for (const char* name : {"bundle://muying_brand_default_image_left@2x.png",
             "bundle://muying_brand_default_image_right@2x.png", "bundle://common_brand_default@2x.png",
             "bundle://muying_day_clock@2x.png", "bundle://muying_hour_clock@2x.png",
             "bundle://muying_willsold_clock@2x.png", "bundle://muying_tomorrow_clock@2x.png",
             "bundle://lottery_clock@2x.png", "bundle://muying_sold_out@2x.png",
             "bundle://muying_sold_end@2x.png", "bundle://muying_discount_icon.png",
             "bundle://muying_title_selected.png", "bundle://muying_title_unselected.png",
             "bundle://common_button_background_icon@2x.png", "bundle://common_grid_default@2x.png",
             "bundle://common_mobile_privilege@2x.png", "bundle://common_new_state_bg@2x.png",
             "bundle://common_tiaomao_bg@2x.png", "bundle://common_ourshop@2x.png",
             "bundle://v6_price_order_iconA.png", "bundle://v6_price_order_iconB.png",
             "bundle://v6_price_order_iconC.png"})
        EXPECT_TRUE(QKImage(name)) << name;
}

} // namespace
