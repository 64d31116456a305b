#include "models/KestoCore/KestoCore/H5Command/KestoH5UploadImgCommand.h"

#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardCamera.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/H5Command/KestoUploadFileManage.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/ImageCodec.h"

using namespace platform;

std::shared_ptr<KestoH5UploadImgCommand> KestoH5UploadImgCommand::make(
    const std::shared_ptr<ScriptBridge>& bridge)
{
    auto command = std::make_shared<KestoH5UploadImgCommand>(bridge);
    std::weak_ptr<KestoH5UploadImgCommand> weak = command;
    auto tagOf
        = [](const Value& result) { return result.objectForKey("picName").optionalString().value_or(""); };
    command->uploadFileManage_->setSuccessfullCallback([weak, tagOf](const Value& result) {
        if (auto self = weak.lock()) self->answer(successAnswer(result.objectForKey("dic"), tagOf(result)));
    });
    command->uploadFileManage_->setFailureCallback([weak, tagOf](const Value& result) {
        if (auto self = weak.lock()) self->answer(failureAnswer(tagOf(result)));
    });
    return command;
}

KestoH5UploadImgCommand::KestoH5UploadImgCommand(const std::shared_ptr<ScriptBridge>& bridge)
    : KestoH5BaseCommand(bridge)
    , uploadFileManage_(KestoUploadFileManage::make())
{
}

void KestoH5UploadImgCommand::registerHandler()
{
    registerOwnHandler<KestoH5UploadImgCommand>("start_upload",
        [](KestoH5UploadImgCommand& self, const std::optional<std::string>& data, ResponseCallback reply) {
            self.startupload(data, std::move(reply));
        });
}

std::string KestoH5UploadImgCommand::successAnswer(const Value& reply, const std::string& tag)
{
    if (!reply.isDictionary()) return failureAnswer(tag);
    // The service's members first, then the two of the client, written by the JSON
    // writer: a body ending in a line break or holding its own "imgmark" stays one object.
    Value answer = Value::dictionary({});
    auto& members = *answer.dictionaryPtr();
    for (const auto& [key, value] : *reply.dictionaryPtr())
        if (key != "imgmark" && key != "cli_status") members.setObject(key, value);
    members.setObject("imgmark", Value(tag));
    members.setObject("cli_status", Value("0"));
    auto text = jsonEncode(answer);
    return text ? *text + " " : failureAnswer(tag);
}

std::string KestoH5UploadImgCommand::failureAnswer(const std::string& tag)
{
    Value answer = Value::dictionary({{"imgmark", Value(tag)}, {"cli_status", Value("1")}});
    return jsonEncode(answer).value_or("{}") + " ";
}

void KestoH5UploadImgCommand::answer(const std::string& text)
{
    if (callback_) callback_(Value(text));
}

void KestoH5UploadImgCommand::startupload(const std::optional<std::string>& data, ResponseCallback reply)
{
    callback_ = std::move(reply);
    const Value argument = argumentObject(data);
    const auto url = argument.objectForKey("api_url").optionalString();
    const auto tag = argument.objectForKey("imgmark").optionalString();
    if (!url || !tag) return;
    // Pictures go to web addresses only: a page must not have the client post the
    // user's photo through any other scheme.
    if (!hasPrefix(*url, "http://") && !hasPrefix(*url, "https://")) {
        answer(failureAnswer(*tag));
        return;
    }
    const auto& camera = KestoForwardSingleton::sharedInstance().forwardCamera();
    if (!camera) return;
    const auto& pictures = camera->imgDic();
    const auto found = pictures.find(*tag);
    if (found == pictures.end() || !found->second) return;
    const auto png = encodePNG(*found->second);
    if (!png) return;
    uploadFileManage_->uploadFile(*png, *tag, *url);
}
