#include "models/KestoCore/KestoCore/Web/KestoFirstOrderRewardVCL.h"

#include <algorithm>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/Web/QKProgressBarWebView.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoCrashManager.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

std::shared_ptr<KestoFirstOrderRewardVCL> KestoFirstOrderRewardVCL::make()
{
    return makeShared<KestoFirstOrderRewardVCL>();
}

void KestoFirstOrderRewardVCL::registerStoryboard()
{
    Storyboard::registerFactory(storyboardName, "KestoFirstOrderRewardVCL", [] { return make(); });
}

void KestoFirstOrderRewardVCL::viewDidLoad()
{
    KestoWebVCL::viewDidLoad();
    // No bar of the client's own: the page takes its place.
    if (auto bar = qkNavigatorView()) {
        bar->setHidden(true);
        // The page starts where the bar's own 44 points began, below the status strip (a
        // bar of 64 reaches under the status bar itself, one of 44 starts below it).
        const double statusBar = std::max(0.0, bar->frame().maxY() - 44);
        if (auto page = webView()) {
            Rect frame = page->frame();
            frame.size.height += frame.origin.y - statusBar;
            frame.origin.y = statusBar;
            page->setFrame(frame);
        }
    }
    // The interface file's close button, over the page's top right.
    closeButton_ = Button::make(Rect::make(view()->bounds().size.width - 44, webView() ? webView()->frame().origin.y : 0, 44, 44));
    closeButton_->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    closeButton_->setImage(QKURLCache::sharedCache()->imageForURL("bundle://common_loading_close.png"), ControlStateNormal);
    closeButton_->addTarget([this](Control&) { closeBtnClicked(); }, ControlEventTouchUpInside, this);
    view()->addSubview(closeButton_);
    placeCloseButton();
}

void KestoFirstOrderRewardVCL::viewDidLayoutSubviews()
{
    KestoWebVCL::viewDidLayoutSubviews();
    placeCloseButton();
}

void KestoFirstOrderRewardVCL::placeCloseButton()
{
    // At the page's top right, below the status strip: the view may move and grow after it
    // loads, and a white cross across the strip's edge is barely seen.
    if (!closeButton_) return;
    const double top = std::max(webView() ? webView()->frame().origin.y : 0.0,
        NeedResetUIStyleLikeIOS7() ? statusBarFrame().size.height : 0.0);
    closeButton_->setFrame(Rect::make(view()->bounds().size.width - 44, top, 44, 44));
    view()->bringSubviewToFront(closeButton_.get());
}

void KestoFirstOrderRewardVCL::viewDidAppear(bool animated)
{
    KestoWebVCL::viewDidAppear(animated);
    KestoAnalysisManager::trackPageViewBegin("KestoFirstOrderRewardVCL");
}

void KestoFirstOrderRewardVCL::viewWillDisappear(bool animated)
{
    KestoWebVCL::viewWillDisappear(animated);
    KestoAnalysisManager::trackPageViewEnd("KestoFirstOrderRewardVCL");
}

void KestoFirstOrderRewardVCL::closeBtnClicked()
{
    goBack(true);
}
