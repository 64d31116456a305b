#include "platform/ui/Render.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Singleton.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

using Pixel = Image::Pixel;

struct Cross : View {
    using View::View;
    void drawRect(Canvas& canvas, const Rect&) override
    {
        canvas.fillRect(Rect::make(4, 0, 2, 10), Color::blue());
    }
};

TEST(Render, SnapshotIsOpaqueAtTheScreenScale)
{
    resetDeviceSettings();
    screen().scale = 3;
    auto root = View::make(Rect::make(50, 50, 10, 4));
    auto half = View::make(Rect::make(0, 0, 5, 4));
    half->setBackgroundColor(Color::red());
    root->addSubview(half);
    auto image = snapshotView(*root);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 30);
    EXPECT_EQ(image->scale(), 3);
    EXPECT_EQ(image->pixel(3, 3), (Pixel {255, 0, 0, 255}));
    EXPECT_EQ(image->pixel(25, 3), (Pixel {0, 0, 0, 255})); // uncovered: black, not clear
    resetDeviceSettings();
}

TEST(Render, BackgroundsAlphaClippingAndDrawRect)
{
    auto root = View::make(Rect::make(0, 0, 40, 20));
    root->setBackgroundColor(Color::white());
    auto red = View::make(Rect::make(0, 0, 10, 10));
    red->setBackgroundColor(Color::red());
    auto faded = View::make(Rect::make(20, 0, 10, 10));
    faded->setBackgroundColor(Color::black());
    faded->setAlpha(0.5);
    auto clipper = View::make(Rect::make(30, 10, 10, 10));
    clipper->setClipsToBounds(true);
    auto spill = View::make(Rect::make(0, 0, 20, 20)); // would cover (30...50, 10...30)
    spill->setBackgroundColor(Color::green());
    auto cross = makeShared<Cross>(Rect::make(0, 10, 10, 10));
    auto hidden = View::make(Rect::make(0, 0, 40, 20));
    hidden->setBackgroundColor(Color::black());
    hidden->setHidden(true);
    root->addSubview(red);
    root->addSubview(faded);
    root->addSubview(clipper);
    clipper->addSubview(spill);
    root->addSubview(cross);
    root->addSubview(hidden);

    auto image = renderView(*root, 2);
    keepRender("ui-render-backgrounds.png", image);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 80);
    EXPECT_EQ(image->height(), 40);
    EXPECT_EQ(image->pixel(5, 5), (Pixel {255, 0, 0, 255}));
    EXPECT_EQ(image->pixel(30, 5), (Pixel {255, 255, 255, 255}));
    Pixel grey = image->pixel(50, 10);
    EXPECT_NEAR(grey.r, 128, 2);
    EXPECT_EQ(grey.a, 255);
    EXPECT_EQ(image->pixel(70, 30), (Pixel {0, 255, 0, 255}));
    EXPECT_EQ(image->pixel(70, 10), (Pixel {255, 255, 255, 255})); // clipped away
    EXPECT_EQ(image->pixel(10, 30), (Pixel {0, 0, 255, 255})); // drawRect in the view's space
    EXPECT_EQ(image->pixel(2, 30), (Pixel {255, 255, 255, 255}));
}

