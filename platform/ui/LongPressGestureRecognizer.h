#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A continuous gesture: fingers held still for minimumPressDuration (on the clock), then
// moved (changed) and lifted (ended). Moving more than allowableMovement before then fails.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<LongPressGestureRecognizer> make(Action action = {});
    explicit LongPressGestureRecognizer(MakeKey) { }
    ~LongPressGestureRecognizer() override;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds > 0 ? seconds : 0; }
    size_t numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(size_t touches) { touchesRequired_ = touches > 0 ? touches : 1; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }

protected:
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void reset() override;

private:
    void pressed();

    double minimumPressDuration_ = 0.5;
    size_t touchesRequired_ = 1;
    double allowableMovement_ = 10;
    Point start_;
    TimerId timer_;
};

} // namespace platform
