#include "platform/ui/PinchGestureRecognizer.h"

#include <cmath>

namespace platform {

std::shared_ptr<PinchGestureRecognizer> PinchGestureRecognizer::make(Action action)
{
    auto recognizer = makeShared<PinchGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

double PinchGestureRecognizer::spread() const
{
    if (numberOfTouches() < 2) return 0;
    Point a = touches()[0]->locationInWindow();
    Point b = touches()[1]->locationInWindow();
    return std::hypot(a.x - b.x, a.y - b.y);
}

double PinchGestureRecognizer::scale() const
{
    if (startDistance_ <= 0) return baseScale_;
    return baseScale_ * currentDistance_ / startDistance_;
}

void PinchGestureRecognizer::setScale(double scale)
{
    baseScale_ = scale;
    startDistance_ = currentDistance_;
    lastScale_ = scale;
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches)
{
    if (numberOfTouches() > 2) {
        if (state() == State::Possible) setState(State::Failed);
        return;
    }
    if (numberOfTouches() == 2) {
        startDistance_ = currentDistance_ = spread();
        lastScale_ = scale();
        lastTime_ = touches.front()->timestamp();
    }
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& touches)
{
    if (numberOfTouches() != 2 || startDistance_ <= 0) return;
    currentDistance_ = spread();
    double now = touches.front()->timestamp();
    double s = scale();
    if (now > lastTime_) velocity_ = (s - lastScale_) / (now - lastTime_);
    lastScale_ = s;
    lastTime_ = now;
    if (state() == State::Possible) {
        if (std::abs(currentDistance_ - startDistance_) >= hysteresis) setState(State::Began);
    } else {
        setState(State::Changed);
    }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet&)
{
    if (state() == State::Possible) {
        if (numberOfTouches() <= 2) setState(State::Failed);
        return;
    }
    setState(State::Ended);
}

void PinchGestureRecognizer::reset()
{
    startDistance_ = currentDistance_ = 0;
    baseScale_ = lastScale_ = 1;
    velocity_ = 0;
}

} // namespace platform
