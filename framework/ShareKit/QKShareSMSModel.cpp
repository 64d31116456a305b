/*
 * Sends a share record as a text message: the base class keeps the blocks, the body is built from
 * message and link, and the composer's result is translated into one completion or failure. As in
 * the other channels, the first such result ends the send.
 */
#include "framework/ShareKit/QKShareSMSModel.h"

#include "platform/foundation/Text.h"
#include "platform/sdk/MessageComposer.h"

using namespace platform;

std::shared_ptr<QKShareSMSModel> QKShareSMSModel::make()
{
    return std::make_shared<QKShareSMSModel>(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

std::string QKShareSMSModel::messageBody(const QKShareVo& share)
{
    const std::string message = share.message.value_or("");
    // The link is added after a space only if the message does not already contain it, compared
    // exactly and with case: "Hello" with link "LINK" gives "Hello LINK", while "Hello LINK" stays
    // as it is. A missing or empty link leaves the message alone.
    if (share.shareUrl && !share.shareUrl->empty() && !contains(message, *share.shareUrl))
        return message + " " + *share.shareUrl;
    return message;
}

void QKShareSMSModel::sendContent(const Value& params, Block completion, Block failure)
{
    // Stores the blocks first, because the composer's handler reports through them.
    QKShareBaseModel::sendContent(params, std::move(completion), std::move(failure));
    auto share = params["shareVo"].objectAs<QKShareVo>();
    setShareVo(share);
    resetKeyWindowLevel();
    if (!MessageComposer::canSendText()) return;
    auto composer = std::make_shared<MessageComposer>();
    // Without a record the composer still opens, with an empty body.
    composer->setBody(share ? messageBody(*share) : std::string());
    // Needs a model owned by a shared_ptr. The handler holds it weakly, so the caller must keep
    // the model alive until the composer closes to receive a result.
    std::weak_ptr<QKShareSMSModel> weak = std::static_pointer_cast<QKShareSMSModel>(shared_from_this());
    composer->present([weak](MessageComposer::Result result) {
        auto self = weak.lock();
        if (!self) return;
        switch (result) {
        case MessageComposer::Result::Sent:
            self->completionCallBack(Value::dictionary({{"message", Value("短信发送成功")}}));
            break;
        case MessageComposer::Result::Failed:
            self->failureCallBack(Value::dictionary({{"message", Value("短信发送失败")}}));
            break;
        // Cancelling reaches the failure block, with a text that differs from a real failure.
        case MessageComposer::Result::Cancelled:
            self->failureCallBack(Value::dictionary({{"message", Value("未发送短信")}}));
            break;
        default:
            self->failureCallBack(Value::dictionary({{"message", Value("未知错误")}}));
            break;
        }
    });
}
