#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One entry of the recent contacts, from the IM service or from the local message archive.
class QKIMRecentContactsVO : public platform::Object {
public:
    std::optional<std::string> userJID;
    std::optional<std::string> lastTime;
    std::optional<std::string> message;
    std::optional<std::string> senderjid;
    std::optional<std::string> senderNickname;

    static std::shared_ptr<QKIMRecentContactsVO> convertJSON(const platform::Value& json);
};
