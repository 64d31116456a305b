#include "framework/QKSDK/QKIM/Common/QKIMFileManage.h"

#include "framework/Core/QKAdditions.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/ImageCodec.h"

using platform::Value;

namespace {

void postOnMain(const char* name, Value userInfo)
{
    platform::dispatchMainAsync([name, userInfo] {
        platform::NotificationCenter::defaultCenter().postNotificationName(name, nullptr, userInfo);
    });
}

} // namespace

QKIMFileManage& QKIMFileManage::sharedInstance()
{
    return platform::Singleton<QKIMFileManage>::shared();
}

std::string QKIMFileManage::uploadURL()
{
    // The token is a query value: every character of URL syntax in it is escaped.
    const std::string token = QKIMManage::sharedInstance().token().value_or("");
    return QKImUrlBase() + "/com.morvel.im.fileManager/im/upload/uploadImage?token="
        + platform::percentEncode(token, "!$&'()*+,/:;=?@%#[]");
}

void QKIMFileManage::uploadFile(const std::optional<platform::Data>& data, const std::string& tag)
{
    if (!data || !uploads_.begin(tag)) return;
    const std::string url = uploadURL();
    if (insecureEndpointReason(url)) { // the address carries the chat's token
        uploadFinished(tag, *data, std::nullopt);
        return;
    }
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setRequestMethod(QKRequestMethodPost);
    request->addData(*data, tag + ".png", "image/png", "file");
    request->setUserInfo(Value::dictionary({{"tag", Value(tag)}}));
    std::weak_ptr<QKIMFileManage> weak = sharedAs<QKIMFileManage>();
    std::weak_ptr<QKASIFormDataRequest> weakRequest = request;
    const platform::Data bytes = *data;
    request->setCompletionBlock([weak, weakRequest, tag, bytes] {
        auto self = weak.lock();
        auto ended = weakRequest.lock();
        if (!self || !ended) return;
        const Value reply = self->getResponseJsonResult(ended);
        std::optional<std::string> address;
        if (!checkResponseCode(reply)) address = objectForKey(objectForKey(reply, "data"), "url").optionalString();
        self->uploadFinished(tag, bytes, address);
    });
    request->setFailedBlock([weak, tag, bytes] {
        if (auto self = weak.lock()) self->uploadFinished(tag, bytes, std::nullopt);
    });
    uploads_.send(request);
}

void QKIMFileManage::uploadFinished(
    const std::string& tag, const platform::Data& data, const std::optional<std::string>& url)
{
    const bool successful = url && !url->empty();
    // The cell then shows the picture without downloading it again.
    if (successful) QKURLCache::sharedCache()->storeData(data, *url);
    uploads_.finish(tag);
    Value info = Value::dictionary({{"tag", Value(tag)}, {"successful", Value(successful)}});
    if (successful) info.dictionary()->setObject("imageURLString", Value(*url));
    postOnMain(QKIMFileUploadDidFinishNotification, info);
}

void QKIMFileManage::downloadPhoto(const std::optional<std::string>& urlString)
{
    if (!urlString) return;
    const std::string url = *urlString;
    if (downloads_.isInFlight(url) || QKURLCache::sharedCache()->hasImageForURL(url, true)) return;
    downloads_.begin(url);
    if (!platform::hasPrefix(url, "http://") && !platform::hasPrefix(url, "https://")) {
        downloadFinished(url, false);
        return;
    }
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setRequestMethod(QKRequestMethodGet);
    std::weak_ptr<QKIMFileManage> weak = sharedAs<QKIMFileManage>();
    std::weak_ptr<QKASIFormDataRequest> weakRequest = request;
    request->setCompletionBlock([weak, weakRequest, url] {
        auto self = weak.lock();
        auto ended = weakRequest.lock();
        if (!self || !ended) return;
        const int status = ended->responseStatusCode();
        auto image = status >= 200 && status < 300 ? DataToImage(ended->responseData()) : nullptr;
        if (image) {
            auto cache = QKURLCache::sharedCache();
            cache->storeImage(image, url);
            if (auto png = platform::encodePNG(*image)) cache->storeData(*png, url);
        }
        // Bytes that are no picture cached nothing: reported as failed, so the row offers
        // to download again.
        self->downloadFinished(url, image != nullptr);
    });
    request->setFailedBlock([weak, url] {
        if (auto self = weak.lock()) self->downloadFinished(url, false);
    });
    downloads_.send(request);
}

void QKIMFileManage::downloadFinished(const std::string& url, bool successful)
{
    downloads_.finish(url);
    postOnMain(QKIMImageDownloadDidFinishNotification,
        Value::dictionary({{"urlString", Value(url)}, {"successful", Value(successful)}}));
}
