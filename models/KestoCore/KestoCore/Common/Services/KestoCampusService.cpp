#include "models/KestoCore/KestoCore/Common/Services/KestoCampusService.h"

#include "framework/Network/QKHostSettings.h"
#include "platform/net/HttpRequest.h"

std::shared_ptr<KestoCampusService> KestoCampusService::make()
{
    return std::make_shared<KestoCampusService>();
}

void KestoCampusService::checkCampusPromotionCode(const platform::DictionaryPtr& params,
    std::function<void(const platform::DictionaryPtr&)> completion,
    std::function<void(const platform::Value&)> fail)
{
    const platform::Value typed = params ? params->objectForKey("campusSpreadCode") : platform::Value();
    const std::string code = typed.isNilOrNull() ? std::string() : typed.stringValue();
    // The typed code is escaped, so it stays one query value.
    const std::string url = QKHost(QKHostKey::CampusHost) + "/campus/promotion/validatePromoCode?"
        + "promocode=" + platform::formComponentEscaped(code);
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setDelegate(requestDelegate());
    const auto failed = [fail] {
        if (fail) fail(platform::Value());
    };
    sendWithBlocks<KestoCampusService>(
        request,
        [completion, failed](KestoCampusService&, const QKASIFormDataRequestPtr& ended) {
            if (!ended->response().isStatusOk()) return failed();
            const std::string text = ended->responseString();
            if (text.empty()) return failed();
            if (completion) completion(platform::makeDictionary({{"CampusPromotionCode", text}}));
        },
        [failed](KestoCampusService&, const QKASIFormDataRequestPtr&) { failed(); }, failed);
}
