#include "framework/MorvelAPI/HistoricalLegacy/Standard/QKAppUpdateApi.h"

#include "framework/Core/QKVersion.h"

using platform::Value;

namespace {

std::string text(const Value& value)
{
    return value.isNilOrNull() ? std::string() : value.stringValue();
}

} // namespace

QKAppUpdateApi::QKAppUpdateApi(std::string updateUrl)
    : urlStr_(std::move(updateUrl))
{
}

void QKAppUpdateApi::getUpdateVersion(const platform::DictionaryPtr& params)
{
    auto request = QKASIFormDataRequest::requestWithURL(urlStr_);
    request->setRequestMethod(QKRequestMethodGet);
    request->setServiceMethodFlag(getUpdateVersionFlag);
    request->setServiceData(params ? Value(params) : Value());
    request->setDelegate(requestDelegate());
    send(request);
}

std::int32_t QKAppUpdateApi::neeUpdate(const Value& reply, const std::string& currentVersion)
{
    const std::string newest = text(reply["version"]);
    if (currentVersion == newest) return noUpdate;
    const auto current = QKVersionParts(currentVersion);
    if (current < QKVersionParts(text(reply["min_version"]))) return mustUpdate;
    if (current < QKVersionParts(newest)) return mayUpdate;
    return noUpdate;
}

void QKAppUpdateApi::requestFinished(const QKASIFormDataRequestPtr& request)
{
    if (isHttpStatusOk(request) && request->serviceMethodFlag() == getUpdateVersionFlag) {
        const Value reply = getResponseJsonResult(request);
        const Value current = request->serviceData()["currentVer"];
        auto result = platform::makeDictionary({{"flag", neeUpdate(reply, text(current))},
            {"description", reply["description"]}, {"updateUrl", reply["url"]}});
        if (auto d = std::dynamic_pointer_cast<QKAppUpdateApiDelegate>(delegate()))
            d->getUpdateVersionFinish(result);
    }
    QKBaseNetworkApi::requestFinished(request);
}
