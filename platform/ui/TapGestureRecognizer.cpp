/*
 * Counts taps from the touch callbacks until setState reports Recognized or Failed. A touch-down
 * covering the whole set of fingers starts a tap, and the lift of the last ones checks and counts
 * it. Between taps a main run loop timer fails the gesture unless a new touch cancels it first.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace platform {

namespace {
double distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::make(Action action)
{
    return makeWithAction<TapGestureRecognizer>(std::move(action));
}

TapGestureRecognizer::~TapGestureRecognizer()
{
    RunLoop::main().cancel(nextTapTimer_);
}

void TapGestureRecognizer::touchesBegan(const TouchSet& touches)
{
    RunLoop::main().cancel(nextTapTimer_);
    nextTapTimer_ = {};
    if (numberOfTouches() > static_cast<size_t>(touchesRequired_)) return setState(State::Failed);
    // Equal counts mean no finger was down earlier; later fingers join the same tap and only raise
    // mostTouches_.
    if (numberOfTouches() == touches.size()) {
        // A new tap.
        tapStart_ = centroidInWindow();
        mostTouches_ = 0;
        // Measured from the first tap, so slow drift adds up: taps at x 0, 30 and 50 fail on the
        // third.
        if (taps_ == 0)
            firstTapStart_ = tapStart_;
        else if (distance(tapStart_, firstTapStart_) > 45)
            return setState(State::Failed);
    }
    mostTouches_ = std::max(mostTouches_, numberOfTouches());
}

void TapGestureRecognizer::touchesMoved(const TouchSet&)
{
    if (numberOfTouches() == mostTouches_ && distance(centroidInWindow(), tapStart_) > allowableMovement)
        setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches)
{
    if (numberOfTouches() > touches.size()) return; // fingers still down
    if (mostTouches_ != static_cast<size_t>(touchesRequired_)) return setState(State::Failed);
    if (distance(centroidInWindow(), tapStart_) > allowableMovement) return setState(State::Failed);
    ++taps_;
    if (taps_ >= tapsRequired_) return setState(State::Recognized);
    // A weak pointer keeps the pending timer from prolonging the recognizer's life.
    std::weak_ptr<TapGestureRecognizer> weakSelf = weakAs<TapGestureRecognizer>();
    nextTapTimer_ = RunLoop::main().postDelayed(maximumTapInterval, [weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->nextTapTimer_ = {};
            self->setState(State::Failed);
        }
    });
}

void TapGestureRecognizer::reset()
{
    RunLoop::main().cancel(nextTapTimer_);
    nextTapTimer_ = {};
    taps_ = 0;
    mostTouches_ = 0;
}

} // namespace platform
