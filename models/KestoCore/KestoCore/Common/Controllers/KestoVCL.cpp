/*
 * Gives plain screens their red status strip and turns a load error into a full-page tip with a
 * short text or, without a network, a banner. A failed request enters through didNetworkError,
 * which hands it to the shared free function; that one builds the error description and comes back
 * to dealError here.
 */
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

void addKestoStatusStrip(QKBaseViewCTL& screen)
{
    auto host = screen.view();
    host->setBackgroundColor(Color::fromRGB(0xE63955));
    if (auto navigation = screen.navigationController()) {
        navigation->setNavigationBarHidden(true, false);
        navigation->navigationBar()->setHidden(true);
    }
    resetStyleForIOS7(screen);
    // Before system 7 the view starts below the status bar, so no strip is needed.
    if (!NeedResetUIStyleLikeIOS7()) return;
    auto strip = View::make(Rect::make(0, 0, host->frame().size.width, 20));
    strip->setBackgroundColor(Color::fromRGB(0xE63955));
    strip->setTag(kKestoStatusStripTag);
    host->addSubview(strip);
}

KestoVCL::KestoVCL(MakeKey key)
    : QKBaseViewCTL(key)
{
    setHidesBottomBarWhenPushed(true);
}

bool KestoVCL::needRedrawStatusBar() const
{
    return NeedResetUIStyleLikeIOS7();
}

void KestoVCL::viewDidLoad()
{
    QKBaseViewCTL::viewDidLoad();
    addKestoStatusStrip(*this);
}

void KestoVCL::viewWillAppear(bool animated)
{
    QKBaseViewCTL::viewWillAppear(animated);
    viewWillAppearDeal(*this, animated);
}

void KestoVCL::didNetworkError(const DictionaryPtr& info)
{
    ::didNetworkError(*this, info);
}

void KestoVCL::dealError(const QKErrorDescriptionPtr& error)
{
    // Stays empty without a network, where the banner speaks instead and no text is shown.
    std::optional<std::string> text;
    if (QKNetworkApiAdapter::sharedInstance().networkStatus() != 0) {
        // A missing error counts as code 0 and so gets the network text, as 401 does; 404, 502 and
        // 10001 get the server text.
        const auto code = error ? error->errorCode() : 0;
        text = code >= 500 || code == 404 ? "工程师们正在抢修，请稍后再试" : "当前网络不稳定，请稍后再试";
    } else {
        KestoNetworkNotReachableTipView::initWithTitle("当前处于无网络连接，请检查设置", {}, 3, 1, true)
            ->show();
    }
    showPageLoading(*this, false);
    if (enableShowPageTip_) showPageTip(*this, std::nullopt, std::nullopt, 2);
    if (text) showTextTip(*this, text);
}
