/*
 * Sends made-up touches through a window and checks what the recognizers' targets and the views
 * underneath are told. A virtual clock supplies the time, so delays and speeds are exact. Most
 * tests add recognizers to one logging view that fills the window, play a gesture, and then
 * compare the recorded states, values and view events; a last event of "cancelled" means a
 * recognizer took the touches from the view, "ended" that the view kept them.
 */
#include "platform/ui/GestureRecognizer.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/foundation/Singleton.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "tests/support/VirtualClock.h"

using namespace platform;
using State = GestureRecognizerState;

namespace {

// Records the touches a view is sent.
struct TouchLog : View {
    using View::View;
    std::vector<std::string> events;
    void touchesBegan(const TouchSet&) override { events.push_back("began"); }
    void touchesMoved(const TouchSet&) override { events.push_back("moved"); }
    void touchesEnded(const TouchSet&) override { events.push_back("ended"); }
    void touchesCancelled(const TouchSet&) override { events.push_back("cancelled"); }
};

class Gestures : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = Window::make(Rect::make(0, 0, 320, 480));
        window->setHidden(false);
        // Fills the window from its origin, so window and view coordinates are the same in these
        // tests.
        view = makeShared<TouchLog>(Rect::make(0, 0, 320, 480));
        window->addSubview(view);
    }
    void TearDown() override
    {
        window.reset();
        view.reset();
        resetSingletons();
    }
    // Moves in equal steps of distance and time, then lifts at the end point without more time
    // passing. From (100, 100) to (200, 150) in 10 steps over 0.5 seconds, each step is (10, 5)
    // after 0.05 seconds.
    void drag(Point from, Point to, int steps, double seconds)
    {
        window->sendTouch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            clock.advance(seconds / steps);
            double t = double(i) / steps;
            window->sendTouch(
                TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        window->sendTouch(TouchPhase::Ended, to);
    }

    // Time passes only through advance(). Declared before the window and the view, the clock is
    // destroyed after them.
    VirtualClockScope clock;
    WindowPtr window;
    std::shared_ptr<TouchLog> view;
};

TEST_F(Gestures, TouchesReachTheViewAndTheResponderChain)
{
    auto child = View::make(Rect::make(10, 10, 50, 50)); // passes touches up to `view`
    view->addSubview(child);
    // The point lies inside the child, which spans 10 to 60 both ways, so the events logged by the
    // view have come up from it.
    window->sendTouch(TouchPhase::Began, {20, 20});
    window->sendTouch(TouchPhase::Moved, {25, 20});
    window->sendTouch(TouchPhase::Ended, {25, 20});
    EXPECT_EQ(view->events, (std::vector<std::string> {"began", "moved", "ended"}));
}

