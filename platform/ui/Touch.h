#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Object.h"

namespace platform {

class GestureRecognizer;
class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen, from touching down to lifting. The window updates it as the
// finger moves; the object stays the same for the whole sequence.
class Touch : public Object {
public:
    Touch(int finger, std::shared_ptr<Window> window)
        : finger_(finger)
        , window_(window)
    {
    }

    int finger() const { return finger_; }
    TouchPhase phase() const { return phase_; }
    // Clock time of the last change.
    double timestamp() const { return timestamp_; }
    // 1 for a single tap, 2 for the second of a quick double tap, ...
    int tapCount() const { return tapCount_; }

    std::shared_ptr<Window> window() const { return window_.lock(); }
    // The view the touch went down in (the result of the hit test).
    std::shared_ptr<View> view() const { return view_.lock(); }
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // The location in the view's space (null: the window's).
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    Point locationInWindow() const { return location_; }

    // Set by the window as events arrive.
    void update(TouchPhase phase, Point locationInWindow, double timestamp);
    void setTapCount(int count) { tapCount_ = count; }
    void setView(const std::shared_ptr<View>& view) { view_ = view; }
    void setGestureRecognizers(std::vector<std::shared_ptr<GestureRecognizer>> recognizers)
    {
        recognizers_ = std::move(recognizers);
    }
    // Whether the touch's view was sent touchesCancelled (a recognizer took the touch).
    bool isCancelledForView() const { return cancelledForView_; }
    void setCancelledForView(bool cancelled) { cancelledForView_ = cancelled; }
    bool wasDeliveredToView() const { return deliveredToView_; }
    void setDeliveredToView(bool delivered) { deliveredToView_ = delivered; }

private:
    int finger_;
    TouchPhase phase_ = TouchPhase::Began;
    double timestamp_ = 0;
    int tapCount_ = 1;
    Point location_;
    Point previousLocation_;
    std::weak_ptr<Window> window_;
    std::weak_ptr<View> view_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    bool cancelledForView_ = false;
    bool deliveredToView_ = false;
};

using TouchPtr = std::shared_ptr<Touch>;

} // namespace platform
