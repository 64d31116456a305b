/*
 * Runs the banner from picture to removal. setParameters picks the record and picture, viewDidLoad
 * connects gestures and buttons and starts the timer, and timer, skip, swipe and reappearance all
 * end in gobackCallback. Two flags order the closing: leaving_ shuts out taps and drags once the
 * picture is on its way out, and closed_ lets the final steps start only once. Opening the target
 * sets neither, so the banner can still close on return.
 */
#include "models/KestoCore/KestoCore/Common/Components/StartBanner/KestoStartBannerVCL.h"

#include <cmath>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartInfoVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/device/Screen.h"
#include "platform/foundation/ClassName.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Value;

void KestoStartBannerVCL::registerClass()
{
    platform::Storyboard::registerFactory(
        storyboardName, identifier, [] { return platform::makeShared<KestoStartBannerVCL>(); });
}

KestoStartBannerVCL::KestoStartBannerVCL(MakeKey key)
    : KestoVCL(key)
{
}

// The timer's block holds the screen weakly, so a pending timer does not keep it alive; cancelling
// removes the entry from the run loop.
KestoStartBannerVCL::~KestoStartBannerVCL()
{
    stopCloseTimer();
}

// Call it before the view loads, because viewDidLoad passes centerImage_ to the picture view a
// single time. Without a saved record the model's record stays as it was.
void KestoStartBannerVCL::setParameters(const Value& params)
{
    KestoVCL::setParameters(params);
    auto [record, picture] = savedBanner();
    if (!record) return;
    startBannerModel_->startInfoVo = record;
    centerImage_ = picture;
}

// Has three outcomes: nothing saved gives two nulls, an expired or uncached banner gives the
// record alone, and otherwise both are set. KestoStartBannerCPT shows only the last, while
// setParameters accepts a record without a picture.
KestoStartBannerVCL::SavedBanner KestoStartBannerVCL::savedBanner()
{
    const Value saved = KestoConfigManage().getStartBigBannerData();
    auto first = saved.isArray() && saved.count() > 0 ? saved[std::size_t {0}].objectAs<KestoStartInfoVo>()
                                                      : nullptr;
    if (!first) return {};
    // A record without an expireTime never counts as expired; one without the chosen address has
    // no picture.
    const auto& address = QKIsAfterIphone4() ? first->bigImageUrl : first->normalImageUrl;
    // An expired record keeps no picture (the start queue does not open it anyway).
    if (!address || (first->expireTime && CompareDateIsSmall(*first->expireTime))) return {first, nullptr};
    return {first, QKURLCache::sharedCache()->imageForURL(*address, true)};
}

void KestoStartBannerVCL::loadView()
{
    auto view = platform::View::make(platform::screenBounds());
    setView(view);
    auto picture = KestoStartNewsView::make(view->bounds());
    view->addSubview(picture);
    // The view tree owns the picture and this reference is weak, so startNewsView() can turn null
    // once the picture is removed. Later steps check for that.
    startNewsView_ = picture;
}

void KestoStartBannerVCL::viewDidLoad()
{
    // Not the app screen's set-up: the banner lies over the tab container and draws no
    // status strip (needRedrawStatusBar), leaving the navigation bar as it is.
    QKBaseViewCTL::viewDidLoad();
    auto picture = startNewsView();
    // The recognizers are members and keep their blocks; a strong reference in them would form a
    // cycle and the screen would never be freed.
    std::weak_ptr<KestoStartBannerVCL> weak = weakAs<KestoStartBannerVCL>();
    picture->startNewsDelegate = weak;
    picture->dragEnable = true;
    tapGesture_ = platform::TapGestureRecognizer::make([weak](platform::GestureRecognizer& tap) {
        if (auto self = weak.lock()) self->startNewsViewTapEvent(tap);
    });
    // Makes shouldReceiveTouch filter the tap. The pan gets no delegate here, so that filter does
    // not apply to it.
    tapGesture_->setDelegate(weak);
    picture->addGestureRecognizer(tapGesture_);
    centerPanGesture_ = platform::PanGestureRecognizer::make([weak](platform::GestureRecognizer& pan) {
        if (auto self = weak.lock())
            self->moveViewWithGesture(static_cast<platform::PanGestureRecognizer&>(pan));
    });
    picture->addGestureRecognizer(centerPanGesture_);
    if (auto detail = picture->detailButton()) {
        detail->addTarget(
            [weak](platform::Control&) {
                if (auto self = weak.lock()) self->handlerDetailAction();
            },
            platform::ControlEventTouchUpInside, this);
    }
    if (auto skip = picture->skipOverButton()) {
        skip->addTarget(
            [weak](platform::Control&) {
                if (auto self = weak.lock()) self->handlerSkipAction();
            },
            platform::ControlEventTouchUpInside, this);
    }
    view()->setBackgroundColor(platform::Color::clear());
    picture->setDefaultImage(centerImage_);
    // The delay counts from the loading of the view, not from its appearance.
    armCloseTimer(closeDelay);
}