TEST_F(Gestures, TapAndDoubleTap)
{
    int singles = 0, doubles = 0;
    auto single = TapGestureRecognizer::make([&](GestureRecognizer&) { ++singles; });
    auto twice = TapGestureRecognizer::make([&](GestureRecognizer&) { ++doubles; });
    twice->setNumberOfTapsRequired(2);
    // While the double tap is undecided, the single tap's recognition is parked and no target is
    // called.
    single->requireGestureRecognizerToFail(twice);
    view->addGestureRecognizer(single);
    view->addGestureRecognizer(twice);

    // One tap: the single tap waits for the double tap to give up.
    window->sendTap({100, 100});
    EXPECT_EQ(singles, 0);
    // Long enough for the double tap to give up; its failure releases the parked single tap,
    // though the finger is long gone.
    clock.advance(0.4);
    EXPECT_EQ(singles, 1);
    EXPECT_EQ(doubles, 0);

    // Two quick taps: only the double tap.
    window->sendTap({100, 100});
    // Short enough for the second tap to count with the first, and a point or two of drift is
    // allowed.
    clock.advance(0.1);
    window->sendTap({102, 101});
    // Leaves time for a late single tap to show up; none may, since the double tap's success fails
    // it.
    clock.advance(1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(singles, 1);
    // The view saw the touches begin, then lose them to the recognizer.
    EXPECT_EQ(view->events.back(), "cancelled");

    // Moving too far is no tap.
    view->events.clear();
    window->sendTouch(TouchPhase::Began, {100, 100});
    // 30 points is too far for either tap, so both fail and the view gets its touches to the end.
    window->sendTouch(TouchPhase::Moved, {130, 100});
    window->sendTouch(TouchPhase::Ended, {130, 100});
    clock.advance(1);
    EXPECT_EQ(singles, 1);
    EXPECT_EQ(view->events, (std::vector<std::string> {"began", "moved", "ended"}));
}

TEST_F(Gestures, TapCountOfTouches)
{
    std::vector<int> counts;
    struct Counter : View {
        using View::View;
        std::vector<int>* counts;
        void touchesBegan(const TouchSet& t) override { counts->push_back(t.front()->tapCount()); }
    };
    auto counter = makeShared<Counter>();
    counter->counts = &counts;
    counter->setFrame(Rect::make(0, 0, 100, 100));
    view->addSubview(counter);
    window->sendTap({50, 50});
    // A tap 0.2 seconds later and 2 points away raises the count to 2; after a whole second the
    // count starts again at 1.
    clock.advance(0.2);
    window->sendTap({52, 50});
    clock.advance(1);
    window->sendTap({50, 50});
    EXPECT_EQ(counts, (std::vector<int> {1, 2, 1}));
}

TEST_F(Gestures, PanTranslationVelocityAndStates)
{
    std::vector<State> states;
    Point translation, velocity;
    auto pan = PanGestureRecognizer::make([&](GestureRecognizer& r) {
        auto& p = static_cast<PanGestureRecognizer&>(r);
        states.push_back(p.state());
        translation = p.translationInView(view.get());
        velocity = p.velocityInView(view.get());
    });
    view->addGestureRecognizer(pan);
    drag({100, 100}, {200, 150}, 10, 0.5); // 200 pt/s right, 100 pt/s down
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), State::Began);
    EXPECT_EQ(states.back(), State::Ended);
    // The translation runs from where the finger came down, so the points moved before the pan was
    // recognized are not lost.
    EXPECT_NEAR(translation.x, 100, 1e-9);
    EXPECT_NEAR(translation.y, 50, 1e-9);
    EXPECT_NEAR(velocity.x, 200, 0.01);
    EXPECT_NEAR(velocity.y, 100, 0.01);
    EXPECT_EQ(view->events.back(), "cancelled");

    // setTranslation rebases what later changes report.
    states.clear();
    std::vector<double> xs;
    auto pan2 = PanGestureRecognizer::make([&](GestureRecognizer& r) {
        auto& p = static_cast<PanGestureRecognizer&>(r);
        xs.push_back(p.translationInView(nullptr).x);
        p.setTranslation({}, nullptr);
    });
    // The first pan has to go, or the two would compete for the same drag.
    view->removeGestureRecognizer(pan.get());
    view->addGestureRecognizer(pan2);
    drag({0, 0}, {60, 0}, 3, 0.3);
    // The moves reach 20, 40 and 60. As each call sets the translation back to zero, the next
    // reports only its own 20, and the lift at the same place reports 0.
    EXPECT_EQ(xs, (std::vector<double> {20, 20, 20, 0}));

    // Less than the minimum movement: the pan fails and the view keeps its touches.
    xs.clear();
    view->events.clear();
    // One move of 5 points is too little to start a pan, so no target runs.
    drag({0, 0}, {5, 0}, 1, 0.1);
    EXPECT_TRUE(xs.empty());
    EXPECT_EQ(view->events.back(), "ended");
}

// A delegate whose answers a test can change midway; until then it refuses both questions.
struct Refuse : GestureRecognizerDelegate {
    bool begin = false;
    bool together = false;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
    bool shouldRecognizeSimultaneouslyWith(GestureRecognizer&, GestureRecognizer&) override
    {
        return together;
    }
};

