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
    std::weak_ptr<QKUserManualService> weakSelf
        = std::static_pointer_cast<QKUserManualService>(shared_from_this());
    std::weak_ptr<QKASIFormDataRequest> weakRequest = request;
    const auto fail = [failure](const QKErrorDescriptionPtr& error) {
        if (failure) failure(error);
    };
    request->setCompletionBlock([weakSelf, weakRequest, completion, fail] {
        auto self = weakSelf.lock();
        auto request = weakRequest.lock();
        if (!self || !request) return fail(nullptr);
        const platform::Value json = self->getResponseJsonResult(request);
        // Only a reply that decodes is a result.
        if (json.isNil() || JSONValue(trim(request->responseString())).isNil())
            return fail(self->getErrorDescription(request));
        if (completion) completion(json);
    });
    request->setFailedBlock([weakSelf, weakRequest, fail] {
        auto self = weakSelf.lock();
        auto request = weakRequest.lock();
        fail(self && request ? self->getErrorDescription(request) : nullptr);
    });
    send(request);
}
