#include "framework/MorvelAPI/HistoricalLegacy/Standard/QKApnsApi.h"

#include <optional>
#include <utility>
#include <vector>

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Base/QKSigningSetting.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Singleton.h"
#include "platform/net/DownloadCache.h"

using platform::Value;

namespace {

constexpr const char* builtInSigningWord = "kstpush";

std::string text(const Value& value)
{
    return value.isNilOrNull() ? std::string() : value.stringValue();
}

} // namespace

QKApnsApi::QKApnsApi()
    : baseURLApnsProviderAddToken_(QKHost(QKHostKey::WirelessBaseUrl))
    , baseURLPushLoginLogout_(QKHost(QKHostKey::WirelessBaseUrl))
{
}

std::string QKApnsApi::signingWord()
{
    return QKSigningSetting<QKApnsApi>::value(signingWordVariable, builtInSigningWord);
}

void QKApnsApi::setSigningWord(std::string word)
{
    QKSigningSetting<QKApnsApi>::set(std::move(word));
}

std::string QKApnsApi::signature(const std::vector<std::string>& parts)
{
    std::string joined = signingWord();
    for (const auto& part : parts)
        joined += "|" + part;
    return md5(joined);
}

void QKApnsApi::sendDeviceToken(const Value& params)
{
    std::string platformName = text(params["platform"]);
    if (platformName == "iPod touch") platformName = "iPod";
    const std::string product = text(params["product"]);
    const std::string mac = text(params["macAddress"]);
    const std::string token = text(params["deviceToken"]);
    const std::string receive = text(params["recievemsg"]);
    const std::string md5 = signature({product, mac, "1", platformName, token, receive});

    std::vector<std::pair<std::string, std::string>> query
        = {{"product", product}, {"mac", mac}, {"deviceid", "1"}, {"token", token}, {"recievemsg", receive},
            {"platform", platformName}, {"md5", md5}};
    for (const auto& [key, name] :
        {std::pair {"user_role", "userRole"}, {"user_type", "userType"}, {"user_id", "userId"}})
        if (!params[name].isNilOrNull()) query.emplace_back(key, text(params[name]));
    // Each value escaped as a query component: a token, address or name holding "&",
    // "=" or a space would otherwise change the query. The signature is over the values
    // themselves.
    std::string joined;
    for (const auto& [key, value] : query) {
        if (!joined.empty()) joined += '&';
        joined += key + "=" + encoded(value);
    }

    auto request
        = QKASIFormDataRequest::requestWithURL(baseURLApnsProviderAddToken_ + "/push/user?" + joined);
    request->setRequestMethod(QKRequestMethodGet);
    request->setServiceMethodFlag(sendDeviceTokenFlag);
    request->setServiceData(params);
    request->setDelegate(requestDelegate());
    send(request);
}

void QKApnsApi::sendUserDeviceInfo(const Value& params)
{
    const auto header = params["headerVo"].objectAs<QKLogAnalysisBaseHeader>();
    const std::string appName = header ? header->appName.value_or("") : std::string();
    const std::string phoneModel = header ? header->phoneModel.value_or("") : std::string();
    const std::string logout = text(params["logout"]);
    const std::string mac = text(params["macAddress"]);
    const std::string user = text(params["userid"]);
    const std::string token = text(params["deviceToken"]);

    auto request = QKASIFormDataRequest::requestWithURL(baseURLPushLoginLogout_ + "/apns/user");
    request->setPostValue(Value(mac), "mac");
    request->setPostValue(Value(user), "user");
    request->setPostValue(Value(phoneModel), "model");
    request->setPostValue(Value(appName), "product");
    request->setPostValue(Value(logout), "op");
    request->setPostValue(Value(token), "token");
    request->setPostValue(Value(signature({logout, appName, mac, user, phoneModel, token})), "md5");
    request->setRequestMethod(QKRequestMethodPost);
    request->setServiceMethodFlag(sendUserDeviceInfoFlag);
    request->setServiceData(params);
    request->setDelegate(requestDelegate());
    sendWithoutRequestKey(request);
}

void QKApnsApi::requestFinished(const QKASIFormDataRequestPtr& request)
{
    const Value reply = getResponseJsonResult(request);
    if (!reply.isNil()) {
        const Value dictionary = reply.isDictionary() ? reply : Value::dictionary({});
        auto d = apnsDelegate();
        if (request->serviceMethodFlag() == sendUserDeviceInfoFlag) {
            if (d) d->sendUserDeviceInfoFinish(dictionary);
        } else if (request->serviceMethodFlag() == sendDeviceTokenFlag) {
            if (d) d->sendDeviceTokenFinish(dictionary);
        }
    }
    QKBaseNetworkApi::requestFinished(request);
}

std::shared_ptr<QKApnsApiDelegate> QKApnsApi::apnsDelegate() const
{
    return std::dynamic_pointer_cast<QKApnsApiDelegate>(delegate());
}
