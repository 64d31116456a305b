#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A continuous gesture of exactly two fingers: a third one fails it, it begins once the
// measured value has moved past its hysteresis, and it tracks the value's velocity over
// the last movement. Subclasses say what they measure.
class TwoTouchGestureRecognizer : public GestureRecognizer {
public:
    // Value per second over the last movement.
    double velocity() const { return velocity_; }

protected:
    TwoTouchGestureRecognizer() = default;

    // Both fingers are down: start measuring from where they are.
    virtual void startTracking() = 0;
    // The fingers moved: measure again. False when there is nothing to measure from.
    virtual bool follow() = 0;
    // The gesture's value (what velocity is the change of).
    virtual double value() const = 0;
    virtual bool pastHysteresis() const = 0;
    // Back to the start value.
    virtual void clear() = 0;

    // A value set from outside is where the next movement's velocity counts from.
    void valueWasSet() { lastValue_ = value(); }
    // The distance and angle from the first finger to the second, in the window.
    double touchSpread() const;
    double touchAngle() const;

    void touchesBegan(const TouchSet& touches) final;
    void touchesMoved(const TouchSet& touches) final;
    void touchesEnded(const TouchSet& touches) final;
    void reset() final;

private:
    double lastValue_ = 0;
    double lastTime_ = 0;
    double velocity_ = 0;
};

} // namespace platform
