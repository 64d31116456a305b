#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/Network/QKKeyedRequestQueue.h"
#include "framework/QKSDK/QKIM/Common/Service/QKIMBaseService.h"
#include "platform/foundation/Value.h"

// Posted on the main queue with no object. Upload: "tag", "successful" and, on success,
// "imageURLString". Download: "urlString", "successful".
inline constexpr const char* QKIMFileUploadDidFinishNotification = "QKIMFileUploadDidFinishNotification";
inline constexpr const char* QKIMImageDownloadDidFinishNotification = "QKIMImageDownloadDidFinishNotification";

// Moves the chat's pictures: uploads the shopper's to the IM service (the returned address
// goes into a "[img:…]" text) and downloads the ones messages name into the URL cache. At
// most three uploads and three downloads at a time, one per tag or address. Main thread.
class QKIMFileManage : public QKIMBaseService {
public:
    static constexpr int maxConcurrentTransfers = 3;

    static QKIMFileManage& sharedInstance();
    QKIMFileManage() = default;

    // Nothing for no bytes, or while the tag is uploading.
    void uploadFile(const std::optional<platform::Data>& data, const std::string& tag);
    // Nothing for no address, while it is downloading, or when the disk cache holds it.
    void downloadPhoto(const std::optional<std::string>& urlString);

    // The upload address, the manager's token escaped as a query value.
    static std::string uploadURL();
    const QKKeyedRequestQueue& uploads() const { return uploads_; }
    const QKKeyedRequestQueue& downloads() const { return downloads_; }

private:
    void uploadFinished(const std::string& tag, const platform::Data& data, const std::optional<std::string>& url);
    void downloadFinished(const std::string& url, bool successful);

    QKKeyedRequestQueue uploads_ {maxConcurrentTransfers};
    QKKeyedRequestQueue downloads_ {maxConcurrentTransfers};
};
