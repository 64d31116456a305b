/*
 * Checks gradient layers and layer masks mostly by rendering small views and reading single
 * pixels, with tolerances because a pixel samples the gradient at its centre. The first tests
 * cover how a view gets a gradient backing layer and what it paints. The mask tests then use a
 * layer's alpha, plain or gradient, to clip another layer, and pin down who may mask whom. The
 * last ones run explicit and implicit animations on a virtual clock, comparing the model values,
 * which change at once, with the presentation values, which move in time.
 */
#include "platform/ui/GradientLayer.h"

#include <gtest/gtest.h>

#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// A view whose constructor makes a subview of its own.
struct Framed : View {
    explicit Framed(MakeKey key, const Rect& frame)
        : View(key, frame)
    {
        // The base constructor has already taken the pending layer factory by now, so this label
        // finds none and gets a plain layer.
        addSubview(Label::make({{0, 0}, {10, 10}}));
    }
};

TEST(GradientLayer, IsTheBackingLayerOfTheOneViewMadeWithIt)
{
    // The rectangle's type is spelled out because a forwarded template argument cannot be deduced
    // from bare braces.
    auto view = makeWithLayerClass<GradientLayer, Framed>(Rect {{0, 0}, {40, 20}});
    EXPECT_TRUE(std::dynamic_pointer_cast<GradientLayer>(view->layer()));
    EXPECT_EQ(view->layer()->owningView(), view.get());
    EXPECT_EQ(view->frame(), (Rect {{0, 0}, {40, 20}}));
    ASSERT_EQ(view->subviews().size(), 1u);
    EXPECT_FALSE(std::dynamic_pointer_cast<GradientLayer>(view->subviews()[0]->layer()))
        << "the views its constructor makes keep plain layers";
    // Nothing is left pending after the call either: a view made next is plain.
    EXPECT_FALSE(std::dynamic_pointer_cast<GradientLayer>(View::make()->layer()));
    // All arguments go on to the view's constructor, so a class that takes more than a frame works
    // too.
    auto button = makeWithLayerClass<GradientLayer, Button>(ButtonType::Custom, Rect {{0, 0}, {10, 10}});
    EXPECT_TRUE(std::dynamic_pointer_cast<GradientLayer>(button->layer()));
}

TEST(GradientLayer, DrawsAsAPlainLayerWithoutColoursAndItsGradientWithThem)
{
    auto plain = View::make({{0, 0}, {40, 20}});
    auto graded = makeWithLayerClass<GradientLayer, View>(Rect {{0, 0}, {40, 20}});
    for (auto& view : {plain, graded})
        view->setBackgroundColor(Color::fromRGB(0x336699));
    auto a = renderView(*plain, 1), b = renderView(*graded, 1);
    ASSERT_TRUE(a && b);
    // A grid of 6 columns by 4 rows stands for the whole picture; equality is exact, since a
    // gradient layer without colours must add nothing.
    for (int y = 0; y < 20; y += 5)
        for (int x = 0; x < 40; x += 7)
            EXPECT_EQ(a->pixel(x, y), b->pixel(x, y)) << x << "," << y;

    auto layer = std::static_pointer_cast<GradientLayer>(graded->layer());
    // With neither points nor locations set, the gradient runs from top to bottom. The centre of
    // row 19 is at 19.5 / 20 = 0.975, which leaves about 6 of red.
    layer->setColors({Color::fromRGB(0xFF0000), Color::fromRGB(0x0000FF)});
    auto top = renderView(*graded, 1);
    EXPECT_GT(top->pixel(20, 0).r, 240);
    EXPECT_GT(top->pixel(20, 19).b, 240);
    EXPECT_LT(top->pixel(20, 19).r, 15);
    // Left to right, with the blue from the middle on.
    layer->setStartPoint({0, 0.5});
    layer->setEndPoint({1, 0.5});
    // Blue is reached at x = 20. Beyond the last location its colour goes on unchanged, so x = 30
    // has no red at all, while x = 0 is still about 97% red.
    layer->setLocations({0, 0.5});
    auto across = renderView(*graded, 1);
    EXPECT_GT(across->pixel(0, 10).r, 240);
    EXPECT_GT(across->pixel(30, 10).b, 250);
    EXPECT_EQ(across->pixel(30, 10).r, 0);
}

