#include "platform/ui/VisualEffectView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/Render.h"

using namespace platform;

namespace {

// Red and blue bands 10 points wide under an effect over the right half, at scale 2.
struct Backdrop {
    std::shared_ptr<View> root = View::make({{0, 0}, {80, 20}});
    std::shared_ptr<VisualEffectView> effect;

    explicit Backdrop(BlurEffectStyle style)
    {
        for (int i = 0; i < 8; ++i) {
            auto band = View::make({{i * 10.0, 0}, {10, 20}});
            band->setBackgroundColor(Color::fromRGB(i % 2 ? 0x0000FF : 0xFF0000));
            root->addSubview(band);
        }
        effect = VisualEffectView::make(style, {{40, 0}, {40, 20}});
        root->addSubview(effect);
    }
};

TEST(VisualEffectView, BlursAndTintsWhatLiesBeneathItOnly)
{
    const struct {
        BlurEffectStyle style;
        bool lighter;
    } cases[] = {
        {BlurEffectStyle::ExtraLight, true}, {BlurEffectStyle::Light, true}, {BlurEffectStyle::Dark, false}};
    for (const auto& c : cases) {
        Backdrop scene(c.style);
        auto image = renderView(*scene.root, 2);
        ASSERT_TRUE(image);
        // Outside the effect the bands stay sharp.
        EXPECT_EQ(image->pixel(10, 20), (Image::Pixel {255, 0, 0, 255}));
        EXPECT_EQ(image->pixel(30, 20), (Image::Pixel {0, 0, 255, 255}));
        // Beneath it red and blue mix: a band's middle is no longer its own colour.
        const auto red = image->pixel(90, 20), blue = image->pixel(110, 20);
        EXPECT_GT(red.b, 20) << int(c.style);
        EXPECT_GT(blue.r, 20) << int(c.style);
        EXPECT_LT(std::abs(int(red.r) - int(blue.r)), 60) << int(c.style);
        const int grey = (red.r + red.g + red.b) / 3;
        if (c.lighter)
            EXPECT_GT(grey, 120) << int(c.style);
        else
            EXPECT_LT(grey, 60) << int(c.style);
    }
}

TEST(VisualEffectView, ItsSubviewsStaySharpAndAnEmptyBackdropShowsTheTint)
{
    auto effect = VisualEffectView::make(BlurEffectStyle::ExtraLight, {{0, 0}, {40, 20}});
    auto mark = View::make({{10, 5}, {4, 4}});
    mark->setBackgroundColor(Color::fromRGB(0x000000));
    effect->addSubview(mark);
    auto image = renderView(*effect, 1);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(11, 6), (Image::Pixel {0, 0, 0, 255}));
    const auto tint = image->pixel(30, 15);
    EXPECT_GT(tint.a, 150);
    EXPECT_GT(tint.r, 200);
}

TEST(VisualEffectView, DrawnAgainItFollowsWhatLiesBeneath)
{
    // Frame after frame over the same bands, then with a band beneath it turned green: each
    // frame equals a first drawing of the same scene.
    Backdrop scene(BlurEffectStyle::Light);
    auto first = renderView(*scene.root, 2);
    ASSERT_TRUE(first);
    const struct {
        int band; // a band beneath the effect turned green before the frame, or -1
    } steps[] = {{-1}, {5}, {5}, {6}};
    std::vector<int> green;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.band);
        if (step.band >= 0) green.push_back(step.band);
        Backdrop fresh(BlurEffectStyle::Light);
        for (const auto* backdrop : {&scene, &fresh})
            for (const int band : green)
                backdrop->root->subviews()[band]->setBackgroundColor(Color::fromRGB(0x00FF00));
        auto again = renderView(*scene.root, 2);
        auto expected = renderView(*fresh.root, 2);
        ASSERT_TRUE(again && expected);
        ASSERT_EQ(again->byteCount(), expected->byteCount());
        EXPECT_EQ(std::memcmp(again->pixels(), expected->pixels(), again->byteCount()), 0);
        if (step.band >= 0) EXPECT_NE(again->pixel(110, 20), first->pixel(110, 20));
    }
}

} // namespace
