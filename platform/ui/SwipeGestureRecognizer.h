#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

enum SwipeDirection : unsigned {
    SwipeDirectionRight = 1 << 0,
    SwipeDirectionLeft = 1 << 1,
    SwipeDirectionUp = 1 << 2,
    SwipeDirectionDown = 1 << 3,
};

// A discrete gesture: a quick stroke in one of the allowed directions, at least
// minimumDistance long within maximumDuration, straying sideways less than half its length.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<SwipeGestureRecognizer> make(
        unsigned direction = SwipeDirectionRight, Action action = {});
    explicit SwipeGestureRecognizer(MakeKey) { }

    unsigned direction() const { return direction_; }
    void setDirection(unsigned direction) { direction_ = direction; }
    size_t numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(size_t touches) { touchesRequired_ = touches > 0 ? touches : 1; }
    // The direction of the stroke that was recognized (0 before).
    unsigned recognizedDirection() const { return recognized_; }

    static constexpr double minimumDistance = 50;
    static constexpr double maximumDuration = 0.5;

protected:
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void reset() override;

private:
    unsigned direction_ = SwipeDirectionRight;
    size_t touchesRequired_ = 1;
    unsigned recognized_ = 0;
    Point start_;
    double startTime_ = 0;
};

} // namespace platform
