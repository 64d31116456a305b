/*
 * Turns the distance between two fingers into a scale: the current distance over the starting one,
 * times a base that setScale can replace.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include <cmath>

namespace platform {

std::shared_ptr<PinchGestureRecognizer> PinchGestureRecognizer::make(Action action)
{
    return makeWithAction<PinchGestureRecognizer>(std::move(action));
}

double PinchGestureRecognizer::scale() const
{
    if (startDistance_ <= 0) return baseScale_;
    return baseScale_ * currentDistance_ / startDistance_;
}

void PinchGestureRecognizer::setScale(double scale)
{
    baseScale_ = scale;
    // Measuring restarts here, so the ratio is 1 again. Fingers 100 apart that reach 150 give 1.5;
    // after setScale(1), reaching 300 gives 2.
    startDistance_ = currentDistance_;
    valueWasSet();
}

void PinchGestureRecognizer::startTracking()
{
    startDistance_ = currentDistance_ = touchSpread();
}

bool PinchGestureRecognizer::follow()
{
    if (startDistance_ <= 0) return false;
    currentDistance_ = touchSpread();
    return true;
}

bool PinchGestureRecognizer::pastHysteresis() const
{
    return std::abs(currentDistance_ - startDistance_) >= hysteresis;
}

void PinchGestureRecognizer::clear()
{
    startDistance_ = currentDistance_ = 0;
    baseScale_ = 1;
}

} // namespace platform
