#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFirstOrderCheckerModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CookieStorage.h"

namespace {

struct AlertCounter {
    std::int32_t count = 0;
};

std::int32_t& alertCounter()
{
    return platform::Singleton<AlertCounter>::shared().count;
}

bool hasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

std::optional<std::string> textOf(const platform::Value& value)
{
    if (value.isNilOrNull()) return std::nullopt;
    return value.stringValue();
}

void post(const char* name)
{
    platform::NotificationCenter::defaultCenter().postNotificationName(name);
}

} // namespace

void KestoNotifyFirstOrderEntryState(bool showEntry)
{
    KestoFirstOrderCheckerModel::notifyEntryState(showEntry);
}

platform::DictionaryPtr KestoPassportClientParams(bool withDeviceId)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto params = platform::makeDictionary();
    params->setObject("domain", platform::Value(KestoProductSiteDomain()));
    if (hasText(model.currentVersion()))
        params->setObject("version", platform::Value(model.currentVersion()));
    params->setObject("app", platform::Value(model.product()));
    params->setObject("platform", platform::Value("iPhone"));
    params->setObject("channel", platform::Value(model.partner()));
    if (withDeviceId) {
        auto header = model.headerVo() ? model.headerVo() : model.getHeaderVo();
        params->setObject("deviceId", platform::Value(header ? header->deviceId : std::nullopt));
    }
    return params;
}

void KestoClearLocalLoginState()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setUser(nullptr);
    // The next login stores its own; an old one must never travel under another name.
    model.setUserPassword(std::nullopt);
    model.setSignDate(std::nullopt);
    model.setTaobaoVo(nullptr);
    model.setSinaWeiboVo(nullptr);
    model.setTencentVo(nullptr);
    // With nobody logged in this clears the id lists, so no heart of this user stays lit
    // and the next login cannot store them under its own name.
    model.resetFavorites();
    model.archive();
    platform::CookieStorage::shared().removeSessionCookies();
    // The chat must not stay signed in, nor reconnect, with the old shopper's credentials.
    QKIMManage::sharedInstance().setEnableAutoConnect(false);
    QKIMUserUnreadStorage::shareInstance().setServerJid(std::nullopt);
    QKIMManage::sharedInstance().disconnect(nullptr);
}

void KestoLogoutLocally()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setMyGradeVo(platform::Value(std::make_shared<KestoMyGradeVo>()));
    model.removeIdleFavoriteModels();
    KestoClearLocalLoginState();
    KestoNotifyFirstOrderEntryState(true);
    KestoCheckInManager::sharedInstance().clearCheckInDateAfterUserLogout();
    auto& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(KestoFavoriteDealDidChangeNotification);
    center.postNotificationName(KestoSettingsViewCTLLogoutSuccessNotifyCation);
    KestoCheckInManager::deleteLocalCheckInRemindNotification();
}

std::string KestoAccountMergePageURL()
{
    std::string host = QKHost(QKHostKey::PassportHost);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host + "/account/wap_merge/bind_info";
}

std::shared_ptr<KestoAutoLoginManager> KestoAutoLoginManager::make()
{
    auto manager = std::make_shared<KestoAutoLoginManager>();
    manager->passportApi_->setDelegate(manager);
    return manager;
}

KestoAutoLoginManager::KestoAutoLoginManager()
    : passportApi_(QKPassportApi::make())
{
    passportApi_->setBaseURLPath(KestoPassportSessionURLPath());
}

std::int32_t KestoAutoLoginManager::alertCount()
{
    return alertCounter();
}

void KestoAutoLoginManager::autoLogin()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (model.networkStatus() == 0 || !model.isLoggedIn()) return;
    const auto password = model.userPassword();
    if (!hasText(password)) return;
    auto params = KestoPassportClientParams(true);
    params->setObject("phone", platform::Value(model.user()->name));
    params->setObject("password", platform::Value(*password));
    passportApi_->login(params);
}

void KestoAutoLoginManager::taobaoLogin()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (model.networkStatus() == 0 || !model.taobaoVo() || !model.isLoggedIn()) return;
    auto params = KestoPassportClientParams(true);
    params->setObject("partner_type", platform::Value("4"));
    passportApi_->thirdPartAutoLogin(params);
}

void KestoAutoLoginManager::loginSuccessFinish(const platform::Value& reply)
{
    autoLoginParams_ = reply;
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (const auto& user = model.user()) {
        user->phone = textOf(reply["phone_number"]);
        user->token = textOf(reply["access_token"]);
        user->inviteCode = textOf(reply["invite_code"]);
        user->lastLoginTime = platform::Date::now();
        user->userStatus = QKConvertNSNullClass(reply["active_status"]).intValue() != 0 ? 2 : 1;
    }
    model.archive();
    if (hasText(model.oldCurrVersion()) && model.oldCurrVersion() == model.currentVersion())
        checkTaobaoLogin();
}

