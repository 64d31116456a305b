/*
 * Builds the GET addresses for a user's coupons, points account and points history, sends them and
 * routes the replies to the caller's blocks. Each getter pairs a static address builder with a
 * send, and the host is looked up whenever an address is built. The two points calls share one
 * sender, which adds client certificates for HTTPS and converts the reply; the coupons call sets
 * no converter.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoPersonalCenterService.h"

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Base/QKBaseService.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/QKScoreApi.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Text.h"

namespace {

// A null dictionary or a value that yields no text becomes "", so the address keeps the parameter
// with an empty value, as in "&status=".
std::string text(const platform::DictionaryPtr& params, const char* key)
{
    return params ? params->objectForKey(key).optionalString().value_or("") : "";
}

} // namespace

std::string KestoPersonalCenterService::couponsUrl(const platform::DictionaryPtr& params)
{
    // Callers pass digits only; a value that is not one could change the query, so it is escaped.
    const auto value = [&](const char* key) { return encoded(text(params, key)); };
    // Page 1, size 10 and status 0 end in "?page=1&per_page=10&status=0". These three parameters
    // are present whether the caller gave them or not.
    std::string url = QKHost(QKHostKey::H5Host) + "/h5/api/coupons/usercoupons?page=" + value("page_number")
        + "&per_page=" + value("page_size") + "&status=" + value("status");
    // Left out entirely when the caller gave none, unlike the three above.
    if (params && !params->objectForKey("over_flag").isNil()) url += "&over_flag=" + value("over_flag");
    return url;
}

void KestoPersonalCenterService::getUserCouponsInformation(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto request = QKASIFormDataRequest::requestWithURL(couponsUrl(params));
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(QKRequestMethodGet);
    sendForJson<KestoPersonalCenterService>(request, std::move(completion), std::move(failure));
}

std::string KestoPersonalCenterService::scoreAccountsUrl(const platform::DictionaryPtr& params)
{
    return QKScoreApi::scoreAccountUrl(params, QKHost(QKHostKey::MobileApiHost));
}

std::string KestoPersonalCenterService::scoreHistoryUrl(const platform::DictionaryPtr& params)
{
    const auto value = [&](const char* key) { return encoded(text(params, key)); };
    return QKHost(QKHostKey::CheckInApiHost) + "/cn/score_histories?page=" + value("pageNum")
        + "&per_page=" + value("pageSize") + "&type=" + value("type");
}

void KestoPersonalCenterService::sendScoreRequest(const std::string& url,
    platform::Value (*convert)(const platform::Value&), KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(QKRequestMethodGet);
    if (platform::hasPrefix(url, "https")) request->setClientCertificates(QKBaseService::clientCertificates());
    // The converter is a plain function pointer captured by value, so the block depends on nothing
    // that could be gone when the reply arrives.
    sendForJson<KestoPersonalCenterService>(request, std::move(completion), std::move(failure),
        [convert](KestoPersonalCenterService&, const platform::Value& reply, const QKASIFormDataRequestPtr&) {
            return convert(reply);
        });
}

void KestoPersonalCenterService::getUserScoreAccountsInformation(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    sendScoreRequest(scoreAccountsUrl(params), &QKScoreConsume::scoreAccountResult, std::move(completion),
        std::move(failure));
}

void KestoPersonalCenterService::getUserScoreHistoryInformation(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    sendScoreRequest(scoreHistoryUrl(params), &QKScoreConsume::scoreHistoryResult, std::move(completion),
        std::move(failure));
}
