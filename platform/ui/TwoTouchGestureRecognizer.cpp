/*
 * Drives a two-finger gesture from touch events, leaving the measuring to the subclass hooks. The
 * second finger calls startTracking(), each movement calls follow() and then reads value(), and
 * the gesture begins once pastHysteresis() agrees.
 */
#include "platform/ui/TwoTouchGestureRecognizer.h"

#include <cmath>

namespace platform {

double TwoTouchGestureRecognizer::touchSpread() const
{
    if (numberOfTouches() < 2) return 0;
    Point a = touches()[0]->locationInWindow();
    Point b = touches()[1]->locationInWindow();
    return std::hypot(a.x - b.x, a.y - b.y);
}

double TwoTouchGestureRecognizer::touchAngle() const
{
    if (numberOfTouches() < 2) return 0;
    Point a = touches()[0]->locationInWindow();
    Point b = touches()[1]->locationInWindow();
    return std::atan2(b.y - a.y, b.x - a.x);
}

void TwoTouchGestureRecognizer::touchesBegan(const TouchSet& touches)
{
    if (numberOfTouches() > 2) {
        // A third finger fails only a gesture that has not begun; one under way pauses, since
        // movements need exactly two.
        if (state() == State::Possible) setState(State::Failed);
        return;
    }
    if (numberOfTouches() == 2) {
        startTracking();
        lastValue_ = value();
        lastTime_ = touches.front()->timestamp();
    }
}

void TwoTouchGestureRecognizer::touchesMoved(const TouchSet& touches)
{
    if (numberOfTouches() != 2 || !follow()) return;
    double now = touches.front()->timestamp();
    double v = value();
    // Two events with the same timestamp would divide by zero, so the last velocity stays.
    if (now > lastTime_) velocity_ = (v - lastValue_) / (now - lastTime_);
    lastValue_ = v;
    lastTime_ = now;
    if (state() == State::Possible) {
        if (pastHysteresis()) setState(State::Began);
    } else {
        setState(State::Changed);
    }
}

void TwoTouchGestureRecognizer::touchesEnded(const TouchSet&)
{
    if (state() == State::Possible) {
        if (numberOfTouches() <= 2) setState(State::Failed);
        return;
    }
    setState(State::Ended);
}

void TwoTouchGestureRecognizer::reset()
{
    clear();
    velocity_ = 0;
    // Read after clear(), so that it holds the start value and not the finished gesture's.
    lastValue_ = value();
}

} // namespace platform