void KestoAutoLoginManager::didNetworkError(const platform::DictionaryPtr& info)
{
    post(KestoSettingLoginCTLDidCheckLoginNotifyCation);
    if (!info) return;
    const auto request = info->objectForKey("request").objectAs<QKASIFormDataRequest>();
    if (info->objectForKey("serviceMethod").intValue() == QKPassportFlag::login && request
        && request->responseStatusCode() == 401)
        logout();
}

void KestoAutoLoginManager::wantAlert(
    int tag, const std::string& message, const char* cancel, const char* other)
{
    ++alertCounter();
    logout();
    if (alertCounter() > 1) return;
    auto alert
        = platform::AlertView::make(std::nullopt, message, weakAs<KestoAutoLoginManager>(), cancel, {other});
    alert->setTag(tag);
    alert->show();
}

void KestoAutoLoginManager::checkTaobaoLogin()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (!autoLoginParams_.isDictionary() || !model.taobaoVo()) return;
    const platform::Value info = QKConvertNSNullClass(autoLoginParams_["partner_login_info"]);
    if (!info.isDictionary()) return;
    const platform::Value partnerApi = QKConvertNSNullClass(info["partner_api"]);
    mergePhoneNumber_ = textOf(info["merged_phone_number"]);
    if (hasText(mergePhoneNumber_)) {
        wantAlert(KestoAccountAlertTag::merged,
            platform::stringWithFormat("你的账户已经不能登录了，你可以用绑定的手机号 %@ 进行登录",
                platform::Value(mergePhoneNumber_)),
            "算了", "去登录");
        return;
    }
    if (partnerApi.isNil()) return;
    const auto phone = model.user() ? model.user()->phone : std::nullopt;
    switch (partnerApi.intValue()) {
    case 0:
        if (hasText(phone)) {
            shownPhoneNumber_ = phone;
            wantAlert(KestoAccountAlertTag::partnerClosedWithPhone,
                platform::stringWithFormat(
                    "淘宝已关闭第三方账号，你可以用绑定的手机号 %@ 进行登录", platform::Value(phone)),
                "退出登录", "去登录");
        } else {
            wantAlert(KestoAccountAlertTag::partnerClosedNoPhone,
                "很遗憾，淘宝已关闭第三方账号，你已经无法用淘宝账号登录请重新注册账号", "退出登录",
                "注册账号");
        }
        break;
    case 1:
        if (!hasText(phone)) {
            wantAlert(KestoAccountAlertTag::bindPhone,
                "亲，用淘宝账号登录存在安全隐患，并可能导致积分丢失，去绑定个手机用手机号登录吧。"
                "没绑定过手机号的会被强制退出呦~",
                "退出登录", "绑定手机");
        }
        break;
    default:
        break;
    }
}

void KestoAutoLoginManager::alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex)
{
    alertCounter() = 0;
    if (buttonIndex == alert.cancelButtonIndex()) return;
    auto& router = KestoForwardSingleton::sharedInstance().forward();
    switch (alert.tag()) {
    case KestoAccountAlertTag::bindPhone:
        router.openTaoBaoAccountMergeWebPage(platform::Value::dictionary({{"url", KestoAccountMergePageURL()},
            {"sso", true}, {"title", "淘宝账户合并"}, {"isModel", true}}));
        break;
    case KestoAccountAlertTag::partnerClosedNoPhone:
        router.openUserRegistPage(platform::Value());
        break;
    case KestoAccountAlertTag::partnerClosedWithPhone:
        router.openLoginPage(platform::Value::dictionary({{"phoneNumber", shownPhoneNumber_}}));
        break;
    case KestoAccountAlertTag::merged:
        router.openLoginPage(platform::Value::dictionary({{"phoneNumber", mergePhoneNumber_}}));
        break;
    default:
        break;
    }
}

void KestoAutoLoginManager::logout()
{
    passportApi_->setBaseURLPath(KestoPassportSessionURLPath());
    passportApi_->logout(KestoPassportClientParams(false));
}

void KestoAutoLoginManager::logoutFinish(const platform::Value& reply)
{
    if (reply.isDictionary() && reply["status"].intValue() == 200) {
        KestoClearLocalLoginState();
        KestoNotifyFirstOrderEntryState(true);
    }
    post(KestoSettingsViewCTLLogoutSuccessNotifyCation);
}