// A 40 x 20 red view with a blue free sublayer over its right half.
std::shared_ptr<View> redWithBlueRightHalf()
{
    // The blue half is a sublayer, not part of the background, so a mask that clipped only the
    // layer's own painting would be caught.
    auto view = View::make({{0, 0}, {40, 20}});
    view->setBackgroundColor(Color::red());
    auto blue = Layer::make();
    blue->setFrame({{20, 0}, {20, 20}});
    blue->setBackgroundColor(Color::blue());
    view->layer()->addSublayer(blue);
    return view;
}

std::shared_ptr<Layer> filled(const Rect& frame, Color color)
{
    auto layer = Layer::make();
    layer->setFrame(frame);
    layer->setBackgroundColor(color);
    return layer;
}

TEST(LayerMask, TheMasksAlphaClipsTheLayerAndItsSublayers)
{
    // The mask comes from a function, so each case builds its own layer just before it is used.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Layer>()> mask;
        int left, middle, right; // alpha at x = 5, 15 and 30
    };
    const Case cases[] = {
        {"opaque left half", [] { return filled({{0, 0}, {20, 20}}, Color::black()); }, 255, 255, 0},
        {"over the blue only", [] { return filled({{20, 0}, {20, 20}}, Color::black()); }, 0, 0, 255},
        {"half alpha everywhere", [] { return filled({{0, 0}, {40, 20}}, Color::black().withAlpha(0.5)); }, 128,
            128, 128},
        {"its colour does not matter", [] { return filled({{0, 0}, {40, 20}}, Color::green()); }, 255, 255, 255},
        {"its opacity counts",
            [] {
                // The fill is opaque, so the layer's opacity alone gives 0.25 x 255, about 64.
                auto mask = filled({{0, 0}, {40, 20}}, Color::black());
                mask->setOpacity(0.25);
                return mask;
            },
            64, 64, 64},
        {"its sublayers count",
            [] {
                // The mask itself paints nothing. Its sublayer starts at 0 within a mask placed at
                // 10 and so covers 10 to 20 of the view: only x = 15 shows.
                auto mask = Layer::make();
                mask->setFrame({{10, 0}, {30, 20}});
                mask->addSublayer(filled({{0, 0}, {10, 20}}, Color::black()));
                return mask;
            },
            0, 255, 0},
        {"hidden keeps nothing",
            [] {
                auto mask = filled({{0, 0}, {40, 20}}, Color::black());
                mask->setHidden(true);
                return mask;
            },
            0, 0, 0},
        {"an empty mask keeps nothing", [] { return Layer::make(); }, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = redWithBlueRightHalf();
        view->layer()->setMask(c.mask());
        // Drawn at scale 2, so the points x = 5, 15 and 30 are read at pixels 10, 30 and 60, and y
        // = 10 at pixel 20.
        auto picture = renderView(*view, 2);
        ASSERT_TRUE(picture);
        EXPECT_NEAR(picture->pixel(10, 20).a, c.left, 2);
        EXPECT_NEAR(picture->pixel(30, 20).a, c.middle, 2);
        EXPECT_NEAR(picture->pixel(60, 20).a, c.right, 2);
        // What shows keeps its own colour.
        if (c.left > 0) {
            // The colour is expected at full strength even where alpha is 128 or 64, so pixel
            // values are not multiplied by alpha. Where alpha is 0 there is no colour to check.
            EXPECT_GT(picture->pixel(10, 20).r, 250);
        }
        if (c.right > 0) {
            EXPECT_GT(picture->pixel(60, 20).b, 250);
        }
    }
}

