#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A discrete gesture: the given number of taps with the given number of fingers, each
// tap staying within allowableMovement of where it went down and the next one starting
// within maximumTapInterval of the last lift.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<TapGestureRecognizer> make(Action action = {});
    explicit TapGestureRecognizer(MakeKey) { }
    ~TapGestureRecognizer() override;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps > 0 ? taps : 1; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches > 0 ? touches : 1; }

    static constexpr double allowableMovement = 10;
    static constexpr double maximumTapInterval = 0.35;

protected:
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void reset() override;

private:
    int tapsRequired_ = 1;
    int touchesRequired_ = 1;
    int taps_ = 0;
    size_t mostTouches_ = 0;
    Point tapStart_;
    Point firstTapStart_;
    TimerId nextTapTimer_;
};

} // namespace platform
