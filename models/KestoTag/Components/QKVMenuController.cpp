/*
 * Slides a root view sideways over a left or right panel lying beneath it. Calls, taps and drags
 * end in showLeftController, showRightController or showRootController, which set the final frame,
 * the panel views and the recognizers. A drag passes gestureRecognizerShouldBegin, moves the root
 * in drag, and is animated to rest by settle, whose completion calls one of those three without
 * animation. The two showing flags record which panel is out, and panDirection_ carries the last
 * direction of movement from drag to settle. The container's view must be loaded before the tap
 * and panel pans exist.
 */
#include "models/KestoTag/Components/QKVMenuController.h"

#include <cmath>

#include "framework/Core/QKCoreCommonFunction.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Render.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"

using platform::Point;
using platform::Rect;
using platform::View;

namespace {

constexpr double slideDuration = 0.3;
// Releases above this speed, in points per second, get a bounce past the resting place in settle.
constexpr double fastRelease = 800;
// Compared with the signed horizontal velocity, so it limits only movement to the right: 700 is
// refused, -700 passes.
constexpr double gateVelocity = 600;
constexpr double overshoot = 10;

double screenWidth()
{
    return platform::screenBounds().size.width;
}

// Mostly sideways: |tx| / |ty| above 1 (no movement at all is not).
bool mostlyHorizontal(Point t)
{
    // Floating-point division covers the edge cases: 0 / 0 is NaN, which is not above 1, and 5 / 0
    // is infinity, which is. A move of (30, 10) gives 3 and passes, (10, 30) gives about 0.33 and
    // does not.
    const double ratio = std::sqrt(t.x * t.x) / std::sqrt(t.y * t.y);
    return ratio > 1;
}

// Runs the body with view animations off when not animated, restoring the switch after.
template <class F> void withAnimation(bool animated, F&& body)
{
    // The switch is shared by all views, so the earlier value is put back instead of plain true; a
    // caller that had animations off keeps them off.
    const bool enabled = View::areAnimationsEnabled();
    if (!animated) View::setAnimationsEnabled(false);
    body();
    if (!animated) View::setAnimationsEnabled(enabled);
}

} // namespace

std::shared_ptr<QKVMenuController> QKVMenuController::initWithRootViewController(
    const std::shared_ptr<platform::ViewController>& root)
{
    auto menu = platform::makeShared<QKVMenuController>();
    menu->rootViewController_ = root;
    // The list screen is taken from the navigation stack once, here. Changing the root later
    // through setRootViewController does not update it.
    if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(root))
        menu->listViewCtl_ = navigation->topViewController();
    return menu;
}

QKVMenuController::QKVMenuController(MakeKey key)
    : ViewController(key)
{
}

QKVMenuController::~QKVMenuController() = default;

// How far the root moves right to show the left panel. What remains of the root is a strip 60 wide
// on each size: 375 - 315, 414 - 354 and 320 - 260. That strip is where a tap closes the panel.
double QKVMenuController::leftRevealWidth()
{
    if (QKIsIPhone6()) return 315;
    if (QKIsIPhone6Plus()) return 354;
    return 260;
}

// The counterpart for the right panel, leaving a strip 40 wide: 375 - 335, 414 - 374 and 320 -
// 280.
double QKVMenuController::rightRevealWidth()
{
    if (QKIsIPhone6()) return 335;
    if (QKIsIPhone6Plus()) return 374;
    return 280;
}

// Null until the root's view has been loaded, so asking for it never forces a load. Callers take
// null to mean there is nothing to move.
std::shared_ptr<View> QKVMenuController::rootView() const
{
    return rootViewController_ && rootViewController_->isViewLoaded() ? rootViewController_->view() : nullptr;
}

