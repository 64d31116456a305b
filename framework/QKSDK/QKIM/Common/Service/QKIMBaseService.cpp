/*
 * Sends the chat's form requests and sorts their outcome into completion or failure. The address
 * is checked before a request is built; then the reply has to be JSON and carry the success code
 * before the caller's convert function sees it. Convert functions can therefore rely on the code,
 * but not on the shape of the other fields.
 */
#include "framework/QKSDK/QKIM/Common/Service/QKIMBaseService.h"

#include "framework/Core/QKAdditions.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/UrlParts.h"

std::string QKImUrlBase()
{
    return QKHostSettings::sharedInstance().hostForKey(QKHostKey::ImServiceHost);
}

std::string QKImUrlBase2()
{
    return QKImUrlBase();
}

std::string QKImUrlLogin()
{
    return QKImUrlBase();
}

QKErrorDescriptionPtr QKIMBaseService::checkResponseCode(const platform::Value& reply)
{
    // A missing or null code differs from "_200" too and counts as a failure; the message then
    // stays empty if "errorinfo" is absent as well.
    if (objectForKey(reply, "responsecode").optionalString() == "_200") return nullptr;
    auto error = std::make_shared<QKErrorDescription>();
    error->setErrorMessage(objectForKey(reply, "errorinfo").optionalString());
    return error;
}

std::optional<std::string> QKIMBaseService::insecureEndpointReason(const std::string& url)
{
    const auto parts = platform::net::parseHttpUrl(url);
    if (!parts) return "\"" + url + "\" is no http or https address";
    if (parts->scheme == "https") return std::nullopt;
    const std::string& host = parts->host;
    const bool loopback = host == "localhost" || host.rfind("127.", 0) == 0 || host == "[::1]" || host == "::1";
    if (loopback) return std::nullopt;
    return "the chat service is reached over https only";
}

void QKIMBaseService::sendIMRequest(const std::string& url, const platform::DictionaryPtr& params,
    std::function<platform::Value(const platform::Value& reply)> convert, QKIMCompletion completion,
    QKIMFailure failure)
{
    // Replaces a null error with an empty description, so failure blocks can dereference what they
    // get.
    auto fail = [failure = std::move(failure)](const QKErrorDescriptionPtr& error) {
        if (failure) failure(error ? error : std::make_shared<QKErrorDescription>());
    };
    if (auto reason = insecureEndpointReason(url)) {
        // Nothing is sent: the reply would carry the shopper's chat password.
        auto error = std::make_shared<QKErrorDescription>();
        error->setErrorMessage(*reason);
        // Posted rather than called, so the failure block runs after this method has returned, as
        // it would for a network answer.
        platform::RunLoop::main().post([fail, error] { fail(error); });
        return;
    }
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(QKRequestMethodPost);
    wrapperPostRequest(params, request);
    sendWithBlocks<QKIMBaseService>(
        request,
        [fail, convert = std::move(convert), completion = std::move(completion)](
            QKIMBaseService& self, const QKASIFormDataRequestPtr& ended) {
            const platform::Value reply = self.getResponseJsonResult(ended);
            // Checked before the code, because without JSON the reason has to come from the
            // request, such as an HTTP status of 404.
            if (reply.isNil()) return fail(self.getErrorDescription(ended));
            if (auto error = checkResponseCode(reply)) return fail(error);
            // An empty convert passes the whole reply on unchanged.
            if (completion) completion(convert ? convert(reply) : reply);
        },
        [fail](QKIMBaseService& self, const QKASIFormDataRequestPtr& ended) { fail(self.getErrorDescription(ended)); },
        [fail] { fail(nullptr); });
}
