#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"

#include <mutex>

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "platform/device/Device.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Singleton.h"

namespace {

// The process-wide copy of the header, reset with the other singletons.
struct HeaderHolder {
    std::mutex mutex;
    std::shared_ptr<const QKLogAnalysisBaseHeader> header;
};

HeaderHolder& holder()
{
    return platform::Singleton<HeaderHolder>::shared();
}

bool isPad()
{
    const auto& device = platform::device();
    return device.answersIdiomQuery && device.userInterfaceIdiom == 1;
}

} // namespace

void QKBaseNetworkApi::setLLogAnalysisBaseHeader(const std::shared_ptr<QKLogAnalysisBaseHeader>& header)
{
    std::shared_ptr<const QKLogAnalysisBaseHeader> copy;
    if (header) copy = header->copy();
    auto& h = holder();
    std::lock_guard lock(h.mutex);
    h.header = std::move(copy);
}

std::shared_ptr<const QKLogAnalysisBaseHeader> QKBaseNetworkApi::lLogAnalysisBaseHeader()
{
    auto& h = holder();
    std::lock_guard lock(h.mutex);
    return h.header;
}

std::optional<std::string> QKBaseNetworkApi::userAgent()
{
    auto header = lLogAnalysisBaseHeader();
    if (!header) return std::nullopt;
    const bool pad = isPad();
    const platform::Value appName = pad ? platform::Value("kesto") : platform::Value(header->appName);
    const platform::Value platformName = pad ? platform::Value("iPad") : platform::Value(header->platform);
    return platform::stringWithFormat("qkvm|%@|%@|%@|%@|%@", appName, platform::Value(header->macAddress),
        platformName, platform::Value(header->appVersion), platform::Value(header->partner));
}

void QKBaseNetworkApi::send(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    if (auto agent = userAgent()) request->addRequestHeader("User-Agent", *agent);
    QKNetworkWrapper::send(request);
}

QKErrorDescriptionPtr QKBaseNetworkApi::getErrorDescription(const QKASIFormDataRequestPtr& request) const
{
    auto error = std::make_shared<QKErrorDescription>();
    if (!request) return error;
    const int status = request->responseStatusCode();
    error->setErrorCode(status);
    error->setErrorMessage(request->error());
    error->setIsCancelled(request->isCancelled());
    if (status >= 400 && status <= 499) error->setUserInfo(JSONValue(request->responseString()));
    return error;
}
