/*
 * Shows a partner's login page in a web view, takes the ticket out of the address the page goes on
 * to, and trades it through the passport API for a user. The page is loaded on each appearance;
 * webViewShouldStartLoadWithRequest looks at the navigations and hands a ticket to
 * thirdAccountLogin, whose answer comes back through loginSuccessFinish or didNetworkError. A
 * reply with an id is stored in the shared data model first, and then leads to the merged-account
 * alert, the merge page or finishLogin. loggingIn_ marks the time between request and answer, so
 * that page loads ending meanwhile leave the spinner running. initWithParams must come before a
 * login, because it makes the API object and the deal service.
 */
#include "Source/Personal/Login/KestoTaobaoLoginViewCTL.h"

#include "Source/Personal/Login/KestoTaoBaoAccountMergeWebViewCTL.h"

#include <algorithm>
#include <cctype>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSinaWeiboVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoTaobaoVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoTencentVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/device/Screen.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"

using platform::Value;

namespace {

// The closing slash is part of the match, so an address that goes on as "/m/sessions/ticketABC"
// does not count.
constexpr const char* ticketPath = "/m/sessions/ticket/";

struct Partner {
    const char* accountType;
    const char* path;
    const char* partnerType;
};

// Each row ties an account type to its login page and to the partner_type sent with the ticket.
// The account type strings are compared letter for letter, and loginSuccessFinish tests the same
// ones to choose the record it stores, so a new row needs a branch there too.
constexpr Partner partners[] = {
    {"taobaoAcount", "/sso/partner_login/taobao?view=wap", "4"},
    {"QQAcount", "/sso/partner_login/qq_connect?view=wap", "1"},
    {"SinaAcount", "/sso/partner_login/weibo?view=wap", "0"},
};

// An unset account type equals no row and ends in nullptr like an unknown one. The result points
// into the static table, so it stays valid.
const Partner* partnerOf(const std::optional<std::string>& accountType)
{
    for (const auto& partner : partners)
        if (accountType == partner.accountType) return &partner;
    return nullptr;
}

std::string lowercase(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "scheme://authority/path..." split into the lower-case authority (host and port,
// without user information) and the rest from the first "/"; nullopt for anything else.
struct Address {
    std::string authority;
    std::string rest;
};

std::optional<Address> splitAddress(const std::string& url)
{
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    const std::string scheme = lowercase(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") return std::nullopt;
    const auto start = schemeEnd + 3;
    const auto end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    authority = lowercase(authority);
    if (scheme == "http" && authority.ends_with(":80")) authority.resize(authority.size() - 3);
    if (scheme == "https" && authority.ends_with(":443")) authority.resize(authority.size() - 4);
    if (authority.empty()) return std::nullopt;
    std::string rest = end == std::string::npos ? std::string("/") : url.substr(end);
    if (rest.front() != '/') rest.insert(rest.begin(), '/');
    return Address {std::move(authority), std::move(rest)};
}

std::string passportHost()
{
    std::string host = QKHost(QKHostKey::PassportHost);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host;
}

// Keeps a missing or null value apart from an empty text; callers that treat both alike test for
// both.
std::optional<std::string> textOf(const Value& value)
{
    if (value.isNilOrNull()) return std::nullopt;
    return value.stringValue();
}

// The router is fetched when the second is over, not when the call is made. The task holds no
// reference to the screen, so it still runs after closeModal has let the screen go.
void openLater(std::function<void(KestoForwardDelegate&)> open)
{
    platform::RunLoop::main().postDelayed(
        1.0, [open = std::move(open)] { open(KestoForwardSingleton::sharedInstance().forward()); });
}

} // namespace

void KestoTaobaoLoginViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(QKViewControllerClass::of<KestoTaobaoLoginViewCTL>(className));
}

KestoTaobaoLoginViewCTL::KestoTaobaoLoginViewCTL(MakeKey key)
    : KestoVCL(key)
{
}

void KestoTaobaoLoginViewCTL::initWithParams(const Value& params)
{
    KestoVCL::initWithParams(params);
    accountType_ = textOf(params["AccountType"]);
    // Held weakly so that this screen does not keep its opener alive; finishLogin finds out
    // whether it is still there.
    loginCtl_ = params["myself"].objectAs<QKBaseViewCTL>();
    passportApi_ = QKPassportApi::make();
    passportApi_->setDelegate(
        std::static_pointer_cast<QKPassportApiDelegate>(weakAs<KestoTaobaoLoginViewCTL>().lock()));
    dealService_ = std::make_shared<KestoDealService>();
}

std::string KestoTaobaoLoginViewCTL::partnerLoginURL(const std::optional<std::string>& accountType)
{
    const Partner* partner = partnerOf(accountType);
    // loadRequestWithURL ignores the empty result, so an unknown partner starts no load.
    return partner ? passportHost() + partner->path : std::string();
}

std::optional<std::string> KestoTaobaoLoginViewCTL::ticketFromURL(const std::string& url)
{
    const auto address = splitAddress(url);
    // The host setting goes through the same split as the address, so both sides have the same
    // letter case and default port handling. The added slash gives a setting without a path a rest
    // of "/".
    const auto passport = splitAddress(passportHost() + "/");
    if (!address || !passport || address->authority != passport->authority) return std::nullopt;
    std::string prefix = passport->rest;
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    prefix += ticketPath;
    if (!address->rest.starts_with(prefix)) return std::nullopt;
    // Everything behind the prefix is handed on, a query included: ".../ticket/ABC?error=1" gives
    // "ABC?error=1".
    return address->rest.substr(prefix.size());
}

void KestoTaobaoLoginViewCTL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    // A screen made without parameters gets its API object and deal service here, before a page
    // can bring a ticket that needs them.
    if (!passportApi_) initWithParams(Value());
    auto root = view();
    root->setClipsToBounds(true);
    root->setBackgroundColor(platform::Color::fromRGB(0xE63955));
    addBackButtonToNavigator(*this);
    const platform::Rect frame = platform::applicationFrame();
    const double top = 20;
    // With an application frame 460 high the height is 460 + 20 - 44 - 20 = 416, so the page runs
    // from 20 to 436 and leaves 44 points in a root view 480 high.
    webView_ = platform::WebView::make({0, top, frame.size.width, frame.size.height + 20 - 44 - top});
    webView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    webView_->setScalesPageToFit(true);
    webView_->setDelegate(weakAs<KestoTaobaoLoginViewCTL>());
    std::weak_ptr<KestoTaobaoLoginViewCTL> weak = weakAs<KestoTaobaoLoginViewCTL>();
    // The web view belongs to this screen and keeps the handler, so a strong capture would make a
    // ring in which neither is ever freed.
    webView_->addScriptMessageHandler("feedback", [weak](const std::string& message) {
        if (auto self = weak.lock()) self->feedback(message);
    });
    root->addSubview(webView_);
    // The bar with the back button takes the strip the page leaves at the foot.
    if (auto bar = qkNavigatorView()) {
        const platform::Rect bounds = root->bounds();
        bar->setFrame({0, bounds.size.height - 44, bounds.size.width, 44});
        // The flexible top margin keeps the bar at the foot when the root view changes its height.
        bar->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
        // The web view was added just now and lies above earlier subviews; the bar has to be in
        // front of it for its button to get taps.
        root->bringSubviewToFront(bar.get());
    }
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Tao, Value());
    indicatorView_ = platform::ActivityIndicatorView::make(platform::ActivityIndicatorViewStyle::Gray);
    indicatorView_->setCenter({root->bounds().size.width / 2, root->bounds().size.height / 2});
    root->addSubview(indicatorView_);
}

