#include "platform/ui/Render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Singleton.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/PixelCopy.h"
#include "platform/ui/Application.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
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

// A buffer drawn again without clearing, when the window's own opaque background or its
// content's covers every pixel, shows nothing of its last frame; any other background
// clears it.
TEST(Render, AFrameDrawnAgainShowsNothingOfTheLastOne)
{
    struct Case {
        const char* what;
        Color background;
        double cornerRadius;
        double width; // points, at scale 2
        Pixel expected; // where the last frame's red box was
        std::optional<Color> content = std::nullopt; // a view over the window, under the box
        double contentWidth = 0;
    };
    const Case cases[] = {
        {"opaque, covering", Color::green(), 0, 20, {0, 255, 0, 255}},
        {"a pattern with a see-through pixel", Color::withPatternImage(greenTileWithAHole()), 0, 20, {0, 0, 0, 0}},
        {"translucent", Color {0, 1, 0, 0.5}, 0, 20, {0, 255, 0, 128}},
        {"rounded corners", Color::green(), 4, 20, {0, 0, 0, 0}},
        {"half a pixel uncovered", Color::green(), 0, 20.25, {0, 255, 0, 255}},
        {"clear under an opaque content", Color::clear(), 0, 20, {0, 255, 0, 255}, Color::green(), 20},
        {"clear under a translucent content", Color::clear(), 0, 20, {0, 255, 0, 128}, Color {0, 1, 0, 0.5}, 20},
        {"clear under a content half a pixel short", Color::clear(), 0, 20, {0, 255, 0, 255}, Color::green(), 19.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = Window::make(Rect::make(0, 0, c.width, 10));
        window->setBackgroundColor(c.background);
        window->layer()->setCornerRadius(c.cornerRadius);
        if (c.content) {
            auto content = View::make(Rect::make(0, 0, c.contentWidth, 10));
            content->setBackgroundColor(*c.content);
            window->addSubview(content);
        }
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

// A frame drawn again over the last one in its buffer.
struct KeptFrameScene {
    std::shared_ptr<View> root = View::make(Rect::make(0, 0, 320, 240));
    std::shared_ptr<Label> label = Label::make(Rect::make(10, 10, 80, 20));
    std::shared_ptr<ImageView> picture = ImageView::make(Rect::make(10, 40, 20, 20));
    std::shared_ptr<View> box = View::make(Rect::make(40, 40, 20, 20));
    std::shared_ptr<View> over = View::make(Rect::make(50, 50, 20, 20));
    std::shared_ptr<View> clipper = View::make(Rect::make(80, 40, 20, 20));
    std::shared_ptr<View> spill = View::make(Rect::make(10, 10, 30, 30));
    std::shared_ptr<Layer> free = Layer::make();
    std::shared_ptr<Cross> own = makeShared<Cross>(Rect::make(100, 70, 10, 10));

    static ImagePtr solid(Pixel p)
    {
        auto image = Image::make(20, 20, 2);
        image->fill(p);
        return image;
    }

    KeptFrameScene()
    {
        root->setBackgroundColor(Color::white());
        label->setText(std::string("连衣裙 夏"));
        label->setFont(Font::systemFont(13));
        picture->setImage(solid({0, 128, 255, 255}));
        box->setBackgroundColor(Color::red());
        over->setBackgroundColor(Color::make(0, 0.5, 0, 0.5));
        over->layer()->setBorderWidth(1);
        over->layer()->setBorderColor(Color::blue());
        clipper->setClipsToBounds(true);
        spill->setBackgroundColor(Color::green());
        free->setFrame(Rect::make(10, 70, 10, 10));
        free->setContents(solid({255, 200, 0, 255}));
        auto clip = View::make(Rect::make(95, 65, 20, 20));
        clip->setClipsToBounds(true);
        own->setFrame(Rect::make(5, 5, 10, 10));
        for (const auto& view : {std::static_pointer_cast<View>(label),
                 std::static_pointer_cast<View>(picture), box, over, clipper, clip})
            root->addSubview(view);
        clipper->addSubview(spill);
        clip->addSubview(own);
        root->layer()->addSublayer(free);
    }
};

// The scene drawn whole on a canvas of its own, as a frame without a kept buffer.
ImagePtr drawnWhole(View& root)
{
    root.layoutIfNeeded();
    Canvas canvas(root.bounds().size, 2);
    canvas.translate(-root.bounds().origin.x, -root.bounds().origin.y);
    renderLayer(*root.layer(), canvas);
    return canvas.image();
}

void expectSamePixels(const ImagePtr& frame, const ImagePtr& whole, const std::string& what)
{
    ASSERT_TRUE(frame && whole) << what;
    ASSERT_EQ(frame->width(), whole->width()) << what;
    ASSERT_EQ(frame->height(), whole->height()) << what;
    const auto* a = std::as_const(*frame).premultipliedPixels();
    const auto* b = std::as_const(*whole).premultipliedPixels();
    if (std::equal(a, a + std::size_t(frame->width()) * frame->height(), b)) return;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x)
            ASSERT_EQ(frame->pixel(x, y), whole->pixel(x, y)) << what << " at " << x << "," << y;
}

TEST(RenderKeptFrame, EachKindOfChangeIsSeenInTheNextFrame)
{
    resetSingletons();
    struct Case {
        const char* what;
        std::function<void(KeptFrameScene&)> change;
        bool local; // drawn again in part, not whole
    };
    const std::vector<Case> cases {
        {"nothing", [](KeptFrameScene&) {}, true},
        {"label text", [](KeptFrameScene& s) { s.label->setText(std::string("连衣裙 长款")); }, true},
        {"label colour", [](KeptFrameScene& s) { s.label->setTextColor(Color::red()); }, true},
        {"label font", [](KeptFrameScene& s) { s.label->setFont(Font::systemFont(17)); }, true},
        {"label centred, clipped wider than its bounds",
            [](KeptFrameScene& s) {
                s.label->setTextAlignment(TextAlignment::Center);
                s.label->setLineBreakMode(LineBreakMode::Clip);
                s.label->setText(std::string("连衣裙长款夏季碎花连衣裙长款夏季碎花"));
            },
            true},
        {"label on more lines than fit",
            [](KeptFrameScene& s) {
                s.label->setNumberOfLines(0);
                s.label->setText(std::string("连衣裙长款夏季碎花连衣裙长款夏季碎花连衣裙长款夏季碎花连衣裙"));
            },
            true},
        {"picture replaced",
            [](KeptFrameScene& s) {
                s.picture->setImage(KeptFrameScene::solid({255, 0, 0, 255}));
            },
            true},
        {"picture pixel",
            [](KeptFrameScene& s) {
                s.picture->image()->setPixel(3, 3, {0, 0, 0, 255});
            },
            true},
        {"layer contents pixel",
            [](KeptFrameScene& s) {
                s.free->contents()->setPixel(5, 5, {0, 0, 0, 255});
            },
            true},
        {"layer contents replaced",
            [](KeptFrameScene& s) {
                s.free->setContents(KeptFrameScene::solid({9, 9, 9, 255}));
            },
            true},
        {"background colour", [](KeptFrameScene& s) { s.box->setBackgroundColor(Color::blue()); }, true},
        {"moved", [](KeptFrameScene& s) { s.box->setFrame(Rect::make(45, 42, 20, 20)); }, true},
        {"moved half a point", [](KeptFrameScene& s) { s.over->setFrame(Rect::make(50.25, 50.5, 20, 20)); },
            true},
        {"removed", [](KeptFrameScene& s) { s.box->removeFromSuperview(); }, true},
        {"hidden", [](KeptFrameScene& s) { s.over->setHidden(true); }, true},
        {"alpha", [](KeptFrameScene& s) { s.box->setAlpha(0.3); }, true},
        {"border", [](KeptFrameScene& s) { s.over->layer()->setBorderColor(Color::red()); }, true},
        {"brought to front", [](KeptFrameScene& s) { s.root->bringSubviewToFront(s.box.get()); }, true},
        {"added",
            [](KeptFrameScene& s) {
                auto extra = View::make(Rect::make(60, 5, 10, 10));
                extra->setBackgroundColor(Color::black());
                s.root->insertSubviewAt(extra, 0);
            },
            false},
        {"clip off", [](KeptFrameScene& s) { s.clipper->setClipsToBounds(false); }, true},
        {"content offset", [](KeptFrameScene& s) { s.clipper->setBounds(Rect::make(5, 5, 20, 20)); }, true},
        {"corner radius", [](KeptFrameScene& s) { s.box->layer()->setCornerRadius(6); }, true},
        {"turned", [](KeptFrameScene& s) { s.over->setTransform(AffineTransform::makeRotation(0.3)); }, true},
        {"shadow",
            [](KeptFrameScene& s) {
                s.box->layer()->setShadowOpacity(0.8);
                s.box->layer()->setShadowRadius(2);
            },
            true},
        {"root background", [](KeptFrameScene& s) { s.root->setBackgroundColor(Color::make(0, 0, 0, 0.5)); },
            false},
    };
    // Over an opaque background, and over none (the changed pixels are cleared first).
    for (const bool opaque : {true, false})
        for (const auto& c : cases) {
            KeptFrameScene scene;
            if (!opaque) scene.root->setBackgroundColor(std::nullopt);
            // Two frames: the buffer then shows this scene.
            renderView(*scene.root, 2);
            renderView(*scene.root, 2);
            c.change(scene);
            auto frame = renderView(*scene.root, 2);
            const long long drawn = lastFrameDrawnPixels();
            expectSamePixels(frame, drawnWhole(*scene.root), c.what);
            if (c.local) EXPECT_LT(drawn, frame->width() * frame->height() / 2) << c.what;
            // A second change after a kept frame is seen as well.
            frame.reset();
            scene.label->setText(std::string("帽"));
            expectSamePixels(
                renderView(*scene.root, 2), drawnWhole(*scene.root), std::string(c.what) + ", then a label");
        }
}

TEST(RenderKeptFrame, ABufferThatWasWrittenOrShowedAnotherViewIsDrawnWhole)
{
    resetSingletons();
    KeptFrameScene scene;
    // The caller writes into the frame it was given: the next frame cannot trust it.
    auto written = renderView(*scene.root, 2);
    written->setPixel(1, 1, {1, 2, 3, 255});
    written.reset();
    auto frame = renderView(*scene.root, 2);
    EXPECT_EQ(lastFrameDrawnPixels(), frame->width() * frame->height());
    expectSamePixels(frame, drawnWhole(*scene.root), "after a write");
    frame.reset();

    // Another tree of the same size in turns with this one.
    KeptFrameScene other;
    other.box->setBackgroundColor(Color::black());
    other.label->setText(std::string("衣"));
    for (int turn = 0; turn < 3; ++turn) {
        expectSamePixels(renderView(*scene.root, 2), drawnWhole(*scene.root), "the first tree");
        expectSamePixels(renderView(*other.root, 2), drawnWhole(*other.root), "the second tree");
    }

    // A frame still held is not drawn over: the next one gets another buffer.
    auto held = renderView(*scene.root, 2);
    const Pixel before = held->pixel(90, 90); // inside the box
    scene.box->setBackgroundColor(Color::blue());
    auto next = renderView(*scene.root, 2);
    EXPECT_NE(held.get(), next.get());
    EXPECT_EQ(held->pixel(90, 90), before);
    expectSamePixels(next, drawnWhole(*scene.root), "beside a held frame");
}

TEST(RenderKeptFrame, AnAnimationIsDrawnAtEachStep)
{
    resetSingletons();
    VirtualClockScope clock;
    KeptFrameScene scene;
    scene.root->layoutIfNeeded();
    renderView(*scene.root, 2);
    View::animate(1, [&] {
        scene.box->setFrame(Rect::make(60, 10, 20, 20));
        scene.box->setAlpha(0.4);
    });
    for (int step = 0; step < 5; ++step) {
        clock.advance(0.25);
        expectSamePixels(renderView(*scene.root, 2), drawnWhole(*scene.root), "step " + std::to_string(step));
    }
    resetSingletons();
}

TEST(Render, ABackgroundUnderAnOpaqueSublayerLooksAsDrawnBeneathIt)
{
    resetSingletons();
    struct Case {
        const char* what;
        Rect parent; // in the root
        Rect child; // in the parent
        std::function<void(View& root, View& parent, View& child)> setUp;
    };
    const auto none = [](View&, View&, View&) {};
    const std::vector<Case> cases {
        {"covering exactly", Rect::make(10, 10, 40, 30), Rect::make(0, 0, 40, 30), none},
        {"larger", Rect::make(10, 10, 40, 30), Rect::make(-5, -5, 60, 50), none},
        {"smaller", Rect::make(10, 10, 40, 30), Rect::make(0, 0, 40, 29), none},
        {"translucent", Rect::make(10, 10, 40, 30), Rect::make(0, 0, 40, 30),
            [](View&, View&, View& c) { c.setBackgroundColor(Color::make(0, 0, 1, 0.5)); }},
        {"faded", Rect::make(10, 10, 40, 30), Rect::make(0, 0, 40, 30),
            [](View&, View&, View& c) { c.setAlpha(0.5); }},
        {"in a faded parent", Rect::make(10, 10, 40, 30), Rect::make(0, 0, 40, 30),
            [](View&, View& p, View&) { p.setAlpha(0.7); }},
        {"a quarter pixel off", Rect::make(10.125, 10, 40, 30), Rect::make(-0.125, 0, 40, 30), none},
        {"both between pixels", Rect::make(10.125, 10.375, 40.25, 30.125), Rect::make(0, 0, 40.25, 30.125), none},
        {"between pixels under a clip between pixels", Rect::make(10.125, 10.375, 40.25, 30.125),
            Rect::make(0, 0, 40.25, 30.125),
            [](View& r, View&, View&) {
                r.setFrame(Rect::make(0, 0, 35.3, 25.6));
                r.setClipsToBounds(true);
            }},
        {"turned", Rect::make(10, 10, 40, 30), Rect::make(0, 0, 40, 30),
            [](View&, View&, View& c) { c.setTransform(AffineTransform::makeRotation(0.2)); }},
        {"rounded", Rect::make(10, 10, 40, 30), Rect::make(0, 0, 40, 30),
            [](View&, View&, View& c) { c.layer()->setCornerRadius(6); }},
        {"hidden", Rect::make(10, 10, 40, 30), Rect::make(0, 0, 40, 30),
            [](View&, View&, View& c) { c.setHidden(true); }},
        {"under a rounded clip", Rect::make(10, 10, 40, 30), Rect::make(0, 0, 40, 30),
            [](View& r, View&, View&) {
                r.setClipsToBounds(true);
                r.layer()->setCornerRadius(12);
            }},
        {"a picture and an earlier sibling beneath", Rect::make(10, 10, 40, 30), Rect::make(0, 0, 40, 30),
            [](View&, View& p, View& c) {
                auto picture = Image::make(8, 8);
                picture->fill({255, 255, 0, 128});
                p.layer()->setContents(picture);
                auto before = View::make(Rect::make(-5, -5, 20, 20));
                before->setBackgroundColor(Color::make(0, 1, 0, 0.5));
                p.insertSubviewBelow(before, &c);
            }},
    };
    for (const auto& c : cases) {
        auto root = View::make(Rect::make(0, 0, 60, 50));
        auto parent = View::make(c.parent);
        parent->setBackgroundColor(Color::red());
        auto child = View::make(c.child);
        child->setBackgroundColor(Color::blue());
        root->addSubview(parent);
        parent->addSubview(child);
        c.setUp(*root, *parent, *child);
        expectSamePixels(renderView(*root, 2), drawnWhole(*root), c.what);
    }
}

TEST(Render, ABackgroundUnderOpaqueTilesLooksAsDrawnBeneathThem)
{
    resetSingletons();
    struct Case {
        const char* what;
        std::vector<Rect> tiles; // in a parent of 40x30 at (10, 10), drawn at 2x
        std::function<void(View& parent, std::vector<std::shared_ptr<View>>& tiles)> setUp;
    };
    const auto none = [](View&, std::vector<std::shared_ptr<View>>&) {};
    const auto rows = std::vector {Rect::make(0, 0, 40, 10), Rect::make(0, 10, 40, 10), Rect::make(0, 20, 40, 10)};
    const std::vector<Case> cases {
        {"rows", rows, none},
        {"a grid", {Rect::make(0, 0, 20, 15), Rect::make(20, 0, 20, 15), Rect::make(0, 15, 20, 15),
            Rect::make(20, 15, 20, 15)}, none},
        {"rows reaching past it", {Rect::make(-5, -5, 50, 20), Rect::make(-5, 15, 50, 20)}, none},
        {"overlapping rows", {Rect::make(0, 0, 40, 18), Rect::make(0, 12, 40, 18)}, none},
        {"a gap of a device pixel", {Rect::make(0, 0, 40, 10), Rect::make(0, 10.5, 40, 19.5)}, none},
        {"rows meeting between pixels", {Rect::make(0, 0, 40, 10.25), Rect::make(0, 10.25, 40, 19.75)}, none},
        {"a gap beside, the area made up twice over",
            {Rect::make(0, 0, 40, 15), Rect::make(0, 0, 40, 15), Rect::make(0, 15, 39, 15)}, none},
        {"a gap below, the area made up twice over",
            {Rect::make(0, 0, 40, 20), Rect::make(0, 0, 40, 20), Rect::make(0, 0, 40, 20)}, none},
        {"a hidden row", rows, [](View&, auto& t) { t[1]->setHidden(true); }},
        {"a translucent row", rows, [](View&, auto& t) { t[2]->setBackgroundColor(Color::make(0, 0, 1, 0.5)); }},
        {"a rounded row", rows, [](View&, auto& t) { t[0]->layer()->setCornerRadius(4); }},
        {"a shifted row", rows, [](View&, auto& t) { t[1]->setTransform(AffineTransform::makeTranslation(3, 0)); }},
        {"a faded parent", rows, [](View& p, auto&) { p.setAlpha(0.6); }},
    };
    for (const auto& c : cases) {
        auto root = View::make(Rect::make(0, 0, 60, 50));
        auto parent = View::make(Rect::make(10, 10, 40, 30));
        parent->setBackgroundColor(Color::red());
        root->addSubview(parent);
        std::vector<std::shared_ptr<View>> tiles;
        for (const Rect& r : c.tiles) {
            tiles.push_back(View::make(r));
            tiles.back()->setBackgroundColor(Color::blue());
            parent->addSubview(tiles.back());
        }
        c.setUp(*parent, tiles);
        expectSamePixels(renderView(*root, 2), drawnWhole(*root), c.what);
    }

    // A list's rows, on whole pixels or between them, scrolled by whole and by part pixels.
    struct Rows : TableViewDataSource {
        int numberOfRowsInSection(TableView&, int) override { return 30; }
        std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) override
        {
            return TableViewCell::make(TableViewCellStyle::Default, "row");
        }
    };
    auto source = std::make_shared<Rows>();
    for (auto [height, offset] : {std::pair {10.5, 0.0}, {10.5, 41.0}, {10.5, 20.25}, {10.25, 0.0}, {10.25, 41.0}}) {
        auto table = TableView::make(Rect::make(0, 0, 60, 50));
        table->setBackgroundColor(Color::red());
        table->setRowHeight(height);
        table->setDataSource(source);
        table->reloadData();
        table->setContentOffset({0, offset});
        table->layoutIfNeeded();
        expectSamePixels(renderView(*table, 2), drawnWhole(*table),
            "rows of " + std::to_string(height) + " at " + std::to_string(offset));
    }
}

} // namespace

