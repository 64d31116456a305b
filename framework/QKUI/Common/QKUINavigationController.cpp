/*
 * Keeps pictures of covered screens in step with the controller stack and lets a drag to the right
 * uncover and pop the top screen. A push draws the outgoing top before handing on to the base
 * class, a pop drops the newest picture, and the pan handler puts that picture under the moving
 * view. The drag runs from Began, which builds the views beneath, through moveViewWithX on each
 * move, to a slide that ends in a pop or back at zero. On a pad pushes and pops go straight to the
 * base class and the drag does nothing.
 */
#include "framework/QKUI/Common/QKUINavigationController.h"

#include <algorithm>
#include <cmath>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Render.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kSlideDuration = 0.3;
constexpr double kPopDistance = 50;
constexpr double kMaxBeginVelocity = 600;

QKUINavigationController::SlipQuery& slipQuery()
{
    // One query shared by all controllers, created on first use and empty until set. The empty
    // state must be tested before a call, since calling an empty std::function throws.
    static QKUINavigationController::SlipQuery query;
    return query;
}

} // namespace

std::shared_ptr<QKUINavigationController> QKUINavigationController::make(std::shared_ptr<ViewController> root)
{
    auto navigation = platform::makeShared<QKUINavigationController>();
    if (root) navigation->setViewControllers({std::move(root)});
    return navigation;
}

QKUINavigationController::QKUINavigationController(MakeKey key)
    : NavigationController(key)
{
    screenShotsList_.reserve(2);
}

QKUINavigationController::~QKUINavigationController()
{
    screenShotsList_.clear();
    // This view lives in the superview, beside the controller's own view, so it would stay there
    // after the controller is gone.
    if (backgroundView_) backgroundView_->removeFromSuperview();
}

void QKUINavigationController::setSlipQuery(SlipQuery query)
{
    slipQuery() = std::move(query);
}

void QKUINavigationController::viewDidLoad()
{
    NavigationController::viewDidLoad();
    // The drag below replaces the platform's edge pan; two would fight over one touch.
    interactivePopGestureRecognizer()->setEnabled(false);
    // The recognizer is held by this controller and its view, so a strong capture would close a
    // cycle and neither would be freed.
    std::weak_ptr<QKUINavigationController> weak
        = std::static_pointer_cast<QKUINavigationController>(shared_from_this());
    recognizer_ = PanGestureRecognizer::make([weak](GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->paningGestureReceive(static_cast<PanGestureRecognizer&>(recognizer));
    });
    std::shared_ptr<GestureRecognizerDelegate> delegate(
        shared_from_this(), static_cast<GestureRecognizerDelegate*>(this));
    recognizer_->setDelegate(delegate);
    view()->addGestureRecognizer(recognizer_);
}

bool QKUINavigationController::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    if (slipQuery() && slipQuery()()) return false;
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&recognizer);
    if (!pan) return true;
    View* host = view().get();
    Point translation = pan->translationInView(host);
    Point velocity = pan->velocityInView(host);
    // Drags to the left pass here with their negative speed and can also pass the slope test;
    // moveViewWithX then holds them at 0 and the release slides back.
    if (velocity.x >= kMaxBeginVelocity) return false;
    // A horizontal drag; a vertical or motionless one reads NaN or at most 1 and fails.
    return std::fabs(translation.x) / std::fabs(translation.y) > 1;
}

void QKUINavigationController::pushViewController(
    const std::shared_ptr<ViewController>& controller, bool animated)
{
    if (!QKIsPad()) {
        // Must run before the base push, after which the top would be the new screen. An empty
        // stack has no top, so n screens pushed one by one leave n - 1 pictures.
        if (auto top = topViewController()) takeScreenshot(*top);
    }
    NavigationController::pushViewController(controller, animated);
}

std::shared_ptr<ViewController> QKUINavigationController::popViewControllerAnimated(bool animated)
{
    if (QKIsPad()) return NavigationController::popViewControllerAnimated(animated);
    if (!screenShotsList_.empty()) screenShotsList_.pop_back();
    if (backgroundView_) {
        backgroundView_->removeFromSuperview();
        backgroundView_ = nullptr;
    }
    // Read before the base pop, while the leaving screen is still the top.
    auto screen = std::dynamic_pointer_cast<QKBaseViewCTL>(topViewController());
    if (screen && !screen->isModelViewCTL() && screen->goBackBlock()) {
        screen->preBackBlock();
        // The local copy keeps the block alive should it replace itself on the screen while
        // running.
        auto block = screen->goBackBlock();
        block(false, screen->copyGoBackParams());
    }
    return NavigationController::popViewControllerAnimated(animated);
}

