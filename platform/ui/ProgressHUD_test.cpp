/*
 * Checks the HUD's timing and its look. The timing tests move a virtual clock, so delays and fades
 * pass without real waiting; the last test renders the parent view and reads single pixels.
 */
#include "platform/ui/ProgressHUD.h"

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

TEST(ProgressHUDTest, DelayedHideRemovesFromSuperviewAfterTheFade)
{
    VirtualClockScope clock;
    auto parent = View::make({{0, 0}, {320, 480}});
    auto hud = ProgressHUD::makeWithView(parent);
    EXPECT_EQ(hud->frame(), parent->bounds());
    hud->setRemoveFromSuperViewOnHide(true);
    parent->addSubview(hud);
    hud->show(true);
    hud->hide(true, 2.0);
    // Just short of the 2 second delay: the fade has not begun.
    clock.advance(1.99);
    EXPECT_EQ(hud->superview(), parent);
    EXPECT_EQ(hud->alpha(), 1);
    // Now at 2.49 seconds, past the end of the fade at 2.3.
    clock.advance(0.5);
    EXPECT_FALSE(hud->superview());
    EXPECT_EQ(hud->alpha(), 0);
}

TEST(ProgressHUDTest, ShowingAgainCancelsAPendingHide)
{
    VirtualClockScope clock;
    auto parent = View::make({{0, 0}, {320, 480}});
    auto hud = ProgressHUD::makeWithView(parent);
    parent->addSubview(hud);
    hud->show(false);
    hud->hide(false, 1.0);
    hud->show(false);
    // Well past the 1 second delay, so a hide that was still pending would have fired.
    clock.advance(3);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->alpha(), 1);
    hud->hide(false);
    EXPECT_EQ(hud->alpha(), 0);
    EXPECT_EQ(hud->superview(), parent); // stays unless asked to leave
}

TEST(ProgressHUDTest, TheTextStandsInADarkBoxOverWhateverIsBelow)
{
    VirtualClockScope clock;
    auto parent = View::make({{0, 0}, {320, 480}});
    parent->setBackgroundColor(Color::fromRGB(0xE63955));
    for (const bool detail : {false, true}) {
        SCOPED_TRACE(detail ? "detail label" : "main label");
        auto hud = ProgressHUD::makeWithView(parent);
        hud->setMode(ProgressHUDMode::CustomView);
        hud->setCustomView(ImageView::make());
        if (detail)
            hud->setDetailsLabelText("一段较长的提示文字，放在详细说明里，折成两行");
        else
            hud->setLabelText("登录成功");
        parent->addSubview(hud);
        hud->show(false);
        hud->layoutIfNeeded();
        const Rect box = hud->boxFrame();
        // The two 20 point margins alone make 40, so a wider box has made room for the text.
        EXPECT_GT(box.size.width, 40);
        EXPECT_LT(box.size.width, 320);
        EXPECT_NEAR(box.midX(), 160, 0.5);
        EXPECT_NEAR(box.midY(), 240, 0.5);
        auto picture = renderView(*parent, 1);
        ASSERT_NE(picture, nullptr);
        keepRender(detail ? "hud-detail" : "hud-label", picture);
        // Inside the box, beside the text: dark. Outside it: the red below.
        const auto inside = picture->pixel(int(box.origin.x + 8), int(box.midY()));
        // Eight points in is still within the 20 point margin, clear of glyphs. Black at 0.8 over
        // red 0xE6 (230) leaves about 46.
        EXPECT_LT(inside.r, 80);
        const auto outside = picture->pixel(int(box.origin.x) - 8, int(box.midY()));
        EXPECT_EQ(outside.r, 0xE6);
        EXPECT_EQ(outside.g, 0x39);
        // The next pass adds its own HUD to the same parent, and this one would darken its
        // picture.
        hud->removeFromSuperview();
    }
}

} // namespace
