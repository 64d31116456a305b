#pragma once

#include <cmath>

#include "platform/ui/TwoTouchGestureRecognizer.h"

namespace platform {

// A continuous gesture of two fingers turning about each other. rotation is the angle
// turned since they went down, in radians, clockwise on screen positive; velocity is in
// radians per second.
class RotationGestureRecognizer : public TwoTouchGestureRecognizer {
public:
    static std::shared_ptr<RotationGestureRecognizer> make(Action action = {});
    explicit RotationGestureRecognizer(MakeKey) { }

    double rotation() const { return baseRotation_ + turned_; }
    void setRotation(double rotation);

    // How far (in radians) the fingers must turn before the gesture begins.
    static constexpr double hysteresis = 0.07;

protected:
    void startTracking() override;
    bool follow() override;
    double value() const override { return rotation(); }
    bool pastHysteresis() const override { return std::abs(turned_) >= hysteresis; }
    void clear() override;

private:
    double startAngle_ = 0;
    double turned_ = 0;
    double baseRotation_ = 0;
};

} // namespace platform