void QKVMenuController::viewDidLoad()
{
    ViewController::viewDidLoad();
    View::setAnimationsEnabled(true);
    // The controller is the one already stored, so nothing is detached; the call now gets past its
    // isViewLoaded check and puts the root's view in place.
    setRootViewController(rootViewController_);
    auto weak = weakAs<QKVMenuController>();
    // These pans sit on the container's view, unlike pan_, which sits on the root's. They start
    // disabled and are switched on only in the states that need them. The handlers capture weakly
    // because the container owns its view and, through it, the recognizers.
    const auto make = [&](auto&& action) {
        auto pan = platform::PanGestureRecognizer::make([weak, action](platform::GestureRecognizer& g) {
            if (auto self = weak.lock()) action(*self, static_cast<platform::PanGestureRecognizer&>(g));
        });
        pan->setDelegate(weak);
        view()->addGestureRecognizer(pan);
        pan->setEnabled(false);
        return pan;
    };
    if (!tap_) {
        tap_ = platform::TapGestureRecognizer::make([weak](platform::GestureRecognizer&) {
            if (auto self = weak.lock()) self->tapAction();
        });
        tap_->setDelegate(weak);
        view()->addGestureRecognizer(tap_);
        tap_->setEnabled(false);
    }
    if (!leftViewPan_) leftViewPan_ = make([](QKVMenuController& m, auto& g) { m.lPanCustom(g); });
    if (!rightViewPan_) rightViewPan_ = make([](QKVMenuController& m, auto& g) { m.rPanCustom(g); });
}

bool QKVMenuController::shouldAutorotate() const
{
    return rootViewController_ ? rootViewController_->shouldAutorotate() : true;
}

void QKVMenuController::setDelegate(const std::shared_ptr<QKVMenuControllerDelegate>& delegate)
{
    delegate_ = delegate;
    respondsToWillShow_ = delegate != nullptr;
}

void QKVMenuController::setLeftViewController(std::shared_ptr<platform::ViewController> controller)
{
    leftViewController_ = std::move(controller);
    // Follows the controller, so passing null also stops calls and drags from revealing this side.
    canShowLeft_ = leftViewController_ != nullptr;
}

void QKVMenuController::setRightViewController(std::shared_ptr<platform::ViewController> controller)
{
    rightViewController_ = std::move(controller);
    canShowRight_ = rightViewController_ != nullptr;
}

// Detaches the old root, if it differs, and installs the new one. Before the container's view is
// loaded the controller is only stored, and viewDidLoad calls again to finish the job.
void QKVMenuController::setRootViewController(std::shared_ptr<platform::ViewController> controller)
{
    if (rootViewController_ && rootViewController_ != controller) {
        if (rootViewController_->isViewLoaded()) rootViewController_->view()->removeFromSuperview();
        rootViewController_->removeFromParentViewController();
    }
    rootViewController_ = std::move(controller);
    if (!rootViewController_ || !isViewLoaded()) return;
    auto weak = weakAs<QKVMenuController>();
    auto root = rootViewController_->view();
    root->setFrame(view()->bounds());
    // A root that already has a parent is not added again, which matters when the same controller
    // is passed a second time.
    if (!rootViewController_->parentViewController()) addChildViewController(rootViewController_);
    view()->addSubview(root);
    auto pan = platform::PanGestureRecognizer::make([weak](platform::GestureRecognizer& g) {
        if (auto self = weak.lock()) self->panAction(static_cast<platform::PanGestureRecognizer&>(g));
    });
    pan->setDelegate(weak);
    root->addGestureRecognizer(pan);
    // Held weakly: the root's view owns this recognizer, so the pointer empties once a replaced
    // root's view is destroyed.
    pan_ = pan;
}

void QKVMenuController::placeLeftView()
{
    auto left = leftViewController_->view();
    Rect frame = view()->bounds();
    frame.size.width = screenWidth();
    left->setFrame(frame);
    // Index 0 keeps the panel beneath the root, which must stay on top to cover it and slide off
    // it.
    view()->insertSubviewAt(left, 0);
}

void QKVMenuController::placeRightView()
{
    auto right = rightViewController_->view();
    Rect frame = view()->bounds();
    // Lines up the panel's right edge with the container's. For a container and screen both 320
    // wide this gives 0.
    frame.origin.x = frame.origin.x + frame.size.width - screenWidth();
    frame.size.width = screenWidth();
    right->setFrame(frame);
    view()->insertSubviewAt(right, 0);
}