TEST(Render, TransformsCornersBordersAndContents)
{
    auto root = View::make(Rect::make(0, 0, 100, 100));
    auto bar = View::make(Rect::make(40, 0, 20, 100)); // vertical bar...
    bar->setBackgroundColor(Color::red());
    bar->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2)); // ...turned horizontal
    root->addSubview(bar);
    auto round = View::make(Rect::make(0, 0, 20, 20));
    round->setBackgroundColor(Color::blue());
    round->layer()->setCornerRadius(10);
    root->addSubview(round);
    auto framed = View::make(Rect::make(80, 80, 20, 20));
    framed->layer()->setBorderWidth(2);
    framed->layer()->setBorderColor(Color::green());
    root->addSubview(framed);
    auto picture = Image::make(2, 2);
    picture->fill({255, 255, 0, 255});
    auto layer = Layer::make();
    layer->setFrame(Rect::make(0, 80, 10, 10));
    layer->setContents(picture);
    root->layer()->addSublayer(layer);

    auto image = renderView(*root, 1);
    keepRender("ui-render-transforms.png", image);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(10, 50).r, 255); // the bar now runs across
    EXPECT_EQ(image->pixel(50, 10).a, 0); // and no longer down
    EXPECT_EQ(image->pixel(10, 10), (Pixel {0, 0, 255, 255}));
    EXPECT_EQ(image->pixel(1, 1).a, 0); // outside the rounded corner
    EXPECT_EQ(image->pixel(80, 90).g, 255); // border
    EXPECT_EQ(image->pixel(90, 90).a, 0); // inside the border
    EXPECT_EQ(image->pixel(5, 85), (Pixel {255, 255, 0, 255}));
}

TEST(Render, ShadowsAreBlurredByTheirRadiusAndClearLayersCastTheirContent)
{
    auto root = View::make(Rect::make(0, 0, 100, 60));
    root->setBackgroundColor(Color::white());
    auto box = View::make(Rect::make(20, 20, 20, 20));
    box->setBackgroundColor(Color::red());
    box->layer()->setShadowColor(Color::black());
    box->layer()->setShadowOpacity(1);
    box->layer()->setShadowOffset({0, 0});
    box->layer()->setShadowRadius(0);
    root->addSubview(box);
    // A sharp shadow hides under the box itself.
    auto image = renderView(*root, 1);
    EXPECT_EQ(image->pixel(18, 30), (Pixel {255, 255, 255, 255}));
    // Blurred, it fades out around the box: darkest at the edge, lighter further out.
    box->layer()->setShadowRadius(6);
    image = renderView(*root, 1);
    keepRender("ui-render-blurred-shadow.png", image);
    Pixel near = image->pixel(18, 30), far = image->pixel(12, 30);
    EXPECT_LT(near.r, 220);
    EXPECT_GT(far.r, near.r);
    EXPECT_EQ(image->pixel(2, 30), (Pixel {255, 255, 255, 255}));
    EXPECT_EQ(image->pixel(30, 30), (Pixel {255, 0, 0, 255}));

    // A clear view casts the shadow of what it draws, and nothing where it draws nothing.
    box->removeFromSuperview();
    auto cross = makeShared<Cross>(Rect::make(60, 10, 10, 10));
    cross->layer()->setShadowColor(Color::black());
    cross->layer()->setShadowOpacity(1);
    cross->layer()->setShadowOffset({0, 20});
    cross->layer()->setShadowRadius(0);
    root->addSubview(cross);
    image = renderView(*root, 1);
    EXPECT_EQ(image->pixel(65, 35), (Pixel {0, 0, 0, 255})); // under the bar
    EXPECT_EQ(image->pixel(61, 35), (Pixel {255, 255, 255, 255})); // beside it
    EXPECT_EQ(image->pixel(65, 15), (Pixel {0, 0, 255, 255})); // the bar itself
}

TEST(Render, PresentationValuesAreDrawnMidAnimation)
{
    VirtualClockScope clock;
    auto window = Window::make(Rect::make(0, 0, 10, 10));
    window->setBackgroundColor(Color::black());
    View::animate(1, 0, ViewAnimationOptionCurveLinear, [&] { window->setBackgroundColor(Color::white()); });
    clock.advance(0.5);
    auto image = renderWindow(*window, 1);
    keepRender("ui-render-mid-animation.png", image);
    ASSERT_TRUE(image);
    EXPECT_NEAR(image->pixel(5, 5).r, 128, 2);
    clock.advance(1);
    EXPECT_EQ(renderWindow(*window, 1)->pixel(5, 5).r, 255);
    window.reset();
    resetSingletons();
}