TEST(LayerMask, AGradientMaskFadesTheLayerAlongItsAxisAndMovesWithIt)
{
    auto view = redWithBlueRightHalf();
    auto mask = GradientLayer::make();
    mask->setFrame(view->bounds());
    mask->setColors({Color::black(), Color::clear()});
    mask->setStartPoint({0, 0.5});
    mask->setEndPoint({1, 0.5});
    view->layer()->setMask(mask);
    // Setting the mask also gives it a link back to the layer it masks.
    EXPECT_EQ(mask->maskedLayer(), view->layer().get());
    auto picture = renderView(*view, 1);
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->pixel(0, 10).a, 245);
    // The centre of pixel 10 is at 10.5 / 40, about 0.26 along the fade, so roughly three quarters
    // of the alpha is left.
    EXPECT_NEAR(picture->pixel(10, 10).a, 255 * 0.75, 8);
    EXPECT_NEAR(picture->pixel(30, 10).a, 255 * 0.25, 8);
    EXPECT_LT(picture->pixel(39, 10).a, 10);
    EXPECT_EQ(picture->pixel(10, 10).r, 255);
    EXPECT_EQ(picture->pixel(30, 10).b, 255);

    // Moved right by half, the mask keeps nothing left of it and fades from there.
    mask->setPosition({mask->position().x + 20, mask->position().y});
    // The mask now spans 20 to 60 in the view's coordinates. Pixel 30 is 10 into it and has the
    // alpha that pixel 10 had before; pixel 10 lies outside and is clear.
    auto moved = renderView(*view, 1);
    EXPECT_EQ(moved->pixel(10, 10).a, 0);
    EXPECT_GT(moved->pixel(20, 10).a, 245);
    EXPECT_NEAR(moved->pixel(30, 10).a, 255 * 0.75, 8);

    // Inside a parent drawn twice as large the mask grows with the layer.
    auto parent = View::make({{0, 0}, {80, 40}});
    // Scaled by 2 about its centre at (40, 20), the 40 x 20 view fills the 80 x 40 parent exactly,
    // so the parent's pixel 20 is the view's x = 10.
    parent->addSubview(view);
    view->setTransform(AffineTransform::makeScale(2, 2));
    view->setCenter({40, 20});
    // Undoes the earlier shift, so the fade starts at the left edge again.
    mask->setPosition({mask->position().x - 20, mask->position().y});
    auto big = renderView(*parent, 1);
    ASSERT_TRUE(big);
    EXPECT_NEAR(big->pixel(20, 20).a, 255 * 0.75, 8);
}

TEST(LayerMask, AMaskBelongsToOneLayerAndToNoTree)
{
    auto tree = Layer::make();
    auto a = Layer::make(), b = Layer::make(), mask = Layer::make();
    tree->addSublayer(a);
    tree->addSublayer(b);
    tree->addSublayer(mask);
    // Becoming a mask takes the layer out of its tree, which leaves a and b as the only sublayers.
    a->setMask(mask);
    EXPECT_EQ(mask->superlayer(), nullptr);
    EXPECT_EQ(tree->sublayers().size(), 2u);
    EXPECT_EQ(a->mask(), mask);
    // Given to another layer, it leaves the first.
    b->setMask(mask);
    EXPECT_EQ(a->mask(), nullptr);
    EXPECT_EQ(mask->maskedLayer(), b.get());
    // Added to a tree, it masks no more.
    tree->addSublayer(mask);
    EXPECT_EQ(b->mask(), nullptr);
    EXPECT_EQ(mask->maskedLayer(), nullptr);
    // A layer that draws the masked one cannot be its mask, nor go under its mask.
    auto child = Layer::make();
    a->addSublayer(child);
    // The child sits under a, so masking it with a would have drawing a need a itself. The call
    // changes nothing, and a keeps its place in the tree.
    child->setMask(a);
    EXPECT_EQ(child->mask(), nullptr);
    EXPECT_EQ(a->superlayer(), tree.get());
    auto inner = Layer::make();
    child->setMask(inner);
    // The same loop from the other side: inner masks child, and child is in tree by way of a. The
    // refusal leaves inner without sublayers.
    inner->addSublayer(tree);
    EXPECT_TRUE(inner->sublayers().empty());
    // A layer cannot mask itself, and the refused call keeps the mask set before.
    child->setMask(child);
    EXPECT_EQ(child->mask(), inner);
    // A mask outlives the layer it masked, masking nothing.
    auto kept = Layer::make();
    {
        // The masked layer dies at the end of this block while the mask lives on; its link back
        // must then read null, not point at a dead layer.
        auto gone = Layer::make();
        gone->setMask(kept);
    }
    EXPECT_EQ(kept->maskedLayer(), nullptr);
    // Without actions of its own: a change is not animated, an added animation runs.
    VirtualClockScope clock;
    a->setMask(kept);
    // This also sets the model value to 0.5, so the presentation reading above 0.5 further down
    // can come only from the running fade.
    kept->setOpacity(0.5);
    EXPECT_TRUE(kept->animationKeys().empty());
    auto fade = BasicAnimation::make("opacity");
    fade->setFromValue(1.0);
    fade->setDuration(1);
    kept->addAnimation(fade, "fade");
    clock.advance(0.5);
    EXPECT_GT(kept->presentation().opacity, 0.5);
}

