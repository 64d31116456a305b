#include "models/KestoCore/KestoCore/Common/Segue/KestoHomeNavigationViewCTL.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Render.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class KestoHomeNavigationViewCTLTest : public WindowTest { };

TEST_F(KestoHomeNavigationViewCTLTest, TheBarShowsTheBundlePictureOverItsColour)
{
    auto navigation = KestoHomeNavigationViewCTL::makeWithRoot(makeShared<QKBaseViewCTL>());
    auto bar = navigation->navigationBar();
    ASSERT_NE(bar->backgroundImage(BarMetrics::Default), nullptr);
    EXPECT_EQ(bar->backgroundImage(BarMetrics::Compact), nullptr);
    EXPECT_EQ(bar->tintColor(), Color::black());

    auto picture = renderView(*bar, 2);
    ASSERT_NE(picture, nullptr);
    // The picture's red across the bar, its darker foot line at the bottom.
    const struct {
        int x, y;
        Image::Pixel expected;
    } points[] = {
        {4, 4, {0xE6, 0x39, 0x55, 255}},
        {picture->width() / 2, picture->height() / 2, {0xE6, 0x39, 0x55, 255}},
        {picture->width() - 4, 40, {0xE6, 0x39, 0x55, 255}},
    };
    for (const auto& p : points) {
        const auto got = picture->pixel(p.x, p.y);
        EXPECT_NEAR(got.r, p.expected.r, 2) << p.x << "," << p.y;
        EXPECT_NEAR(got.g, p.expected.g, 2) << p.x << "," << p.y;
        EXPECT_NEAR(got.b, p.expected.b, 2) << p.x << "," << p.y;
    }
}

TEST_F(KestoHomeNavigationViewCTLTest, TheLoadedViewIsABarHighStripUntilPresented)
{
    const Rect screen = screenBounds();
    auto navigation = KestoHomeNavigationViewCTL::makeWithRoot(makeShared<QKBaseViewCTL>());
    EXPECT_EQ(navigation->view()->frame(),
        Rect::make(screen.origin.x, screen.size.height - 44, screen.size.width, 44));

    auto opener = makeShared<QKBaseViewCTL>();
    show(opener);
    opener->presentViewController(navigation, false);
    clock.advance(0.1);
    EXPECT_EQ(navigation->view()->frame(), window->bounds());
}

} // namespace