// A pinch and a rotation on the multi-touch view, allowed to recognize together.
struct TwoFingerGestures {
    std::shared_ptr<PinchGestureRecognizer> pinch;
    std::shared_ptr<RotationGestureRecognizer> rotate;
    std::shared_ptr<Refuse> together; // the delegate is held weakly
};
// Only the pinch gets the delegate, as a yes from either side is enough. The caller must hold on
// to the returned struct: recognizers keep their delegate weakly, and once it is gone the two
// could no longer run together.
TwoFingerGestures pinchAndRotation(const std::shared_ptr<View>& view, GestureRecognizer::Action onPinch,
    GestureRecognizer::Action onRotation)
{
    auto pinch = PinchGestureRecognizer::make(std::move(onPinch));
    auto rotate = RotationGestureRecognizer::make(std::move(onRotation));
    auto together = std::make_shared<Refuse>();
    together->begin = true;
    together->together = true;
    pinch->setDelegate(together);
    // Both gestures are read from two fingers, so the view has to accept more than one touch.
    view->setMultipleTouchEnabled(true);
    view->addGestureRecognizer(pinch);
    view->addGestureRecognizer(rotate);
    return {pinch, rotate, together};
}

TEST_F(Gestures, DelegateDecidesBeginningAndSimultaneity)
{
    auto delegate = std::make_shared<Refuse>();
    int pans = 0;
    auto pan = PanGestureRecognizer::make([&](GestureRecognizer&) { ++pans; });
    pan->setDelegate(delegate);
    view->addGestureRecognizer(pan);
    // Far enough to be a pan, but the delegate turns the start into a failure, and a failure calls
    // no target.
    drag({0, 0}, {100, 0}, 5, 0.2);
    EXPECT_EQ(pans, 0);

    // A pan on the view and a pan on its superview: the inner one wins unless both may go.
    delegate->begin = true;
    auto inner = View::make(Rect::make(0, 0, 200, 200));
    view->addSubview(inner);
    int innerPans = 0;
    auto innerPan = PanGestureRecognizer::make([&](GestureRecognizer&) { ++innerPans; });
    inner->addGestureRecognizer(innerPan);
    // Starts inside the inner view, so both pans follow the same finger and only one may win.
    drag({10, 10}, {110, 10}, 5, 0.2);
    EXPECT_GT(innerPans, 0);
    EXPECT_EQ(pans, 0);

    delegate->together = true;
    innerPans = 0;
    // The inner pan has no delegate; the outer one's yes lets both recognize.
    drag({10, 10}, {110, 10}, 5, 0.2);
    EXPECT_GT(innerPans, 0);
    EXPECT_GT(pans, 0);
}

TEST_F(Gestures, SwipeDirections)
{
    // One drag from (100, 100): the directions allowed, as a mask that can join several, where the
    // finger goes, and whether that is a swipe. y grows downwards, so going up ends at y 0.
    struct Case {
        unsigned allowed;
        Point to;
        bool recognized;
    };
    std::vector<Case> cases = {
        {SwipeDirectionRight, {200, 100}, true}, {SwipeDirectionRight, {0, 100}, false},
        {SwipeDirectionLeft | SwipeDirectionRight, {0, 100}, true}, {SwipeDirectionUp, {100, 0}, true},
        {SwipeDirectionDown, {100, 0}, false}, {SwipeDirectionRight, {200, 200}, false}, // diagonal
        {SwipeDirectionRight, {130, 100}, false}, // too short
    };
    for (const auto& c : cases) {
        int swipes = 0;
        auto swipe = SwipeGestureRecognizer::make(c.allowed, [&](GestureRecognizer&) { ++swipes; });
        view->addGestureRecognizer(swipe);
        // Straight cases cover 100 points in 0.2 seconds, or 500 a second, so speed is not what
        // refuses the others.
        drag({100, 100}, c.to, 4, 0.2);
        EXPECT_EQ(swipes, c.recognized ? 1 : 0) << c.allowed << " to " << c.to.x << "," << c.to.y;
        // Removed after its case, so that an earlier swipe can't take the next drag.
        view->removeGestureRecognizer(swipe.get());
    }
    // Too slow.
    int swipes = 0;
    auto swipe = SwipeGestureRecognizer::make(SwipeDirectionRight, [&](GestureRecognizer&) { ++swipes; });
    view->addGestureRecognizer(swipe);
    // 200 points is twice the distance accepted above and in the allowed direction, so only the
    // speed, 50 points a second, can refuse it.
    drag({0, 100}, {200, 100}, 20, 4.0); // 50 points take a second
    EXPECT_EQ(swipes, 0);
}

