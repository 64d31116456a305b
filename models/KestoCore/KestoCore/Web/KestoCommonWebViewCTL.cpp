/*
 * Opens a web page under the client's own bar, with the client's parameters on its address, and
 * steps in when the page follows certain links. Control runs in order: initWithParams keeps the
 * parameters and either opens a ready request or stores the decorated address, viewDidLoad starts
 * the single-sign-on or the plain load and fits the page, and viewWillAppear fits it again. User,
 * device and channel values are read from the shared data model when the address is built, so a
 * later login does not change an address already stored.
 */
#include "models/KestoCore/KestoCore/Web/KestoCommonWebViewCTL.h"

#include <algorithm>

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WebView.h"

using namespace platform;

std::shared_ptr<KestoCommonWebViewCTL> KestoCommonWebViewCTL::make()
{
    return makeShared<KestoCommonWebViewCTL>();
}

void KestoCommonWebViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(QKViewControllerClass::of<KestoCommonWebViewCTL>(className));
}

std::string KestoCommonWebViewCTL::decoratedAddress(const std::string& url)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto header = model.getHeaderVo();
    // Missing values are sent as empty ones, for example version=, while mId is left out
    // altogether when there is no invite code.
    std::vector<std::pair<std::string, std::string>> items {{"platform", "iphone"}, {"source", "kesto_app"},
        {"version", model.currentVersion().value_or("")}, {"channelId", model.partner().value_or("")},
        {"deviceId", header ? header->deviceId.value_or("") : std::string()}};
    if (model.isLoggedIn()) {
        const auto& user = model.user();
        items.emplace_back("userId", user->userId.value_or(""));
        if (user->inviteCode && !user->inviteCode->empty()) items.emplace_back("mId", *user->inviteCode);
    }
    return appendQueryItems(url, items);
}

void KestoCommonWebViewCTL::initWithParams(const Value& params)
{
    KestoSSOWebViewCTL::initWithParams(params);
    fromParams_ = params;
    // A given request wins and is opened as it is, without the client's parameters.
    if (params.isDictionary() && !params.objectForKey("request").isNil() && request()) {
        openRequest(*request());
        return;
    }
    if (url()) setOriginalURL(decoratedAddress(*url()));
}

void KestoCommonWebViewCTL::viewDidLoad()
{
    KestoSSOWebViewCTL::viewDidLoad();
    // The presence of sso decides, not its value: even false selects the single-sign-on load. The
    // sale address must match exactly, without a query.
    const bool sso = fromParams_.isDictionary() && !fromParams_.objectForKey("sso").isNil();
    const std::string saleActs = QKHost(QKHostKey::MobileSiteHost) + "/hd/sale_acts";
    if (sso || (url() && *url() == saleActs))
        ssoLogin();
    else if (originalURL())
        openURL(*originalURL());
    // The bar starts under the status bar: without the strip the view's white shows above it.
    addKestoStatusStrip(*this);
    addBackButton(*this);
    if (auto title = fromParams_["title"].optionalString()) {
        setTitle(*title);
        // The bar drawn over the page is the navigator: the title goes on it.
        if (auto bar = qkNavigatorView(); bar && bar->navigatorItem()) bar->navigatorItem()->setTitle(*title);
    }
    placePageUnderBar();
}

void KestoCommonWebViewCTL::viewWillAppear(bool animated)
{
    KestoSSOWebViewCTL::viewWillAppear(animated);
    viewWillAppearDeal(*this, animated);
    placePageUnderBar();
}

// With a bar ending at 64 and a toolbar starting at 524, the page gets y 64 and height 460;
// without a visible toolbar the view's bottom is used. Frames are compared unconverted, so bar,
// toolbar and page must share one coordinate space.
void KestoCommonWebViewCTL::placePageUnderBar()
{
    const auto& page = webView();
    const auto bar = qkNavigatorView();
    if (!page || !bar || bar->isHidden()) return;
    const double top = bar->frame().maxY();
    const auto& tools = toolbar();
    const double bottom
        = tools && !tools->isHidden() ? tools->frame().origin.y : view()->bounds().size.height;
    Rect frame = page->frame();
    frame.origin.y = top;
    frame.size.height = std::max(0.0, bottom - top);
    page->setFrame(frame);
}

bool KestoCommonWebViewCTL::webViewShouldStartLoadWithRequest(
    WebView& webView, const URLRequest& request, WebViewNavigationType)
{
    const std::string store = QKHost(QKHostKey::AppStoreWebHost);
    // An empty store host must be ruled out first: the prefix would shrink to the bare scheme and
    // match every plain http link.
    if (!store.empty() && hasPrefix(request.url, "http://" + store)) {
        webView.stopLoading();
        Application::sharedApplication().openURL(request.url);
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return false;
    }
    if (request.url == "quilla://repwd") {
        NotificationCenter::defaultCenter().postNotificationName(
            KestoMainAppDelegateChangePasswordNotification);
        return false;
    }
    return true;
}
