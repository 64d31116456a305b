#pragma once

#include <memory>

#include "framework/ShareKit/QKShareBaseModel.h"

// The text-message channel: the message, with the link after it when the message does not
// hold it, in the system composer. Nothing is shown on a device that cannot send texts.
// Main thread.
class QKShareSMSModel : public QKShareBaseModel {
public:
    static std::shared_ptr<QKShareSMSModel> make();
    using QKShareBaseModel::QKShareBaseModel;

    void sendContent(const platform::Value& params, Block completion, Block failure) override;
    static std::string messageBody(const QKShareVo& share);
};