TEST_F(Gestures, LongPressWaitsForTheClock)
{
    std::vector<State> states;
    auto press = LongPressGestureRecognizer::make([&](GestureRecognizer& r) { states.push_back(r.state()); });
    press->setMinimumPressDuration(0.8);
    view->addGestureRecognizer(press);
    window->sendTouch(TouchPhase::Began, {50, 50});
    // Just short of the 0.8 seconds asked for; the next 0.02 takes the press to 0.81. No touch is
    // sent in between, so it is the clock that begins the gesture.
    clock.advance(0.79);
    EXPECT_TRUE(states.empty());
    clock.advance(0.02);
    EXPECT_EQ(states, std::vector<State> {State::Began});
    EXPECT_EQ(view->events.back(), "cancelled");
    // Once the press has begun, moving 30 points changes it; before that, the 20 points further
    // down are enough to fail it.
    window->sendTouch(TouchPhase::Moved, {80, 50});
    window->sendTouch(TouchPhase::Ended, {80, 50});
    EXPECT_EQ(states, (std::vector<State> {State::Began, State::Changed, State::Ended}));

    // Lifting early or moving away fails it.
    states.clear();
    window->sendTouch(TouchPhase::Began, {50, 50});
    clock.advance(0.5);
    window->sendTouch(TouchPhase::Ended, {50, 50});
    // Runs past the 0.8 seconds after the finger has lifted, to show that no press begins without
    // it.
    clock.advance(1);
    window->sendTouch(TouchPhase::Began, {50, 50});
    window->sendTouch(TouchPhase::Moved, {70, 50});
    clock.advance(1);
    window->sendTouch(TouchPhase::Ended, {70, 50});
    EXPECT_TRUE(states.empty());
}

TEST_F(Gestures, PinchScaleAndRotationAngleWithTwoFingers)
{
    double scale = 0, rotation = 0;
    std::vector<State> pinchStates;
    // `together` looks unused, but holding it keeps the weakly held delegate alive for the whole
    // test.
    auto [pinch, rotate, together] = pinchAndRotation(
        view,
        [&](GestureRecognizer& r) {
            pinchStates.push_back(r.state());
            scale = static_cast<PinchGestureRecognizer&>(r).scale();
        },
        [&](GestureRecognizer& r) { rotation = static_cast<RotationGestureRecognizer&>(r).rotation(); });

    // The fingers go from 100 apart to 150 and then 200, which makes the scale 200 / 100 = 2. They
    // stay on one horizontal line, so the rotation remains 0.
    window->sendTouches(TouchPhase::Began, {{110, 200}, {210, 200}});
    clock.advance(0.1);
    window->sendTouches(TouchPhase::Moved, {{85, 200}, {235, 200}});
    clock.advance(0.1);
    window->sendTouches(TouchPhase::Moved, {{60, 200}, {260, 200}});
    window->sendTouches(TouchPhase::Ended, {{60, 200}, {260, 200}});
    EXPECT_NEAR(scale, 2, 1e-9);
    EXPECT_EQ(pinchStates.back(), State::Ended);
    EXPECT_EQ(rotation, 0);

    // A quarter turn of the fingers about their middle.
    window->sendTouches(TouchPhase::Began, {{100, 200}, {200, 200}});
    // The line between the fingers goes from (100, 0) through (70, 70), an eighth of a turn, to
    // (0, 100), a quarter. Their middle stays at (150, 200).
    window->sendTouches(TouchPhase::Moved, {{115, 165}, {185, 235}});
    window->sendTouches(TouchPhase::Moved, {{150, 150}, {150, 250}});
    window->sendTouches(TouchPhase::Ended, {{150, 150}, {150, 250}});
    EXPECT_NEAR(rotation, std::numbers::pi / 2, 1e-9);
}

