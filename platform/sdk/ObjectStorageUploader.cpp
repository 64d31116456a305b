/*
 * Sends one multipart POST per uploader and turns each ending, a transport error or a refused
 * second put() included, into a completion call with a status and a dictionary.
 */
#include "platform/sdk/ObjectStorageUploader.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"

namespace platform {

std::shared_ptr<ObjectStorageUploader> ObjectStorageUploader::make(std::string uploadHost)
{
    return std::shared_ptr<ObjectStorageUploader>(new ObjectStorageUploader(std::move(uploadHost)));
}

void ObjectStorageUploader::put(const Data& data, const std::string& token, Completion completion)
{
    auto self = std::static_pointer_cast<ObjectStorageUploader>(shared_from_this());
    if (started_) {
        // Posted rather than called here, so the completion does not run inside the caller's
        // put().
        RunLoop::main().post([completion] {
            if (completion) completion(0, Value(makeDictionary()));
        });
        return;
    }
    // Never cleared again, so another try after a failed upload needs a new uploader.
    started_ = true;
    HttpRequest request;
    request.url = uploadHost_ + "/";
    request.method = "POST";
    request.retryCount = 0;
    request.useCookies = false;
    request.multipartParts.push_back({"token", "", "", dataFromString(token)});
    request.multipartParts.push_back({"file", "file", "application/octet-stream", data});
    // The capture keeps the uploader until its report.
    HttpClient::shared().start(std::move(request), [self, completion](HttpResponse response) {
        Value reply;
        if (!response.isTransportError()) reply = jsonDecode(response.bodyString());
        if (!reply.isDictionary()) reply = Value(makeDictionary());
        // A transport error gives 0 with an empty dictionary; an HTTP error such as 403 keeps its
        // status and the JSON object that came with it.
        const int status = response.isTransportError() ? 0 : response.status;
        if (completion) completion(status, reply);
        (void)self;
    });
}

} // namespace platform
