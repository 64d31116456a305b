#include "framework/MorvelAPI/HistoricalLegacy/Passport/QKPassportApi.h"

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Base/QKBaseService.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Text.h"
#include "platform/net/CookieStorage.h"

namespace {

std::string withSlash(std::string address)
{
    if (!address.empty() && address.back() != '/') address += '/';
    return address;
}

platform::Value entry(const platform::DictionaryPtr& params, std::string_view key)
{
    if (!params) return {};
    platform::Value value = params->objectForKey(key);
    return value.isNull() ? platform::Value() : value;
}

// The entry's text; empty when it is missing.
std::string textEntry(const platform::DictionaryPtr& params, std::string_view key)
{
    const platform::Value value = entry(params, key);
    return value ? value.stringValue() : std::string();
}

// The caller's entry under the form field, when the caller gives it.
void field(const QKASIFormDataRequestPtr& request, std::string formKey, const platform::DictionaryPtr& params,
    std::string_view key)
{
    if (auto value = entry(params, key)) request->setPostValue(value, std::move(formKey));
}

void fieldWhenNotEmpty(const QKASIFormDataRequestPtr& request, std::string formKey,
    const platform::DictionaryPtr& params, std::string_view key)
{
    if (!textEntry(params, key).empty()) request->setPostValue(entry(params, key), std::move(formKey));
}

void domainField(const QKASIFormDataRequestPtr& request, const platform::DictionaryPtr& params)
{
    const std::string domain = textEntry(params, "domain");
    request->setPostValue(platform::Value(domain.empty() ? KestoSisterSiteDomain() : domain), "domain");
}

// Whether a decoded 200 reply is one the flag's finish method may act on: a login needs the
// passport's object with the user's id, a phone binding the passport's object.
bool answersItsRequest(std::int32_t flag, const platform::Value& reply)
{
    switch (flag) {
    case QKPassportFlag::login: {
        if (!reply.isDictionary()) return false;
        const platform::Value id = reply["id"];
        return (id.isNumber() && !id.isBool()) || (id.isString() && !id.string()->empty());
    }
    case QKPassportFlag::bindPhone:
        return reply.isDictionary();
    default:
        return true;
    }
}

} // namespace

std::string QKPassportBaseURLPath()
{
    return withSlash(QKHost(QKHostKey::PassportHost));
}

std::string KestoPassportSessionURLPath()
{
    return withSlash(QKHost(QKHostKey::PassportSessionHost));
}

std::string KestoProductSiteDomain()
{
    return QKHost(QKHostKey::ProductSiteDomain);
}

std::string KestoSisterSiteDomain()
{
    return QKHost(QKHostKey::SisterSiteDomain);
}

std::shared_ptr<QKPassportApi> QKPassportApi::make()
{
    return std::make_shared<QKPassportApi>();
}

QKPassportApi::QKPassportApi()
    : baseURLPath_(QKPassportBaseURLPath())
{
}

void QKPassportApi::addCommonParams(
    const platform::DictionaryPtr& params, const QKASIFormDataRequestPtr& request)
{
    field(request, "source", params, "app");
    field(request, "platform", params, "platform");
    field(request, "version", params, "version");
    field(request, "channelId", params, "channel");
    field(request, "deviceId", params, "deviceId");
    field(request, "cityId", params, "cityId");
}

QKASIFormDataRequestPtr QKPassportApi::makeRequest(
    const std::string& url, std::int32_t flag, const platform::DictionaryPtr& params)
{
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setRequestMethod(QKRequestMethodPost);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(flag);
    request->setServiceData(params ? platform::Value(params) : platform::Value());
    return request;
}

void QKPassportApi::sendShortMessage(const platform::DictionaryPtr& params)
{
    auto request
        = makeRequest(baseURLPath_ + "m/phone_confirmations", QKPassportFlag::sendShortMessage, params);
    field(request, "phone_number", params, "phone");
    field(request, "registered", params, "registered");
    field(request, "source", params, "source");
    field(request, "for_bind_phone_number", params, "newBind");
    send(request);
}

void QKPassportApi::signUp(const platform::DictionaryPtr& params)
{
    auto request = makeRequest(baseURLPath_ + "m/users", QKPassportFlag::signUp, params);
    domainField(request, params);
    field(request, "phone_number", params, "phone");
    field(request, "phone_confirmation", params, "code");
    field(request, "password", params, "password");
    field(request, "password_confirmation", params, "cpassword");
    request->setPostValue(platform::Value("true"), "agreement");
    request->setPostValue(platform::Value("true"), "auto_login");
    fieldWhenNotEmpty(request, "school_spread_info[wireless_invite_code]", params, "wirelessInviteCode");
    fieldWhenNotEmpty(request, "school_spread_info[school_special_code]", params,
        "school_spread_info[school_special_code]");
    addCommonParams(params, request);
    send(request);
}

void QKPassportApi::login(const platform::DictionaryPtr& params)
{
    // A new login starts without the session of an earlier one.
    platform::CookieStorage::shared().removeSessionCookies();
    auto request = makeRequest(baseURLPath_ + "m/sessions_v2", QKPassportFlag::login, params);
    field(request, "phone_number", params, "phone");
    field(request, "password", params, "password");
    request->setPostValue(platform::Value("true"), "require_school_spread_info");
    domainField(request, params);
    field(request, "captcha_key", params, "captcha_key");
    field(request, "captcha", params, "captcha");
    addCommonParams(params, request);
    send(request);
}