namespace {

// Every visible window drawn whole on a canvas of its own, lowest level first.
ImagePtr screenDrawnWhole()
{
    Canvas canvas(screenBounds().size, screen().scale);
    for (const auto& window : Application::sharedApplication().windows()) {
        window->layoutIfNeeded();
        canvas.save();
        canvas.concat(window->layer()->presentation().transformToSuperlayer());
        renderLayer(*window->layer(), canvas);
        canvas.restore();
    }
    return canvas.image();
}

} // namespace

TEST(RenderKeptFrame, TheScreensWindowsAreDrawnAgainOnlyWhereTheyChanged)
{
    resetSingletons();
    {
        auto below = Window::make(screenBounds());
        below->setBackgroundColor(Color::white());
        auto label = Label::make(Rect::make(20, 100, 200, 30));
        label->setText(std::string("连衣裙 夏"));
        below->addSubview(label);
        below->setHidden(false);
        auto above = Window::make(Rect::make(40, 300, 200, 120));
        above->setWindowLevel(WindowLevelAlert);
        above->setBackgroundColor(Color::make(0, 0, 0.5, 0.5));
        above->setHidden(false);

        const long long whole = (long long)(screenBounds().size.width * screen().scale)
            * (long long)(screenBounds().size.height * screen().scale);
        const std::pair<const char*, std::function<void()>> changes[] = {
            {"nothing", [] {}},
            {"the lower window's text", [&] { label->setText(std::string("连衣裙 长款")); }},
            {"the upper window moved", [&] { above->setFrame(Rect::make(60, 320, 200, 120)); }},
            {"the upper window's colour", [&] { above->setBackgroundColor(Color::red()); }},
            {"the upper window hidden", [&] { above->setHidden(true); }},
            {"the upper window shown again", [&] { above->setHidden(false); }},
        };
        expectSamePixels(renderScreen(), screenDrawnWhole(), "the first frame");
        for (const auto& [what, change] : changes) {
            change();
            expectSamePixels(renderScreen(), screenDrawnWhole(), what);
            EXPECT_LT(lastFrameDrawnPixels(), whole / 2) << what;
        }
    }
    resetSingletons();
}

