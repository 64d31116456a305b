#include "platform/ui/RotationGestureRecognizer.h"

#include <cmath>
#include <numbers>

namespace platform {

std::shared_ptr<RotationGestureRecognizer> RotationGestureRecognizer::make(Action action)
{
    return makeWithAction<RotationGestureRecognizer>(std::move(action));
}

void RotationGestureRecognizer::setRotation(double rotation)
{
    baseRotation_ = rotation;
    if (numberOfTouches() >= 2) startAngle_ = touchAngle();
    turned_ = 0;
    valueWasSet();
}

void RotationGestureRecognizer::startTracking()
{
    startAngle_ = touchAngle();
    turned_ = 0;
}

bool RotationGestureRecognizer::follow()
{
    double turn = touchAngle() - startAngle_;
    while (turn > std::numbers::pi)
        turn -= 2 * std::numbers::pi;
    while (turn <= -std::numbers::pi)
        turn += 2 * std::numbers::pi;
    turned_ = turn;
    return true;
}

void RotationGestureRecognizer::clear()
{
    startAngle_ = turned_ = baseRotation_ = 0;
}

} // namespace platform
