#include "framework/MorvelAPI/Service/QKUserManualService.h"

#include "framework/Core/QKCoreString.h"
#include "platform/foundation/Format.h"

void QKUserManualService::getLatestVersion(const platform::DictionaryPtr& params,
    std::function<void(const platform::Value&)> completion,
    std::function<void(const QKErrorDescriptionPtr&)> failure)
{
    const std::string url
        = platform::stringWithFormat("%@/%@", platform::Value(baseUrlString()), "api/checkconfig/v3/soft");
    auto request = QKASIFormDataRequest::requestWithURL(wrapperUrlForRequestMethodGet(url, params));
    request->setDelegate(requestDelegate());
    const auto fail = [failure](const QKErrorDescriptionPtr& error) {
        if (failure) failure(error);
    };
    sendWithBlocks<QKUserManualService>(
        request,
        [completion, fail](QKUserManualService& self, const QKASIFormDataRequestPtr& ended) {
            const platform::Value json = self.getResponseJsonResult(ended);
            // Only a reply that decodes is a result.
            if (json.isNil() || JSONValue(trim(ended->responseString())).isNil())
                return fail(self.getErrorDescription(ended));
            if (completion) completion(json);
        },
        [fail](QKUserManualService& self, const QKASIFormDataRequestPtr& ended) {
            fail(self.getErrorDescription(ended));
        },
        [fail] { fail(nullptr); });
}