void KestoTaobaoLoginViewCTL::viewWillAppear(bool animated)
{
    KestoVCL::viewWillAppear(animated);
    // Runs on each appearance, so coming back to this screen starts the partner login from its
    // first page.
    loadRequestWithURL(partnerLoginURL(accountType_));
}

void KestoTaobaoLoginViewCTL::loadRequestWithURL(const std::string& url)
{
    if (!webView_ || url.empty()) return;
    platform::URLRequest request(url);
    request.timeoutInterval = 60;
    // Asks caches on the way to check with the server before they answer with a stored copy of the
    // login page.
    request.headers.push_back({"Cache-Control", "no-cache"});
    webView_->loadRequest(request);
}

bool KestoTaobaoLoginViewCTL::webViewShouldStartLoadWithRequest(
    platform::WebView&, const platform::URLRequest& request, platform::WebViewNavigationType)
{
    // The ticket is looked for first, so a ticket address that also contains "error" in its query
    // still logs in.
    if (auto ticket = ticketFromURL(request.url)) {
        thirdAccountLogin(*ticket);
    } else if (request.url.find("error") != std::string::npos) {
        showFailTip(*this, "登录失败");
        closeModal();
    }
    // The ticket page is loaded as well, so its webViewDidFinishLoad can arrive while the login
    // request is still out.
    return true;
}

