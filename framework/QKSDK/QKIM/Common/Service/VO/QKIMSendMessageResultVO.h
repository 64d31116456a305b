#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/XmlElement.h"

// The outcome of a sent message, or the content of a received one.
class QKIMSendMessageResultVO : public platform::Object {
public:
    // Received and sent: true; a send that failed: false.
    bool successful = false;
    std::optional<std::string> message;
    // The text of the message's "attachement" child, when it has one.
    std::optional<std::string> base64ImageString;
    // The peer: "from" of a received message, "to" of a sent one.
    std::optional<std::string> remoteJID;
    // Kept so that a failed message can be sent again.
    platform::XmlElement xmppMessage;
};
