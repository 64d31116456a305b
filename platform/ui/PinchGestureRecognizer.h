#pragma once

#include "platform/ui/TwoTouchGestureRecognizer.h"

namespace platform {

// A continuous gesture of two fingers moving apart or together. scale is the distance
// between them over the distance when they went down (times the scale last set);
// velocity is in scale per second.
class PinchGestureRecognizer : public TwoTouchGestureRecognizer {
public:
    static std::shared_ptr<PinchGestureRecognizer> make(Action action = {});
    explicit PinchGestureRecognizer(MakeKey) { }

    double scale() const;
    void setScale(double scale);

    // How far (in points) the distance must change before the gesture begins.
    static constexpr double hysteresis = 8;

protected:
    void startTracking() override;
    bool follow() override;
    double value() const override { return scale(); }
    bool pastHysteresis() const override;
    void clear() override;

private:
    double startDistance_ = 0;
    double baseScale_ = 1;
    double currentDistance_ = 0;
};

} // namespace platform