namespace {

// What a row of the kept-row scenes shows; the cells are made again from it.
struct Shown {
    std::string text;
    Color background = Color::white();
    double height = 44;
    ImagePtr picture;
};

// A picture of a few colours, so a copy one pixel off would show.
ImagePtr stripes(std::uint8_t tone)
{
    auto image = Image::make(24, 24, 2);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            image->setPixel(x, y, {std::uint8_t(tone + 9 * x), std::uint8_t(255 - 7 * y), std::uint8_t((x ^ y) * 10), 255});
    return image;
}

struct Shelf : TableViewDataSource, TableViewDelegate, CollectionViewDataSource {
    std::vector<std::vector<Shown>> sections;
    int numberOfSectionsInTableView(TableView&) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView&, int s) override { return int(sections[std::size_t(s)].size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = TableViewCell::make(TableViewCellStyle::Subtitle, "row");
        const Shown& row = at(ip);
        cell->textLabel()->setText(row.text);
        cell->detailTextLabel()->setText("¥" + std::to_string(ip.row * 10 + 9));
        cell->imageView()->setImage(row.picture);
        cell->setBackgroundColor(row.background);
        return cell;
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, int s) override
    {
        if (sections.size() < 2) return std::nullopt;
        return "第" + std::to_string(s + 1) + "组";
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, IndexPath ip) override { return at(ip).height; }

    int numberOfSectionsInCollectionView(CollectionView&) override { return int(sections.size()); }
    int numberOfItemsInSection(CollectionView&, int s) override { return int(sections[std::size_t(s)].size()); }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view, IndexPath ip) override
    {
        auto cell = view.dequeueReusableCellWithReuseIdentifier("tile", ip);
        const Shown& row = at(ip);
        cell->setBackgroundColor(row.background);
        std::shared_ptr<Label> label;
        if (cell->contentView()->subviews().empty()) {
            label = Label::make(Rect::make(4, 30, 60, 16));
            label->setFont(Font::systemFont(12));
            cell->contentView()->addSubview(label);
            auto picture = ImageView::make(Rect::make(4, 4, 24, 24));
            cell->contentView()->addSubview(picture);
        }
        label = std::static_pointer_cast<Label>(cell->contentView()->subviews()[0]);
        label->setText(row.text);
        std::static_pointer_cast<ImageView>(cell->contentView()->subviews()[1])->setImage(row.picture);
        return cell;
    }
    const Shown& at(IndexPath ip) const
    {
        return sections[std::size_t(ip.section)][std::size_t(ip.row)];
    }
};

