/*
 * Runs view and layer animations on a virtual clock and compares the model value, the presentation
 * value and the completion flag at chosen moments. Tests that depend on time open a
 * VirtualClockScope before they start an animation, then step it with advance(). The model changes
 * as soon as it is set, while presentation() follows the clock until the animation ends or is
 * removed. Where a completion is due without time passing, the tests run the main loop's pending
 * work instead.
 */
#include "platform/ui/Layer.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

struct Completions {
    // A list rather than a single flag, so that comparing it with {true} or {false} also proves
    // the completion ran exactly once.
    std::vector<bool> results;
    // The closure keeps a plain pointer to this object, so the object must stay in place until the
    // animation has reported.
    View::Completion record()
    {
        return [this](bool finished) { results.push_back(finished); };
    }
};

TEST(ViewAnimation, ModelAtOnceThenPresentationFollowsTheClock)
{
    VirtualClockScope clock;
    // This frame puts the centre at (50, 50), so the move to (150, 50) covers 100 points in x, and
    // a quarter of it ends at 75.
    auto view = View::make(Rect::make(0, 0, 100, 100));
    Completions done;
    View::animate(
        1.0, 0, ViewAnimationOptionCurveLinear,
        [&] {
            view->setAlpha(0);
            view->setCenter({150, 50});
        },
        done.record());
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->center(), Point::make(150, 50));
    // The model already reads 0, but no time has passed, so the screen still shows the start
    // value.
    EXPECT_DOUBLE_EQ(view->layer()->presentation().opacity, 1);

    clock.advance(0.25);
    EXPECT_NEAR(view->layer()->presentation().opacity, 0.75, 1e-9);
    EXPECT_NEAR(view->layer()->presentation().position.x, 75, 1e-9);
    EXPECT_TRUE(done.results.empty());

    // 0.25 + 0.75 reaches the full second: the completion runs within advance(), the animation is
    // dropped and the presentation equals the model again.
    clock.advance(0.75);
    EXPECT_EQ(done.results, std::vector<bool> {true});
    EXPECT_EQ(view->layer()->presentation().opacity, 0);
    EXPECT_TRUE(view->layer()->animationKeys().empty());
}

TEST(ViewAnimation, DelayHoldsTheStartValueAndEaseShapesTheMiddle)
{
    VirtualClockScope clock;
    auto view = View::make(Rect::make(0, 0, 10, 10));
    Completions done;
    View::animate(
        0.5, 0.5, ViewAnimationOptionCurveEaseIn, [&] { view->setAlpha(0); }, done.record());
    // 0.4 s is still inside the 0.5 s delay, so the old opacity shows although the model is
    // already 0.
    clock.advance(0.4);
    EXPECT_DOUBLE_EQ(view->layer()->presentation().opacity, 1);
    // The clock is now at 0.75 s: 0.5 s of delay and 0.25 s of the 0.5 s duration. A linear curve
    // would give exactly 0.5 here.
    clock.advance(0.35); // half way through the animation
    double eased = view->layer()->presentation().opacity;
    EXPECT_GT(eased, 0.5); // ease-in is slow at first
    EXPECT_LT(eased, 1);
    // Delay and duration add up to 1 s, so the completion is due only now.
    clock.advance(0.25);
    EXPECT_EQ(done.results, std::vector<bool> {true});
}

TEST(ViewAnimation, InterruptionEndsTheOldAnimationUnfinished)
{
    VirtualClockScope clock;
    auto view = View::make(Rect::make(0, 0, 10, 10));
    Completions first, second;
    View::animate(
        1.0,
        [&] {
            view->setCenter({100, 0});
        },
        first.record());
    clock.advance(0.5);
    // Both blocks animate the position of the same layer, so the second replaces the first, whose
    // completion gets false at once, without a turn of the run loop.
    View::animate(
        1.0,
        [&] {
            view->setCenter({0, 100});
        },
        second.record());
    EXPECT_EQ(first.results, std::vector<bool> {false});
    clock.advance(1.0);
    EXPECT_EQ(second.results, std::vector<bool> {true});
    EXPECT_EQ(view->layer()->presentation().position, Point::make(0, 100));

    Completions third;
    View::animate(
        1.0, [&] { view->setAlpha(0.5); }, third.record());
    // Removal reports false straight away and uncovers the model value, 0.5, which was set inside
    // the block.
    view->layer()->removeAllAnimations();
    EXPECT_EQ(third.results, std::vector<bool> {false});
    EXPECT_EQ(view->layer()->presentation().opacity, 0.5);
}

