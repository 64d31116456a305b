#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"

#include "framework/Core/QKCoreString.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoScoreFeedbackOrderVo.h"

std::string KestoPointService::scoreFeedbackOrderListUrl(const platform::DictionaryPtr& params)
{
    const auto value = [&](const char* key) {
        const platform::Value entry = params ? params->objectForKey(key) : platform::Value();
        return encoded(entry.isNilOrNull() ? std::string() : entry.stringValue());
    };
    return UrlBaseNeedLogin() + "/trade/list?limit=" + value("limit") + "&offset=" + value("offset");
}

void KestoPointService::getScoreFeedbackOrderList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto request = QKASIFormDataRequest::requestWithURL(scoreFeedbackOrderListUrl(params));
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(QKRequestMethodGet);
    sendForJson<KestoPointService>(request, std::move(completion), std::move(failure),
        [](KestoPointService&, const platform::Value& reply, const QKASIFormDataRequestPtr&) {
            const platform::Value& list = reply.isArray() ? reply : reply["items"];
            auto items = platform::makeArray();
            if (const auto* orders = list.array()) {
                for (const auto& element : *orders)
                    if (auto order = KestoScoreFeedbackOrderVo::fromJson(element)) items->addObject(platform::Value(order));
            }
            return platform::Value::dictionary({{"items", platform::Value(items)}});
        });
}