// Puts the left panel under the root and slides the root right by the reveal width. The right
// panel's view is taken out first, so that only one panel lies beneath. Does nothing when no left
// controller is set.
void QKVMenuController::showLeftController(bool animated)
{
    if (!canShowLeft_) return;
    if (rightViewController_ && rightViewController_->isViewLoaded()
        && rightViewController_->view()->superview()) {
        rightViewController_->view()->removeFromSuperview();
        showingRightView_ = false;
    }
    if (auto panel = std::dynamic_pointer_cast<QKVMenuControllerDelegate>(leftViewController_))
        panel->menuController(*this, leftViewController_);
    showingLeftView_ = true;
    showShadow(true);
    placeLeftView();
    leftViewController_->viewWillAppear(animated);
    auto root = rootView();
    if (!root) return;
    Rect target = root->frame();
    const Rect left = leftViewController_->view()->frame();
    // With a panel at 0, a screen of 320 and a reveal width of 260, this is 320 - (320 - 260) =
    // 260.
    target.origin.x = (left.origin.x + left.size.width) - (screenWidth() - leftRevealWidth());
    auto weak = weakAs<QKVMenuController>();
    withAnimation(animated, [&] {
        // The visible strip of the root must not react to touches itself; a tap there is meant for
        // tap_, which is enabled once the slide has finished.
        root->setUserInteractionEnabled(false);
        View::animate(
            slideDuration, [root, target] { root->setFrame(target); },
            [weak](bool) {
                if (auto self = weak.lock()) self->tap_->setEnabled(true);
            });
    });
}

void QKVMenuController::showRightController(bool animated)
{
    if (!canShowRight_) return;
    if (leftViewController_ && leftViewController_->isViewLoaded()
        && leftViewController_->view()->superview()) {
        leftViewController_->view()->removeFromSuperview();
        showingLeftView_ = false;
    }
    if (auto panel = std::dynamic_pointer_cast<QKVMenuControllerDelegate>(rightViewController_))
        panel->menuController(*this, rightViewController_);
    showingRightView_ = true;
    showShadow(true);
    placeRightView();
    auto root = rootView();
    if (!root) return;
    Rect target = root->frame();
    // A root as wide as its container ends at minus the reveal width: 320 - 280 - 320 = -280.
    target.origin.x = (view()->bounds().size.width - rightRevealWidth()) - target.size.width;
    auto weak = weakAs<QKVMenuController>();
    withAnimation(animated, [&] {
        root->setUserInteractionEnabled(false);
        View::animate(
            slideDuration, [root, target] { root->setFrame(target); },
            [weak](bool) {
                auto self = weak.lock();
                if (!self) return;
                self->tap_->setEnabled(true);
                // With the right panel out, a drag to the right should close it, and that is the
                // work of leftViewPan_. rightViewPan_ opens this panel, so it is switched off.
                self->leftViewPan_->setEnabled(true);
                self->rightViewPan_->setEnabled(false);
            });
    });
}

// Slides the root back to x = 0 and takes the panels down afterwards, so they stay visible under
// the moving root. The recognizers that close a panel go off at once, before the slide.
void QKVMenuController::showRootController(bool animated)
{
    if (tap_) tap_->setEnabled(false);
    if (rightViewPan_) rightViewPan_->setEnabled(false);
    if (leftViewPan_) leftViewPan_->setEnabled(false);
    auto root = rootView();
    if (!root) return;
    root->setUserInteractionEnabled(true);
    Rect target = root->frame();
    target.origin.x = 0;
    // The completion holds the container until it has run.
    auto self = sharedAs<QKVMenuController>();
    withAnimation(animated, [&] {
        View::animate(
            slideDuration, [root, target] { root->setFrame(target); },
            [self](bool) {
                const auto takeDown
                    = [](const std::shared_ptr<platform::ViewController>& panel, const char* name) {
                          // A panel that is not on screen is skipped, so the notification is
                          // posted only for a view actually removed.
                          if (!panel || !panel->isViewLoaded() || !panel->view()->superview()) return;
                          panel->view()->removeFromSuperview();
                          platform::NotificationCenter::defaultCenter().postNotificationName(name);
                      };
                takeDown(self->leftViewController_, QKVMenuDidRemoveLeftSuperViewNotifyCation);
                takeDown(self->rightViewController_, QKVMenuDidRemoveRightSuperViewNotifyCation);
                self->showingLeftView_ = false;
                self->showingRightView_ = false;
                self->showShadow(false);
            });
    });
}

