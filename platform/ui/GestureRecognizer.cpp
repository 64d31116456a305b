/*
 * Runs the state machine that gesture recognizers share. deliver() tracks the touches and hands
 * them to the subclass's hooks, which move the gesture through setState(); that checks the move,
 * asks the requirements, the delegate and the window before a gesture starts, and then calls the
 * targets. Recognizers that wait for one another are linked both ways by weak pointers: a start
 * that has to wait is parked in pending_, and goes on or is dropped when the other fails or
 * recognizes. A finished recognizer stays as it is until resetToPossible().
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
// Recognized is the same value as Ended, so a discrete gesture counts here too, until it is reset.
bool isActive(GestureRecognizerState state)
{
    using State = GestureRecognizerState;
    return state == State::Began || state == State::Changed || state == State::Ended;
}
} // namespace

GestureRecognizer::~GestureRecognizer() = default;

GestureRecognizer::ActionId GestureRecognizer::addTarget(Action action)
{
    // Ids start at 1 and are not handed out again after a removal, so an old id can't remove a
    // newer target.
    ActionId id = ++nextActionId_;
    targets_.emplace_back(id, std::move(action));
    return id;
}

void GestureRecognizer::removeTarget(ActionId id)
{
    std::erase_if(targets_, [&](const auto& target) { return target.first == id; });
}

void GestureRecognizer::removeAllTargets()
{
    targets_.clear();
}

void GestureRecognizer::setEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    if (!enabled) {
        if (state_ == State::Began || state_ == State::Changed)
            setState(State::Cancelled);
        else if (state_ == State::Possible && involved_)
            setState(State::Failed);
        resetToPossible();
    }
    enabled_ = enabled;
}

std::shared_ptr<View> GestureRecognizer::view() const
{
    if (!view_) return nullptr;
    // view_ is a plain pointer. Going through the weak reference gives null, not a new owner, when
    // the view is already being destroyed.
    return std::static_pointer_cast<View>(view_->weak_from_this().lock());
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other)
{
    // A recognizer that required itself would find itself involved and Possible at each start, and
    // so wait forever.
    if (!other || other.get() == this) return;
    required_.push_back(other);
    other->dependents_.push_back(weakAs<GestureRecognizer>());
}

// The mean of the touch positions: (110, 200) and (210, 200) give (160, 200). With no touches it
// is the zero point, which also avoids dividing by zero.
Point GestureRecognizer::centroidInWindow() const
{
    if (touches_.empty()) return {};
    Point sum;
    for (const auto& touch : touches_) {
        Point p = touch->locationInWindow();
        sum.x += p.x;
        sum.y += p.y;
    }
    double n = static_cast<double>(touches_.size());
    return {sum.x / n, sum.y / n};
}

Point GestureRecognizer::locationInView(const View* view) const
{
    if (touches_.empty()) return {};
    Point sum;
    for (const auto& touch : touches_) {
        Point p = touch->locationInView(view);
        sum.x += p.x;
        sum.y += p.y;
    }
    double n = static_cast<double>(touches_.size());
    return {sum.x / n, sum.y / n};
}

Point GestureRecognizer::locationOfTouch(size_t index, const View* view) const
{
    if (index >= touches_.size()) return {};
    return touches_[index]->locationInView(view);
}

void GestureRecognizer::deliver(TouchPhase phase, const TouchSet& touches)
{
    // A recognizer reset in the middle of a sequence waits for fresh touches.
    if (phase != TouchPhase::Began && !involved_) return;
    // A target called from the hooks below may drop the last outside reference; this one keeps the
    // recognizer alive to the end of the call.
    auto self = shared_from_this();
    involved_ = true;
    switch (phase) {
    case TouchPhase::Began:
        for (const auto& touch : touches) {
            // Touches are added before the hook runs, so touchesBegan already counts the new
            // fingers, and a touch delivered twice is tracked once.
            if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end())
                touches_.push_back(touch);
        }
        touchesBegan(touches);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        touchesMoved(touches);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        // The hook runs before the lifted touches are dropped, so it can still read where they
        // ended.
        if (phase == TouchPhase::Ended)
            touchesEnded(touches);
        else
            touchesCancelled(touches);
        // Keep the last touches readable by the targets of an ended gesture.
        if (state_ == State::Possible || state_ == State::Began || state_ == State::Changed) {
            std::erase_if(touches_, [&](const TouchPtr& t) {
                return std::find(touches.begin(), touches.end(), t) != touches.end();
            });
        }
        break;
    }
}

void GestureRecognizer::touchesCancelled(const TouchSet&)
{
    if (state_ == State::Began || state_ == State::Changed)
        setState(State::Cancelled);
    else if (state_ == State::Possible)
        setState(State::Failed);
}

// Each delegate is asked with its own recognizer first. A delegate that is gone counts as a no.
bool GestureRecognizer::canRecognizeSimultaneouslyWith(GestureRecognizer& other)
{
    if (auto d = delegate(); d && d->shouldRecognizeSimultaneouslyWith(*this, other)) return true;
    if (auto d = other.delegate(); d && d->shouldRecognizeSimultaneouslyWith(other, *this)) return true;
    return false;
}

// Only a requirement that is enabled, has touches and is still undecided holds this one up; one
// that saw none of the touches would otherwise block it for good.
bool GestureRecognizer::requirementsPending() const
{
    for (const auto& weak : required_) {
        auto other = weak.lock();
        if (other && other->enabled_ && other->involved_ && other->state_ == State::Possible) return true;
    }
    return false;
}

bool GestureRecognizer::anyRequirementRecognized() const
{
    for (const auto& weak : required_) {
        auto other = weak.lock();
        if (other && isActive(other->state_)) return true;
    }
    return false;
}

// Runs as each requirement fails, but resumes the parked start only after the last one is settled.
// With two requirements, the first failure changes nothing while the second is still Possible.
void GestureRecognizer::requirementFailed()
{
    if (!pending_ || requirementsPending() || anyRequirementRecognized()) return;
    State next = *pending_;
    // Cleared first, as setState may park the start again; it goes through all the checks anew.
    pending_.reset();
    setState(next);
}

void GestureRecognizer::requirementRecognized()
{
    // A recognizer with neither touches nor a parked start has nothing to lose and stays Possible.
    if (state_ != State::Possible || (!involved_ && !pending_)) return;
    pending_.reset();
    setState(State::Failed);
}

// From Possible a gesture may go to Began, Recognized or Failed; from Began or Changed to Changed,
// Ended, Cancelled or Failed. Other moves are ignored, so a late call from a subclass does no harm
// to a finished gesture.
void GestureRecognizer::setState(State next)
{
    bool fromPossible = state_ == State::Possible;
    bool inProgress = state_ == State::Began || state_ == State::Changed;
    if (fromPossible) {
        if (next != State::Began && next != State::Recognized && next != State::Failed) return;
    } else if (inProgress) {
        if (next == State::Possible || next == State::Began) return;
    } else {
        return; // finished: only a reset moves it again
    }
    auto self = shared_from_this();
    Window* window = view_ ? view_->window() : nullptr;
    bool starting = fromPossible && next != State::Failed;
    if (starting) {
        // The order matters: a requirement that has recognized fails this gesture at once, and one
        // still undecided parks it before the delegate is asked, so the delegate is not asked
        // about a start that can't happen yet.
        if (anyRequirementRecognized()) {
            next = State::Failed;
        } else if (requirementsPending()) {
            // state_ stays Possible while parked, so a tap can be recognized after its finger has
            // lifted.
            pending_ = next;
            return;
        } else if (auto d = delegate(); d && !d->gestureRecognizerShouldBegin(*this)) {
            next = State::Failed;
        } else if (window && !window->gestureRecognizerMayBegin(*this)) {
            next = State::Failed;
        }
        starting = next != State::Failed;
    }
    // Set before anyone is told: the dependents called below read this state to decide whether
    // they still have to wait.
    state_ = next;
    if (next != State::Possible) pending_.reset();
    if (starting) {
        if (window) window->gestureRecognizerDidBegin(*this);
        for (const auto& weak : dependents_) {
            if (auto dependent = weak.lock()) dependent->requirementRecognized();
        }
    }
    // Targets hear of a cancelled gesture but not of a failed one.
    if (next != State::Failed) callTargets();
    if (next == State::Failed) {
        // Works on a copy, since a dependent that resumes calls its targets, and these may add new
        // dependents here.
        auto dependents = dependents_;
        for (const auto& weak : dependents) {
            if (auto dependent = weak.lock()) dependent->requirementFailed();
        }
    }
    if (window) window->gestureRecognizerStateChanged(*this);
}

void GestureRecognizer::callTargets()
{
    // The copy lets a target add or remove targets while it runs; one removed in this round is
    // still called in it.
    auto targets = targets_;
    for (auto& target : targets) {
        if (target.second) target.second(*this);
    }
}

void GestureRecognizer::fail()
{
    if (state_ == State::Possible) setState(State::Failed);
}

// Sets the state directly, as setState refuses to leave a finished one, and tells nobody. With
// involved_ cleared, deliver() ignores the rest of the current touches until a new one begins.
void GestureRecognizer::resetToPossible()
{
    state_ = State::Possible;
    pending_.reset();
    involved_ = false;
    touches_.clear();
    reset();
}

} // namespace platform
