#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ComposerStandIn.h"

namespace platform {

enum class MailComposerResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };
struct MailComposerSettings {
    bool canSendMail = true;
    // What a presented composer ends with; nullopt: it waits for finish().
    std::optional<MailComposerResult> outcome = MailComposerResult::Sent;
};

// The mail composer as the client sees it: whether the device can send mail (a setting),
// presented with subject, plain-text body, recipients and a transition style, finishing
// cancelled, saved, sent or failed. Tests set the outcome; the run command sends. Nothing
// leaves the machine.
class MailComposer : public ComposerStandIn<MailComposer, MailComposerResult, MailComposerSettings> {
public:
    using Result = MailComposerResult;
    using Settings = MailComposerSettings;
    enum class Transition { CoverVertical, FlipHorizontal, CrossDissolve };

    static bool canSendMail() { return settings().canSendMail; }

    MailComposer() = default;
    const std::string& subject() const { return subject_; }
    void setSubject(std::string subject) { subject_ = std::move(subject); }
    const std::string& body() const { return body_; }
    bool bodyIsHTML() const { return bodyIsHTML_; }
    void setMessageBody(std::string body, bool isHTML)
    {
        body_ = std::move(body);
        bodyIsHTML_ = isHTML;
    }
    const std::vector<std::string>& toRecipients() const { return recipients_; }
    void setToRecipients(std::vector<std::string> recipients) { recipients_ = std::move(recipients); }
    Transition modalTransitionStyle() const { return transition_; }
    void setModalTransitionStyle(Transition style) { transition_ = style; }

private:
    std::string subject_;
    std::string body_;
    bool bodyIsHTML_ = false;
    std::vector<std::string> recipients_;
    Transition transition_ = Transition::CoverVertical;
};

} // namespace platform
