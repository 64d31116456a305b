#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform {

// The text-message composer as the client sees it: whether the device can send (a
// setting), presented with a body and recipients, finishing sent, failed or cancelled.
// Tests set the outcome; the run command sends. The delegate hears the result once.
class MessageComposer : public Object {
public:
    enum class Result { Cancelled = 0, Sent = 1, Failed = 2 };
    struct Settings {
        bool canSendText = true;
        // What a presented composer ends with; nullopt: it waits for finish().
        std::optional<Result> outcome = Result::Sent;
    };
    using Completion = std::function<void(Result)>;

    static Settings& settings();
    static bool canSendText() { return settings().canSendText; }

    MessageComposer() = default;
    const std::string& body() const { return body_; }
    void setBody(std::string body) { body_ = std::move(body); }
    const std::vector<std::string>& recipients() const { return recipients_; }
    void setRecipients(std::vector<std::string> recipients) { recipients_ = std::move(recipients); }

    // Shows the composer; the completion runs on the main run loop with the outcome.
    void present(Completion completion);
    bool isPresented() const { return static_cast<bool>(completion_); }
    // Ends a composer that waits (tests).
    void finish(Result result);

    // The composers presented so far (tests read what was written).
    static std::vector<std::shared_ptr<MessageComposer>>& presented();

private:
    std::string body_;
    std::vector<std::string> recipients_;
    Completion completion_;
};

} // namespace platform
