#include "platform/ui/RotationGestureRecognizer.h"

#include <cmath>
#include <numbers>

namespace platform {

std::shared_ptr<RotationGestureRecognizer> RotationGestureRecognizer::make(Action action)
{
    auto recognizer = makeShared<RotationGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

double RotationGestureRecognizer::angle() const
{
    Point a = touches()[0]->locationInWindow();
    Point b = touches()[1]->locationInWindow();
    return std::atan2(b.y - a.y, b.x - a.x);
}

void RotationGestureRecognizer::setRotation(double rotation)
{
    baseRotation_ = rotation;
    if (numberOfTouches() >= 2) startAngle_ = angle();
    turned_ = 0;
}

void RotationGestureRecognizer::touchesBegan(const TouchSet& touches)
{
    if (numberOfTouches() > 2) {
        if (state() == State::Possible) setState(State::Failed);
        return;
    }
    if (numberOfTouches() == 2) {
        startAngle_ = angle();
        turned_ = 0;
        lastTime_ = touches.front()->timestamp();
    }
}

void RotationGestureRecognizer::touchesMoved(const TouchSet& touches)
{
    if (numberOfTouches() != 2) return;
    double turn = angle() - startAngle_;
    while (turn > std::numbers::pi)
        turn -= 2 * std::numbers::pi;
    while (turn <= -std::numbers::pi)
        turn += 2 * std::numbers::pi;
    double now = touches.front()->timestamp();
    if (now > lastTime_) velocity_ = (turn - turned_) / (now - lastTime_);
    lastTime_ = now;
    turned_ = turn;
    if (state() == State::Possible) {
        if (std::abs(turned_) >= hysteresis) setState(State::Began);
    } else {
        setState(State::Changed);
    }
}

void RotationGestureRecognizer::touchesEnded(const TouchSet&)
{
    if (state() == State::Possible) {
        if (numberOfTouches() <= 2) setState(State::Failed);
        return;
    }
    setState(State::Ended);
}

void RotationGestureRecognizer::reset()
{
    startAngle_ = turned_ = baseRotation_ = velocity_ = 0;
}

} // namespace platform