TEST(ViewAnimation, NothingToAnimateCompletesOnTheNextRun)
{
    VirtualClockScope clock;
    auto view = View::make();
    Completions done;
    // A tag is not an animatable property, so there is no animation to wait for. The completion
    // must still come, with true, but not before animate() has returned.
    View::animate(
        0.3, [&] { view->setTag(3); }, done.record());
    EXPECT_TRUE(done.results.empty());
    RunLoop::main().runPending();
    EXPECT_EQ(done.results, std::vector<bool> {true});

    Completions none;
    // The alpha change would normally animate; the enclosing call suppresses that, and the
    // completion then behaves as it does for an empty block.
    View::performWithoutAnimation([&] {
        View::animate(
            0.3, [&] { view->setAlpha(0.2); }, none.record());
    });
    EXPECT_TRUE(view->layer()->animationKeys().empty());
    RunLoop::main().runPending();
    EXPECT_EQ(none.results, std::vector<bool> {true});
}

TEST(LayerAnimation, RepeatingRotationKeepsGoingUntilRemoved)
{
    VirtualClockScope clock;
    auto spinner = Layer::make();
    auto spin = BasicAnimation::make("transform.rotation.z");
    spin->setFromValue(0.0);
    spin->setToValue(2 * std::numbers::pi);
    spin->setDuration(1);
    spin->setTimingFunction(TimingFunction::linear());
    // An endless repeat has no natural end, so only the removal below can bring the completion,
    // and it brings false.
    spin->setRepeatCount(std::numeric_limits<double>::infinity());
    std::vector<bool> stops;
    spin->setCompletion([&](bool finished) { stops.push_back(finished); });
    spinner->addAnimation(spin, "spin");

    // Ten whole turns and 0.25 of another give an angle of pi / 2, whose cosine is t.a = 0 and
    // sine t.b = 1.
    clock.advance(10.25);
    AffineTransform t = spinner->presentation().transform;
    EXPECT_NEAR(t.a, 0, 1e-9); // a quarter turn into the eleventh cycle
    EXPECT_NEAR(t.b, 1, 1e-9);
    EXPECT_TRUE(stops.empty());
    EXPECT_EQ(spinner->animationForKey("spin"), spin);

    spinner->removeAnimationForKey("spin");
    EXPECT_EQ(stops, std::vector<bool> {false});
    EXPECT_TRUE(spinner->presentation().transform.isIdentity());
}

TEST(LayerAnimation, KeyframeSegmentsKeepTheirOwnPaceAndFillForwards)
{
    VirtualClockScope clock;
    auto layer = Layer::make();
    auto slide = KeyframeAnimation::make("position");
    slide->setValues({Point {0, 5}, Point {100, 5}, Point {80, 5}});
    // Three values take three key times and make two segments, each with its own entry in the
    // timing functions.
    slide->setKeyTimes({0, 0.5, 1});
    slide->setTimingFunctions({TimingFunction::easeIn(), TimingFunction::easeOut()});
    slide->setDuration(1);
    slide->setTimingFunction(TimingFunction::linear());
    // Not removing the animation and filling forwards together keep the last value, 80, on screen
    // past the end, until the animation is removed by hand.
    slide->setRemovedOnCompletion(false);
    slide->setFillMode(FillMode::Forwards);
    layer->addAnimation(slide);
    // 0.25 s is the middle of the first segment, which runs from 0 to 0.5 s, so its curve is
    // evaluated at 0.5.
    clock.advance(0.25);
    // Half-way through an ease-in segment lies short of half the way.
    EXPECT_NEAR(layer->presentation().position.x, 100 * TimingFunction::easeIn().evaluate(0.5), 1e-6);
    EXPECT_LT(layer->presentation().position.x, 50);
    // At 0.75 s the second segment, from 100 back to 80, is half over in time: 100 less the eased
    // share of 20.
    clock.advance(0.5);
    EXPECT_NEAR(layer->presentation().position.x, 100 - 20 * TimingFunction::easeOut().evaluate(0.5), 1e-6);
    clock.advance(1);
    EXPECT_NEAR(layer->presentation().position.x, 80, 1e-9); // held at the end
    EXPECT_EQ(layer->position().x, 0); // the model value is untouched
    layer->removeAllAnimations();
    EXPECT_EQ(layer->presentation().position.x, 0);
}

TEST(LayerAnimation, KeyframesAndAutoreverse)
{
    VirtualClockScope clock;
    auto layer = Layer::make();
    auto shake = KeyframeAnimation::make("position.x");
    shake->setValues({0.0, 10.0, -10.0, 0.0});
    // The middle segment takes half the time, from 10 at 0.25 s to -10 at 0.75 s, so it crosses 0
    // at 0.5 s.
    shake->setKeyTimes({0, 0.25, 0.75, 1});
    shake->setDuration(1);
    shake->setTimingFunction(TimingFunction::linear());
    layer->addAnimation(shake, "shake");
    clock.advance(0.25);
    EXPECT_NEAR(layer->presentation().position.x, 10, 1e-9);
    clock.advance(0.25);
    EXPECT_NEAR(layer->presentation().position.x, 0, 1e-9);
    clock.advance(0.25);
    EXPECT_NEAR(layer->presentation().position.x, -10, 1e-9);
    // This passes the one-second end, and an animation left at its default settings is then
    // removed.
    clock.advance(0.5);
    EXPECT_TRUE(layer->animationKeys().empty());

    auto pulse = BasicAnimation::make("opacity");
    pulse->setFromValue(1.0);
    pulse->setToValue(0.0);
    pulse->setDuration(1);
    pulse->setTimingFunction(TimingFunction::linear());
    // Each repeat now runs forth and back, 2 s in all, so two repeats last 4 s.
    pulse->setAutoreverses(true);
    pulse->setRepeatCount(2);
    bool finished = false;
    pulse->setCompletion([&](bool f) { finished = f; });
    layer->addAnimation(pulse, "pulse");
    // One second down to 0 and half a second back up gives 0.5.
    clock.advance(1.5);
    EXPECT_NEAR(layer->presentation().opacity, 0.5, 1e-9); // on the way back
    // The clock stands at 3.9 s, just short of the end; the next 0.1 s completes the second
    // repeat.
    clock.advance(2.4);
    EXPECT_FALSE(finished);
    clock.advance(0.1);
    EXPECT_TRUE(finished);
}

