#pragma once

#include <memory>

#include "framework/ShareKit/QKShareBaseModel.h"

// The mail channel: the record's title as subject and its message as plain text in the
// system composer, to one empty address. Nothing is shown when the device cannot mail.
// Main thread.
class QKShareMailModel : public QKShareBaseModel {
public:
    static std::shared_ptr<QKShareMailModel> make();
    using QKShareBaseModel::QKShareBaseModel;

    void sendContent(const platform::Value& params, Block completion, Block failure) override;
};
