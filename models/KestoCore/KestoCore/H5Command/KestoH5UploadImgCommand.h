#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"

class KestoUploadFileManage;

// "start_upload": sends a picture the app's camera keeps, by its tag, to the page's
// http or https "api_url". The page hears the service's reply object with "imgmark" and
// "cli_status" "0" added, or {"imgmark", "cli_status": "1"} when the upload failed; the
// answers of every upload in flight go to the latest call. A tag without a picture or
// one already uploading gets no answer. Main thread.
class KestoH5UploadImgCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5UploadImgCommand> make(
        const std::shared_ptr<platform::ScriptBridge>& bridge);
    explicit KestoH5UploadImgCommand(const std::shared_ptr<platform::ScriptBridge>& bridge);

    void registerHandler() override;
    void startupload(const std::optional<std::string>& data, ResponseCallback reply);

    // The answers, each with one blank at its end.
    static std::string successAnswer(const platform::Value& reply, const std::string& tag);
    static std::string failureAnswer(const std::string& tag);

    const std::shared_ptr<KestoUploadFileManage>& uploadFileManage() const { return uploadFileManage_; }
    const ResponseCallback& callback() const { return callback_; }
    void setCallback(ResponseCallback callback) { callback_ = std::move(callback); }

private:
    void answer(const std::string& text);

    std::shared_ptr<KestoUploadFileManage> uploadFileManage_;
    ResponseCallback callback_;
};