// A window with a list, a grid or a list in sections of rows of texts and pictures, some
// rows opaque (kept) and some clear (drawn every frame).
struct KeptRowsScene {
    std::shared_ptr<Window> window = Window::make(Rect::make(0, 0, 160, 240));
    std::shared_ptr<Shelf> shelf = std::make_shared<Shelf>();
    std::shared_ptr<ScrollView> scroller;
    std::shared_ptr<TableView> table;
    std::shared_ptr<View> badge = View::make(Rect::make(120, 200, 30, 30)); // floats over the rows

    enum class Kind { List, Grid, Sections };
    // `top`: where the scroll view's frame starts, in points; `tall`: points added to every
    // row's height (a grid's items).
    explicit KeptRowsScene(Kind kind, double top = 10, double tall = 0)
    {
        const char* words[] = {"连衣裙", "纯棉短袖T恤", "无线耳机", "每日坚果", "收纳盒三件套", "电动牙刷"};
        const int sections = kind == Kind::Sections ? 3 : 1;
        for (int s = 0; s < sections; ++s) {
            shelf->sections.emplace_back();
            for (int i = 0; i < 14; ++i) {
                Shown row {words[(i + s) % 6] + std::string(" ") + std::to_string(i), Color::white(),
                    (i % 3 == 0 ? 50.5 : 44) + tall, stripes(std::uint8_t(20 * i))};
                if (i % 5 == 4) row.background = Color::clear();
                shelf->sections.back().push_back(row);
            }
        }
        window->setBackgroundColor(Color::make(0.95, 0.95, 0.95, 1));
        window->setHidden(false);
        if (kind == Kind::Grid) {
            auto layout = CollectionViewFlowLayout::make();
            layout->setItemSize({72, 52.5 + tall});
            layout->setMinimumLineSpacing(6);
            layout->setMinimumInteritemSpacing(4);
            layout->setSectionInset(EdgeInsets::make(3, 6, 3, 6));
            auto grid = CollectionView::make(Rect::make(0, top, 160, 220), layout);
            grid->registerClass<CollectionViewCell>("tile");
            grid->setDataSource(shelf);
            scroller = grid;
        } else {
            table = TableView::make(Rect::make(0, top, 160, 220));
            table->setDataSource(shelf);
            table->setDelegate(shelf);
            scroller = table;
        }
        scroller->setClipsToBounds(true);
        window->addSubview(scroller);
        badge->setBackgroundColor(Color::make(1, 0, 0, 0.6));
        badge->layer()->setCornerRadius(15);
        window->addSubview(badge);
        if (table) table->reloadData();
        window->layoutIfNeeded();
    }
    ImagePtr frame()
    {
        window->layoutIfNeeded();
        return renderView(*window, 2);
    }
};

// Room for the kept pictures of rows while it lives.
struct KeptPictureRoom {
    std::size_t before = keptPictureBudget();
    KeptPictureRoom(std::size_t bytes = std::size_t(64) << 20) { setKeptPictureBudget(bytes); }
    ~KeptPictureRoom() { setKeptPictureBudget(before); }
    KeptPictureRoom(const KeptPictureRoom&) = delete;
    KeptPictureRoom& operator=(const KeptPictureRoom&) = delete;
};

// Frames of a scene, each compared with a whole draw; the rows copied from kept pictures
// are counted.
struct KeptRowsFrames {
    KeptRowsScene& scene;
    KeptPictureRoom room;
    int keptRows = 0;
    void expectFrame(const std::string& what)
    {
        expectSamePixels(scene.frame(), drawnWhole(*scene.window), what);
        keptRows += lastFrameKeptRows();
    }
};

} // namespace

TEST(RenderKeptRows, EveryStepOfAScrollLooksAsDrawnWhole)
{
    resetSingletons();
    struct Kind {
        const char* name;
        KeptRowsScene::Kind kind;
        double top;
    };
    // The list's edges on half pixels cut the rows at its ends in part (its rows lie on
    // whole pixels at offsets a quarter point on).
    const Kind kinds[] = {{"list", KeptRowsScene::Kind::List, 10}, {"grid", KeptRowsScene::Kind::Grid, 10},
        {"sections", KeptRowsScene::Kind::Sections, 10}, {"list on half pixels", KeptRowsScene::Kind::List, 10.25}};
    // Whole pixels, half and quarter points (no whole pixel), jumps of more than a screen,
    // back again and past the ends.
    const double offsets[] = {0, 0, 0.5, 1, 1, 7.25, 7.5, 20, 33, 33, 300, 301.5, 12, 12, 0, -10, 400, 0};
    for (const auto& [name, kind, top] : kinds) {
        KeptRowsScene scene(kind, top);
        KeptRowsFrames frames {scene};
        for (int pass = 0; pass < 2; ++pass)
            for (const double y : offsets) {
                scene.scroller->setContentOffset({0, y + (top - 10)});
                frames.expectFrame(std::string(name) + " at " + std::to_string(y));
            }
        EXPECT_GT(frames.keptRows, 0) << name;
        EXPECT_GT(keptPictureBytes(), 0u) << name;
    }
    resetSingletons();
}