// Frames share buffers once let go: a resized window gets a frame of its new size, a frame
// still held keeps what it showed, and a buffer drawn again starts clear.
TEST(Render, FramesFollowResizesAndKeepWhatTheyShowed)
{
    auto window = Window::make(Rect::make(0, 0, 20, 10));
    auto box = View::make(Rect::make(0, 0, 5, 5));
    box->setBackgroundColor(Color::red());
    window->addSubview(box);

    auto first = renderWindow(*window, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 40);
    EXPECT_EQ(first->height(), 20);
    EXPECT_EQ(first->pixel(2, 2), (Pixel {255, 0, 0, 255}));

    // Held while the next frame is drawn: unchanged by it.
    box->setBackgroundColor(Color::blue());
    auto second = renderWindow(*window, 2);
    EXPECT_EQ(first->pixel(2, 2), (Pixel {255, 0, 0, 255}));
    EXPECT_EQ(second->pixel(2, 2), (Pixel {0, 0, 255, 255}));

    // Let go, then the window moves its box: the old red is gone from the buffer drawn again.
    first.reset();
    second.reset();
    box->setFrame(Rect::make(10, 5, 5, 5));
    auto moved = renderWindow(*window, 2);
    EXPECT_EQ(moved->pixel(2, 2), (Pixel {0, 0, 0, 0}));
    EXPECT_EQ(moved->pixel(22, 12), (Pixel {0, 0, 255, 255}));
    moved.reset();

    struct Size2 {
        double width, height, scale;
        int pixelsWide, pixelsHigh;
    };
    const Size2 sizes[] = {{30, 12, 2, 60, 24}, {30, 12, 3, 90, 36}, {7.5, 4, 2, 15, 8}, {20, 10, 2, 40, 20}};
    window->setBackgroundColor(Color::green());
    for (const Size2& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << " @" << size.scale);
        window->setFrame(Rect::make(0, 0, size.width, size.height));
        auto frame = renderWindow(*window, size.scale);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->width(), size.pixelsWide);
        EXPECT_EQ(frame->height(), size.pixelsHigh);
        EXPECT_EQ(frame->scale(), size.scale);
        // The whole new frame is drawn, to its last pixel.
        EXPECT_EQ(frame->pixel(size.pixelsWide - 1, size.pixelsHigh - 1), (Pixel {0, 255, 0, 255}));
    }
}

// 2 × 2 points at 2 pixels a point, green but for its top left pixel.
ImagePtr greenTileWithAHole()
{
    ImagePtr tile = Image::make(4, 4, 2);
    tile->fill(Pixel {0, 255, 0, 255});
    tile->setPixel(0, 0, Pixel {0, 0, 0, 0});
    return tile;
}

// A pattern background starts its tiles at the view's own origin, over what lies under it.
TEST(Render, APatternBackgroundTilesFromItsViewsOrigin)
{
    auto root = View::make(Rect::make(0, 0, 10, 4));
    root->setBackgroundColor(Color::red());
    auto tiled = View::make(Rect::make(3, 0, 5, 4));
    tiled->setBackgroundColor(Color::withPatternImage(greenTileWithAHole()));
    root->addSubview(tiled);
    auto image = renderView(*root, 2);
    ASSERT_TRUE(image);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 6 && x < 16;
            const bool hole = inside && (x - 6) % 4 == 0 && y % 4 == 0;
            const Pixel expected = inside && !hole ? Pixel {0, 255, 0, 255} : Pixel {255, 0, 0, 255};
            ASSERT_EQ(image->pixel(x, y), expected) << x << ", " << y;
        }
}

