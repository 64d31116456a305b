/*
 * Loads a controller's view on demand, moves the controller through its appearance states, and
 * shows other controllers as children, modal screens or segue destinations. Appearance calls come
 * in pairs: the begin call sends the will callbacks, the end call sends the did callbacks, and
 * both pass down to the children on show. Presentation links hang on the outermost ancestor, so a
 * controller deep in a container acts for its whole tree. Presenting and dismissing begin the
 * transition at once and leave its end to a closure, run directly or from the main run loop after
 * the slide.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TouchHold.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
// The slide and the delayed end of the transition share this value, so the closing callbacks run
// when the view has come to rest.
constexpr double ModalTransitionDuration = 0.35;
}

ViewController::ViewController(MakeKey) { }

ViewController::~ViewController()
{
    // Children held elsewhere can outlive this controller; they lose their parent link here
    // without a didMoveToParentViewController call.
    for (auto& child : children_)
        child->parent_.reset();
}

// An override of loadView has to set a view before it calls view(), or the two would call each
// other without end. The owner link needs shared_from_this, so a constructor must not call this.
std::shared_ptr<View> ViewController::view()
{
    if (!view_) {
        loadView();
        // Covers a loadView override that sets no view. This fallback does not go through setView,
        // so the next line links it to the controller.
        if (!view_) view_ = View::make(screenBounds());
        view_->setOwningResponder(std::static_pointer_cast<Responder>(shared_from_this()));
        // Runs with view_ already set, so viewDidLoad can call view() and get this same view back.
        viewDidLoad();
        // The first layout pass runs the controller's layout hooks.
        view_->setNeedsLayout();
    }
    return view_;
}

// A view set before the first view() call counts as loaded, so loadView and viewDidLoad are both
// skipped. Setting null makes the next view() call load again.
void ViewController::setView(std::shared_ptr<View> view)
{
    view_ = std::move(view);
    if (view_) view_->setOwningResponder(std::static_pointer_cast<Responder>(shared_from_this()));
}

void ViewController::loadView()
{
    auto view = View::make(screenBounds());
    view->setBackgroundColor(Color::white());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    setView(view);
}

// The direction may turn round midway: a controller in Appearing that is told to disappear gets
// viewWillDisappear without a viewDidAppear, and the later end call sends viewDidDisappear.
void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        if (appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared) return;
        // Loading comes before the state change, so viewDidLoad runs ahead of viewWillAppear and
        // still sees the old state.
        view();
        appearance_ = AppearanceState::Appearing;
        // Kept for endAppearanceTransition, which takes no argument and hands this flag to the did
        // callback.
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == AppearanceState::Disappearing || appearance_ == AppearanceState::Disappeared)
            return;
        appearance_ = AppearanceState::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // The list is taken after the callback, so a child whose view was placed in viewWillAppear is
    // told as well. It is a separate vector, so callbacks may add or remove children during the
    // loop.
    for (auto& child : childrenForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    if (appearance_ == AppearanceState::Appearing) {
        appearance_ = AppearanceState::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == AppearanceState::Disappearing) {
        appearance_ = AppearanceState::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // An end without a begin stops here and does not reach the children.
        return;
    }
    for (auto& child : childrenForAppearance())
        child->endAppearanceTransition();
}

std::vector<std::shared_ptr<ViewController>> ViewController::childrenForAppearance() const
{
    std::vector<std::shared_ptr<ViewController>> shown;
    // Reads view_ directly, here and for the children, because view() would load views that nobody
    // has shown yet.
    if (!view_) return shown;
    for (auto& child : children_)
        if (child->view_ && child->view_->isDescendantOfView(view_.get())) shown.push_back(child);
    return shown;
}

void ViewController::setTitle(std::optional<std::string> title)
{
    title_ = std::move(title);
    // The navigation bar is refreshed when this controller itself is on top; a child nested inside
    // the top screen leaves it alone.
    if (auto nav = navigationController(); nav && nav->topViewController().get() == this)
        nav->updateNavigationBar();
    if (auto tabs = tabBarController()) tabs->updateTabBar();
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child)
{
    assertMainThread();
    if (!child || child.get() == this) return;
    if (child->parent_.lock().get() == this) return;
    // The old parent lets go first, so the child hears didMoveToParentViewController(nullptr) and
    // then willMoveToParentViewController with the new parent.
    if (child->parent_.lock()) child->removeFromParentViewController();
    // parent_ is not set yet, so parentViewController() still gives null inside this callback.
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = std::static_pointer_cast<ViewController>(shared_from_this());
}

void ViewController::removeFromParentViewController()
{
    assertMainThread();
    auto parent = parent_.lock();
    if (!parent) return;
    // The parent's list may hold the last strong reference, so self keeps this object alive
    // through the erase and the callback below.
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    std::erase(parent->children_, self);
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const
{
    // The search starts at the parent, so a navigation controller does not find itself.
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const
{
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
    return nullptr;
}

ViewController* ViewController::rootAncestor()
{
    ViewController* root = this;
    while (auto p = root->parent_.lock())
        root = p.get();
    return root;
}

std::shared_ptr<Window> ViewController::windowForPresentation()
{
    // Tests view_ so that the question does not load a view. A controller that is not in a window
    // falls back to the key window.
    if (view_ && view_->window()) {
        auto window = std::static_pointer_cast<Window>(view_->window()->shared_from_this());
        return window;
    }
    return Application::sharedApplication().keyWindow();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const
{
    ViewController* root = const_cast<ViewController*>(this)->rootAncestor();
    return root->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const
{
    ViewController* root = const_cast<ViewController*>(this)->rootAncestor();
    return root->presenting_.lock();
}

void ViewController::presentViewController(
    const std::shared_ptr<ViewController>& controller, bool animated, Completion completion)
{
    assertMainThread();
    ViewController* rootRaw = rootAncestor();
    // The controller to show must be free: not presented already, without a parent, and not the
    // root itself.
    if (!controller || rootRaw->presented_ || rootRaw->transitionRunning_ || controller->presenting_.lock()
        || controller->parent_.lock() || controller.get() == rootRaw)
        return;
    // rootAncestor gives a bare pointer; the shared one keeps the root alive through the callbacks
    // and the delayed end.
    auto root = std::static_pointer_cast<ViewController>(rootRaw->shared_from_this());
    // The links are set before callbacks run, so presentedViewController() already answers in
    // them, and another presentation from the same root is turned away by the check above.
    root->presented_ = controller;
    controller->presenting_ = root;
    controller->beingPresented_ = true;
    root->transitionRunning_ = true;

    auto window = root->windowForPresentation();
    // Read before the transition changes the state. When the root is not on screen, neither side
    // gets appearance calls here.
    bool shown
        = root->appearance_ == AppearanceState::Appeared || root->appearance_ == AppearanceState::Appearing;
    auto view = controller->view();
    if (shown) root->beginAppearanceTransition(false, animated);
    Rect full = window ? window->bounds() : screenBounds();
    if (window) {
        view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        view->setFrame(full);
        window->addSubview(view);
    }
    if (shown) controller->beginAppearanceTransition(true, animated);

    // Shared, so that the touches are let go when the slide ends, whoever keeps a copy.
    auto hold = std::make_shared<std::shared_ptr<void>>(animated && window ? holdTouchesForTransition() : nullptr);
    // Keeps both controllers alive until the slide is over. The touch hold and the flags are
    // cleared before the did callbacks, so those can start the next transition.
    auto finish = [root, controller, shown, hold, completion = std::move(completion)] {
        hold->reset();
        controller->beingPresented_ = false;
        root->transitionRunning_ = false;
        if (shown) {
            root->endAppearanceTransition();
            controller->endAppearanceTransition();
        }
        controller->setNeedsStatusBarAppearanceUpdate();
        if (completion) completion();
    };
    if (animated && window) {
        // In a window 480 high at y 0, the view jumps to y 480 without animation, just out of
        // sight, and then slides up to 0.
        Rect below = full;
        below.origin.y += full.size.height;
        View::performWithoutAnimation([&] { view->setFrame(below); });
        View::animate(ModalTransitionDuration, [&] { view->setFrame(full); });
        RunLoop::main().postDelayed(ModalTransitionDuration, std::move(finish));
    } else {
        // Without a slide the completion has already run when this method returns.
        finish();
    }
}

void ViewController::dismissViewController(bool animated, Completion completion)
{
    assertMainThread();
    ViewController* rootRaw = rootAncestor();
    std::shared_ptr<ViewController> presenter;
    std::shared_ptr<ViewController> victim;
    // If A presented M and M presented N, a call on A removes M and N, while a call on M or on N
    // removes N alone.
    if (rootRaw->presented_) {
        presenter = std::static_pointer_cast<ViewController>(rootRaw->shared_from_this());
        victim = rootRaw->presented_;
    } else if (auto p = rootRaw->presenting_.lock()) {
        presenter = p;
        victim = std::static_pointer_cast<ViewController>(rootRaw->shared_from_this());
    } else {
        // With nothing to dismiss the completion still runs.
        if (completion) completion();
        return;
    }
    // A call made during a running transition is dropped together with its completion.
    if (victim->beingDismissed_ || presenter->transitionRunning_) return;

    // Whatever the victim presented goes with it, without its own animation.
    std::vector<std::shared_ptr<ViewController>> above;
    for (auto p = victim->presented_; p; p = p->presented_)
        above.push_back(p);
    // The chain was gathered from the bottom up, so it is walked backwards: with N and then O
    // above the victim, O leaves first.
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        auto& c = *it;
        bool cShown = c->appearance_ != AppearanceState::Disappeared;
        if (cShown) c->beginAppearanceTransition(false, false);
        if (c->view_) c->view_->removeFromSuperview();
        if (cShown) c->endAppearanceTransition();
        // The vector still owns c, so dropping the presenter's strong reference does not destroy
        // it before the next line.
        if (auto from = c->presenting_.lock()) from->presented_.reset();
        c->presenting_.reset();
    }

    bool shown = victim->appearance_ != AppearanceState::Disappeared;
    victim->beingDismissed_ = true;
    presenter->transitionRunning_ = true;
    if (shown) {
        victim->beginAppearanceTransition(false, animated);
        presenter->beginAppearanceTransition(true, animated);
    }
    // Uses view_ so that a screen without a view does not load one just to leave.
    auto view = victim->view_;
    const bool slides = animated && view && view->window();
    auto hold = std::make_shared<std::shared_ptr<void>>(slides ? holdTouchesForTransition() : nullptr);
    // The links are cut after the slide, so presentedViewController() still names the victim while
    // it moves, and its view stays in the window until then.
    auto finish = [presenter, victim, shown, hold, completion = std::move(completion)] {
        hold->reset();
        if (victim->view_) victim->view_->removeFromSuperview();
        presenter->presented_.reset();
        victim->presenting_.reset();
        victim->beingDismissed_ = false;
        presenter->transitionRunning_ = false;
        if (shown) {
            victim->endAppearanceTransition();
            presenter->endAppearanceTransition();
        }
        presenter->setNeedsStatusBarAppearanceUpdate();
        if (completion) completion();
    };
    if (slides) {
        Rect gone = view->frame();
        gone.origin.y += view->window()->bounds().size.height;
        View::animate(ModalTransitionDuration, [&] { view->setFrame(gone); });
        RunLoop::main().postDelayed(ModalTransitionDuration, std::move(finish));
    } else {
        finish();
    }
}

void ViewController::setNeedsStatusBarAppearanceUpdate()
{
    // The controller on top decides: follow presentations, then the containers' shown child.
    ViewController* top = rootAncestor();
    while (top->presented_)
        top = top->presented_.get();
    // Goes down until a controller shows no child. Where several are shown, the last in the list
    // decides.
    for (;;) {
        auto shown = top->childrenForAppearance();
        if (shown.empty()) break;
        top = shown.back().get();
    }
    auto& app = Application::sharedApplication();
    app.setStatusBarStyle(top->preferredStatusBarStyle());
    if (app.isStatusBarHidden() != top->prefersStatusBarHidden())
        app.setStatusBarHidden(top->prefersStatusBarHidden());
}

void ViewController::addSegueTemplate(SegueTemplate segue)
{
    // A template with the same identifier is replaced, so the latest one added wins.
    std::erase_if(segues_, [&](const SegueTemplate& s) { return s.identifier == segue.identifier; });
    segues_.push_back(std::move(segue));
}

bool ViewController::performSegueWithIdentifier(
    const std::string& identifier, const std::shared_ptr<Object>& sender)
{
    auto it = std::find_if(
        segues_.begin(), segues_.end(), [&](const SegueTemplate& s) { return s.identifier == identifier; });
    if (it == segues_.end() || !it->destination) return false;
    // Asked before the factory runs, so a refusal makes no destination.
    if (!shouldPerformSegueWithIdentifier(identifier, sender)) return false;
    auto destination = it->destination();
    if (!destination) return false;
    // The destination inherits the source's storyboard unless it brought its own.
    if (!destination->storyboard_) destination->storyboard_ = storyboard_;
    auto segue = std::make_shared<StoryboardSegue>(identifier,
        std::static_pointer_cast<ViewController>(shared_from_this()), destination, it->kind, it->perform);
    // Comes before perform, so data handed over here is in place when the destination is shown.
    prepareForSegue(*segue, sender);
    segue->perform();
    return true;
}

std::shared_ptr<Responder> ViewController::nextResponder() const
{
    // A view that is unloaded or has no superview sends the chain to the parent controller
    // instead.
    if (view_) {
        if (auto superview = view_->superview()) return superview;
    }
    return parent_.lock();
}

// Segues.

StoryboardSegue::StoryboardSegue(std::string identifier, std::shared_ptr<ViewController> source,
    std::shared_ptr<ViewController> destination, SegueKind kind, std::function<void(StoryboardSegue&)> custom)
    : identifier_(std::move(identifier))
    , source_(std::move(source))
    , destination_(std::move(destination))
    , kind_(kind)
    , custom_(std::move(custom))
{
}

void StoryboardSegue::perform()
{
    if (!source_ || !destination_) return;
    switch (kind_) {
    case SegueKind::Show:
        // The source itself is tested first, because navigationController() looks only above it.
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(source_)) {
            nav->pushViewController(destination_, true);
        } else if (auto parentNav = source_->navigationController()) {
            parentNav->pushViewController(destination_, true);
        } else {
            source_->presentViewController(destination_, true);
        }
        break;
    case SegueKind::Present:
        source_->presentViewController(destination_, true);
        break;
    case SegueKind::Custom:
        if (custom_) custom_(*this);
        break;
    }
}

} // namespace platform
