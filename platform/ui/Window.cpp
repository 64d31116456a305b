/*
 * Turns finger input into calls on gesture recognizers and views, and keeps the application
 * informed of the window's visibility, level and key state. At its Began a touch is tied to the
 * view it hits and to the recognizers on that view and those around it, and it keeps that tie
 * until it ends. Each dispatch serves the recognizers first and the views second, so that a
 * recognizer can take a touch away before its view hears of it; then finished touches are dropped
 * and recognizers reset. The window also settles which recognizers may recognize side by side.
 */
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TouchHold.h"

namespace platform {

namespace {
// A second tap within this time and distance of the first counts as a double tap.
constexpr double kMultiTapInterval = 0.35;
// Measured from where the last finger lifted to where the next one lands; exactly 45 still counts.
constexpr double kMultiTapDistance = 45;

// Enabled controls and editable text: a tap in them is theirs before it is a tap
// recognizer's on a view around them.
bool takesItsOwnTaps(const View& view)
{
    // A disabled control does not claim the tap, so a recognizer around it gets it.
    if (const auto* control = dynamic_cast<const Control*>(&view)) return control->isEnabled();
    if (const auto* text = dynamic_cast<const TextView*>(&view)) return text->isEditable();
    return false;
}

bool isSingleTap(const GestureRecognizer& recognizer)
{
    // Only one-finger single taps give way to a control. A double tap or a drag on a view around
    // it still sees the touch.
    const auto* tap = dynamic_cast<const TapGestureRecognizer*>(&recognizer);
    return tap && tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1;
}

// A singleton, so that a slide left running when the singletons go (a test's end) holds
// nothing after them.
struct TransitionHolds {
    // The number of holds still alive; touches are held while it is above zero.
    int count = 0;
};
} // namespace

// The caller keeps the result for as long as the transition runs. It holds a null pointer and so
// tests as false, but its deleter still runs with the last copy. With two holds alive, dropping
// one leaves the count at 1 and touches stay held.
std::shared_ptr<void> holdTouchesForTransition()
{
    auto holds = Singleton<TransitionHolds>::sharedPtr();
    ++holds->count;
    return std::shared_ptr<void>(nullptr, [weak = std::weak_ptr<TransitionHolds>(holds)](void*) {
        if (auto alive = weak.lock()) --alive->count;
    });
}

bool touchesHeldForTransition()
{
    // Asking exists() first keeps a mere question from making the singleton.
    return Singleton<TransitionHolds>::exists() && Singleton<TransitionHolds>::shared().count > 0;
}

std::shared_ptr<Window> Window::make()
{
    return makeShared<Window>();
}

std::shared_ptr<Window> Window::make(const Rect& frame)
{
    return makeShared<Window>(frame);
}

Window::Window(MakeKey key)
    : Window(key, screenBounds())
{
}

Window::Window(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    // A window is its own window.
    window_ = this;
    // A new window stays hidden until it is shown. This goes straight to the layer, as setHidden
    // would announce a window that is still being made.
    layer()->setHidden(true);
}

Window::~Window()
{
    // A finger still down holds its recognizers and they hold it: break the pair.
    for (const auto& [finger, touch] : touches_)
        touch->setGestureRecognizers({});
    // Views held elsewhere forget the window while it is still one: leaving it resigns a
    // first responder, and what observes the keyboard lays out again at once.
    const auto subviews = subviews_;
    for (const auto& sub : subviews)
        sub->setWindowRecursively(nullptr);
    // Only after the subviews have left; the View destructor, which runs next, finds no window.
    window_ = nullptr;
}

void Window::setWindowLevel(double level)
{
    windowLevel_ = level;
    // A hidden window says nothing now; the application hears from it when it is shown.
    if (!isHidden()) Application::sharedApplication().windowVisibilityChanged(*this);
}

void Window::setHidden(bool hidden)
{
    View::setHidden(hidden);
    // Told after the view's own state has changed, so the application finds the new value when it
    // looks.
    Application::sharedApplication().windowVisibilityChanged(*this);
    rootViewControllerVisibilityChanged();
}

void Window::makeKeyAndVisible()
{
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow()
{
    Application::sharedApplication().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
}

bool Window::isKeyWindow() const
{
    return Application::sharedApplication().keyWindow().get() == this;
}

// Gathers the requests made before the next turn of the run loop into one layout: the first posts
// a block, the others see the flag and return.
void Window::scheduleLayout()
{
    if (layoutScheduled_) return;
    // Locking the weak pointer gives null during construction, where shared_from_this would throw.
    // The posted block holds the window weakly too, so it does not keep a closed one alive.
    std::weak_ptr<Window> weakSelf = std::static_pointer_cast<Window>(weak_from_this().lock());
    if (weakSelf.expired()) return; // still being made
    layoutScheduled_ = true;
    RunLoop::main().post([weakSelf] {
        if (auto self = weakSelf.lock()) {
            // Cleared before the layout, so that a request made during it posts a new turn and is
            // not lost.
            self->layoutScheduled_ = false;
            self->layoutIfNeeded();
        }
    });
}

// Touches.

void Window::sendTouch(TouchPhase phase, Point location, int finger)
{
    dispatch(phase, {{finger, location}});
}

void Window::sendTouches(TouchPhase phase, const std::vector<Point>& locations)
{
    std::vector<Input> inputs;
    // A finger's number is its place in the list, so a caller must keep the same order from phase
    // to phase.
    for (size_t i = 0; i < locations.size(); ++i)
        inputs.push_back({static_cast<int>(i), locations[i]});
    dispatch(phase, inputs);
}

// Two calls in quick succession at one place make a double tap, as the second Began finds the
// first tap's time and place.
void Window::sendTap(Point location)
{
    sendTouch(TouchPhase::Began, location);
    sendTouch(TouchPhase::Ended, location);
}

void Window::dispatch(TouchPhase phase, const std::vector<Input>& inputs)
{
    if (Application::sharedApplication().isIgnoringInteractionEvents()) return;
    // Keeps the window alive to the end of the dispatch, even if a callback lets go of the last
    // other reference.
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    double now = clock::now();
    TouchSet changed;
    for (const Input& input : inputs) {
        if (phase == TouchPhase::Began) {
            // Not tracked: its later phases go nowhere either.
            if (touches_.count(input.finger) || touchesHeldForTransition()) continue;
            auto touch = std::make_shared<Touch>(input.finger, self);
            touch->update(TouchPhase::Began, input.location, now);
            bool near
                = std::hypot(input.location.x - lastTapLocation_.x, input.location.y - lastTapLocation_.y)
                <= kMultiTapDistance;
            // A tap that lifted with count 1 at 10.0 and a touch landing close by at 10.2 give 2;
            // landing at 10.5 starts again at 1.
            touch->setTapCount(now - lastTapTime_ <= kMultiTapInterval && near ? lastTapCount_ + 1 : 1);
            std::shared_ptr<View> hit = hitTest(input.location);
            // A touch that hits nothing is not tracked, so its moves and its end are ignored as
            // well.
            if (!hit) continue;
            // An exclusive view shares the window with no other: the new finger is dropped if
            // either its view or the view of a finger already down is exclusive. Two fingers on
            // the same view are not affected.
            bool exclusiveElsewhere = std::any_of(touches_.begin(), touches_.end(), [&](const auto& entry) {
                auto other = entry.second->view();
                return other && other != hit && (other->isExclusiveTouch() || hit->isExclusiveTouch());
            });
            if (exclusiveElsewhere) continue;
            touch->setView(hit);
            std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
            // A control's own tap comes before a tap recognizer on a view around it: a
            // screen-wide tap that ends editing still lets a field, a button or the back
            // arrow take the tap meant for it.
            const View* tapTaker = nullptr;
            for (View* v = hit.get(); v; v = v->superviewPointer()) {
                for (const auto& recognizer : v->gestureRecognizers()) {
                    if (!recognizer->isEnabled()) continue;
                    if (tapTaker && isSingleTap(*recognizer)) continue;
                    auto d = recognizer->delegate();
                    // A delegate can keep a single touch from its recognizer without disabling it.
                    if (d && !d->shouldReceiveTouch(*recognizer, *touch)) continue;
                    recognizers.push_back(recognizer);
                }
                // Noted after the view's own recognizers have been looked at, so a tap recognizer
                // on the control itself still gets the touch; only those further out are passed
                // over.
                if (!tapTaker && takesItsOwnTaps(*v)) tapTaker = v;
            }
            touch->setGestureRecognizers(std::move(recognizers));
            touches_[input.finger] = touch;
            changed.push_back(touch);
        } else {
            auto it = touches_.find(input.finger);
            // A finger that was never accepted at its Began is unknown here.
            if (it == touches_.end()) continue;
            it->second->update(phase, input.location, now);
            changed.push_back(it->second);
        }
    }
    if (changed.empty()) return;

    // While this is set, a recognizer's change of state does not start a clean-up, which would
    // reset recognizers in the middle of the pass.
    dispatching_ = true;
    // Recognizers first, each with its own share of the touches.
    std::vector<std::shared_ptr<GestureRecognizer>> involved;
    for (const auto& touch : changed) {
        // Two fingers may share a recognizer; it is listed once and gets both in one call.
        for (const auto& recognizer : touch->gestureRecognizers()) {
            if (std::find(involved.begin(), involved.end(), recognizer) == involved.end())
                involved.push_back(recognizer);
        }
    }
    // This list outlasts the dispatch, so that recognizers from earlier touches still count when
    // another wants to begin.
    for (const auto& recognizer : involved) {
        if (std::find(activeRecognizers_.begin(), activeRecognizers_.end(), recognizer)
            == activeRecognizers_.end())
            activeRecognizers_.push_back(recognizer);
    }
    for (const auto& recognizer : involved) {
        // Read afresh for each one, as the delivery to an earlier recognizer may have made this
        // one fail.
        auto state = recognizer->state();
        if (!recognizer->isEnabled() || state == GestureRecognizer::State::Failed
            || state == GestureRecognizer::State::Cancelled || state == GestureRecognizer::State::Ended)
            continue;
        TouchSet share;
        for (const auto& touch : changed) {
            const auto& list = touch->gestureRecognizers();
            if (std::find(list.begin(), list.end(), recognizer) != list.end()) share.push_back(touch);
        }
        recognizer->deliver(phase, share);
    }

    // Then the views, grouped by view in the order of the touches.
    std::vector<std::pair<std::shared_ptr<View>, TouchSet>> byView;
    for (const auto& touch : changed) {
        auto view = touch->view();
        // A recognizer that began just above may have taken the touch; its view has then been told
        // already, if it ever knew of it.
        if (!view || touch->isCancelledForView()) continue;
        if (phase == TouchPhase::Began) {
            bool busy = std::any_of(touches_.begin(), touches_.end(), [&](const auto& entry) {
                return entry.second != touch && entry.second->view() == view
                    && entry.second->wasDeliveredToView();
            });
            if (busy && !view->isMultipleTouchEnabled()) {
                touch->setCancelledForView(true); // a second finger the view does not want
                continue;
            }
            touch->setDeliveredToView(true);
        } else if (!touch->wasDeliveredToView()) {
            // A view that never got the Began gets none of the later phases either.
            continue;
        }
        auto it = std::find_if(
            byView.begin(), byView.end(), [&](const auto& entry) { return entry.first == view; });
        if (it == byView.end())
            byView.push_back({view, {touch}});
        else
            it->second.push_back(touch);
    }
    for (auto& [view, touches] : byView) {
        switch (phase) {
        case TouchPhase::Began:
            view->touchesBegan(touches);
            break;
        case TouchPhase::Moved:
        // A finger at rest is reported to the view as a move.
        case TouchPhase::Stationary:
            view->touchesMoved(touches);
            break;
        case TouchPhase::Ended:
            view->touchesEnded(touches);
            break;
        case TouchPhase::Cancelled:
            view->touchesCancelled(touches);
            break;
        }
    }

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (const auto& touch : changed) {
            // A cancelled touch leaves no trace here, so it cannot become the first half of a
            // double tap.
            if (phase == TouchPhase::Ended) {
                lastTapTime_ = now;
                lastTapLocation_ = touch->locationInWindow();
                lastTapCount_ = touch->tapCount();
            }
            // Dropped after the views have heard, but before the clean-up, which takes an empty
            // map to mean that all fingers are up.
            touches_.erase(touch->finger());
        }
    }
    dispatching_ = false;
    cleanUpRecognizers();
}

// Recognizers.

bool Window::gestureRecognizerMayBegin(GestureRecognizer& recognizer)
{
    // The first to recognize wins. One that has ended goes on blocking until the clean-up resets
    // it, so a single touch does not set off two rivals.
    for (const auto& other : activeRecognizers_) {
        if (other.get() == &recognizer) continue;
        auto state = other->state();
        bool recognized = state == GestureRecognizer::State::Began
            || state == GestureRecognizer::State::Changed || state == GestureRecognizer::State::Ended;
        if (recognized && !recognizer.canRecognizeSimultaneouslyWith(*other)) return false;
    }
    return true;
}

void Window::gestureRecognizerDidBegin(GestureRecognizer& recognizer)
{
    // A copy, since a failure can lead to a clean-up that shortens the list.
    auto others = activeRecognizers_;
    for (const auto& other : others) {
        if (other.get() == &recognizer) continue;
        // Only rivals that are still undecided and have touches in play are made to fail.
        if (other->state() == GestureRecognizer::State::Possible && other->isInvolved()
            && !recognizer.canRecognizeSimultaneouslyWith(*other))
            other->fail();
    }
    if (recognizer.cancelsTouchesInView()) cancelTouchesInViews(recognizer);
}

void Window::cancelTouchesInViews(GestureRecognizer& recognizer)
{
    TouchSet touches = recognizer.touches();
    for (const auto& touch : touches) {
        if (touch->isCancelledForView()) continue;
        // Marked before the view is told, so that the rest of the dispatch leaves the touch out. A
        // button under a starting drag thus gets a cancel and no end.
        touch->setCancelledForView(true);
        // A recognizer can begin on the very Began that its view has not seen yet; there is then
        // nothing to cancel.
        if (!touch->wasDeliveredToView()) continue;
        if (auto view = touch->view()) view->touchesCancelled({touch});
    }
}

void Window::gestureRecognizerStateChanged(GestureRecognizer&)
{
    // A change outside a dispatch has no later step to tidy up after it, so it is done at once.
    if (!dispatching_) cleanUpRecognizers();
}

void Window::cleanUpRecognizers()
{
    // A failed recognizer stays failed until the last finger is up, so it cannot start anew
    // halfway through the same touches. Ended and cancelled ones are reset right away.
    bool idle = touches_.empty();
    auto recognizers = activeRecognizers_;
    for (const auto& recognizer : recognizers) {
        auto state = recognizer->state();
        if (state == GestureRecognizer::State::Ended || state == GestureRecognizer::State::Cancelled
            || (state == GestureRecognizer::State::Failed && idle))
            recognizer->resetToPossible();
    }
    // One that is possible but still involved stays on the list, so it can yet be made to fail
    // when another begins.
    std::erase_if(activeRecognizers_, [&](const auto& recognizer) {
        return recognizer->state() == GestureRecognizer::State::Possible && !recognizer->isInvolved();
    });
}

} // namespace platform