// Velocity runs from the last movement, and a value set mid-gesture is where the next one starts.
TEST_F(Gestures, PinchAndRotationVelocityAndAValueSetMidGesture)
{
    // Empty actions add no target; this test reads the recognizers directly between touches.
    auto [pinch, rotate, together] = pinchAndRotation(view, {}, {});

    window->sendTouches(TouchPhase::Began, {{100, 200}, {200, 200}});
    clock.advance(0.1);
    // From 100 to 150 apart the scale is 1.5, and the gain of 0.5 in 0.1 seconds is a velocity of
    // 5.
    window->sendTouches(TouchPhase::Moved, {{75, 200}, {225, 200}});
    EXPECT_EQ(pinch->state(), State::Began);
    EXPECT_NEAR(pinch->scale(), 1.5, 1e-9);
    EXPECT_NEAR(pinch->velocity(), 5, 1e-3);
    // Makes the present 150 points count as scale 1, so 300 points give 2, not the 3 they would be
    // from the start. The velocity follows suit: from 1 to 2 in 0.1 seconds is 10.
    pinch->setScale(1);
    EXPECT_NEAR(pinch->scale(), 1, 1e-9);
    clock.advance(0.1);
    window->sendTouches(TouchPhase::Moved, {{0, 200}, {300, 200}});
    EXPECT_NEAR(pinch->scale(), 2, 1e-9);
    EXPECT_NEAR(pinch->velocity(), 10, 1e-3);
    window->sendTouches(TouchPhase::Ended, {{0, 200}, {300, 200}});
    // With the fingers up the values are back at their start: no velocity, and a scale of 1.
    EXPECT_EQ(pinch->velocity(), 0);
    EXPECT_NEAR(pinch->scale(), 1, 1e-9);

    window->sendTouches(TouchPhase::Began, {{100, 200}, {200, 200}});
    clock.advance(0.1);
    // A quarter turn in a single move: pi / 2 in 0.1 seconds, about 15.7 radians a second.
    window->sendTouches(TouchPhase::Moved, {{150, 150}, {150, 250}});
    EXPECT_EQ(rotate->state(), State::Began);
    EXPECT_NEAR(rotate->velocity(), std::numbers::pi / 2 / 0.1, 1e-3);
    // The next movement counts from this value: turning back a quarter gives 1 - pi / 2, about
    // -0.57. The velocity is that of the turn alone, so setting the value adds no jump to it.
    rotate->setRotation(1);
    EXPECT_NEAR(rotate->rotation(), 1, 1e-9);
    clock.advance(0.1);
    window->sendTouches(TouchPhase::Moved, {{100, 200}, {200, 200}});
    EXPECT_NEAR(rotate->rotation(), 1 - std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(rotate->velocity(), -std::numbers::pi / 2 / 0.1, 1e-3);
    window->sendTouches(TouchPhase::Ended, {{100, 200}, {200, 200}});
    EXPECT_EQ(rotate->rotation(), 0);
}

} // namespace

// A finger still down holds its recognizers and each recognizer its touches: a window that
// goes away mid-gesture must let go of both, or they keep each other alive.
TEST_F(Gestures, AWindowGoneMidDragFreesTheTouchAndItsRecognizer)
{
    auto pan = PanGestureRecognizer::make([](GestureRecognizer&) { });
    view->addGestureRecognizer(pan);
    window->sendTouch(TouchPhase::Began, {10, 10});
    clock.advance(0.05);
    // 50 points start the pan, and no end is sent, so the finger is still down when the window
    // goes.
    window->sendTouch(TouchPhase::Moved, {60, 10});
    ASSERT_EQ(pan->state(), State::Began);
    // Weak handles watch both objects without keeping them alive.
    std::weak_ptr<GestureRecognizer> recognizer = pan;
    std::weak_ptr<Touch> touch = pan->touches().at(0);
    // Gives up the test's own reference; from here only the view, the window and the touch could
    // still hold the recognizer.
    pan.reset();
    window.reset();
    view.reset();
    EXPECT_TRUE(recognizer.expired());
    EXPECT_TRUE(touch.expired());
}
