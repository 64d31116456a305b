/*
 * Builds one multipart upload from the caller's dictionary and turns its answer into a delegate
 * call. The flag set before sending is what requestFinished compares, so an answer carrying
 * another flag goes straight on to the base class.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoPostsService.h"

#include "framework/Network/QKRequestTimeOut.h"
#include "platform/foundation/Format.h"

void KestoPostsService::publishPosts(const platform::Value& fields)
{
    auto request = QKASIFormDataRequest::requestWithURL(fields["topicUrl"].stringValue());
    request->setRequestMethod(QKRequestMethodPost);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(KestoPostsFlag::publishPosts);
    request->setAllowCompressedResponse(true);
    setOwnTimeOutSeconds(*request, uploadTimeOut);
    for (const char* key : {"subject", "content", "order_id"})
        if (const platform::Value value = fields[key]; !value.isNilOrNull()) request->setPostValue(value, key);
    // A slot without data is skipped and the others keep their number: photos in slots 1 and 3 go
    // out as attachment_1 and attachment_3.
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string key = platform::stringWithFormat("attachment_%d", slot);
        if (const platform::Data* jpeg = fields[key].data())
            request->addData(*jpeg, "topic.jpg", "image/jpeg", key);
    }
    send(request);
}

void KestoPostsService::requestFinished(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    auto delegate = std::dynamic_pointer_cast<KestoPostsServiceDelegate>(this->delegate());
    if (delegate && request->serviceMethodFlag() == KestoPostsFlag::publishPosts) {
        // nil (after the delegate heard didNetworkError) for a status outside 200...299.
        const platform::Value reply = getResponseJsonResult(request);
        if (!reply.isNil()) delegate->publishPostsFinish(reply);
    }
    // Reached for any non-null request, even when no delegate took the answer.
    QKNetworkWrapper::requestFinished(request);
}