TEST(RenderKeptRows, ARowThatChangesIsDrawnAgain)
{
    resetSingletons();
    const auto visible = [](KeptRowsScene& s) { return s.table->cellForRowAtIndexPath({0, 1}); };
    const std::vector<std::pair<const char*, std::function<void(KeptRowsScene&)>>> changes {
        {"text", [&](KeptRowsScene& s) { visible(s)->textLabel()->setText(std::string("帽")); }},
        {"text colour", [&](KeptRowsScene& s) { visible(s)->textLabel()->setTextColor(Color::red()); }},
        {"font", [&](KeptRowsScene& s) { visible(s)->textLabel()->setFont(Font::boldSystemFont(17)); }},
        {"alignment", [&](KeptRowsScene& s) { visible(s)->detailTextLabel()->setTextAlignment(TextAlignment::Right); }},
        {"highlighted", [&](KeptRowsScene& s) { visible(s)->setHighlighted(true); }},
        {"row colour", [&](KeptRowsScene& s) { visible(s)->setBackgroundColor(Color::make(1, 1, 0.8, 1)); }},
        {"row made clear", [&](KeptRowsScene& s) { visible(s)->setBackgroundColor(Color::clear()); }},
        {"label size", [&](KeptRowsScene& s) { visible(s)->textLabel()->setFrame(Rect::make(50, 2, 30, 20)); }},
        {"label turned",
            [&](KeptRowsScene& s) { visible(s)->textLabel()->setTransform(AffineTransform::makeRotation(0.2)); }},
        {"label moved a whole pixel",
            [&](KeptRowsScene& s) { visible(s)->textLabel()->setTransform(AffineTransform::makeTranslation(0, 0.5)); }},
        {"picture alpha", [&](KeptRowsScene& s) { visible(s)->imageView()->setAlpha(0.5); }},
        {"picture hidden", [&](KeptRowsScene& s) { visible(s)->imageView()->setHidden(true); }},
        {"picture pixel", [&](KeptRowsScene& s) { visible(s)->imageView()->image()->setPixel(3, 3, {0, 0, 0, 255}); }},
        {"picture replaced", [&](KeptRowsScene& s) { visible(s)->imageView()->setImage(stripes(200)); }},
        {"a corner", [&](KeptRowsScene& s) { visible(s)->imageView()->layer()->setCornerRadius(5); }},
        {"a border",
            [&](KeptRowsScene& s) {
                visible(s)->imageView()->layer()->setBorderWidth(1);
                visible(s)->imageView()->layer()->setBorderColor(Color::blue());
            }},
        {"a view added",
            [&](KeptRowsScene& s) {
                auto dot = View::make(Rect::make(100, 5, 6, 6));
                dot->setBackgroundColor(Color::green());
                visible(s)->contentView()->addSubview(dot);
            }},
        {"a view reaching out of the row",
            [&](KeptRowsScene& s) {
                auto tag = View::make(Rect::make(100, -6, 8, 56)); // over both neighbours
                tag->setBackgroundColor(Color::blue());
                visible(s)->contentView()->addSubview(tag);
            }},
        {"row height and reload",
            [&](KeptRowsScene& s) {
                s.shelf->sections[0][1].height = 70;
                s.shelf->sections[0][2].text = "换了";
                s.table->reloadData();
            }},
        {"row alpha", [&](KeptRowsScene& s) { visible(s)->setAlpha(0.7); }},
        {"row moved half a point", [&](KeptRowsScene& s) { s.table->setContentOffset({0, 0.25}); }},
        {"reload with new rows",
            [&](KeptRowsScene& s) {
                for (auto& row : s.shelf->sections[0])
                    row.text += "新";
                s.table->reloadData();
            }},
    };
    for (const auto& [what, change] : changes) {
        KeptRowsScene scene(KeptRowsScene::Kind::List);
        KeptRowsFrames frames {scene};
        // Seen, kept, then copied as the rows move.
        for (const double y : {0.0, 1.0, 2.0}) {
            scene.table->setContentOffset({0, y});
            frames.expectFrame(std::string(what) + ", before");
        }
        EXPECT_GT(lastFrameKeptRows(), 0) << what;
        change(scene);
        frames.expectFrame(what);
        frames.expectFrame(std::string(what) + ", again");
        for (const double y : {3.0, 4.0, 2.0}) {
            scene.table->setContentOffset({0, y});
            frames.expectFrame(std::string(what) + ", scrolled");
        }
    }
    resetSingletons();
}

TEST(RenderKeptRows, AnAnimationIsDrawnAtEachStep)
{
    resetSingletons();
    VirtualClockScope clock;
    KeptRowsScene scene(KeptRowsScene::Kind::List);
    KeptRowsFrames frames {scene};
    for (const double y : {0.0, 1.0, 2.0}) {
        scene.table->setContentOffset({0, y});
        frames.expectFrame("before");
    }
    auto cell = scene.table->cellForRowAtIndexPath({0, 2});
    View::animate(1, [&] {
        cell->imageView()->setAlpha(0.2);
        cell->textLabel()->setTransform(AffineTransform::makeScale(1.5, 1.5));
    });
    scene.table->setContentOffset({0, 120}, true);
    for (int step = 0; step < 8; ++step) {
        clock.advance(0.125);
        frames.expectFrame("step " + std::to_string(step));
    }
    for (const double y : {121.0, 122.0, 123.0}) {
        scene.table->setContentOffset({0, y});
        frames.expectFrame("after");
    }
    EXPECT_GT(lastFrameKeptRows(), 0);
    resetSingletons();
}

TEST(RenderKeptRows, ASmallBudgetStillDrawsEqualFrames)
{
    resetSingletons();
    const std::size_t budget = keptPictureBudget();
    // Room for two rows' pictures at most: older ones go as new ones are kept.
    const std::size_t small = 2 * 320 * 101 * 4;
    {
        KeptRowsScene scene(KeptRowsScene::Kind::List);
        KeptRowsFrames frames {scene};
        setKeptPictureBudget(small);
        for (int pass = 0; pass < 3; ++pass)
            for (const double y : {0.0, 0.0, 44.0, 44.0, 150.0, 150.0, 0.0}) {
                scene.table->setContentOffset({0, y});
                frames.expectFrame("at " + std::to_string(y));
                EXPECT_LE(keptPictureBytes(), small);
            }
        EXPECT_GT(frames.keptRows, 0);
        // No picture fits: none is kept, every row is drawn.
        setKeptPictureBudget(1000);
        EXPECT_EQ(keptPictureBytes(), 0u);
        for (const double y : {10.0, 11.0, 12.0})  {
            scene.table->setContentOffset({0, y});
            frames.expectFrame("without room");
        }
        EXPECT_EQ(lastFrameKeptRows(), 0);
        EXPECT_EQ(keptPictureBytes(), 0u);
    }
    setKeptPictureBudget(budget);
    resetSingletons();
}

