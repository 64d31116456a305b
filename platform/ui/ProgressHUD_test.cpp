#include "platform/ui/ProgressHUD.h"

#include <gtest/gtest.h>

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
    clock.advance(1.99);
    EXPECT_EQ(hud->superview(), parent);
    EXPECT_EQ(hud->alpha(), 1);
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
    clock.advance(3);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->alpha(), 1);
    hud->hide(false);
    EXPECT_EQ(hud->alpha(), 0);
    EXPECT_EQ(hud->superview(), parent); // stays unless asked to leave
}

} // namespace