// A buffer drawn again without clearing, when the window's own opaque background covers
// every pixel, shows nothing of its last frame; any other window background clears it.
TEST(Render, AFrameDrawnAgainShowsNothingOfTheLastOne)
{
    struct Case {
        const char* what;
        Color background;
        double cornerRadius;
        double width; // points, at scale 2
        Pixel expected; // where the last frame's red box was
    };
    const Case cases[] = {
        {"opaque, covering", Color::green(), 0, 20, {0, 255, 0, 255}},
        {"a pattern with a see-through pixel", Color::withPatternImage(greenTileWithAHole()), 0, 20, {0, 0, 0, 0}},
        {"translucent", Color {0, 1, 0, 0.5}, 0, 20, {0, 255, 0, 128}},
        {"rounded corners", Color::green(), 4, 20, {0, 0, 0, 0}},
        {"half a pixel uncovered", Color::green(), 0, 20.25, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = Window::make(Rect::make(0, 0, c.width, 10));
        window->setBackgroundColor(c.background);
        window->layer()->setCornerRadius(c.cornerRadius);
        auto box = View::make(Rect::make(0, 0, c.width, 10));
        box->setBackgroundColor(Color::red());
        window->addSubview(box);
        auto first = renderWindow(*window, 2);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->pixel(0, 0), (Pixel {255, 0, 0, 255}));
        first->pixels(); // read as RGBA, as a screenshot writer does
        first.reset();
        box->removeFromSuperview();
        auto second = renderWindow(*window, 2);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->pixel(0, 0), c.expected);
        // Nowhere any red, the last column (half covered when the width is not whole) too.
        for (int x : {10, second->width() - 1})
            EXPECT_EQ(second->pixel(x, 10).r, 0) << x;
    }
}

