#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"

// One message of the chat history.
class QKIMMessageVO : public platform::Object {
public:
    // Never null: a missing user converts to an empty record.
    std::shared_ptr<QKIMUserVO> accepter = std::make_shared<QKIMUserVO>();
    std::shared_ptr<QKIMUserVO> sender = std::make_shared<QKIMUserVO>();
    // The body as sent, picture links included.
    std::optional<std::string> message;
    std::optional<std::string> uid;
    std::optional<std::string> createtime;
    // Not read from JSON.
    std::optional<std::string> base64ImageString;

    static std::shared_ptr<QKIMMessageVO> convertJSONT(const platform::Value& json);
};