void QKVMenuController::showLeft()
{
    setDelegate(std::dynamic_pointer_cast<QKVMenuControllerDelegate>(leftViewController_));
    showLeftController(true);
}

void QKVMenuController::showRight()
{
    setDelegate(std::dynamic_pointer_cast<QKVMenuControllerDelegate>(rightViewController_));
    showRightController(true);
}

void QKVMenuController::resetLeftDelegate()
{
    setDelegate(std::dynamic_pointer_cast<QKVMenuControllerDelegate>(leftViewController_));
}

// Replaces the root and closes the menu. With the left panel out, the old root first leaves over
// the right edge and the new one comes in from there: at width 320, the old goes from 260 to 320
// and the new from 320 to 0. Otherwise the swap is immediate. Null just removes the root.
void QKVMenuController::setRootController(std::shared_ptr<platform::ViewController> controller, bool animated)
{
    if (!controller) {
        setRootViewController(nullptr);
        return;
    }
    auto old = rootView();
    if (showingLeftView_ && old) {
        auto& application = platform::Application::sharedApplication();
        // Touches are ignored while no settled root is in place; the completion must end this, or
        // the whole application would stay deaf to input.
        application.beginIgnoringInteractionEvents();
        Rect away = old->frame();
        away.origin.x = away.size.width;
        auto self = sharedAs<QKVMenuController>();
        View::animate(
            0.1, [old, away] { old->setFrame(away); },
            [self, controller, away, animated](bool) {
                platform::Application::sharedApplication().endIgnoringInteractionEvents();
                self->setRootViewController(controller);
                if (auto root = self->rootView()) root->setFrame(away);
                self->showRootController(animated);
            });
        return;
    }
    setRootViewController(std::move(controller));
    showRootController(animated);
}

// Pushes onto the root's navigation controller, or onto that of the selected tab, and does nothing
// if there is neither. With the right panel out, a picture of the old screen slides away while the
// new page slides in.
void QKVMenuController::pushViewController(
    const std::shared_ptr<platform::ViewController>& controller, bool animated)
{
    auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(rootViewController_);
    if (!navigation) {
        if (auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(rootViewController_))
            navigation
                = std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    }
    if (!navigation) return;
    if (!showingRightView_ || !isViewLoaded()) {
        navigation->pushViewController(controller, animated);
        return;
    }
    auto container = view();
    platform::Transaction::begin();
    // Without this the layer changes would animate by themselves and the snapshot could fade in
    // over the screen.
    platform::Transaction::setDisableActions(true);
    snapshotLayer_ = platform::Layer::make();
    snapshotLayer_->setFrame(container->bounds());
    snapshotLayer_->setContents(platform::snapshotView(*container));
    container->layer()->addSublayer(snapshotLayer_);
    platform::Transaction::commit();
    navigation->pushViewController(controller, false);
    if (auto root = rootView()) {
        Rect frame = root->frame();
        // The root waits just beyond the right edge. At width 320 it stands at 320, and moving the
        // container by -320 brings it into view as the snapshot leaves.
        frame.origin.x = frame.size.width;
        root->setFrame(frame);
    }
    const auto transform = container->transform();
    const auto appFrame = platform::applicationFrame();
    const bool landscape = platform::isLandscape(platform::screen().statusBarOrientation);
    // In landscape the shift runs along the y axis, by the height of the application frame.
    const auto moved = landscape ? transform.translated(0, -appFrame.size.height)
                                 : transform.translated(-appFrame.size.width, 0);
    auto self = sharedAs<QKVMenuController>();
    View::animate(
        0.25, [container, moved] { container->setTransform(moved); },
        [self, container, transform](bool) {
            // The root goes to x = 0 and the transform is restored together, so the page stays
            // where the slide left it; the snapshot can then go.
            self->showRootController(false);
            container->setTransform(transform);
            if (self->snapshotLayer_) self->snapshotLayer_->removeFromSuperlayer();
            self->snapshotLayer_.reset();
        });
}