TEST(RenderKeptRows, AScreenThatGoesFreesItsPictures)
{
    resetSingletons();
    {
        KeptRowsScene scene(KeptRowsScene::Kind::List);
        KeptRowsFrames frames {scene};
        for (const double y : {0.0, 1.0, 2.0}) {
            scene.table->setContentOffset({0, y});
            frames.expectFrame("shown");
        }
        EXPECT_GT(keptPictureBytes(), 0u);
        scene.scroller->removeFromSuperview();
        scene.scroller.reset();
        scene.table.reset();
        frames.expectFrame("gone");
        EXPECT_EQ(keptPictureBytes(), 0u);
    }
    resetSingletons();
}

// A finger's drag moves the last frame's pixels along and draws what comes into view: rows
// on whole pixels or between them (then each row keeps its place within its pixels while
// the drag moves whole pixels), under a badge that stays, back over rows that left and
// came back, with steps that leave whole pixels between.
TEST(RenderMovedFrames, EveryStepOfADragLooksAsDrawnWhole)
{
    resetSingletons();
    struct Kind {
        const char* name;
        KeptRowsScene::Kind kind;
        double tall;
    };
    const Kind kinds[] = {{"list", KeptRowsScene::Kind::List, 0}, {"grid", KeptRowsScene::Kind::Grid, 0},
        {"list between pixels", KeptRowsScene::Kind::List, 0.3},
        {"grid between pixels", KeptRowsScene::Kind::Grid, 0.3},
        {"sections between pixels", KeptRowsScene::Kind::Sections, 0.15}};
    std::vector<double> offsets;
    for (double y = 0; y <= 150; y += 6)
        offsets.push_back(y);
    for (const double y : {150.25, 152.25, 158.25, 158.0, 164.0, 370.0, 376.0})
        offsets.push_back(y);
    for (double y = 376; y >= 0; y -= 12)
        offsets.push_back(y);
    const long long whole = 160 * 2 * 240 * 2;
    for (const auto& [name, kind, tall] : kinds) {
        KeptRowsScene scene(kind, 10, tall);
        KeptRowsFrames frames {scene};
        int moved = 0;
        long long drawn = 0;
        double last = -1;
        for (const double y : offsets) {
            scene.scroller->setContentOffset({0, y});
            frames.expectFrame(std::string(name) + " at " + std::to_string(y));
            const double step = std::abs(y - last) * 2;
            if (last >= 0 && step > 0 && step == std::floor(step) && step < 60) {
                EXPECT_GT(lastFrameMovedRows(), 0) << name << " at " << y;
                drawn += lastFrameDrawnPixels();
                ++moved;
            }
            last = y;
        }
        EXPECT_GT(moved, 40) << name;
        EXPECT_LT(drawn, moved * whole / 3) << name; // a section title stays, drawn again
    }
    resetSingletons();
}

// A row that changes while the list is dragged, one that goes and one that comes, a badge
// over the rows that moves, and what lies under the rows changing: each frame as a whole
// draw shows it.
TEST(RenderMovedFrames, WhatChangesMidDragIsDrawnAgain)
{
    resetSingletons();
    const auto row = [](KeptRowsScene& s, int i) { return s.table->cellForRowAtIndexPath({0, i}); };
    const std::vector<std::pair<const char*, std::function<void(KeptRowsScene&)>>> changes {
        {"text", [&](KeptRowsScene& s) { row(s, 2)->textLabel()->setText(std::string("帽")); }},
        {"row colour", [&](KeptRowsScene& s) { row(s, 3)->setBackgroundColor(Color::make(1, 1, 0.8, 1)); }},
        {"picture pixel",
            [&](KeptRowsScene& s) {
                row(s, 2)->imageView()->image()->setPixel(3, 3, {0, 0, 0, 255});
            }},
        {"row hidden", [&](KeptRowsScene& s) { row(s, 3)->setHidden(true); }},
        {"badge moved", [](KeptRowsScene& s) { s.badge->setFrame(Rect::make(110, 150, 30, 30)); }},
        {"badge hidden", [](KeptRowsScene& s) { s.badge->setHidden(true); }},
        {"list colour", [](KeptRowsScene& s) { s.table->setBackgroundColor(Color::make(0.8, 0.9, 1, 1)); }},
        {"window colour",
            [](KeptRowsScene& s) { s.window->setBackgroundColor(Color::make(0.2, 0.3, 0.4, 1)); }},
        {"a picture under the list made clear",
            [](KeptRowsScene& s) {
                auto under = ImageView::make(Rect::make(0, 0, 160, 240));
                under->setImage(stripes(90));
                s.window->insertSubviewAt(under, 0);
                s.table->setBackgroundColor(Color::clear());
            }},
        {"reload with new rows",
            [](KeptRowsScene& s) {
                for (auto& shown : s.shelf->sections[0])
                    shown.text += "新";
                s.table->reloadData();
            }},
    };
    for (const auto& [what, change] : changes) {
        KeptRowsScene scene(KeptRowsScene::Kind::List, 10, 0.3);
        KeptRowsFrames frames {scene};
        for (const double y : {0.0, 6.0, 12.0}) {
            scene.table->setContentOffset({0, y});
            frames.expectFrame(std::string(what) + ", before");
        }
        change(scene);
        for (const double y : {18.0, 24.0, 30.0, 24.0}) {
            scene.table->setContentOffset({0, y});
            frames.expectFrame(std::string(what) + " at " + std::to_string(y));
        }
    }
    resetSingletons();
}