void QKPassportApi::logout(const platform::DictionaryPtr& params)
{
    auto request = makeRequest(baseURLPath_ + "m/sessions_v2", QKPassportFlag::logout, params);
    request->setPostValue(platform::Value("DELETE"), "_method");
    domainField(request, params);
    addCommonParams(params, request);
    send(request);
}

void QKPassportApi::verifyShortMessage(const platform::DictionaryPtr& params)
{
    auto request
        = makeRequest(baseURLPath_ + "users/password.json", QKPassportFlag::verifyShortMessage, params);
    field(request, "username", params, "phone");
    field(request, "phone_confirmation", params, "code");
    request->setPostValue(platform::Value("mobile"), "regtype");
    send(request);
}

void QKPassportApi::verifyIfPhoneVerificationCodeIsRight(const platform::DictionaryPtr& params)
{
    auto request = makeRequest(baseURLPath_ + "phone_confirmations/validate",
        QKPassportFlag::verifyIfPhoneVerificationCodeIsRight, params);
    request->setUseCookiePersistence(false);
    field(request, "phone_number", params, "phone");
    field(request, "captcha", params, "code");
    send(request);
}

void QKPassportApi::modifyPassword(const platform::DictionaryPtr& params)
{
    auto request = makeRequest(baseURLPath_ + "m/passwords", QKPassportFlag::modifyPassword, params);
    field(request, "phone_number", params, "phone_number");
    field(request, "phone_confirmation", params, "phone_confirmation");
    field(request, "password", params, "password");
    field(request, "password_confirmation", params, "cpassword");
    send(request);
}

void QKPassportApi::bindPhone(const platform::DictionaryPtr& params)
{
    auto request = makeRequest(baseURLPath_ + "m/users/bind_phone_number", QKPassportFlag::bindPhone, params);
    field(request, "phone_number", params, "phone_number");
    field(request, "phone_confirmation", params, "phone_confirmation");
    field(request, "user_id", params, "user_id");
    request->setPostValue(platform::Value("1"), "for_bind_phone_number");
    send(request);
}

void QKPassportApi::thirdPartLogin(const platform::DictionaryPtr& params)
{
    auto request = makeRequest(baseURLPath_ + "m/sessions_v2", QKPassportFlag::login, params);
    field(request, "partner_login_ticket", params, "ticket");
    field(request, "partner_type", params, "partner_type");
    domainField(request, params);
    addCommonParams(params, request);
    send(request);
}

void QKPassportApi::thirdPartAutoLogin(const platform::DictionaryPtr& params)
{
    platform::CookieStorage::shared().removeSessionCookies();
    auto request = makeRequest(baseURLPath_ + "m/sessions_v2", QKPassportFlag::login, params);
    field(request, "mobile_access_token", params, "mobile_access_token");
    field(request, "partner_type", params, "partner_type");
    domainField(request, params);
    addCommonParams(params, request);
    send(request);
}

void QKPassportApi::ssoRedirectToUrl(const platform::DictionaryPtr& params)
{
    auto request = makeRequest(textEntry(params, "ssoBaseUrl"), QKPassportFlag::ssoRedirectToUrl, params);
    field(request, "return_to", params, "redirectUrl");
    send(request);
}

void QKPassportApi::send(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    if (platform::hasPrefix(request->url(), "https"))
        request->setClientCertificates(QKBaseService::clientCertificates());
    sendWithRequestKey(request, true);
}

void QKPassportApi::requestFinished(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    const std::int32_t flag = request->serviceMethodFlag();
    if (flag != QKPassportFlag::verifyIfPhoneVerificationCodeIsRight && !isHttpStatusOk(request)) {
        QKNetworkWrapper::requestFinished(request);
        tellNetworkError(request);
        return;
    }
    platform::Value reply;
    try {
        reply = JSONValue(trim(request->responseString()));
    } catch (const std::exception&) {
        reply = platform::Value();
    }
    if (!answersItsRequest(flag, reply)) {
        // A login or binding the passport did not confirm in its own form (an empty 200, a
        // proxy's page) is a failed exchange, never an account.
        QKNetworkWrapper::requestFinished(request);
        tellNetworkError(request);
        return;
    }
    if (!reply.isDictionary()) reply = platform::Value(platform::makeDictionary());
    QKNetworkWrapper::requestFinished(request);
    auto delegate = std::dynamic_pointer_cast<QKPassportApiDelegate>(this->delegate());
    if (!delegate) return;
    switch (flag) {
    case QKPassportFlag::login:
        delegate->loginSuccessFinish(reply);
        break;
    case QKPassportFlag::logout:
        delegate->logoutFinish(reply);
        break;
    case QKPassportFlag::signUp:
        delegate->signUpFinish(reply);
        break;
    case QKPassportFlag::sendShortMessage:
        delegate->sendShortMessageFinish(reply);
        break;
    case QKPassportFlag::verifyShortMessage:
        delegate->verifyShortMessageFinish(reply);
        break;
    case QKPassportFlag::verifyIfPhoneVerificationCodeIsRight:
        delegate->verifyIfPhoneVerificationCodeIsRightFinish(reply);
        break;
    case QKPassportFlag::modifyPassword:
        delegate->modifyPasswdFinish(reply);
        break;
    case QKPassportFlag::bindPhone:
        delegate->bindPhoneFinish(reply);
        break;
    case QKPassportFlag::ssoRedirectToUrl:
        delegate->ssoRedirectToUrlFinish(reply);
        break;
    default:
        break;
    }
}