void KestoStartBannerVCL::viewWillAppear(bool animated)
{
    QKBaseViewCTL::viewWillAppear(animated);
    ++appearedCount_;
    // Back from the banner's target: the banner has done its work. (A window laid over
    // a screen may not hear its first appearance, so the opened target counts too.)
    if (appearedCount_ > 1 || targetOpened_) gobackCallback(0);
}

// Keeps the timer from closing the banner while its target covers it. Nothing needs to restart it,
// as the return closes the banner.
void KestoStartBannerVCL::viewWillDisappear(bool animated)
{
    QKBaseViewCTL::viewWillDisappear(animated);
    stopCloseTimer();
}

// Cancels the earlier timer first, so at most one is pending.
void KestoStartBannerVCL::armCloseTimer(double seconds)
{
    stopCloseTimer();
    std::weak_ptr<KestoStartBannerVCL> weak = weakAs<KestoStartBannerVCL>();
    closeTimer_ = platform::RunLoop::main().scheduleTimer(seconds, false, [weak] {
        if (auto self = weak.lock()) self->closeTimerNote();
    });
}

void KestoStartBannerVCL::stopCloseTimer()
{
    if (closeTimer_) platform::RunLoop::main().cancel(closeTimer_);
    closeTimer_ = {};
}

void KestoStartBannerVCL::closeTimerNote()
{
    // The timer has fired, so its id is dropped before the close would try to cancel it.
    closeTimer_ = {};
    gobackCallback(0.2);
}

// Tests closed_ and not leaving_, because finishCurrentAnimationAndGoBack sets leaving_ before it
// calls here; a test of leaving_ would leave a swiped banner in the window.
void KestoStartBannerVCL::gobackCallback(double duration)
{
    // The timer, skip and a repeated appearance may all ask; the window closes once.
    if (closed_) return;
    closed_ = true;
    leaving_ = true;
    stopCloseTimer();
    auto picture = startNewsView();
    std::weak_ptr<KestoStartBannerVCL> weak = weakAs<KestoStartBannerVCL>();
    // The strong self lasts through all steps, since leaving the parent may release the last other
    // reference. The block and the notification go out while the screen is still a child; then the
    // view is detached between the two parent calls, the usual order for removing a child
    // controller.
    const auto finish = [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (const auto& block = self->goBackBlock()) block(true, nullptr);
        if (auto view = self->startNewsView()) view->removeFromSuperview();
        platform::NotificationCenter::defaultCenter().postNotificationName(
            QKBaseViewCTLWillGobackNotifyCation, nullptr, self->paramDict());
        self->willMoveToParentViewController(nullptr);
        self->view()->removeFromSuperview();
        self->removeFromParentViewController();
    };
    // With nothing to slide, the close completes before this call returns.
    if (!picture || duration <= 0) {
        finish();
        return;
    }
    // A picture 320 wide ends at x -320, just outside the left edge.
    platform::Rect out = picture->frame();
    out.origin.x = -out.size.width;
    platform::View::animate(
        duration, [picture, out] { picture->setFrame(out); }, [finish](bool) { finish(); });
}

void KestoStartBannerVCL::logBannerClick() const
{
    const auto& info = startBannerModel_->startInfoVo;
    auto& logger = KestoUGCSingleton::sharedInstance();
    logger.paramsLog("b",
        Value::dictionary({{"d", Value(info && !info->bannerId.isNil() ? info->bannerId.description() : "")},
            {"s", Value("1")}, {"u", Value(logger.getUserTypeUserRoleStudentString())}, {"t", Value("2")}}));
}