namespace {

// A picture at scale 2 whose pixel at x, y is `pixel(x, y)`.
template <class F> ImagePtr patterned(int width, int height, F pixel)
{
    auto out = Image::make(width, height, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out->setPixel(x, y, pixel(x, y));
    return out;
}

// Rows of heights off whole pixels, `base` plus `step` times the row's place in each run of
// `period`; a new cell is given its parts by `build`, every cell shown its row by `fill`.
struct RowsOffPixels : TableViewDataSource, TableViewDelegate {
    int rows;
    double base, step;
    int period;
    RowsOffPixels(int rows, double base, double step, int period)
        : rows(rows), base(base), step(step), period(period)
    {
    }
    virtual void build(TableViewCell& cell) = 0;
    virtual void fill(TableViewCell&, IndexPath) { }
    int numberOfRowsInSection(TableView&, int) override { return rows; }
    std::optional<double> heightForRowAtIndexPath(TableView&, IndexPath ip) override { return base + (ip.row % period) * step; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = TableViewCell::make(TableViewCellStyle::Default, "row");
            build(*cell);
        }
        fill(*cell, ip);
        return cell;
    }
};

// A chat's rows: heights off whole pixels, each with a bubble (a picture stretched between its
// caps), a small picture scaled by a factor no power of two gives (an emoji) and a text.
struct BubbleRows : RowsOffPixels {
    ImagePtr bubble;
    ImagePtr emoji;
    BubbleRows()
        : RowsOffPixels(30, 47.3, 6.15, 4)
    {
        auto plain = patterned(40, 36, [](int x, int y) {
            return Pixel {std::uint8_t(120 + 3 * x), std::uint8_t(200 - 2 * y), 240, std::uint8_t(x < 3 || y < 3 ? 120 : 255)};
        });
        bubble = plain->resizableImageWithCapInsets(EdgeInsets::make(8, 9, 8, 9));
        emoji = patterned(45, 45, [](int x, int y) {
            return Pixel {std::uint8_t(250 - 5 * x), std::uint8_t(6 * y), std::uint8_t((x * y) % 256), std::uint8_t((x + y) % 7 ? 255 : 90)};
        });
    }
    void build(TableViewCell& cell) override
    {
        const std::shared_ptr<View> parts[] {ImageView::make(Rect::zero()), ImageView::make(Rect::zero()), Label::make(Rect::zero())};
        for (int i = 0; i < 3; ++i) {
            parts[i]->setTag(70 + i);
            cell.contentView()->addSubview(parts[i]);
        }
    }
    void fill(TableViewCell& cell, IndexPath ip) override
    {
        auto shape = std::static_pointer_cast<ImageView>(cell.contentView()->viewWithTag(70));
        auto face = std::static_pointer_cast<ImageView>(cell.contentView()->viewWithTag(71));
        auto words = std::static_pointer_cast<Label>(cell.contentView()->viewWithTag(72));
        const double width = 70.35 + (ip.row % 5) * 13.7;
        shape->setImage(bubble);
        shape->setFrame(Rect::make(ip.row % 2 ? 150 - width : 8.45, 4.15, width, 36.6 + (ip.row % 4) * 6.15));
        face->setImage(emoji);
        face->setFrame(Rect::make(shape->frame().origin.x + 6.3, 11.05, 17.9, 17.9));
        words->setFont(Font::systemFont(12.5));
        words->setText("好的" + std::to_string(ip.row));
        words->setFrame(Rect::make(face->frame().maxX() + 2.2, 12.35, 40, 16));
        // Every other row opaque (its picture kept), the rest clear over the list.
        cell.setBackgroundColor(ip.row % 2 ? Color::white() : Color::clear());
    }
};

// Offsets from the top down to `end` by `down`, then back up by `up`.
std::vector<double> downAndBack(double end, double down, double up)
{
    std::vector<double> out;
    for (double y = 0; y <= end; y += down)
        out.push_back(y);
    for (double y = out.back() - up; y >= 0; y -= up)
        out.push_back(y);
    return out;
}

// Rows of `source` in a table filling a window of `size`, scrolled to each offset in turn:
// every frame (at scale 2) looks as a whole draw. The frames that moved rows of the last
// one, and the pixels those drew.
struct RowsDragged {
    int moved = 0;
    long long drawn = 0;
};
template <class Rows>
RowsDragged dragRowsAsDrawnWhole(
    const std::shared_ptr<Rows>& source, Size size, Color background, const std::vector<double>& offsets)
{
    auto window = Window::make(Rect::make(0, 0, size.width, size.height));
    window->setBackgroundColor(background);
    window->setHidden(false);
    auto table = TableView::make(Rect::make(0, 0, size.width, size.height));
    table->setBackgroundColor(background);
    table->setDataSource(source);
    table->reloadData();
    table->setDelegate(source);
    window->addSubview(table);
    table->reloadData();
    RowsDragged out;
    for (const double y : offsets) {
        table->setContentOffset({0, y});
        window->layoutIfNeeded();
        expectSamePixels(renderView(*window, 2), drawnWhole(*window), "at " + std::to_string(y));
        if (lastFrameMovedRows() > 0) ++out.moved, out.drawn += lastFrameDrawnPixels();
    }
    return out;
}

} // namespace

// A chat dragged 12 points a frame: its rows lie between pixels and their bubbles and emoji
// are sampled, yet the rows moved along with the last frame's pixels look as a whole draw
// at every step, down and back up.
TEST(RenderMovedFrames, AChatsRowsBetweenPixelsMoveAsDrawnWhole)
{
    resetSingletons();
    {
        const std::vector<double> offsets = downAndBack(480, 12, 12);
        const RowsDragged dragged = dragRowsAsDrawnWhole(std::make_shared<BubbleRows>(), {160, 240},
            Color::make(0.94, 0.94, 0.94, 1), offsets);
        EXPECT_GT(dragged.moved, int(offsets.size()) - 4);
        EXPECT_LT(dragged.drawn, dragged.moved * 160 * 2 * 240 * 2 / 4);
    }
    resetSingletons();
}

// A finger's flick across pages side by side (tiles, a scaled picture and a text between
// pixels on each) under a hairline over their top edge: every frame of the drag and of the
// paging's settle looks as a whole draw, and once the pages move by whole pixels a frame
// moves the last one's pixels sideways and draws the strip that came into view.
TEST(RenderMovedFrames, AFlickAcrossPagesMovesThemSidewaysAsDrawnWhole)
{
    resetSingletons();
    {
        VirtualClockScope clock;
        screen().scale = 2;
        auto window = Window::make(Rect::make(0, 0, 160, 240));
        window->setBackgroundColor(Color::white());
        window->setHidden(false);
        auto pages = ScrollView::make(Rect::make(0, 20, 160, 200));
        pages->setPagingEnabled(true);
        pages->setContentSize({3 * 160, 200});
        pages->setBackgroundColor(Color::make(0.95, 0.95, 0.95, 1));
        window->addSubview(pages);
        for (int p = 0; p < 3; ++p)
            for (int i = 0; i < 4; ++i) {
                auto tile = View::make(Rect::make(p * 160 + 6 + (i % 2) * 76.3, 8.25 + (i / 2) * 92.6, 71.7, 88.15));
                tile->setBackgroundColor(Color::make(1, 0.9 - 0.1 * p, 0.8, 1));
                auto picture = ImageView::make(Rect::make(4.35, 3.1, 63.3, 55.7));
                picture->setImage(stripes(std::uint8_t(40 * p + 9 * i)));
                tile->addSubview(picture);
                auto price = Label::make(Rect::make(4, 61.45, 64, 16));
                price->setFont(Font::systemFont(12));
                price->setText("¥" + std::to_string(p * 100 + i * 7 + 9));
                tile->addSubview(price);
                pages->addSubview(tile);
            }
        auto hairline = View::make(Rect::make(0, 19.5, 160, 0.5));
        hairline->setBackgroundColor(Color::make(0.8, 0.8, 0.8, 1));
        window->addSubview(hairline);
        int moved = 0;
        long long drawn = 0;
        const auto frame = [&](const std::string& what) {
            window->layoutIfNeeded();
            expectSamePixels(renderView(*window, 2), drawnWhole(*window), what);
            if (lastFrameMovedRows() > 0) ++moved, drawn += lastFrameDrawnPixels();
        };
        frame("before");
        // Drawn whole pixels apart while the finger moves, then let go still moving.
        window->sendTouch(TouchPhase::Began, {140, 120});
        for (int step = 1; step <= 4; ++step) {
            clock.advance(1.0 / 60);
            window->sendTouch(TouchPhase::Moved, {140 - 18.0 * step, 120});
            frame("drag " + std::to_string(step));
        }
        window->sendTouch(TouchPhase::Ended, {68, 120});
        for (int step = 0; step < 60 && pages->isDecelerating(); ++step) {
            clock.advance(1.0 / 60);
            frame("settle " + std::to_string(step));
        }
        EXPECT_FALSE(pages->isDecelerating());
        EXPECT_DOUBLE_EQ(pages->contentOffset().x, 160);
        EXPECT_GT(moved, 10);
        EXPECT_LT(drawn, moved * 160 * 2 * 240 * 2 / 5);
    }
    resetSingletons();
}

