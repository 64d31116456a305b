#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ComposerStandIn.h"

namespace platform {

enum class MessageComposerResult { Cancelled = 0, Sent = 1, Failed = 2 };
struct MessageComposerSettings {
    bool canSendText = true;
    // What a presented composer ends with; nullopt: it waits for finish().
    std::optional<MessageComposerResult> outcome = MessageComposerResult::Sent;
};

// The text-message composer as the client sees it: whether the device can send (a
// setting), presented with a body and recipients, finishing sent, failed or cancelled.
// Tests set the outcome; the run command sends. The delegate hears the result once.
class MessageComposer
    : public ComposerStandIn<MessageComposer, MessageComposerResult, MessageComposerSettings> {
public:
    using Result = MessageComposerResult;
    using Settings = MessageComposerSettings;

    static bool canSendText() { return settings().canSendText; }

    MessageComposer() = default;
    const std::string& body() const { return body_; }
    void setBody(std::string body) { body_ = std::move(body); }
    const std::vector<std::string>& recipients() const { return recipients_; }
    void setRecipients(std::vector<std::string> recipients) { recipients_ = std::move(recipients); }

private:
    std::string body_;
    std::vector<std::string> recipients_;
};

} // namespace platform
