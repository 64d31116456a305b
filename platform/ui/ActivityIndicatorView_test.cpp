#include "platform/ui/ActivityIndicatorView.h"

#include <gtest/gtest.h>

#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

TEST(ActivityIndicatorView, SizeByStyleAndHiddenWhileStopped)
{
    EXPECT_EQ(ActivityIndicatorView::make(ActivityIndicatorViewStyle::WhiteLarge)->frame().size,
        Size::make(37, 37));
    auto spinner = ActivityIndicatorView::make(ActivityIndicatorViewStyle::Gray);
    EXPECT_EQ(spinner->frame().size, Size::make(20, 20));
    spinner->setFrame(Rect::make(0, 0, 50, 5));
    spinner->sizeToFit();
    EXPECT_EQ(spinner->frame().size, Size::make(20, 20));

    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
}

TEST(ActivityIndicatorView, TurnsOnTheClockAndDraws)
{
    VirtualClockScope clock;
    auto spinner = ActivityIndicatorView::make(ActivityIndicatorViewStyle::Gray);
    spinner->startAnimating();
    EXPECT_EQ(spinner->currentStep(), 0);
    clock.advance(0.25);
    EXPECT_EQ(spinner->currentStep(), 3);
    clock.advance(0.8);
    EXPECT_EQ(spinner->currentStep(), 0);

    auto image = renderView(*spinner, 1);
    keepRender("ui-activity-indicator.png", image);
    ASSERT_TRUE(image);
    EXPECT_GT(image->pixel(10, 2).a, 0); // the top spoke
    EXPECT_EQ(image->pixel(10, 10).a, 0); // the empty hub
    spinner->stopAnimating();
    EXPECT_EQ(spinner->currentStep(), 0);
}

} // namespace
