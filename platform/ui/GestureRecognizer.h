#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Touch.h"

namespace platform {

class GestureRecognizer;
class View;
using TouchSet = std::vector<std::shared_ptr<Touch>>;

enum class GestureRecognizerState {
    Possible,
    Began,
    Changed,
    Ended,
    Cancelled,
    Failed,
    Recognized = Ended, // a discrete gesture ends as it is recognized
};

// Answers a recognizer's questions; every answer has a default.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    // Asked as the gesture leaves Possible; false makes it fail.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    // Whether both may recognize at once (either delegate saying yes is enough).
    virtual bool shouldRecognizeSimultaneouslyWith(GestureRecognizer&, GestureRecognizer&) { return false; }
    // Asked for each new touch; false hides the touch from the recognizer.
    virtual bool shouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
};

// Reads a gesture out of the touches on its view (and the view's subviews), and calls its
// targets as its state changes (began, changed, ended or recognized, cancelled). The
// window delivers every touch to the recognizers of the touched view and its ancestors
// before the view itself; once one recognizes, the others that may not recognize with it
// fail, and with cancelsTouchesInView the view is sent touchesCancelled.
class GestureRecognizer : public Object {
public:
    using State = GestureRecognizerState;
    using Action = std::function<void(GestureRecognizer&)>;
    using ActionId = std::uint64_t;

    ~GestureRecognizer() override;

    ActionId addTarget(Action action);
    void removeTarget(ActionId id);
    void removeAllTargets();

    State state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    // Disabling cancels a gesture in progress.
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }

    std::shared_ptr<View> view() const;
    View* viewPointer() const { return view_; }

    // This recognizer waits until the other fails, and fails when the other recognizes.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // The centroid of the touches (null view: the window's space).
    Point locationInView(const View* view) const;
    size_t numberOfTouches() const { return touches_.size(); }
    Point locationOfTouch(size_t index, const View* view) const;

    // What the window calls.
    void deliver(TouchPhase phase, const TouchSet& touches);
    bool isInvolved() const { return involved_; }
    bool canRecognizeSimultaneouslyWith(GestureRecognizer& other);
    // Possible -> Failed: another recognizer took the touches.
    void fail();
    // The touches being tracked.
    const TouchSet& touches() const { return touches_; }
    // Puts a finished or failed recognizer back to Possible.
    void resetToPossible();
    // View::addGestureRecognizer.
    void setView(View* view) { view_ = view; }

protected:
    GestureRecognizer() = default;

    // What every make() does: a T with the action as its first target (when given).
    template <typename T> static std::shared_ptr<T> makeWithAction(Action action)
    {
        auto recognizer = makeShared<T>();
        if (action) recognizer->addTarget(std::move(action));
        return recognizer;
    }

    // Subclasses read their gesture here and move the state.
    virtual void touchesBegan(const TouchSet&) { }
    virtual void touchesMoved(const TouchSet&) { }
    virtual void touchesEnded(const TouchSet&) { }
    virtual void touchesCancelled(const TouchSet&);
    // Back to the start: clear what the gesture collected.
    virtual void reset() { }

    void setState(State state);
    Point centroidInWindow() const;

private:
    bool requirementsPending() const;
    bool anyRequirementRecognized() const;
    void requirementFailed();
    void requirementRecognized();
    void callTargets();

    State state_ = State::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool involved_ = false;
    std::optional<State> pending_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    View* view_ = nullptr;
    TouchSet touches_;
    std::vector<std::pair<ActionId, Action>> targets_;
    ActionId nextActionId_ = 0;
    std::vector<std::weak_ptr<GestureRecognizer>> required_;
    std::vector<std::weak_ptr<GestureRecognizer>> dependents_;
};

using GestureRecognizerPtr = std::shared_ptr<GestureRecognizer>;

} // namespace platform