// Switches off the tap and both panel pans, but not pan_, so the root can still be dragged.
void QKVMenuController::menuViewWillAppear()
{
    for (const auto& recognizer : std::initializer_list<std::shared_ptr<platform::GestureRecognizer>> {
             tap_, leftViewPan_, rightViewPan_})
        if (recognizer) recognizer->setEnabled(false);
}

void QKVMenuController::menuViewWillDisappear()
{
    menuViewWillAppear();
}

void QKVMenuController::mapMode()
{
    // Affects only the current root's recognizer; a root installed later brings a new one.
    if (auto pan = pan_.lock()) pan->setEnabled(false);
}

// Turning the shadow off changes only its opacity, and didRotate reads that value to tell whether
// it is on. The path is taken from the container's bounds, so it has to be set again when they
// change.
void QKVMenuController::showShadow(bool on)
{
    auto root = rootView();
    if (!root) return;
    auto layer = root->layer();
    layer->setShadowOpacity(on ? 0.4 : 0);
    if (!on) return;
    layer->setCornerRadius(4);
    layer->setShadowOffset({0, 0});
    layer->setShadowRadius(1);
    layer->setShadowPath(view()->bounds());
}

void QKVMenuController::tapAction()
{
    tap_->setEnabled(false);
    showRootController(true);
}

void QKVMenuController::lPan(int direction)
{
    if (direction == 2) showRootController(true);
}

void QKVMenuController::rPan(int direction)
{
    if (direction == 1) showRootController(true);
}

// Decides by recognizer and menu state. The tap may begin only on the root while a panel is out,
// and pans must be mainly horizontal. The root's pan also waits until the list screen has no
// request running.
bool QKVMenuController::gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer)
{
    auto container = view();
    const auto root = rootView();
    if (&recognizer == tap_.get()) {
        if (!root || !(showingLeftView_ || showingRightView_)) return false;
        return root->frame().contains(recognizer.locationInView(container.get()));
    }
    auto* pan = dynamic_cast<platform::PanGestureRecognizer*>(&recognizer);
    if (!pan) return true;
    const Point velocity = pan->velocityInView(container.get());
    const Point translation = pan->translationInView(container.get());
    const bool sideways = velocity.x < gateVelocity && mostlyHorizontal(translation);
    if (pan == pan_.lock().get()) {
        auto list = std::dynamic_pointer_cast<QKVMenuListScreen>(listViewCtl());
        return !(list && list->requestIng()) && sideways;
    }
    if (pan == leftViewPan_.get()) return root && showingRightView_ && sideways && translation.x > 0;
    if (pan == rightViewPan_.get()) {
        if (!root || showingRightView_ || !sideways || translation.x > 0) return false;
        // Saying yes has a side effect: the right panel starts to open here, before the drag
        // delivers its first movement.
        showRightController(true);
        return true;
    }
    return true;
}

bool QKVMenuController::shouldRecognizeSimultaneouslyWith(
    platform::GestureRecognizer& asking, platform::GestureRecognizer&)
{
    // The tap may work alongside other recognizers; the pans do not ask for this.
    return &asking == tap_.get();
}

void QKVMenuController::panAction(platform::PanGestureRecognizer& gesture)
{
    drag(gesture, PanKind::Root);
}

void QKVMenuController::lPanCustom(platform::PanGestureRecognizer& gesture)
{
    drag(gesture, PanKind::LeftView);
}

void QKVMenuController::rPanCustom(platform::PanGestureRecognizer& gesture)
{
    drag(gesture, PanKind::RightView);
}

// Swaps the panel under the root in mid-drag. It sets flags and views only; telling the panel and
// enabling the tap are left to the show methods that settle calls.
void QKVMenuController::uncoverDuringDrag(bool left)
{
    auto& other = left ? rightViewController_ : leftViewController_;
    if (other && other->isViewLoaded() && other->view()->superview()) {
        other->view()->removeFromSuperview();
        (left ? showingRightView_ : showingLeftView_) = false;
    }
    if (left) {
        showingLeftView_ = true;
        placeLeftView();
    } else {
        showingRightView_ = true;
        placeRightView();
    }
}

