#include "models/KestoHome/Home/KestoBlurVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr const char* kTipPicture = "bundle://home_tip1.png";
constexpr const char* kMarkerPicture = "bundle://home_tip2.png";
constexpr double kMarkerSide = 48;

std::shared_ptr<QKImageView> tipPicture(const char* address)
{
    auto picture = QKImageView::make(Rect());
    picture->setDefaultImage(QKURLCache::sharedCache()->imageForURL(address));
    picture->setBackgroundColor(Color::clear());
    return picture;
}

} // namespace

std::shared_ptr<KestoBlurHome> KestoBlurHome::make(const Rect& frame)
{
    return makeShared<KestoBlurHome>(frame);
}

KestoBlurHome::KestoBlurHome(MakeKey key, const Rect& frame)
    : View(key, frame)
    , upImage_(tipPicture(kTipPicture))
    , downImage_(tipPicture(kMarkerPicture))
{
    setBackgroundColor(Color::clear());
}

void KestoBlurHome::setupBlur()
{
    setBackgroundColor(Color::fromRGB(0x333333, 0.4));
    addSubview(upImage_);
    addSubview(downImage_);
    std::weak_ptr<KestoBlurHome> weakSelf = sharedAs<KestoBlurHome>();
    addGestureRecognizer(TapGestureRecognizer::make([weakSelf](GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->closeTip();
    }));
}

void KestoBlurHome::layoutSubviews()
{
    View::layoutSubviews();
    const Size size = bounds().size;
    upImage_->setFrame(Rect::make(27, size.height - (kMarkerSide + 10 + 96), 209, 96));
    // Centred over the second of five equal columns at the bottom edge.
    downImage_->setFrame(Rect::make(
        1.5 * (size.width / 5) - kMarkerSide / 2, size.height - kMarkerSide, kMarkerSide, kMarkerSide));
    downImage_->setUrlPath(std::string(kMarkerPicture));
}

void KestoBlurHome::show2()
{
    const auto& model = KestoDataModelSingleton::sharedInstance();
    if (!model.coverInstallFlag() || model.isCoverInstall()) {
        if (auto screen = blurVCL(); screen && screen->finishCallback()) screen->finishCallback()();
        return;
    }
    const auto windows = Application::sharedApplication().windows();
    if (windows.empty()) return;
    setFrame(Rect::make(0, 0, screenBounds().size.width, screenBounds().size.height));
    windows.back()->addSubview(sharedAs<View>());
    setBackgroundColor(Color::fromRGB(0x000000, 0.7));
    setAlpha(0);
    disSelf(true, fadeDuration, [] {});
}

void KestoBlurHome::disSelf(bool show, double duration, std::function<void()> completion)
{
    if (!show) return;
    std::weak_ptr<KestoBlurHome> weakSelf = sharedAs<KestoBlurHome>();
    View::animate(
        duration,
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->setAlpha(1);
        },
        [completion = std::move(completion)](bool) {
            if (completion) completion();
        });
}

void KestoBlurHome::closeTip()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setIsCoverInstall(true);
    model.archive();
    removeFromSuperview();
    if (auto screen = blurVCL(); screen && screen->finishCallback()) screen->finishCallback()();
}

std::shared_ptr<KestoBlurVCL> KestoBlurVCL::make()
{
    return makeShared<KestoBlurVCL>();
}

void KestoBlurVCL::registerClass()
{
    KestoForwardController::registerPageClass(QKViewControllerClass::of<KestoBlurVCL>(className));
}

void KestoBlurVCL::viewDidLoad()
{
    QKBaseViewCTL::viewDidLoad();
    blurHome_ = KestoBlurHome::make(Rect());
    blurHome_->setBlurVCL(sharedAs<KestoBlurVCL>());
    blurHome_->setupBlur();
}

void KestoBlurVCL::viewDidAppear(bool animated)
{
    QKBaseViewCTL::viewDidAppear(animated);
    auto weakSelf = weakAs<KestoBlurVCL>();
    RunLoop::main().postDelayed(showDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->show();
    });
}

void KestoBlurVCL::show()
{
    if (blurHome_) blurHome_->show2();
}

std::shared_ptr<ViewController> KestoBlurVCL::goBack(bool)
{
    NotificationCenter::defaultCenter().postNotificationName(
        QKBaseViewCTLWillGobackNotifyCation, nullptr, paramDict());
    // The screen may go with its parent: keep it until it has left.
    auto self = sharedAs<KestoBlurVCL>();
    willMoveToParentViewController(nullptr);
    if (isViewLoaded()) view()->removeFromSuperview();
    removeFromParentViewController();
    return nullptr;
}
