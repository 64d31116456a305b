#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"

// "open_cameraWidget": the user takes or chooses a picture through the app's camera,
// which keeps it under a picture tag; the page hears {"imgmark": tag}. No picture, no
// answer. Main thread.
class KestoH5CameraCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5CameraCommand> make(const std::shared_ptr<platform::ScriptBridge>& bridge);
    using KestoH5BaseCommand::KestoH5BaseCommand;

    void registerHandler() override;
    void opencameraWidget(const std::optional<std::string>& data, ResponseCallback reply);
    // Answers the latest call with the tag.
    void callbackfun(const std::string& tag);

    const ResponseCallback& callback() const { return callback_; }
    void setCallback(ResponseCallback callback) { callback_ = std::move(callback); }

private:
    ResponseCallback callback_;
};