void QKVMenuController::drag(platform::PanGestureRecognizer& gesture, PanKind kind)
{
    auto container = view();
    auto root = rootView();
    if (!root) return;
    const auto state = gesture.state();
    const Point velocity = gesture.velocityInView(container.get());
    const Point location = gesture.locationInView(container.get());
    if (state == platform::GestureRecognizerState::Began) {
        showShadow(true);
        // A root drag is measured from the container's edge, the panel pans from where the root
        // now stands, for example -280 with the right panel out.
        panOriginX_ = kind == PanKind::Root ? container->frame().origin.x : root->frame().origin.x;
        panVelocity_ = {0, 0};
        panDirection_ = velocity.x > 0 ? 1 : 0;
        if (kind == PanKind::LeftView) lBeginlocationPoint_ = location;
        if (kind == PanKind::RightView) rBeginlocationPoint_ = location;
        return;
    }
    if (state == platform::GestureRecognizerState::Changed) {
        // A negative dot product means the movement has turned round: (200, 0) followed by (-50,
        // 0) gives -10000, so direction 1 becomes 0. The zero velocity stored at the start keeps
        // the first change from flipping it.
        if (velocity.x * panVelocity_.x + velocity.y * panVelocity_.y < 0)
            panDirection_ = panDirection_ == 1 ? 0 : 1;
        panVelocity_ = velocity;
        double x = panOriginX_ + gesture.translationInView(container.get()).x;
        if (kind == PanKind::Root) {
            // The flag makes the uncovering happen once per crossing of zero, not on each
            // movement. Where no panel can be shown, the root is held at 0 instead of baring an
            // empty background.
            if (x > 0 && !showingLeftView_) {
                if (canShowLeft_)
                    uncoverDuringDrag(true);
                else
                    x = 0;
            } else if (x < 0 && !showingRightView_) {
                if (canShowRight_)
                    uncoverDuringDrag(false);
                else
                    x = 0;
            }
        } else if (kind == PanKind::LeftView) {
            // The root cannot be pulled further left than the open right panel needs: with a
            // reveal width of 280, -310 becomes -280.
            x = std::max(x, -rightRevealWidth());
        } else {
            x = std::max(x, -280.0);
        }
        Rect frame = root->frame();
        frame.origin.x = x;
        root->setFrame(frame);
        return;
    }
    if (state != platform::GestureRecognizerState::Ended
        && state != platform::GestureRecognizerState::Cancelled)
        return;
    // No new touches until the root has come to rest; settle's completion switches them on again.
    container->setUserInteractionEnabled(false);
    Side side = SideRoot;
    double width = leftRevealWidth();
    bool disableTap = true;
    switch (kind) {
    case PanKind::Root:
        // The last direction decides, not the distance: a root pulled far right but moving left on
        // release goes back, unless the right panel is out.
        side = panDirection_ == 0 ? (showingRightView_ ? SideRight : SideRoot)
                                  : (showingLeftView_ ? SideLeft : SideRoot);
        // This drag may leave a panel open, and the tap is needed to close it.
        disableTap = false;
        break;
    case PanKind::LeftView: {
        lEndlocationPoint_ = location;
        side = panDirection_ == 1 && showingLeftView_ ? SideLeft : SideRoot;
        const double wl = leftRevealWidth();
        // A drag that starts and ends beyond the reveal width without moving left returns to the
        // root, for example from 270 to 300 with a width of 260.
        if (lEndlocationPoint_.x >= lBeginlocationPoint_.x && lBeginlocationPoint_.x > wl
            && lEndlocationPoint_.x > wl)
            side = SideRoot;
        break;
    }
    case PanKind::RightView:
        rEndlocationPoint_ = location;
        side = panDirection_ == 0 && showingRightView_ ? SideRight : SideRoot;
        // The mirrored case on the strip left by the right panel: from 30 to 10 also returns to
        // the root.
        if (rEndlocationPoint_.x <= rBeginlocationPoint_.x && rBeginlocationPoint_.x < 40
            && rEndlocationPoint_.x < 40)
            side = SideRoot;
        width = rightRevealWidth();
        break;
    }
    settle(side, std::fabs(velocity.x), width, disableTap);
}

