/*
 * Answers the page's "open_cameraWidget" call in two steps. opencameraWidget hands this command to
 * the app's camera and keeps the page's callback; callbackfun later sends the tag through it. One
 * callback is kept, so a newer call replaces an older one.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5CameraCommand.h"

#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardCamera.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "platform/foundation/Json.h"

using namespace platform;

std::shared_ptr<KestoH5CameraCommand> KestoH5CameraCommand::make(const std::shared_ptr<ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5CameraCommand>(bridge);
}

void KestoH5CameraCommand::registerHandler()
{
    registerOwnHandler<KestoH5CameraCommand>("open_cameraWidget",
        [](KestoH5CameraCommand& self, const std::optional<std::string>& data, ResponseCallback reply) {
            self.opencameraWidget(data, std::move(reply));
        });
}

void KestoH5CameraCommand::opencameraWidget(const std::optional<std::string>&, ResponseCallback reply)
{
    // With no camera set, no window opens, but the callback is still kept.
    if (const auto& camera = KestoForwardSingleton::sharedInstance().forwardCamera())
        camera->showCameraWindowType("", nullptr, sharedAs<KestoH5CameraCommand>());
    callback_ = std::move(reply);
}

void KestoH5CameraCommand::callbackfun(const std::string& tag)
{
    // A tag that arrives before a page has called has nobody to hear it.
    if (!callback_) return;
    // Written by the JSON writer, so the page parses it whatever the tag holds.
    callback_(Value(jsonEncode(Value::dictionary({{"imgmark", Value(tag)}})).value_or("{}")));
}
