/*
 * Sends a share record by mail: the blocks are stored in the base class, a composer is filled from
 * the record and presented, and its result is turned into one completion or failure with a text to
 * show. That result ends the send, since the base class then drops the blocks.
 */
#include "framework/ShareKit/QKShareMailModel.h"

#include "platform/sdk/MailComposer.h"

using namespace platform;

std::shared_ptr<QKShareMailModel> QKShareMailModel::make()
{
    return std::make_shared<QKShareMailModel>(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

void QKShareMailModel::sendContent(const Value& params, Block completion, Block failure)
{
    // Must come before the composer is presented, as its result is delivered through the blocks
    // stored here.
    QKShareBaseModel::sendContent(params, std::move(completion), std::move(failure));
    auto share = params["shareVo"].objectAs<QKShareVo>();
    setShareVo(share);
    resetKeyWindowLevel();
    if (!MailComposer::canSendMail()) return;
    auto composer = std::make_shared<MailComposer>();
    // A missing record or title gives an empty subject; the body below follows the same rule.
    composer->setSubject(share ? share->title.value_or("") : std::string());
    composer->setMessageBody(share ? share->message.value_or("") : std::string(), false);
    composer->setToRecipients({""});
    composer->setModalTransitionStyle(MailComposer::Transition::CrossDissolve);
    // The cast relies on the model being owned by a shared_ptr, as make() provides. The weak
    // pointer keeps the composer's handler from extending the model's life; if the model is gone,
    // the result is dropped.
    std::weak_ptr<QKShareMailModel> weak = std::static_pointer_cast<QKShareMailModel>(shared_from_this());
    composer->present([weak](MailComposer::Result result) {
        auto self = weak.lock();
        if (!self) return;
        switch (result) {
        case MailComposer::Result::Cancelled:
            self->failureCallBack(Value::dictionary({{"message", Value("未发送邮件")}}));
            break;
        // A saved draft counts as completion although nothing was sent, whereas cancelling is
        // reported as a failure with its own text.
        case MailComposer::Result::Saved:
            self->completionCallBack(Value::dictionary({{"message", Value("邮件已保存")}}));
            break;
        case MailComposer::Result::Sent:
            self->completionCallBack(Value::dictionary({{"message", Value("邮件发送成功")}}));
            break;
        case MailComposer::Result::Failed:
            self->failureCallBack(Value::dictionary({{"message", Value("邮件发送失败")}}));
            break;
        default:
            self->failureCallBack(Value::dictionary({{"message", Value("未知错误")}}));
            break;
        }
    });
}
