#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTaoBaoWebVCL.h"

#include "framework/Core/QKCoreString.h"
#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKDealPageHosts.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoCookieManager.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailSharing.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

using namespace platform;

namespace {

constexpr double barHeight = 44;
constexpr double tipHeight = 36;

bool startsWith(const std::string& text, const std::string& prefix)
{
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

std::shared_ptr<KestoCheckConfigTaoBaoSwitchBVO> marketplaceSwitches()
{
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    return config ? config->taoBaoSwitchBVO : nullptr;
}

} // namespace

KestoDealDetailTaoBaoWebVCL::KestoDealDetailTaoBaoWebVCL(MakeKey key)
    : KestoDealDetailWebVCL(key)
    , wirelessService_(std::make_shared<KestoWirelessService>())
{
    if (auto switches = marketplaceSwitches(); switches && switches->cookieCet) KestoCookieManager::manualRemoveCookie();
}

std::shared_ptr<KestoDealDetailTaoBaoWebVCL> KestoDealDetailTaoBaoWebVCL::make()
{
    return makeShared<KestoDealDetailTaoBaoWebVCL>();
}

void KestoDealDetailTaoBaoWebVCL::setParameters(const Value& params)
{
    KestoDealDetailWebVCL::setParameters(params);
    if (!needDisplayGivePoint_) reloadUrl();
}

void KestoDealDetailTaoBaoWebVCL::loadView()
{
    KestoDealDetailWebVCL::loadView();
    const Size size = view()->bounds().size;
    cheapenView_ = View::make(Rect::make(10, size.height - barHeight - tipHeight - 8, size.width - 20, tipHeight));
    cheapenView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    cheapenBGImageView_ = ImageView::make(cheapenView_->bounds());
    cheapenView_->addSubview(cheapenBGImageView_);
    cheapenIcon_ = ImageView::make(Rect::make(6, 3, 30, 30));
    cheapenView_->addSubview(cheapenIcon_);
    cheapLabel_ = QKHtmlLabel::make(Rect::make(42, 0, size.width - 20 - 42 - 36, tipHeight));
    cheapenView_->addSubview(cheapLabel_);
    cheapenButton_ = Button::make(Rect::make(size.width - 20 - 36, 0, 36, tipHeight));
    auto weak = weakAs<KestoDealDetailTaoBaoWebVCL>();
    cheapenButton_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->handleCheapen();
        },
        ControlEventTouchUpInside);
    cheapenView_->addSubview(cheapenButton_);
    view()->addSubview(cheapenView_);
}

void KestoDealDetailTaoBaoWebVCL::viewDidLoad()
{
    KestoDealDetailWebVCL::viewDidLoad();
    cheapenView_->setHidden(true);
    cheapenView_->setBackgroundColor(Color::fromRGB(0xFFDEE5));
    cheapenView_->layer()->setBorderColor(Color::fromRGB(0xFF9EB7));
    cheapenView_->layer()->setBorderWidth(0.5);
    cheapenView_->layer()->setCornerRadius(5);
    cheapLabel_->setTextColor(Color::fromRGB(0x555555));
    cheapenViewFrame_ = cheapenView_->frame();
    Rect below = cheapenViewFrame_;
    below.origin.y += below.size.height;
    cheapenView_->setFrame(below);

    // The bar at the bottom of the screen holds the way back and the page's buttons.
    const Size size = view()->bounds().size;
    auto bar = qkNavigatorView();
    if (bar) {
        bar->setFrame(Rect::make(bar->frame().origin.x, size.height - barHeight, bar->frame().size.width, barHeight));
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        bar->setBackgroundColor(Color::clear());
        bar->layer()->setContents(QKURLCache::sharedCache()->imageForURL("bundle://common_navbar_bg@2x.png"));
        bar->layer()->setShadowOpacity(0);
        for (const auto& subview : bar->subviews())
            subview->setHidden(true);
        auto bottom = toolbar();
        bottom->removeFromSuperview();
        bottom->setFrame(bar->bounds());
        bar->addSubview(bottom);
        auto back = Button::make(Rect::make(5, (barHeight - 36) / 2, 36, 36));
        if (auto picture = QKURLCache::sharedCache()->imageForURL("bundle://wap_taobao_goback_btn@2x.png")) {
            back->setImage(picture, ControlStateNormal);
            // The bar's own picture shows through.
            bottom->setBackgroundColor(Color::clear());
        } else {
            back->setTitle(std::string("返回"), ControlStateNormal);
            back->titleLabel()->setFont(Font::systemFont(12));
            back->setTitleColor(Color::fromRGB(0x333333), ControlStateNormal);
        }
        auto weak = weakAs<KestoDealDetailTaoBaoWebVCL>();
        back->addTarget(
            [weak](Control&) {
                if (auto self = weak.lock()) self->goBackFromNavigator();
            },
            ControlEventTouchUpInside);
        bar->addSubview(back);
        view()->bringSubviewToFront(bar.get());
    }
    // The page starts under the status strip.
    webView()->setFrame(Rect::make(0, 20, size.width, size.height - 20 - barHeight));
}

bool KestoDealDetailTaoBaoWebVCL::isBlacklisted(const std::string& address)
{
    auto switches = marketplaceSwitches();
    if (!switches || !switches->urlBlacklist.isArray()) return false;
    for (std::size_t i = 0; i < switches->urlBlacklist.count(); ++i) {
        const auto entry = switches->urlBlacklist[i].optionalString();
        if (entry && startsWith(address, *entry)) return true;
    }
    return false;
}