void KestoTaobaoLoginViewCTL::webViewDidStartLoad(platform::WebView&)
{
    if (indicatorView_) indicatorView_->startAnimating();
}

void KestoTaobaoLoginViewCTL::webViewDidFinishLoad(platform::WebView&)
{
    // During a login the spinner stands for the login request; loginSuccessFinish or
    // didNetworkError stops it.
    if (indicatorView_ && !loggingIn_) indicatorView_->stopAnimating();
}

void KestoTaobaoLoginViewCTL::webViewDidFailLoadWithError(
    platform::WebView& webView, const platform::WebError& error)
{
    if (indicatorView_ && !loggingIn_) indicatorView_->stopAnimating();
    // A load is reported as cancelled when it is stopped or another one takes its place; an error
    // page here would push out the page that follows.
    if (error.code == platform::URLErrorCancelled) return;
    // A navigation this screen let go on and the engine then dropped is no failure to show.
    if (error.domain == platform::WebKitErrorDomain) return;
    webView.loadHTMLString(getNoNetworkHtml(Value(error.description)), "");
}

void KestoTaobaoLoginViewCTL::thirdAccountLogin(const std::string& ticket)
{
    if (indicatorView_) indicatorView_->startAnimating();
    // Set before the request goes out, so that the handlers of the answer, which clear it, always
    // run after it.
    loggingIn_ = true;
    const Partner* partner = partnerOf(accountType_);
    auto params = KestoPassportClientParams(true);
    // The API passes this on under another name: the service receives it as the form field
    // partner_login_ticket.
    params->setObject("ticket", Value(ticket));
    params->setObject("partner_type", Value(partner ? partner->partnerType : ""));
    passportApi_->setBaseURLPath(QKPassportBaseURLPath());
    passportApi_->thirdPartLogin(params);
}

