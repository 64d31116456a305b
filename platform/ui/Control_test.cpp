/*
 * Sends touches through a real window to a plain control and checks which events reach its
 * targets, and in what order. The fixture's actions append a word for each event, so a test
 * compares the whole sequence and an extra or missing event fails it. The control covers 100 to
 * 150 on both axes, in window coordinates.
 */
#include "platform/ui/Control.h"

#include <gtest/gtest.h>

#include "platform/foundation/Singleton.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = Window::make(Rect::make(0, 0, 320, 480));
        window->setHidden(false);
        control = Control::make(Rect::make(100, 100, 50, 50));
        window->addSubview(control);
        // The first two actions name this as their owner and the other three name nobody, which
        // lets a test remove one group and keep the other.
        control->addTarget([this](Control&) { events.push_back("down"); }, ControlEventTouchDown, this);
        control->addTarget(
            [this](Control&) { events.push_back("up-inside"); }, ControlEventTouchUpInside, this);
        control->addTarget([this](Control&) { events.push_back("up-outside"); }, ControlEventTouchUpOutside);
        control->addTarget([this](Control&) { events.push_back("exit"); }, ControlEventTouchDragExit);
        control->addTarget([this](Control&) { events.push_back("cancel"); }, ControlEventTouchCancel);
    }
    void TearDown() override
    {
        window.reset();
        control.reset();
        resetSingletons();
    }
    VirtualClockScope clock;
    WindowPtr window;
    std::shared_ptr<Control> control;
    std::vector<std::string> events;
};

TEST_F(ControlTest, TouchUpInsideWithinTheSlopAndOutsideBeyondIt)
{
    window->sendTouch(TouchPhase::Began, {120, 120});
    EXPECT_TRUE(control->isHighlighted());
    window->sendTouch(TouchPhase::Moved, {200, 120}); // 50 past the edge: still inside
    window->sendTouch(TouchPhase::Ended, {200, 120});
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_EQ(events, (std::vector<std::string> {"down", "up-inside"}));

    events.clear();
    window->sendTouch(TouchPhase::Began, {120, 120});
    // 260 is 110 past the right edge at 150, beyond the 70 points of slop, so the drag exits and
    // the highlight goes.
    window->sendTouch(TouchPhase::Moved, {260, 120});
    EXPECT_FALSE(control->isHighlighted());
    window->sendTouch(TouchPhase::Ended, {260, 120});
    EXPECT_EQ(events, (std::vector<std::string> {"down", "exit", "up-outside"}));
}

TEST_F(ControlTest, DisabledControlsSwallowTouchesAndTargetsCanBeRemoved)
{
    control->setEnabled(false);
    EXPECT_EQ(control->state(), unsigned(ControlStateDisabled));
    window->sendTap({120, 120});
    EXPECT_TRUE(events.empty());
    control->setEnabled(true);

    control->removeTarget(this, ControlEventAllEvents);
    // A tap raises down and up-inside, whose actions are gone; the three left wait for other
    // events.
    window->sendTap({120, 120});
    EXPECT_EQ(events, (std::vector<std::string> {})); // only this test's own targets were removed...
    control->sendActionsForControlEvents(ControlEventTouchUpOutside);
    EXPECT_EQ(events, (std::vector<std::string> {"up-outside"})); // ...the others stay
    EXPECT_EQ(control->allControlEvents(),
        unsigned(ControlEventTouchUpOutside | ControlEventTouchDragExit | ControlEventTouchCancel));
}

TEST_F(ControlTest, ARecognizerOnTheControlCancelsItsTracking)
{
    int taps = 0;
    control->addGestureRecognizer(TapGestureRecognizer::make([&](GestureRecognizer&) { ++taps; }));
    window->sendTap({120, 120});
    EXPECT_EQ(taps, 1);
    // The recognizer takes the touch once it sees a tap, so the control gets a cancel in place of
    // up-inside.
    EXPECT_EQ(events, (std::vector<std::string> {"down", "cancel"}));
    EXPECT_FALSE(control->isHighlighted());
}

} // namespace
