/*
 * Keeps a stack of view controllers, shows the top one below a navigation bar and slides between
 * screens on push, pop and edge drag. Stack changes first end any running transition, then alter
 * stack_, and then hand over to transitionTo, which places the views and sends the appearance
 * calls. What remains to be done at the end of a slide is stored as the transition's complete
 * function, and finishTransition runs it, whether the timer or the next stack change gets there
 * first. A drag differs in that stack_ stays unchanged until the finger has let go and the pop has
 * run to its end.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TouchHold.h"
#include "platform/ui/View.h"

namespace platform {

namespace {
constexpr double BarAnimationDuration = 0.2;
// The lower screen moves by this share of the width while the upper one crosses all of it: 96
// points of 320.
constexpr double Parallax = 0.3;
constexpr double FlingVelocity = 500;

// Moves a screen sideways only; its y and size come from the frame passed in.
void placeX(const std::shared_ptr<View>& view, Rect frame, double x)
{
    frame.origin.x = x;
    view->setFrame(frame);
}
} // namespace

// The one slide in progress, held in transition_. While it is set, layoutContainer leaves the
// screens alone and childrenForAppearance reports no child.
struct NavigationController::Transition {
    // Runs once, from finishTransition. A drag replaces it on release, because the ending depends
    // on how the drag went.
    std::function<void()> complete;
    std::shared_ptr<void> touchHold; // while the screens slide on their own
    TimerId timer;
    // True only while the finger moves the screens. It is false for pushes, for pops and for the
    // slide after release, so pan events cannot disturb those.
    bool dragging = false;
    std::shared_ptr<ViewController> from;
    std::shared_ptr<ViewController> to;
};

std::shared_ptr<NavigationController> NavigationController::make(std::shared_ptr<ViewController> root)
{
    auto nav = makeShared<NavigationController>();
    if (root) nav->setViewControllers({std::move(root)});
    return nav;
}

NavigationController::NavigationController(MakeKey key)
    : ViewController(key)
{
}

// Appearance calls go to the children only in these two states, and only then are stack changes
// animated.
bool NavigationController::isShown() const
{
    return appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
}

void NavigationController::loadView()
{
    auto container = makeShared<ContainerView>(screenBounds());
    container->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    container->setBackgroundColor(Color::white());
    // The container, the bar and the gesture are held by this controller, so their callbacks hold
    // it weakly; a strong pointer would make a cycle that never frees it.
    std::weak_ptr<NavigationController> weak
        = std::static_pointer_cast<NavigationController>(shared_from_this());
    container->setLayout([weak] {
        if (auto self = weak.lock()) self->layoutContainer();
    });
    bar_ = NavigationBar::make();
    bar_->setBackAction([weak] {
        if (auto self = weak.lock()) self->popViewControllerAnimated(true);
    });
    // The bar may have been hidden before there was a view to hide it in; only barHidden_
    // remembers that.
    bar_->setHidden(barHidden_);
    container->addSubview(bar_);
    popGesture_ = ScreenEdgePanGestureRecognizer::make([weak](GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->interactivePan(static_cast<PanGestureRecognizer&>(recognizer));
    });
    container->addGestureRecognizer(popGesture_);
    setView(container);
    // Screens are inserted below the bar, so that it stays visible over content that reaches under
    // it.
    if (auto top = topViewController()) container->insertSubviewBelow(top->view(), bar_.get());
    layoutContainer();
    updateNavigationBar();
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar()
{
    // The bar is made in loadView, so asking for the view first ensures that there is one to
    // return.
    view();
    return bar_;
}

std::shared_ptr<PanGestureRecognizer> NavigationController::interactivePopGestureRecognizer()
{
    view();
    return popGesture_;
}

// Where a resting screen lies. With a hidden or translucent bar it fills the container; below an
// opaque one it starts at the bar's lower edge. With the bar at y 20 and 44 high, a 320 by 480
// container gives y 64 and height 416.
Rect NavigationController::contentFrame()
{
    Rect bounds = view()->bounds();
    if (barHidden_ || !bar_ || bar_->isTranslucent()) return bounds;
    double top = bar_->frame().origin.y + bar_->frame().size.height;
    return Rect {{bounds.origin.x, bounds.origin.y + top}, {bounds.size.width, bounds.size.height - top}};
}

void NavigationController::layoutContainer()
{
    if (!isViewLoaded()) return;
    Rect bounds = view()->bounds();
    double statusBar = Application::sharedApplication().statusBarFrame().size.height;
    bar_->setFrame(
        Rect {{0, barHidden_ ? -NavigationBarHeight : statusBar}, {bounds.size.width, NavigationBarHeight}});
    // During a slide the frames belong to the animation or the finger. The transition's complete
    // function sets the resting frame afterwards.
    if (transition_) return;
    if (auto top = topViewController(); top && top->isViewLoaded()) top->view()->setFrame(contentFrame());
}

void NavigationController::updateNavigationBar()
{
    if (!bar_) return;
    auto top = topViewController();
    if (!top) {
        bar_->setTopItem({}, std::nullopt);
        return;
    }
    // A copy, so the title filled in from the controller does not get into the controller's own
    // item.
    NavigationItem item = top->navigationItem();
    if (!item.title) item.title = top->title();
    std::optional<std::string> back;
    // The back button names the screen below: first by its back item's title, then its item's
    // title, then its own title, and failing those "Back". The root has nothing below it and gets
    // no back button.
    if (stack_.size() > 1) {
        auto& below = stack_[stack_.size() - 2];
        if (below->navigationItem().backBarButtonItem && below->navigationItem().backBarButtonItem->title)
            back = below->navigationItem().backBarButtonItem->title;
        else if (below->navigationItem().title)
            back = below->navigationItem().title;
        else if (below->title())
            back = below->title();
        else
            back = "Back";
    }
    bar_->setTopItem(std::move(item), std::move(back));
}

void NavigationController::setTitle(std::optional<std::string> title)
{
    ViewController::setTitle(std::move(title));
}

std::shared_ptr<ViewController> NavigationController::topViewController() const
{
    return stack_.empty() ? nullptr : stack_.back();
}

// Follows the chain of presented controllers to its end; with nothing presented it is the top of
// the stack.
std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    if (auto presented = presentedViewController()) {
        while (auto next = presented->presentedViewController())
            presented = next;
        return presented;
    }
    return topViewController();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const
{
    // transitionTo and interactivePan send the appearance calls themselves during a slide, so no
    // child is reported that could receive them a second time.
    if (transition_) return {};
    auto top = topViewController();
    if (!top) return {};
    return {top};
}

void NavigationController::adopt(const std::shared_ptr<ViewController>& controller)
{
    // setViewControllers passes in the whole new stack, so controllers that stay are already
    // children and must not be added again.
    if (controller->parentViewController().get() == this) return;
    addChildViewController(controller);
    controller->didMoveToParentViewController(this);
}

// Undoes adopt and takes the view off the container. A controller still in stack_ is left
// untouched, so callers have to take it out of the stack first.
void NavigationController::release(const std::shared_ptr<ViewController>& controller)
{
    if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    if (controller->isViewLoaded() && view_ && controller->view()->superviewPointer() == view_.get())
        controller->view()->removeFromSuperview();
    if (controller->parentViewController().get() != this) return;
    controller->willMoveToParentViewController(nullptr);
    controller->removeFromParentViewController();
}

void NavigationController::pushViewController(
    const std::shared_ptr<ViewController>& controller, bool animated)
{
    assertMainThread();
    // Null, a controller already in the stack, and one that has a parent or is being presented are
    // ignored, and a running transition then goes on undisturbed.
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    if (controller->parentViewController() || controller->presentingViewController()) return;
    finishTransition();
    auto from = topViewController();
    // The stack changes before transitionTo, because the bar's title and back button are worked
    // out from it.
    stack_.push_back(controller);
    adopt(controller);
    transitionTo(from, controller, {}, true, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated)
{
    assertMainThread();
    // Must come before the size is read: the end of a released drag may itself pop the top
    // controller.
    finishTransition();
    // The root is never popped; null tells the caller that nothing happened.
    if (stack_.size() < 2) return nullptr;
    auto from = stack_.back();
    stack_.pop_back();
    transitionTo(from, stack_.back(), {from}, false, animated);
    return from;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController* controller, bool animated)
{
    assertMainThread();
    finishTransition();
    auto it
        = std::find_if(stack_.begin(), stack_.end(), [&](const auto& c) { return c.get() == controller; });
    // An unknown controller, or the one already on top, leaves the stack as it is and gives an
    // empty result.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    stack_.erase(it + 1, stack_.end());
    // With A, B, C, D and a pop to B, popped is C, D. Only D slides away; C is released at the end
    // without being shown.
    transitionTo(popped.back(), stack_.back(), popped, false, animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated)
{
    if (stack_.empty()) return {};
    return popToViewController(stack_.front().get(), animated);
}

void NavigationController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers, bool animated)
{
    assertMainThread();
    finishTransition();
    // Nulls, this controller itself and repeats are dropped; of repeats the first place counts.
    std::vector<std::shared_ptr<ViewController>> unique;
    for (auto& c : controllers)
        if (c && c.get() != this && std::find(unique.begin(), unique.end(), c) == unique.end())
            unique.push_back(c);
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> removed;
    for (auto& c : stack_)
        if (std::find(unique.begin(), unique.end(), c) == unique.end()) removed.push_back(c);
    // The old stack is kept because the direction of the slide depends on whether the new top was
    // in it.
    auto old = stack_;
    stack_ = std::move(unique);
    for (auto& c : stack_)
        adopt(c);
    auto to = topViewController();
    // With the same top there is nothing to slide, but the controller below may have changed, and
    // with it the back title.
    if (from == to) {
        for (auto& c : removed)
            release(c);
        updateNavigationBar();
        return;
    }
    // A top that is new to the stack comes in as a push, one that was there as a pop. From A, B to
    // A, C is a push of C with B removed; from A, B, C to A, B is a pop.
    bool push = std::find(old.begin(), old.end(), to) == old.end();
    transitionTo(from, to, removed, push, animated);
}

// Expects stack_ to be changed already. It puts the new view in place, begins the appearance calls
// and leaves the rest to complete, which runs after the slide or, without animation, before this
// returns.
void NavigationController::transitionTo(const std::shared_ptr<ViewController>& from,
    const std::shared_ptr<ViewController>& to, std::vector<std::shared_ptr<ViewController>> removed,
    bool push, bool animated)
{
    // Without a container there is nothing to move; loadView will insert whatever is on top by
    // then.
    if (!isViewLoaded()) {
        for (auto& c : removed)
            release(c);
        return;
    }
    bool shown = isShown();
    // A slide needs a visible container and a screen at both ends, so the first screen and an
    // emptied stack change at once.
    animated = animated && shown && from && to;
    if (to) {
        if (auto d = delegate()) d->willShowViewController(*this, *to, animated);
    }
    auto t = std::make_shared<Transition>();
    t->from = from;
    t->to = to;
    // Set before any view is loaded or placed, so that a layout in between does not move the
    // screens.
    transition_ = t;
    if (to) to->view();
    if (shown) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    }
    Rect frame = contentFrame();
    double width = frame.size.width;
    if (to) {
        auto toView = to->view();
        // The starting place must not be animated itself. At width 320 a pushed screen starts at
        // 320, and one uncovered by a pop at -96.
        View::performWithoutAnimation([&] {
            if (!animated)
                placeX(toView, frame, frame.origin.x);
            else
                placeX(toView, frame, push ? frame.origin.x + width : frame.origin.x - width * Parallax);
        });
        // On a pop the leaving screen slides off the new one, so the new one goes beneath it. On a
        // push it goes directly below the bar, above the old screen.
        if (!push && from && from->isViewLoaded() && from->view()->superviewPointer() == view_.get())
            view_->insertSubviewBelow(toView, from->view().get());
        else
            view_->insertSubviewBelow(toView, bar_.get());
    }
    updateNavigationBar();

    std::weak_ptr<NavigationController> weak
        = std::static_pointer_cast<NavigationController>(shared_from_this());
    // The outgoing view is removed and the removed controllers released before the appearance
    // calls end, and the delegate hears last, when the new screen is at rest. The function is
    // stored in an object this controller holds, hence the weak pointer.
    t->complete = [weak, from, to, removed = std::move(removed), shown, animated] {
        auto self = weak.lock();
        if (!self) return;
        if (from && from != to && from->isViewLoaded()
            && from->view()->superviewPointer() == self->view_.get())
            from->view()->removeFromSuperview();
        if (to) to->view()->setFrame(self->contentFrame());
        for (auto& c : removed)
            self->release(c);
        if (shown) {
            if (from) from->endAppearanceTransition();
            if (to) to->endAppearanceTransition();
        }
        if (to) {
            if (auto d = self->delegate()) d->didShowViewController(*self, *to, animated);
        }
    };
    if (animated) {
        t->touchHold = holdTouchesForTransition();
        auto toView = to->view();
        auto fromView = from->isViewLoaded() ? from->view() : nullptr;
        View::animate(NavigationTransitionDuration, [&] {
            placeX(toView, frame, frame.origin.x);
            // On a push the old screen drifts left to -96 of 320; on a pop it leaves to the right
            // by the full width.
            if (fromView)
                placeX(fromView, frame, push ? frame.origin.x - width * Parallax : frame.origin.x + width);
        });
        // Ends the transition when the animation's time is up. If a stack change ends it earlier,
        // finishTransition cancels this timer.
        t->timer = RunLoop::main().postDelayed(NavigationTransitionDuration, [weak] {
            if (auto self = weak.lock()) self->finishTransition();
        });
    } else {
        finishTransition();
    }
}

// Ends the current transition at once, and does nothing if there is none. Stack changes call it
// first, so two slides never overlap.
void NavigationController::finishTransition()
{
    if (!transition_) return;
    auto t = std::move(transition_);
    // Cleared before complete runs, so a delegate that pushes or pops from inside it finds no
    // transition and cannot run the same one twice.
    transition_.reset();
    RunLoop::main().cancel(t->timer);
    t->touchHold.reset();
    if (t->dragging && popGesture_) {
        // A stack change in the middle of a drag ends the drag where it started.
        t->dragging = false;
    }
    // For a drag still under the finger this is the function that puts both screens back; after
    // release it is the one for the chosen ending.
    if (t->complete) t->complete();
}

// Lets the finger drive a pop: Began sets up both screens, Changed moves them, and Ended or
// Cancelled picks an ending and animates the rest.
void NavigationController::interactivePan(PanGestureRecognizer& pan)
{
    if (!isViewLoaded()) return;
    Rect frame = contentFrame();
    // The width is a divisor below, so an empty frame counts as 1 point wide.
    double width = frame.size.width > 0 ? frame.size.width : 1;
    auto state = pan.state();
    if (state == GestureRecognizer::State::Began) {
        // A drag on the root, during a slide or while not shown sets up nothing; its later events
        // then stop at the dragging check.
        if (stack_.size() < 2 || transition_ || !isShown()) return;
        auto t = std::make_shared<Transition>();
        t->dragging = true;
        t->from = stack_.back();
        t->to = stack_[stack_.size() - 2];
        transition_ = t;
        t->from->beginAppearanceTransition(false, true);
        t->to->beginAppearanceTransition(true, true);
        auto toView = t->to->view();
        View::performWithoutAnimation([&] { placeX(toView, frame, frame.origin.x - width * Parallax); });
        view_->insertSubviewBelow(toView, t->from->view().get());
        if (auto d = delegate()) d->willShowViewController(*this, *t->to, true);
        // Stopped by a stack change: put everything back, as a cancelled drag.
        std::weak_ptr<NavigationController> weak
            = std::static_pointer_cast<NavigationController>(shared_from_this());
        auto from = t->from;
        auto to = t->to;
        // The appearance calls are turned round before they are ended, so that the dragged screen
        // ends as appeared and the one below as gone. The stack needs no repair, since the drag
        // has not changed it.
        t->complete = [weak, from, to] {
            auto self = weak.lock();
            if (!self) return;
            to->beginAppearanceTransition(false, false);
            from->beginAppearanceTransition(true, false);
            if (to->view()->superviewPointer() == self->view_.get()) to->view()->removeFromSuperview();
            from->view()->setFrame(self->contentFrame());
            to->endAppearanceTransition();
            from->endAppearanceTransition();
        };
        return;
    }
    auto t = transition_;
    if (!t || !t->dragging) return;
    // Moving left of the starting point counts as 0, so the upper screen never leaves its place to
    // the left.
    double tx = std::clamp(pan.translationInView(view_.get()).x, 0.0, width);
    auto fromView = t->from->view();
    auto toView = t->to->view();
    if (state == GestureRecognizer::State::Changed) {
        View::performWithoutAnimation([&] {
            placeX(fromView, frame, frame.origin.x + tx);
            // Halfway, with tx 160 of 320, the lower screen is at -48; at the full width it
            // reaches 0 together with the end of the upper one's path.
            placeX(toView, frame, frame.origin.x - width * Parallax * (1 - tx / width));
        });
        return;
    }
    if (state != GestureRecognizer::State::Ended && state != GestureRecognizer::State::Cancelled) return;
    // From here on the slide runs on its own, and further pan events are ignored.
    t->dragging = false;
    double progress = tx / width;
    double velocity = pan.velocityInView(view_.get()).x;
    // Past halfway it pops unless flung back, and a fast fling to the right pops from anywhere. At
    // 60 percent with velocity -600 it returns; at 20 percent with 600 it pops. A cancelled
    // gesture never pops.
    bool pops = state == GestureRecognizer::State::Ended
        && ((progress > 0.5 && velocity > -FlingVelocity) || velocity > FlingVelocity);
    std::weak_ptr<NavigationController> weak
        = std::static_pointer_cast<NavigationController>(shared_from_this());
    auto from = t->from;
    auto to = t->to;
    double remaining;
    if (pops) {
        // Only the rest of the way is animated: at 75 percent, a quarter of the full duration.
        remaining = NavigationTransitionDuration * (1 - progress);
        View::animate(remaining, [&] {
            placeX(fromView, frame, frame.origin.x + width);
            placeX(toView, frame, frame.origin.x);
        });
        t->complete = [weak, from, to] {
            auto self = weak.lock();
            if (!self) return;
            // The stack changes only now, at the end of the slide, and only if the dragged
            // controller is still on top. It must come before release, which skips controllers in
            // the stack.
            if (!self->stack_.empty() && self->stack_.back() == from) self->stack_.pop_back();
            if (from->view()->superviewPointer() == self->view_.get()) from->view()->removeFromSuperview();
            to->view()->setFrame(self->contentFrame());
            self->release(from);
            from->endAppearanceTransition();
            to->endAppearanceTransition();
            self->updateNavigationBar();
            if (auto d = self->delegate()) d->didShowViewController(*self, *to, true);
        };
    } else {
        // The way back is as long as the way dragged: at 20 percent, a fifth of the full duration.
        remaining = NavigationTransitionDuration * progress;
        // Began announced the opposite, so both screens are told of the reversal before sliding
        // back.
        to->beginAppearanceTransition(false, true);
        from->beginAppearanceTransition(true, true);
        View::animate(remaining, [&] {
            placeX(fromView, frame, frame.origin.x);
            placeX(toView, frame, frame.origin.x - width * Parallax);
        });
        t->complete = [weak, from, to] {
            auto self = weak.lock();
            if (!self) return;
            if (to->view()->superviewPointer() == self->view_.get()) to->view()->removeFromSuperview();
            from->view()->setFrame(self->contentFrame());
            to->endAppearanceTransition();
            from->endAppearanceTransition();
        };
    }
    // Touches are held only from the release on, since until then the finger itself drives the
    // slide.
    t->touchHold = holdTouchesForTransition();
    t->timer = RunLoop::main().postDelayed(remaining, [weak] {
        if (auto self = weak.lock()) self->finishTransition();
    });
}

// Before the view is loaded only the flag changes, and loadView applies it. Without animation the
// bar and the top screen take their new frames at once.
void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    if (hidden == barHidden_) return;
    barHidden_ = hidden;
    if (!isViewLoaded()) return;
    double statusBar = Application::sharedApplication().statusBarFrame().size.height;
    Rect shownFrame {{0, statusBar}, {view_->bounds().size.width, NavigationBarHeight}};
    Rect hiddenFrame {{0, -NavigationBarHeight}, shownFrame.size};
    auto bar = bar_;
    if (!animated) {
        bar->setHidden(hidden);
        layoutContainer();
        return;
    }
    if (!hidden) {
        // The bar is put above the screen's edge while still hidden, so that it slides in from
        // there.
        View::performWithoutAnimation([&] { bar->setFrame(hiddenFrame); });
        bar->setHidden(false);
    }
    View::animate(BarAnimationDuration, [&] { bar->setFrame(hidden ? hiddenFrame : shownFrame); });
    std::weak_ptr<NavigationController> weak
        = std::static_pointer_cast<NavigationController>(shared_from_this());
    // The bar can be hidden only after it has slid out. The flag is read again then, because the
    // bar may have been shown anew in the meantime.
    RunLoop::main().postDelayed(BarAnimationDuration, [weak] {
        auto self = weak.lock();
        if (self && self->barHidden_) self->bar_->setHidden(true);
    });
    // During a transition the screens are left alone; its complete function reads contentFrame
    // afresh and so picks up the change.
    if (!transition_) {
        if (auto top = topViewController()) top->view()->setFrame(contentFrame());
    }
}

} // namespace platform