// A 200 x 10 white view masked by a left-to-right gradient opaque up to its first
// location and clear from its third: what the view shows at a point is the mask there.
struct RevealMask {
    std::shared_ptr<View> view = View::make({{0, 0}, {200, 10}});
    std::shared_ptr<GradientLayer> mask = GradientLayer::make();
    RevealMask()
    {
        view->setBackgroundColor(Color::white());
        mask->setFrame(view->bounds());
        // The middle stop has 0.6 alpha, which reads as 153 of 255 and marks where the second
        // location is.
        mask->setColors({Color::black(), Color::black().withAlpha(0.6), Color::clear()});
        mask->setStartPoint({0, 0});
        mask->setEndPoint({1, 0});
        // Across 200 units these fall at x = 10, 20 and 30.
        mask->setLocations({0.05, 0.1, 0.15});
        view->layer()->setMask(mask);
    }
    // Renders afresh on each call, so it shows the animation as it stands at the clock's current
    // time.
    int alphaAt(int x) const { return renderView(*view, 1)->pixel(x, 5).a; }
};

TEST(GradientLayer, LocationsAndColoursAnimateOnTheClock)
{
    VirtualClockScope clock;
    RevealMask reveal;
    std::vector<bool> finished;
    auto move = BasicAnimation::make("locations");
    move->setDuration(2);
    move->setTimingFunction(TimingFunction::linear());
    move->setFromValue(std::vector<double> {0.05, 0.1, 0.15});
    move->setToValue(std::vector<double> {0.9, 0.95, 1});
    move->setCompletion([&](bool done) { finished.push_back(done); });
    // The model gets the end value before the animation is added. Once the animation is removed
    // the model shows, so without this the gradient would spring back to its start.
    reveal.mask->setLocations({0.9, 0.95, 1});
    reveal.mask->addAnimation(move, "locations");

    // Start: opaque to 10, 0.6 at 20, clear from 30.
    EXPECT_GT(reveal.alphaAt(6), 250);
    EXPECT_NEAR(reveal.alphaAt(20), 153, 10);
    EXPECT_LT(reveal.alphaAt(40), 3);
    // Middle: every location half-way.
    clock.advance(1);
    // Half of 2 s with linear timing: 0.05 to 0.9 gives 0.475, and 0.15 to 1 gives 0.575. The
    // three stops are then at x = 95, 105 and 115, hence the pixels read at 90, 105 and 120.
    const auto middle = reveal.mask->presentation().locations;
    ASSERT_EQ(middle.size(), 3u);
    EXPECT_NEAR(middle[0], 0.475, 1e-6);
    EXPECT_NEAR(middle[2], 0.575, 1e-6);
    EXPECT_GT(reveal.alphaAt(90), 250);
    EXPECT_NEAR(reveal.alphaAt(105), 153, 10);
    EXPECT_LT(reveal.alphaAt(120), 3);
    EXPECT_TRUE(finished.empty());
    // End: the model values stay, the animation gone, its completion heard once.
    clock.advance(1);
    EXPECT_EQ(finished, std::vector<bool> {true});
    EXPECT_TRUE(reveal.mask->animationKeys().empty());
    EXPECT_EQ(reveal.mask->presentation().locations, (std::vector<double> {0.9, 0.95, 1}));
    EXPECT_GT(reveal.alphaAt(170), 250);
    EXPECT_NEAR(reveal.alphaAt(190), 153, 10);
    // The last stop is at x = 200, just past this pixel, so a little alpha may remain.
    EXPECT_LT(reveal.alphaAt(199), 30);

    // Colours move component by component; a list of another length jumps to its end.
    auto view = makeWithLayerClass<GradientLayer, View>(Rect {{0, 0}, {10, 10}});
    auto layer = std::static_pointer_cast<GradientLayer>(view->layer());
    layer->setColors({Color::red(), Color::red()});
    auto tint = BasicAnimation::make("colors");
    tint->setDuration(1);
    tint->setTimingFunction(TimingFunction::linear());
    // No from value is given, so the tint starts at the model's red; half-way to blue, both
    // components are near 128.
    tint->setToValue(std::vector<Color> {Color::blue(), Color::blue()});
    layer->addAnimation(tint, "tint");
    clock.advance(0.5);
    const auto purple = renderView(*view, 1)->pixel(5, 5);
    EXPECT_NEAR(purple.r, 128, 2);
    EXPECT_NEAR(purple.b, 128, 2);
    clock.advance(0.5);
    // The model was never set to blue, so unlike the locations above the colour returns to red.
    EXPECT_EQ(renderView(*view, 1)->pixel(5, 5).r, 255) << "removed at its end: the model shows";
    // Two values cannot be paired with one, so even at 0.1 of the way the result is the target
    // list.
    EXPECT_EQ(std::get<std::vector<double>>(interpolate(std::vector<double> {0, 1}, std::vector<double> {1}, 0.1)),
        std::vector<double> {1});
}

