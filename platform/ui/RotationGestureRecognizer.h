#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A continuous gesture of two fingers turning about each other. rotation is the angle
// turned since they went down, in radians, clockwise on screen positive.
class RotationGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<RotationGestureRecognizer> make(Action action = {});
    explicit RotationGestureRecognizer(MakeKey) { }

    double rotation() const { return baseRotation_ + turned_; }
    void setRotation(double rotation);
    // Radians per second over the last movement.
    double velocity() const { return velocity_; }

    // How far (in radians) the fingers must turn before the gesture begins.
    static constexpr double hysteresis = 0.07;

protected:
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void reset() override;

private:
    double angle() const;

    double startAngle_ = 0;
    double turned_ = 0;
    double baseRotation_ = 0;
    double lastTime_ = 0;
    double velocity_ = 0;
};

} // namespace platform