void KestoTaobaoLoginViewCTL::loginSuccessFinish(const Value& reply)
{
    loggingIn_ = false;
    if (indicatorView_) indicatorView_->stopAnimating();
    const auto userId = reply["id"];
    // A reply can arrive and still be a failed login. Without an id the method leaves before it
    // touches the model, so an earlier user stays as it was.
    if (userId.isNilOrNull() || userId.stringValue().empty()) {
        showFailTip(*this, "登录失败");
        closeModal();
        return;
    }
    // If this is missing or no dictionary, the partner fields below stay unset and partner_type is
    // 0; neither the merged alert nor the merge page can then come up, and the login ends in
    // finishLogin.
    const Value info = QKConvertNSNullClass(reply["partner_login_info"]);
    const auto phone = textOf(reply["phone_number"]);
    const auto nickName = info.isDictionary() ? textOf(info["nick_name"]) : std::nullopt;
    const auto expires = info.isDictionary() ? textOf(info["expires_at"]) : std::nullopt;
    const auto accessToken = info.isDictionary() ? textOf(info["access_token"]) : std::nullopt;
    const int partnerType = info.isDictionary() ? QKConvertNSNullClass(info["partner_type"]).intValue() : 0;
    const Value partnerApi = info.isDictionary() ? QKConvertNSNullClass(info["partner_api"]) : Value();

    auto& model = KestoDataModelSingleton::sharedInstance();
    auto user = KestoUtil::convertJSONToUser(reply);
    // The partner's nickname takes the place of the name in the reply: with user_name "u7" and
    // nick_name "小企鹅" the user is called "小企鹅".
    user->name = nickName;
    user->lastLoginTime = platform::Date::now();
    model.setUser(user);
    model.reloadFavoriteModel();
    // This user logs in with a ticket: a password stored by an earlier password login
    // belongs to somebody else and must not be sent under this name.
    model.setUserPassword(std::nullopt);

    std::optional<platform::Date> expiresAt;
    // The pattern reads the offset from the text, such as "+08:00", so the moment does not depend
    // on the device's time zone.
    if (expires) expiresAt = platform::DateFormatter("yyyy-MM-dd'T'HH:mm:ssZZZZZ").dateFromString(*expires);
    // All three records are cleared before one is set, so a token from an earlier login with
    // another partner does not outlive this one.
    model.setTaobaoVo(nullptr);
    model.setSinaWeiboVo(nullptr);
    model.setTencentVo(nullptr);
    // Generic because the records are of three types with the same field names. It returns the
    // pointer it was given, so that it fits straight into each setter.
    const auto fill = [&](auto record) {
        record->nickName = nickName;
        record->expiresAt = expiresAt;
        record->accessToken = accessToken;
        record->partnerType = partnerType;
        return record;
    };
    if (accountType_ == "taobaoAcount") model.setTaobaoVo(fill(std::make_shared<KestoTaobaoVo>()));
    if (accountType_ == "QQAcount") model.setTencentVo(fill(std::make_shared<KestoTencentVo>()));
    if (accountType_ == "SinaAcount") model.setSinaWeiboVo(fill(std::make_shared<KestoSinaWeiboVo>()));
    // Saved before the branches below, since two of them return without reaching finishLogin and
    // its own archive call.
    model.archive();

    mergePhoneNumber_
        = info.isDictionary() ? textOf(QKConvertNSNullClass(info["merged_phone_number"])) : std::nullopt;
    // Tested before partner_api: a reply with both a merged number and partner_api 1 shows the
    // alert and does not open the merge page.
    if (mergePhoneNumber_ && !mergePhoneNumber_->empty()) {
        auto alert = platform::AlertView::make(std::nullopt,
            platform::stringWithFormat(
                "你的账户已经不能登录了，你可以用绑定的手机号 %@ 进行登录", Value(mergePhoneNumber_)),
            weakAs<KestoTaobaoLoginViewCTL>(), "算了", {"去登录"});
        // The tag is how alertViewClickedButtonAtIndex knows this alert.
        alert->setTag(KestoAccountAlertTag::merged);
        alert->show();
        return;
    }
    // The merge page is only for an account without a phone number, where missing and empty count
    // alike. No login notification is posted on this way.
    if (!partnerApi.isNil() && partnerApi.intValue() == 1 && (!phone || phone->empty())) {
        KestoForwardSingleton::sharedInstance().forward().openTaoBaoAccountMergeWebPage(Value::dictionary(
            {{"url", KestoAccountMergePageURL()}, {"sso", true}, {"title", "淘宝账户合并"}}));
        return;
    }
    finishLogin();
}

