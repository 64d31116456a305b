#include "framework/MorvelAPI/HistoricalLegacy/Score/QKScoreApi.h"

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Base/QKBaseService.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Text.h"

namespace {

// The entry as a query value, escaped so that it cannot add parameters.
std::string queryText(const platform::DictionaryPtr& params, std::string_view key)
{
    const platform::Value value = params ? params->objectForKey(key) : platform::Value();
    const std::string text = value.isNilOrNull() ? std::string() : value.stringValue();
    return platform::percentEncode(text, "!$&'()*+,/:;=?@");
}

// The framework's points host.
std::string baseUrlOrDefault()
{
    std::string host = QKHost(QKHostKey::WirelessBaseUrl);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host;
}

} // namespace

std::shared_ptr<QKScoreApi> QKScoreApi::make()
{
    return std::make_shared<QKScoreApi>();
}

void QKScoreApi::inviteAward(const platform::DictionaryPtr& params)
{
    std::string host = QKHost(QKHostKey::MobileApiHost);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    const std::string url = host + "/integral/invite_award?format=" + queryText(params, "format")
        + "&platform=" + queryText(params, "platform") + "&product=" + queryText(params, "product")
        + "&cityid=" + queryText(params, "cityId") + "&trackid=" + queryText(params, "trackId")
        + "&inviter_uid=" + queryText(params, "inviterId") + "&invitee_uid=" + queryText(params, "inviteeId")
        + "&device_id=" + queryText(params, "deviceId");
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setRequestMethod(QKRequestMethodGet);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(QKScoreFlag::inviteAward);
    request->setServiceData(params ? platform::Value(params) : platform::Value());
    send(request);
}

std::string QKScoreApi::scoreAccountUrl(const platform::DictionaryPtr& params, std::string host)
{
    if (host.empty()) host = baseUrlOrDefault();
    const std::string inner = host + "/mobile_api/v3/score_accounts?page=" + queryText(params, "pageNum")
        + "&per_page=" + queryText(params, "pageSize") + "&type=" + queryText(params, "type");
    const std::string jump = params ? params->objectForKey("ssoUrl").optionalString().value_or("") : "";
    if (jump.empty()) return inner;
    return jump + "?return_to=" + encoded(inner);
}

void QKScoreApi::getScoreAccount(const platform::DictionaryPtr& params)
{
    auto request = QKASIFormDataRequest::requestWithURL(scoreAccountUrl(params));
    request->setRequestMethod(QKRequestMethodGet);
    request->setAllowCompressedResponse(true);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(QKScoreFlag::scoreAccount);
    request->setServiceData(params ? platform::Value(params) : platform::Value());
    if (platform::hasPrefix(request->url(), "https")) request->setClientCertificates(QKBaseService::clientCertificates());
    send(request);
}

void QKScoreApi::requestFinished(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    if (!isHttpStatusOk(request)) {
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
    if (!reply.isDictionary()) reply = platform::Value(platform::makeDictionary());
    const platform::Value params = request->serviceData();
    QKNetworkWrapper::requestFinished(request);
    auto delegate = std::dynamic_pointer_cast<QKScoreApiDelegate>(this->delegate());
    if (!delegate) return;
    if (request->serviceMethodFlag() == QKScoreFlag::scoreAccount) {
        // The screens tell a missing or null score from a real one, so it stays as it came.
        platform::Value result = QKScoreConsume::scoreAccountResult(reply);
        result.dictionary()->removeObjectForKey("score");
        if (!reply["score"].isNil()) result.dictionary()->setObject("score", reply["score"]);
        delegate->getScoreAccountFinish(result);
        return;
    }
    if (request->serviceMethodFlag() == QKScoreFlag::inviteAward)
        delegate->inviteAwardFinish(platform::Value::dictionary({{"result", reply}, {"params", params}}));
}