// A layer's own picture under a sublayer that hides it whole is not drawn; wherever the
// sublayer lets any of it through, it is. Either way the frame is what drawing both shows:
// the same tree with the lower picture on a sibling layer of its own.
TEST(Render, APictureUnderACoveringSublayerLooksAsDrawnBeneathIt)
{
    VirtualClockScope clock;
    const auto filled = [](Image::Pixel p) {
        auto image = Image::make(6, 6);
        image->fill(p);
        return image;
    };
    const auto placeholder = filled({255, 0, 0, 255});
    auto wide = Image::make(12, 4); // drawn past the bounds when filling them by aspect
    wide->fill({255, 0, 0, 255});
    const auto opaque = filled({0, 0, 255, 255});
    const auto holed = filled({0, 0, 255, 255});
    holed->setPixel(2, 2, {0, 0, 255, 0});
    struct Case {
        const char* what;
        ImagePtr cover;
        Rect frame;
        std::function<void(Layer&)> change;
        double parentAlpha = 1;
        Point parentAt {1, 1};
        double parentCorner = 0; // clips what it holds when set
        Size parentSize {10, 10};
        ContentMode ownGravity = ContentMode::ScaleToFill;
        std::optional<Rect> container; // a square clip around the layer
    };
    const Rect whole = Rect::make(0, 0, 10, 10);
    const std::vector<Case> cases = {
        {"opaque, covering", opaque, whole, [](Layer&) { }},
        {"a see-through pixel", holed, whole, [](Layer&) { }},
        {"smaller", opaque, Rect::make(0, 0, 10, 9), [](Layer&) { }},
        {"a quarter pixel off", opaque, Rect::make(0.125, 0, 10, 10), [](Layer&) { }},
        {"translucent", opaque, whole, [](Layer& l) { l.setOpacity(0.5); }},
        {"hidden", opaque, whole, [](Layer& l) { l.setHidden(true); }},
        {"turned", opaque, whole, [](Layer& l) { l.setTransform(AffineTransform::makeRotation(0.3)); }},
        {"rounded and clipped", opaque, whole,
            [](Layer& l) {
                l.setCornerRadius(3);
                l.setMasksToBounds(true);
            }},
        {"fitted inside", opaque, whole, [](Layer& l) { l.setContentsGravity(ContentMode::ScaleAspectFit); }},
        {"fading in", opaque, whole,
            [](Layer& l) {
                auto fade = BasicAnimation::make("opacity");
                fade->setFromValue(0.0);
                fade->setToValue(1.0);
                fade->setDuration(1);
                l.addAnimation(fade, "fade");
            }},
        {"in a faded parent", opaque, whole, [](Layer&) { }, 0.6},
        {"on a fraction of a pixel", opaque, whole, [](Layer&) { }, 1, {1.25, 1}},
        {"cut by a rounded clip", opaque, whole, [](Layer&) { }, 1, {1.3, 0.7}, 2.5},
        {"a fraction of a pixel wide", opaque, Rect::make(0, 0, 0.3, 10.2), [](Layer&) { }, 1, {1.1, 0.6}, 0,
            {0.3, 10.2}},
        {"fractional on every side", opaque, Rect::make(0, 0, 9.7, 8.35), [](Layer&) { }, 1, {0.35, 1.15}, 0,
            {9.7, 8.35}},
        {"a placeholder reaching past the bounds", opaque, whole, [](Layer&) { }, 1, {1.25, 1}, 0, {10, 10},
            ContentMode::ScaleAspectFill},
        {"half outside a clip on whole pixels", opaque, whole, [](Layer&) { }, 1, {1.25, 1}, 0, {10, 10},
            ContentMode::ScaleToFill, Rect::make(0, 0, 12, 6.5)},
        {"cut by a clip off the pixels", opaque, whole, [](Layer&) { }, 1, {1.25, 1}, 0, {10, 10},
            ContentMode::ScaleToFill, Rect::make(0.5, 0, 7.3, 6.2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto draw = [&](bool ownPicture) {
            auto root = View::make(Rect::make(0, 0, 12, 12));
            root->setBackgroundColor(Color::white());
            auto parent = Layer::make();
            parent->setFrame(Rect::make(c.parentAt.x, c.parentAt.y, c.parentSize.width, c.parentSize.height));
            parent->setOpacity(c.parentAlpha);
            if (c.parentCorner > 0) {
                parent->setCornerRadius(c.parentCorner);
                parent->setMasksToBounds(true);
            }
            const auto& under = c.ownGravity == ContentMode::ScaleToFill ? placeholder : wide;
            if (ownPicture) {
                parent->setContents(under);
                parent->setContentsGravity(c.ownGravity);
            } else {
                auto below = Layer::make();
                below->setFrame(Rect {{0, 0}, c.parentSize});
                below->setContents(under);
                below->setContentsGravity(c.ownGravity);
                parent->addSublayer(below);
            }
            auto cover = Layer::make();
            cover->setFrame(c.frame);
            cover->setContents(c.cover);
            c.change(*cover);
            parent->addSublayer(cover);
            if (c.container) {
                auto clip = Layer::make();
                clip->setFrame(*c.container);
                clip->setMasksToBounds(true);
                parent->setPosition({parent->position().x - c.container->origin.x,
                    parent->position().y - c.container->origin.y});
                clip->addSublayer(parent);
                root->layer()->addSublayer(clip);
            } else {
                root->layer()->addSublayer(parent);
            }
            clock.advance(0.25);
            return renderView(*root, 2);
        };
        auto culled = draw(true);
        auto reference = draw(false);
        ASSERT_TRUE(culled && reference);
        for (int y = 0; y < culled->height(); ++y)
            for (int x = 0; x < culled->width(); ++x)
                ASSERT_EQ(culled->pixel(x, y), reference->pixel(x, y)) << x << "," << y;
    }

    // A covering picture that loses a pixel's opacity after a frame lets the placeholder
    // through in the next one.
    auto root = View::make(Rect::make(0, 0, 10, 10));
    auto cover = Image::make(10, 10); // one pixel a point
    cover->fill({0, 0, 255, 255});
    root->layer()->setContents(placeholder);
    auto top = Layer::make();
    top->setFrame(whole);
    top->setContents(cover);
    root->layer()->addSublayer(top);
    EXPECT_EQ(renderView(*root, 1)->pixel(3, 3), (Pixel {0, 0, 255, 255}));
    cover->setPixel(3, 3, {0, 0, 255, 0});
    EXPECT_EQ(renderView(*root, 1)->pixel(3, 3), (Pixel {255, 0, 0, 255}));
    resetSingletons();
}

} // namespace