TEST(LayerAnimation, FreeLayersAnimateImplicitlyUnlessActionsAreDisabled)
{
    VirtualClockScope clock;
    auto root = Layer::make();
    auto layer = Layer::make();
    // Not in a tree yet: no animation.
    layer->setOpacity(0.5);
    EXPECT_TRUE(layer->animationKeys().empty());

    // Having a superlayer is what makes the next change animate; it starts from the 0.5 set
    // before.
    root->addSublayer(layer);
    layer->setOpacity(0);
    EXPECT_EQ(layer->animationKeys(), std::vector<std::string> {"opacity"});
    EXPECT_DOUBLE_EQ(layer->presentation().opacity, 0.5);
    // No duration was set, so this also checks that the default one is over within 0.25 s.
    clock.advance(0.25);
    EXPECT_TRUE(layer->animationKeys().empty());

    bool completed = false;
    Transaction::begin();
    // Set before the property changes, so the new radius shows at once and no animation is added.
    Transaction::setDisableActions(true);
    Transaction::setCompletionBlock([&] { completed = true; });
    layer->setCornerRadius(4);
    Transaction::commit();
    EXPECT_TRUE(layer->animationKeys().empty());
    EXPECT_EQ(layer->presentation().cornerRadius, 4);
    RunLoop::main().runPending();
    EXPECT_TRUE(completed);

    // A view's own layer does not animate outside View::animate.
    auto view = View::make();
    // This layer has a superlayer too, just like the free one above, so being in a tree is not
    // enough for a view's layer.
    root->addSublayer(view->layer());
    view->setAlpha(0.3);
    EXPECT_TRUE(view->layer()->animationKeys().empty());
}

TEST(LayerAnimation, TransactionCompletionWaitsForItsAnimations)
{
    VirtualClockScope clock;
    auto root = Layer::make();
    auto layer = Layer::make();
    root->addSublayer(layer);
    bool completed = false;
    Transaction::begin();
    // Gives the implicit position animation one second, and the completion block is held back
    // until that second is over, not until commit().
    Transaction::setAnimationDuration(1);
    Transaction::setCompletionBlock([&] { completed = true; });
    layer->setPosition({10, 10});
    Transaction::commit();
    clock.advance(0.9);
    EXPECT_FALSE(completed);
    clock.advance(0.1);
    EXPECT_TRUE(completed);
}

TEST(LayerState, InterpolatesTransformsAsRotations)
{
    AnimatedValue from = AffineTransform::identity();
    AnimatedValue to = AffineTransform::makeRotation(std::numbers::pi / 2);
    // Mixing the matrices entry by entry would give 0.5 for both a and b; a true rotation by pi /
    // 4 gives about 0.707.
    auto half = std::get<AffineTransform>(interpolate(from, to, 0.5));
    EXPECT_NEAR(half.a, std::cos(std::numbers::pi / 4), 1e-9);
    EXPECT_NEAR(half.b, std::sin(std::numbers::pi / 4), 1e-9);
    EXPECT_EQ(std::get<double>(interpolate(1.0, 3.0, 0.25)), 1.5);
    // Index 1 is Point in AnimatedValue, so this depends on the order of the variant's
    // alternatives.
    EXPECT_EQ(interpolate(1.0, Point {}, 0.25).index(), 1u); // kinds that differ give the end
}

} // namespace

#include "platform/ui/DisplayLink.h"

namespace {

TEST(DisplayLink, TicksAtSixtyHertzUntilStopped)
{
    VirtualClockScope clock;
    int frames = 0;
    auto link = DisplayLink::make([&](DisplayLink& l) {
        // Stops the link from inside its own callback, on the thirtieth tick.
        if (++frames == 30) l.stop();
    });
    link->start();
    // 0.1 s at sixty ticks a second makes 6 frames.
    clock.advance(0.1);
    EXPECT_EQ(frames, 6);
    // Ten more seconds would bring 600 ticks, so a count of 30 shows that the stop took hold.
    clock.advance(10);
    EXPECT_EQ(frames, 30);
    EXPECT_FALSE(link->isRunning());
}

} // namespace
