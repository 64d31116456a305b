#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "framework/Network/QKKeyedRequestQueue.h"
#include "platform/foundation/Value.h"

// Uploads the pictures of web pages: each a PNG in a multipart POST to the page's
// address, at most three at a time and one at a time per picture tag. The outcome goes
// to one of the two callbacks: {"successful", "datastring" (the reply body), "dic" (the
// reply object), "picName" (the tag)} or {"picName"}. Main thread; an upload keeps
// running when the manager goes, and then reaches nobody.
class KestoUploadFileManage : public QKBaseNetworkApi {
public:
    using Callback = std::function<void(const platform::Value& result)>;
    static constexpr int maxConcurrentUploads = 3;

    static std::shared_ptr<KestoUploadFileManage> make();
    KestoUploadFileManage();

    void setSuccessfullCallback(Callback callback) { successfullCallback_ = std::move(callback); }
    void setFailureCallback(Callback callback) { failureCallback_ = std::move(callback); }

    // Ignored while the tag is uploading.
    void uploadFile(const platform::Data& data, const std::string& tag, const std::string& url);
    void upload(const platform::Data& data, const std::string& tag, const std::string& url);
    // code: the reply's "code"; absent or "1" takes the failure path.
    void postUploadSuccessfulNotification(const std::string& tag, const std::optional<std::string>& code,
        const platform::Data& imageData, const platform::Value& dict, const std::string& responseData);
    void postUploadFailNotification(const QKErrorDescriptionPtr& error);

    // The upload address of a page's address: "source=replay" added to its query.
    static std::string uploadURL(const std::string& url);
    bool isUploading(const std::string& tag) const { return uploads_.isInFlight(tag); }
    const std::shared_ptr<QKNetworkQueue>& uploadPhotoRequestQueue() const { return uploads_.queue(); }

private:
    Callback successfullCallback_;
    Callback failureCallback_;
    // The tags in flight and their requests.
    QKKeyedRequestQueue uploads_ {maxConcurrentUploads};
};