namespace {

// A grid's rows: heights off whole pixels, so each row's tiles lie at their own fraction of a
// pixel, and every tile shows one scaled picture, as its layer's own and again on a sublayer
// covering it (the layer shows it only in the pixels its edges cut).
struct PictureTileRows : RowsOffPixels {
    ImagePtr picture = patterned(90, 120, [](int x, int y) {
        return Pixel {std::uint8_t((x * 37 + y * 11) % 256), std::uint8_t((x ^ y) * 5 % 256), std::uint8_t(y * 2), 255};
    });
    PictureTileRows()
        : RowsOffPixels(40, 71.37, 4.41, 3)
    {
    }
    void build(TableViewCell& cell) override
    {
        for (int i = 0; i < 2; ++i) {
            auto tile = View::make(Rect::make(2.55 + i * 80.35, 1.3, 52.7, 69.9));
            tile->layer()->setContents(picture);
            auto cover = View::make(tile->bounds());
            cover->layer()->setContents(picture);
            tile->addSubview(cover);
            cell.contentView()->addSubview(tile);
        }
        cell.setBackgroundColor(Color::white());
    }
};

} // namespace

// A grid of one picture at many fractions of a pixel, more than the picture keeps copies
// of, dragged by steps that cut its tiles at ever other rows: the tiles coming in (sampled
// only where they show) and those moved along with the last frame's pixels look as a whole
// draw at every step.
TEST(RenderMovedFrames, OnePictureAtManyFractionsMovesAsDrawnWhole)
{
    resetSingletons();
    {
        const std::vector<double> offsets = downAndBack(700, 13, 37);
        const RowsDragged dragged
            = dragRowsAsDrawnWhole(std::make_shared<PictureTileRows>(), {150, 230}, Color::white(), offsets);
        EXPECT_GT(dragged.moved, int(offsets.size()) / 2);
    }
    resetSingletons();
}

// Pixels move within their frame buffer by whole pixels, inside a box only; nothing else
// changes.
TEST(RenderMovedFrames, PixelsMoveWithinTheirBox)
{
    const auto numbered = [](int x, int y) {
        return Pixel {std::uint8_t(x * 10 + 1), std::uint8_t(y * 10 + 1), std::uint8_t(x ^ y), 255};
    };
    struct Case {
        int dx, dy;
    };
    for (const Case c : {Case {0, 2}, Case {0, -3}, Case {1, 0}, Case {-2, 1}, Case {0, 9}}) {
        auto image = Image::make(10, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                image->setPixel(x, y, numbered(x, y));
        {
            Canvas canvas(image);
            movePixels(canvas, 2, 1, 8, 7, c.dx, c.dy);
        }
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool in = x >= 2 && x < 8 && y >= 1 && y < 7;
                const bool from = x - c.dx >= 2 && x - c.dx < 8 && y - c.dy >= 1 && y - c.dy < 7;
                const Pixel want = in && from ? numbered(x - c.dx, y - c.dy) : numbered(x, y);
                ASSERT_EQ(image->pixel(x, y), want) << c.dx << "," << c.dy << " at " << x << "," << y;
            }
    }
}

// A picture known to be opaque, copied rather than blended, lands as the blended one does
// whatever the canvas: a clip cutting pixels in part, an alpha, a mask, a blend mode that is
// not normal (which still blends).
TEST(RenderMovedFrames, AnOpaquePictureCopiedLandsAsBlended)
{
    const auto picture = Image::make(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            picture->setPixel(x, y, Pixel {std::uint8_t(40 * x), std::uint8_t(50 * y), 90, 255});
    const auto mask = Image::make(10, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            mask->setPixel(x, y, Pixel {0, 0, 0, std::uint8_t(25 * x + 5)});
    struct Case {
        const char* what;
        std::function<void(Canvas&)> state;
    };
    const std::vector<Case> cases {
        {"plain", [](Canvas&) {}},
        {"clip in part", [](Canvas& c) { c.clipToRect(Rect::make(2.5, 1.25, 4.5, 4.5)); }},
        {"alpha", [](Canvas& c) { c.setAlpha(0.4); }},
        {"mask", [&](Canvas& c) { c.clipToMask(Rect::make(0, 0, 10, 8), *mask); }},
        {"multiply", [](Canvas& c) { c.setBlendMode(BlendMode::Multiply); }},
    };
    for (const auto& c : cases) {
        ImagePtr frames[2];
        for (int copied = 0; copied < 2; ++copied) {
            frames[copied] = Image::make(10, 8);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 10; ++x)
                    frames[copied]->setPixel(
                        x, y, Pixel {std::uint8_t(20 * x), 200, std::uint8_t(30 * y), 255});
            Canvas canvas(frames[copied]);
            c.state(canvas);
            copied ? drawOpaquePixelsAt(canvas, *picture, 3, 2) : drawPixelsAt(canvas, *picture, 3, 2);
        }
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(frames[1]->pixel(x, y), frames[0]->pixel(x, y))
                    << c.what << " at " << x << "," << y;
        if (std::string(c.what) != "plain") continue;
        EXPECT_EQ(frames[1]->pixel(3, 2), picture->pixel(0, 0));
        EXPECT_EQ(frames[1]->pixel(2, 2), (Pixel {40, 200, 60, 255}));
    }
}

// A button draws its state's background picture alone: a frame where nothing changed draws
// nothing, and each change of that picture is seen in the next frame.
TEST(RenderKeptFrame, AButtonsBackgroundIsDrawnAgainWhenItChanges)
{
    resetSingletons();
    struct Case {
        const char* what;
        std::function<void(Button&)> change;
        bool drawn;
    };
    const std::vector<Case> cases {
        {"nothing", [](Button&) {}, false},
        {"highlighted", [](Button& b) { b.setHighlighted(true); }, true},
        {"picture replaced", [](Button& b) { b.setBackgroundImage(stripes(150), ControlStateNormal); }, true},
        {"picture pixel",
            [](Button& b) {
                b.currentBackgroundImage()->setPixel(4, 4, {0, 0, 0, 255});
            },
            true},
        {"moved", [](Button& b) { b.setFrame(Rect::make(24, 30, 40, 30)); }, true},
        {"resized", [](Button& b) { b.setFrame(Rect::make(20, 30, 60, 24)); }, true},
    };
    for (const auto& c : cases) {
        auto root = View::make(Rect::make(0, 0, 120, 90));
        root->setBackgroundColor(Color::white());
        auto button = Button::make(Rect::make(20, 30, 40, 30));
        button->setBackgroundImage(stripes(10), ControlStateNormal);
        button->setBackgroundImage(stripes(90), ControlStateHighlighted);
        root->addSubview(button);
        // Each picture drawn once first: a fresh picture's first draw rounds a few pixels
        // otherwise than its later draws.
        drawnWhole(*root);
        renderView(*root, 2);
        renderView(*root, 2);
        c.change(*button);
        drawnWhole(*root);
        expectSamePixels(renderView(*root, 2), drawnWhole(*root), c.what);
        EXPECT_EQ(lastFrameDrawnPixels() > 0, c.drawn) << c.what;
    }
    resetSingletons();
}