// Ignored while the picture is leaving, so a late tap cannot open a target from a closing banner.
void KestoStartBannerVCL::handlerDetailAction()
{
    if (leaving_) return;
    stopCloseTimer();
    logBannerClick();
    auto banner = startBannerModel_->getBannerVo();
    banner->dealDetailFrom = 3;
    // Set before the forward, so that any viewWillAppear that follows finds it and closes the
    // banner even if the first appearance was never counted.
    targetOpened_ = true;
    // The banner stays under its target and closes when it is seen again.
    KestoForwardSingleton::sharedInstance().forward().bannerForward(banner, false, -1);
}

void KestoStartBannerVCL::handlerSkipAction()
{
    gobackCallback(0.3);
}

// A tap inside the skip button's frame closes the banner and one elsewhere opens the target;
// without a skip button the whole picture opens it.
void KestoStartBannerVCL::startNewsViewTapEvent(platform::GestureRecognizer& tap)
{
    if (tap.state() != platform::GestureRecognizerState::Recognized) return;
    auto picture = startNewsView();
    if (!picture) return;
    const platform::Point at = tap.locationInView(picture.get());
    const auto skip = picture->skipOverButton();
    logBannerClick();
    if (skip && skip->frame().contains(at))
        startNewsViewClosed();
    else
        handlerDetailAction();
}

void KestoStartBannerVCL::startNewsViewClosed()
{
    gobackCallback(0.3);
}

// Compares the exact class name, so a button class with another name does not count. A touch
// without a view is accepted.
bool KestoStartBannerVCL::shouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch)
{
    // A touch on a button is the button's.
    const auto view = touch.view();
    return !(view && platform::className(*view) == "Button");
}

// Follows a drag to the left and decides when it becomes a close. While the finger moves, more
// than 190 whole points close at once; on release, more than 90 are enough. So x = -120 only
// shifts the picture during the drag but closes on release, and x = -90.5 rounds down to 90 and
// does not.
void KestoStartBannerVCL::moveViewWithGesture(platform::PanGestureRecognizer& pan)
{
    auto picture = startNewsView();
    if (!picture || leaving_) return;
    const double x = pan.translationInView(picture.get()).x + currentTranslateX_;
    const double distance = std::floor(std::fabs(x));
    switch (pan.state()) {
    case platform::GestureRecognizerState::Began:
        // A drag may start while the picture is still shifted; this offset is added to the later
        // translations so that it does not jump.
        currentTranslateX_ = picture->transform().tx;
        break;
    case platform::GestureRecognizerState::Changed:
        // Paused while the finger is on the picture.
        stopCloseTimer();
        if (x >= 0) break;
        if (distance > 190)
            finishCurrentAnimationAndGoBack();
        else
            picture->setTransform(platform::AffineTransform::makeTranslation(x, 0));
        break;
    case platform::GestureRecognizerState::Ended: {
        if (x < 0 && distance > 90) {
            finishCurrentAnimationAndGoBack();
            break;
        }
        std::weak_ptr<KestoStartNewsView> weakPicture = picture;
        if (picture->transform().tx > currentTranslateX_) {
            platform::View::animate(0.3, [weakPicture] {
                if (auto view = weakPicture.lock())
                    view->setTransform(platform::AffineTransform::makeTranslation(190, 0));
            });
        } else {
            platform::View::animate(0.3, [weakPicture] {
                if (auto view = weakPicture.lock()) view->setTransform(platform::AffineTransform::identity());
            });
            // The drag stopped the timer, so a new one is needed for the banner to close by
            // itself; it gets 2 seconds, not the initial 3.
            armCloseTimer(2.0);
        }
        break;
    }
    default:
        break;
    }
}

// Moves the picture out by the full view width and then closes without a second slide. leaving_ is
// set first, so further pan events from the same finger are ignored; closed_ stays false so that
// gobackCallback still goes through.
void KestoStartBannerVCL::finishCurrentAnimationAndGoBack()
{
    if (leaving_) return;
    leaving_ = true;
    stopCloseTimer();
    auto picture = startNewsView();
    const double width = view()->bounds().size.width;
    std::weak_ptr<KestoStartBannerVCL> weak = weakAs<KestoStartBannerVCL>();
    platform::View::animate(
        0.3,
        [picture, width] {
            if (picture) picture->setTransform(platform::AffineTransform::makeTranslation(-width, 0));
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->gobackCallback(0);
        });
}