// Animates the root from where it was let go to its resting place, then has the matching show
// method make that position real. The caller must have a loaded root view and have disabled the
// container's touches.
void QKVMenuController::settle(Side side, double velocity, double width, bool disableTap)
{
    auto container = view();
    auto root = rootView();
    const double x = root->frame().origin.x;
    const double w = root->frame().size.width;
    const double B = container->bounds().size.width;
    const double D = w - (B - width);
    // A slow release takes the share of 0.3 seconds that matches the travel left to the open left
    // position: at x = 65 of 260 that is 0.3 * 195 / 260 = 0.225. A fast one covers D at its own
    // speed.
    double T = velocity > fastRelease ? D / velocity : slideDuration * (D - x) / D;
    // Taken from the presentation layer, so the motion starts where the root is seen on screen.
    // Positions are centres, hence the w / 2 in the targets below.
    const Point start = root->layer()->presentation().position;
    std::vector<platform::AnimatedValue> values {start};
    std::vector<double> keyTimes {0};
    std::vector<platform::TimingFunction> timing {platform::TimingFunction::easeIn()};
    double finalX = w / 2;
    double bounceX = panDirection_ == 1 ? w / 2 + overshoot : w / 2 - overshoot;
    if (side == SideRight) {
        finalX = (B - rightRevealWidth()) - w / 2;
        bounceX = finalX - overshoot;
    } else if (side == SideLeft) {
        // For a travel of 260 and a width of 320 the centre rests at 420, which puts the left edge
        // at 260.
        finalX = D + w / 2;
        bounceX = finalX + overshoot;
    }
    if (velocity > fastRelease) {
        // The way back from the bounce always takes 0.3 seconds. At speed 1300 and D = 260, T is
        // 0.2 + 0.3 = 0.5, and the bounce falls at key time 1 - 0.3 / 0.5 = 0.4.
        T += slideDuration;
        values.push_back(Point {bounceX, start.y});
        keyTimes.push_back(1 - slideDuration / T);
        timing.push_back(platform::TimingFunction::easeOut());
    }
    values.push_back(Point {finalX, start.y});
    keyTimes.push_back(1);
    timing.push_back(platform::TimingFunction::easeOut());
    timing.pop_back(); // one pace per segment

    auto self = sharedAs<QKVMenuController>();
    platform::Transaction::begin();
    // Set before the animation is added, so that it waits for it. The show call comes before
    // removeAllAnimations: it gives the root its real frame, without which the view would jump
    // back to where the finger left it.
    platform::Transaction::setCompletionBlock([self, side, disableTap] {
        if (side == SideLeft) self->showLeftController(false);
        if (side == SideRight) self->showRightController(false);
        if (side == SideRoot) self->showRootController(false);
        if (disableTap) self->tap_->setEnabled(false);
        View::setAnimationsEnabled(true);
        if (auto root = self->rootView()) root->layer()->removeAllAnimations();
        self->view()->setUserInteractionEnabled(true);
    });
    auto animation = platform::KeyframeAnimation::make("position");
    animation->setValues(std::move(values));
    animation->setKeyTimes(std::move(keyTimes));
    animation->setTimingFunctions(std::move(timing));
    animation->setTimingFunction(platform::TimingFunction::linear());
    animation->setDuration(T);
    // The animation moves only the picture of the layer, so it has to hold its last value until
    // the completion has set the frame.
    animation->setRemovedOnCompletion(false);
    animation->setFillMode(platform::FillMode::Forwards);
    root->layer()->addAnimation(animation);
    platform::Transaction::commit();
}

// With a panel out the root keeps its width and its distance to one side, left for the right panel
// and right for the left panel; with none it stretches with the container.
void QKVMenuController::willRotate()
{
    auto root = rootView();
    if (!root) return;
    if (showingRightView_)
        root->setAutoresizingMask(platform::AutoresizingFlexibleRightMargin);
    else if (showingLeftView_)
        root->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin);
    else
        root->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
}

void QKVMenuController::didRotate()
{
    auto root = rootView();
    if (!root) return;
    Rect frame = view()->bounds();
    if (showingLeftView_) frame.origin.x = 260;
    if (showingRightView_) frame.origin.x = -280;
    root->setFrame(frame);
    root->setAutoresizingMask(view()->autoresizingMask());
    // The shadow path still has the shape of the old bounds, so a visible shadow is laid out
    // again.
    if (root->layer()->shadowOpacity() != 0) showShadow(true);
}
