#include "framework/MorvelAPI/HistoricalLegacy/Standard/QKFeedBackApi.h"

#include <optional>

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Base/QKSigningSetting.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/net/DownloadCache.h"

using platform::Value;

namespace {

// The prefix comes with the service: the bundle's ApplicationConfig list carries it.
std::string configuredSigningPrefix()
{
    const auto path = platform::Bundle::main().pathForResource("ApplicationConfig", "plist");
    if (!path) return {};
    const Value prefix = platform::propertyListFromFile(*path)[QKFeedBackApi::signingPrefixConfigKey];
    return prefix.isString() ? prefix.stringValue() : std::string();
}

std::string text(const Value& value)
{
    return value.isString() || value.isNumber() ? value.stringValue() : std::string();
}

} // namespace

QKFeedBackApi::QKFeedBackApi()
    : baseUrlFeedBackV2_(QKHost(QKHostKey::WirelessBaseUrl) + "/user/feedback")
{
}

std::string QKFeedBackApi::signingPrefix()
{
    return QKSigningSetting<QKFeedBackApi>::value(signingPrefixVariable, configuredSigningPrefix().c_str());
}

void QKFeedBackApi::setSigningPrefix(std::string prefix)
{
    QKSigningSetting<QKFeedBackApi>::set(std::move(prefix));
}

std::string QKFeedBackApi::extInfo(const Value& headerValue)
{
    const auto header = headerValue.objectAs<QKLogAnalysisBaseHeader>();
    if (!header) return "|||||||";
    const auto part = [](const std::optional<std::string>& value) { return value.value_or(""); };
    const char* network = header->networkStatus == 2 ? "wifi" : header->networkStatus == 1 ? "wwan" : "";
    return part(header->systemName) + "|" + part(header->phoneVersion) + "|" + part(header->phoneModel) + "|"
        + part(header->appName) + "|" + part(header->appVersion) + "|" + network + "|" + part(header->deviceId)
        + "|" + part(header->resolution);
}

void QKFeedBackApi::feedbackV2(const Value& params)
{
    const std::string ext = extInfo(params["headervo"]);
    const std::string product = text(params["product"]);
    const std::string contact = text(params["contact"]);
    const std::string content = text(params["content"]);
    const std::string platformName = text(params["platform"]);
    const std::string version = text(params["version"]);
    const std::string key = md5(signingPrefix() + platformName + product + version + contact + content + ext);

    auto request = QKASIFormDataRequest::requestWithURL(baseUrlFeedBackV2_);
    request->setPostValue(Value(ext), "extinfo");
    request->setPostValue(Value(product), "product");
    request->setPostValue(Value(contact), "contact");
    request->setPostValue(Value(content), "content");
    request->setPostValue(Value(platformName), "platform");
    request->setPostValue(Value(version), "version");
    if (!params["t"].isNilOrNull()) request->setPostValue(Value(text(params["t"])), "t");
    if (!params["username"].isNilOrNull()) request->setPostValue(Value(text(params["username"])), "username");
    request->setPostValue(Value(key), "key");
    request->setRequestMethod(QKRequestMethodPost);
    request->setServiceMethodFlag(feedbackV2Flag);
    request->setServiceData(params);
    request->setDelegate(requestDelegate());
    send(request);
}

void QKFeedBackApi::requestFinished(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    if (isResponseDidNetworkError(request)) {
        platform::DownloadCache::shared().removeCachedDataForURL(request->url());
        QKBaseNetworkApi::requestFinished(request);
        return;
    }
    // Feedback the service did not answer in JSON was not read: a failure, so the user
    // keeps what was typed.
    const Value reply = platform::jsonDecode(platform::trimWhitespaceAndNewlines(request->responseString()));
    if (reply.isNil()) {
        tellNetworkError(request);
        QKBaseNetworkApi::requestFinished(request);
        return;
    }
    QKBaseNetworkApi::requestFinished(request);
    auto d = std::dynamic_pointer_cast<QKFeedBackApiDelegate>(delegate());
    if (d && request->serviceMethodFlag() == feedbackV2Flag)
        d->feedbackV2Finish(reply.isDictionary() ? reply : Value::dictionary({}));
}