void QKUINavigationController::takeScreenshot(ViewController& controller)
{
    // Drawn here rather than on a worker: the view tree belongs to the main thread, and
    // keeping the picture at once keeps the list in step with the stack when a pop follows
    // a push at once.
    if (auto image = renderView(*controller.view(), 1)) screenShotsList_.push_back(std::move(image));
}

void QKUINavigationController::moveViewWithX(double x)
{
    auto host = view();
    double width = host->frame().size.width;
    x = std::clamp(x, 0.0, width);
    Rect frame = host->frame();
    frame.origin.x = x;
    host->setFrame(frame);
    if (blackMask_) blackMask_->setAlpha(0.4 - x / 800);
    if (lastScreenShotView_) {
        double screenWidth = screenBounds().size.width;
        double height = lastScreenShotView_->image() ? lastScreenShotView_->image()->size().height
                                                     : lastScreenShotView_->frame().size.height;
        double superHeight = lastScreenShotView_->superview()
            ? lastScreenShotView_->superview()->frame().size.height
            : height;
        // The picture travels 200 points while the view crosses the screen, hence the parallax. On
        // a 375 point screen x 150 gives -200 + 150 * 200 / 375 = -120, and the full width gives
        // 0.
        double shotX = startBackViewX_ + x * (std::trunc(std::fabs(startBackViewX_)) / screenWidth);
        lastScreenShotView_->setFrame(Rect {{shotX, superHeight - height}, {screenWidth, height}});
    }
}

void QKUINavigationController::slideBack()
{
    std::weak_ptr<QKUINavigationController> weak
        = std::static_pointer_cast<QKUINavigationController>(shared_from_this());
    View::animate(
        kSlideDuration,
        [weak] {
            if (auto self = weak.lock()) self->moveViewWithX(0);
        },
        [weak](bool) {
            auto self = weak.lock();
            if (!self) return;
            self->isMoving_ = false;
            // Hidden, not removed: the next drag reuses it with its veil.
            if (self->backgroundView_) self->backgroundView_->setHidden(true);
        });
}

void QKUINavigationController::paningGestureReceive(PanGestureRecognizer& recognizer)
{
    if (QKIsPad() || viewControllers().size() <= 1 || !canDragBack_) return;
    auto keyWindow = Application::sharedApplication().keyWindow();
    // Measured in the window, since the controller's own view moves with the finger and would
    // distort its own reading.
    Point touch = recognizer.locationInView(keyWindow.get());
    auto host = view();
    switch (recognizer.state()) {
    case GestureRecognizerState::Began: {
        isMoving_ = true;
        startTouch_ = touch;
        Rect full {{0, 0}, host->frame().size};
        if (!backgroundView_) {
            backgroundView_ = View::make(full);
            if (auto superview = host->superview())
                superview->insertSubviewBelow(backgroundView_, host.get());
            blackMask_ = View::make(full);
            blackMask_->setBackgroundColor(Color::black());
            backgroundView_->addSubview(blackMask_);
        }
        backgroundView_->setHidden(false);
        if (lastScreenShotView_) lastScreenShotView_->removeFromSuperview();
        lastScreenShotView_
            = makeShared<ImageView>(screenShotsList_.empty() ? nullptr : screenShotsList_.back());
        startBackViewX_ = -200;
        Rect shot = lastScreenShotView_->frame();
        shot.origin.x = startBackViewX_;
        lastScreenShotView_->setFrame(shot);
        // Order from the back: picture, veil, controller's view.
        backgroundView_->insertSubviewBelow(lastScreenShotView_, blackMask_.get());
        // Falls to the last line with a distance of 0, which places picture and veil for the
        // start.
        break;
    }
    case GestureRecognizerState::Ended: {
        if (touch.x - startTouch_.x > kPopDistance) {
            std::weak_ptr<QKUINavigationController> weak
                = std::static_pointer_cast<QKUINavigationController>(shared_from_this());
            double width = host->frame().size.width;
            View::animate(
                kSlideDuration,
                [weak, width] {
                    if (auto self = weak.lock()) self->moveViewWithX(width);
                },
                [weak](bool) {
                    auto self = weak.lock();
                    if (!self) return;
                    // Without animation, for the slide has already taken the screen away. The
                    // frame then returns to 0 because the same view now shows the screen below.
                    self->popViewControllerAnimated(false);
                    auto view = self->view();
                    Rect frame = view->frame();
                    frame.origin.x = 0;
                    view->setFrame(frame);
                    self->isMoving_ = false;
                });
        } else {
            slideBack();
        }
        // Returning here keeps the last line from moving the view back to the finger.
        return;
    }
    case GestureRecognizerState::Cancelled:
        slideBack();
        return;
    default:
        break;
    }
    if (isMoving_) moveViewWithX(touch.x - startTouch_.x);
}
