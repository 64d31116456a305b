#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A continuous gesture of two fingers moving apart or together. scale is the distance
// between them over the distance when they went down (times the scale last set).
class PinchGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PinchGestureRecognizer> make(Action action = {});
    explicit PinchGestureRecognizer(MakeKey) { }

    double scale() const;
    void setScale(double scale);
    // Scale per second over the last movement.
    double velocity() const { return velocity_; }

    // How far (in points) the distance must change before the gesture begins.
    static constexpr double hysteresis = 8;

protected:
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void reset() override;

private:
    double spread() const;

    double startDistance_ = 0;
    double baseScale_ = 1;
    double currentDistance_ = 0;
    double lastScale_ = 1;
    double lastTime_ = 0;
    double velocity_ = 0;
};

} // namespace platform
