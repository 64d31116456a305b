/*
 * Starts a timer once the required fingers are down and begins the gesture if it fires while the
 * state is still Possible. Moving too far or lifting earlier fails it; afterwards moves report
 * Changed and lifting reports Ended.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

namespace platform {

std::shared_ptr<LongPressGestureRecognizer> LongPressGestureRecognizer::make(Action action)
{
    return makeWithAction<LongPressGestureRecognizer>(std::move(action));
}

LongPressGestureRecognizer::~LongPressGestureRecognizer()
{
    RunLoop::main().cancel(timer_);
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet&)
{
    if (state() != State::Possible) return;
    // Each added finger restarts the wait, so with two required the time counts from the second.
    RunLoop::main().cancel(timer_);
    timer_ = {};
    if (numberOfTouches() > touchesRequired_) return setState(State::Failed);
    start_ = centroidInWindow();
    if (numberOfTouches() < touchesRequired_) return;
    // Held weakly, so a pending timer does not keep the recognizer alive.
    std::weak_ptr<LongPressGestureRecognizer> weakSelf = weakAs<LongPressGestureRecognizer>();
    timer_ = RunLoop::main().postDelayed(minimumPressDuration_, [weakSelf] {
        if (auto self = weakSelf.lock()) self->pressed();
    });
}

void LongPressGestureRecognizer::pressed()
{
    timer_ = {};
    // The fingers or the state may have changed during the wait, so both are checked again.
    if (state() == State::Possible && numberOfTouches() == touchesRequired_) setState(State::Began);
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet&)
{
    if (state() == State::Possible) {
        Point p = centroidInWindow();
        // With 10 allowed, a shift of (6, 8) measures exactly 10 and still passes.
        if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement_) setState(State::Failed);
        return;
    }
    setState(State::Changed);
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&)
{
    if (state() == State::Possible)
        setState(State::Failed);
    else
        setState(State::Ended);
}

void LongPressGestureRecognizer::reset()
{
    RunLoop::main().cancel(timer_);
    timer_ = {};
}

} // namespace platform
