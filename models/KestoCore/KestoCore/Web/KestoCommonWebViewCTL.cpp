#include "models/KestoCore/KestoCore/Web/KestoCommonWebViewCTL.h"

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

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
    if (params.isDictionary() && !params.objectForKey("request").isNil() && request()) {
        openRequest(*request());
        return;
    }
    if (url()) setOriginalURL(decoratedAddress(*url()));
}

void KestoCommonWebViewCTL::viewDidLoad()
{
    KestoSSOWebViewCTL::viewDidLoad();
    const bool sso = fromParams_.isDictionary() && !fromParams_.objectForKey("sso").isNil();
    const std::string saleActs = QKHost(QKHostKey::MobileSiteHost) + "/hd/sale_acts";
    if (sso || (url() && *url() == saleActs))
        ssoLogin();
    else if (originalURL())
        openURL(*originalURL());
    if (auto title = fromParams_["title"].optionalString()) setTitle(*title);
    addBackButton(*this);
}

void KestoCommonWebViewCTL::viewWillAppear(bool animated)
{
    KestoSSOWebViewCTL::viewWillAppear(animated);
    viewWillAppearDeal(*this, animated);
}

bool KestoCommonWebViewCTL::webViewShouldStartLoadWithRequest(
    WebView& webView, const URLRequest& request, WebViewNavigationType)
{
    const std::string store = QKHost(QKHostKey::AppStoreWebHost);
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
