/*
 * Posts pictures to a web page's address and sorts each reply into success or failure. uploadFile
 * reserves the tag and upload builds and queues the request. The request's blocks then judge the
 * answer, and both outcome methods release the tag before they tell the caller. The tag thus ties
 * the whole path together: it names the file, travels in the error and comes back as "picName".
 * Callbacks are reached through a later main-queue step.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoUploadFileManage.h"

#include "framework/Core/QKURLCache.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/Text.h"

using namespace platform;

namespace {

bool isWebAddress(std::string_view text)
{
    return hasPrefix(text, "http://") || hasPrefix(text, "https://");
}

// "code" as a text: a number or flag by its description; absent for null, containers
// and nothing.
std::optional<std::string> codeOf(const Value& reply)
{
    const Value code = reply.objectForKey("code");
    if (auto text = code.optionalString()) return text;
    if (code.isNumber()) return code.description();
    return std::nullopt;
}

} // namespace

std::shared_ptr<KestoUploadFileManage> KestoUploadFileManage::make()
{
    return std::make_shared<KestoUploadFileManage>();
}

KestoUploadFileManage::KestoUploadFileManage() = default;

std::string KestoUploadFileManage::uploadURL(const std::string& url)
{
    // An address with a query of its own keeps it.
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "source=replay";
}

void KestoUploadFileManage::uploadFile(const Data& data, const std::string& tag, const std::string& url)
{
    // begin refuses a tag that is still in flight. Calling upload directly skips this reservation,
    // so repeated calls for one tag are not held back there.
    if (!uploads_.begin(tag)) return;
    upload(data, tag, url);
}

void KestoUploadFileManage::upload(const Data& data, const std::string& tag, const std::string& url)
{
    auto request = QKASIFormDataRequest::requestWithURL(uploadURL(url));
    request->setRequestMethod(QKRequestMethodPost);
    request->addData(data, tag + ".png", "image/png", "uploadImg");
    request->setUserInfo(Value::dictionary({{"tag", Value(tag)}}));

    // The request stores these blocks, so a strong capture of the request would be a cycle that
    // keeps it alive, and one of the manager would tie its life to the upload.
    std::weak_ptr<KestoUploadFileManage> weak = sharedAs<KestoUploadFileManage>();
    std::weak_ptr<QKASIFormDataRequest> weakRequest = request;
    auto fail = [tag](KestoUploadFileManage& self, const QKASIFormDataRequestPtr& ended) {
        auto error = self.getErrorDescription(ended);
        // postUploadFailNotification learns the tag only from the error; without it the
        // reservation would stay and later uploads of this picture would be ignored.
        error->setTag(tag);
        self.postUploadFailNotification(error);
    };
    request->setCompletionBlock([weak, weakRequest, tag, data, fail] {
        auto self = weak.lock();
        auto ended = weakRequest.lock();
        if (!self || !ended) return;
        const Value reply = self->getResponseJsonResult(ended);
        // Only an object carries a "code"; anything else is a failed upload.
        if (!reply.isDictionary()) return fail(*self, ended);
        self->postUploadSuccessfulNotification(tag, codeOf(reply), data, reply, ended->responseString());
    });
    request->setFailedBlock([weak, weakRequest, fail] {
        auto self = weak.lock();
        auto ended = weakRequest.lock();
        if (self && ended) fail(*self, ended);
    });
    uploads_.send(request);
}

void KestoUploadFileManage::postUploadSuccessfulNotification(const std::string& tag,
    const std::optional<std::string>& code, const Data& imageData, const Value& dict,
    const std::string& responseData)
{
    // The fail path finishes the tag itself, hence the early return. A reply {"code": "1"}
    // therefore ends in the failure callback although the request itself completed.
    if (!code || *code == "1") {
        auto error = std::make_shared<QKErrorDescription>();
        error->setTag(tag);
        postUploadFailNotification(error);
        return;
    }
    // Only a web address names a cache entry: any other "code" ("bundle://...",
    // "documents://...") would replace a picture the app relies on.
    if (isWebAddress(*code)) QKURLCache::sharedCache()->storeData(imageData, *code);
    uploads_.finish(tag);
    Value result = Value::dictionary({
        {"successful", Value(true)},
        {"datastring", Value(responseData)},
        {"dic", dict},
        {"picName", Value(tag)},
    });
    std::weak_ptr<KestoUploadFileManage> weak = sharedAs<KestoUploadFileManage>();
    // The callback is looked up when the step runs, so one set in the meantime gets the result.
    // The tag is already free by then, and the callback may upload the same picture again.
    dispatchMainAsync([weak, result] {
        auto self = weak.lock();
        if (self && self->successfullCallback_) self->successfullCallback_(result);
    });
}

void KestoUploadFileManage::postUploadFailNotification(const QKErrorDescriptionPtr& error)
{
    // A null error or one without a tag still yields a "picName", as empty text.
    const std::string tag = error ? error->tag().value_or("") : std::string();
    uploads_.finish(tag);
    std::weak_ptr<KestoUploadFileManage> weak = sharedAs<KestoUploadFileManage>();
    dispatchMainAsync([weak, tag] {
        auto self = weak.lock();
        if (self && self->failureCallback_)
            self->failureCallback_(Value::dictionary({{"picName", Value(tag)}}));
    });
}