void KestoTaobaoLoginViewCTL::finishLogin()
{
    showSuccessTip(*this, "登录成功");
    std::weak_ptr<KestoTaobaoLoginViewCTL> weak = weakAs<KestoTaobaoLoginViewCTL>();
    // The screen may be gone when the answer comes; the ids are then not saved, but the
    // notification is still posted. It is posted on an error too, so listeners hear of the login
    // even when the favourites could not be fetched.
    dealService_->getFavoriteDealIds(
        platform::makeDictionary({{"page", "1"}, {"pageset", "200"}}),
        [weak](const Value& result) {
            if (auto self = weak.lock()) self->saveFavoriteDealIds(result["items"]);
            platform::NotificationCenter::defaultCenter().postNotificationName(
                KestoSettingLoginCTLDidCheckLoginNotifyCation);
        },
        [](const QKErrorDescriptionPtr&) {
            platform::NotificationCenter::defaultCenter().postNotificationName(
                KestoSettingLoginCTLDidCheckLoginNotifyCation);
        });
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.resetFavorites();
    model.archive();
    // An opener that is gone and one that does not implement the interface both give null here,
    // and this screen then closes itself.
    if (auto login = std::dynamic_pointer_cast<KestoLoginBackOperation>(loginCtl_.lock())) {
        login->backOperation();
    } else {
        closeModal();
    }
}

void KestoTaobaoLoginViewCTL::saveFavoriteDealIds(const Value& ids)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // The array is copied so that the model does not share it with the reply; anything but an
    // array is stored as an empty list.
    auto copy = ids.isArray() ? std::make_shared<platform::Array>(*ids.array()) : platform::makeArray();
    model.setFavoriteDealIds(copy);
    KestoConfigManage().saveFavoriteDealIdsOfUser(model.user(), Value(copy));
}

void KestoTaobaoLoginViewCTL::didNetworkError(const platform::DictionaryPtr& info)
{
    // The login state is reset before the checks below, so an error without details also stops the
    // spinner.
    loggingIn_ = false;
    if (indicatorView_) indicatorView_->stopAnimating();
    if (!info) return;
    const auto request = info->objectForKey("request").objectAs<QKASIFormDataRequest>();
    // Only a 401 answer to the login itself closes the screen. After other errors it stays open.
    if (info->objectForKey("serviceMethod").intValue() == QKPassportFlag::login && request
        && request->responseStatusCode() == 401) {
        showFailTip(*this, "登录失败");
        closeModal();
    }
}

void KestoTaobaoLoginViewCTL::alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex)
{
    if (alert.tag() != KestoAccountAlertTag::merged) return;
    // Posted for both buttons: loginSuccessFinish has already stored the merged user, who cannot
    // go on with this account whichever button is chosen.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoSettingsViewCTLWillLogoutNotifyCation);
    if (buttonIndex != alert.cancelButtonIndex()) {
        // Copied, because the task runs a second later, when this screen may no longer exist.
        const auto number = mergePhoneNumber_;
        openLater([number](KestoForwardDelegate& router) {
            router.openLoginPage(Value::dictionary({{"phoneNumber", number}}));
        });
    }
    closeModal();
}

void KestoTaobaoLoginViewCTL::feedback(const std::string& message)
{
    const auto report = KestoParsePartnerFeedback(message);
    // A message that cannot be parsed is dropped and the screen stays open, as it does for a
    // status other than 1 and 3.
    if (!report) return;
    const int status = report->status;
    const std::string number = report->phoneNumber;
    if (status == 1) {
        openLater([number](KestoForwardDelegate& router) {
            router.openLoginPage(Value::dictionary({{"phoneNumber", number}}));
        });
        closeModal();
    } else if (status == 3) {
        // Status 3 opens the registration without parameters; a phone number in the report is not
        // passed on.
        openLater([](KestoForwardDelegate& router) { router.openUserRegistPage(Value()); });
        closeModal();
    }
}

void KestoTaobaoLoginViewCTL::closeModal()
{
    dismissViewController(true);
}