TEST(GradientLayer, AFreeLayerAnimatesItsGradientImplicitlyAViewsLayerNever)
{
    VirtualClockScope clock;
    auto tree = Layer::make();
    auto free = GradientLayer::make();
    // Set before the layer joins a tree, so this is a starting value and not an animated change.
    free->setLocations({0, 1});
    tree->addSublayer(free);
    Transaction::begin();
    Transaction::setAnimationDuration(1);
    Transaction::setAnimationTimingFunction(TimingFunction::linear());
    free->setLocations({0.5, 1});
    free->setStartPoint({0, 0});
    Transaction::commit();
    // The model has the new value at once; only the presentation takes the second to get there.
    EXPECT_EQ(free->locations(), (std::vector<double> {0.5, 1}));
    clock.advance(0.5);
    const auto between = free->presentation().locations;
    ASSERT_EQ(between.size(), 2u);
    // Half-way from 0 to 0.5. The second location is 1 at both ends and stays put.
    EXPECT_NEAR(between[0], 0.25, 1e-6);
    EXPECT_NEAR(between[1], 1, 1e-9);
    // The start point was never set before, so this is half-way from its default x of 0.5 to 0.
    EXPECT_NEAR(free->presentation().startPoint.x, 0.25, 1e-6);
    clock.advance(0.5);
    EXPECT_TRUE(free->animationKeys().empty());
    EXPECT_EQ(free->presentation().startPoint, (Point {0, 0}));

    auto view = makeWithLayerClass<GradientLayer, View>(Rect {{0, 0}, {10, 10}});
    auto backing = std::static_pointer_cast<GradientLayer>(view->layer());
    View::animate(1, [&] {
        backing->setColors({Color::red(), Color::blue()});
        // The alpha change is the control: its opacity animation proves the block does animate, so
        // the missing one for the colours is due to their keys.
        view->setAlpha(0.5);
    });
    EXPECT_FALSE(backing->animationForKey("colors"));
    EXPECT_TRUE(backing->animationForKey("opacity"));
}

} // namespace