bool KestoDealDetailTaoBaoWebVCL::webViewShouldStartLoadWithRequest(
    WebView& webView, const URLRequest& request, WebViewNavigationType type)
{
    if (isBlacklisted(request.url)) return false;
    return KestoDealDetailWebVCL::webViewShouldStartLoadWithRequest(webView, request, type);
}

bool KestoDealDetailTaoBaoWebVCL::needAutoLogin()
{
    auto& defaults = UserDefaults::standard();
    const auto last = defaults.objectForKey(lastDateKey).date();
    const Date now = Date::now();
    // The calendar day: a day number that repeats a month later is another day.
    const bool need = !last || !KestoIsSameCalendarDay(*last, now);
    defaults.setObject(Value(now), lastDateKey);
    return need;
}

void KestoDealDetailTaoBaoWebVCL::clearCacheDate()
{
    auto& defaults = UserDefaults::standard();
    if (!defaults.objectForKey(lastDateKey).isNil()) defaults.removeObjectForKey(lastDateKey);
}

std::string KestoDealDetailTaoBaoWebVCL::autoLoginAddress(const std::string& address, const std::string& page)
{
    // Both go into the query escaped: the address comes from a reply.
    return stringWithFormat("%@?TPL_redirect_url=%@&accessIp=%@", MarketplaceAutoLoginUrl(), encoded(page), encoded(address));
}

void KestoDealDetailTaoBaoWebVCL::autologin(const std::string& address, const std::string& page)
{
    openRequest(URLRequest(autoLoginAddress(address, page)));
}

bool KestoDealDetailTaoBaoWebVCL::shouldNoShowTip(const KestoDealVo& deal)
{
    return KestoUtil::isDealExpired(deal) || KestoUtil::isBeginStarted(deal) || deal.oos == 1;
}

std::string KestoDealDetailTaoBaoWebVCL::cheapenText(const KestoDealVo& deal)
{
    return stringWithFormat("<font size=14 color='#666666'>拍下自动变成</font><font size=19 color='#E63955'>%@</font>"
                            "<font size=15 color='#666666'>元哦~</font>",
        stringWithFormat("%g", deal.price / 100.0));
}

void KestoDealDetailTaoBaoWebVCL::webViewDidFinishLoad(WebView& webView)
{
    KestoDealDetailWebVCL::webViewDidFinishLoad(webView);
    const std::string page = webView.request().url;
    bool loginSwitch = true;
    if (const auto& config = KestoDataModelSingleton::sharedInstance().configBVO())
        loginSwitch = config->configTipBVO && config->configTipBVO->kestoSwitchTaobaoLogin;
    if (!startsWith(page, KestoDealDetailWebModel::dealOutLinkShortPrefix()) && needAutoLogin() && loginSwitch) {
        auto weak = weakAs<KestoDealDetailTaoBaoWebVCL>();
        wirelessService_->getIpAddress(
            makeDictionary({}),
            [weak, page](const Value& reply) {
                auto self = weak.lock();
                if (!self) return;
                const std::string address = reply["ipAddress"].optionalString().value_or("");
                if (address.empty()) {
                    clearCacheDate();
                    return;
                }
                self->webView()->stopLoading();
                self->autologin(address, page);
            },
            [weak](const QKErrorDescriptionPtr&) {
                if (weak.lock()) clearCacheDate();
            });
    }
    if (startsWith(page, QKHost(QKDealPageHostKey::MarketplaceLoginPrefix))) return;
    auto model = detailModel();
    if (!model || !model->deal || !model->deal->promotion || shouldNoShowTip(*model->deal)) return;
    if (!startsWith(page, KestoDealDetailWebModel::dealOutLinkPrefix())) displayBottomTips(cheapenText(*model->deal));
}

void KestoDealDetailTaoBaoWebVCL::displayBottomTips(const std::string& text)
{
    if (cheapenView_->isHidden()) {
        auto cache = QKURLCache::sharedCache();
        cheapenView_->setBackgroundColor(Color::clear());
        cheapenIcon_->setBackgroundColor(Color::clear());
        cheapenIcon_->setImage(cache->imageForURL("bundle://tip_give_point_left_octopus@2x.png"));
        cheapenButton_->setBackgroundColor(Color::clear());
        cheapenButton_->setImage(cache->imageForURL("bundle://tip_give_point_close_btn@2x.png"), ControlStateNormal);
    }
    cheapenView_->setHidden(false);
    cheapLabel_->setMarkup(text);
    std::weak_ptr<View> tip = cheapenView_;
    const Rect target = cheapenViewFrame_;
    View::animate(tipShowDuration, [tip, target] {
        if (auto shown = tip.lock()) shown->setFrame(target);
    });
}

void KestoDealDetailTaoBaoWebVCL::handleCheapen()
{
    std::weak_ptr<View> tip = cheapenView_;
    Rect below = cheapenViewFrame_;
    below.origin.y += below.size.height;
    View::animate(
        tipHideDuration,
        [tip, below] {
            if (auto shown = tip.lock()) shown->setFrame(below);
        },
        [tip](bool) {
            if (auto shown = tip.lock()) shown->setHidden(true);
        });
}
