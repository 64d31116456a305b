#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"
#include "platform/ui/ViewController.h"

class KestoShareVo;

// What a host screen does when the page asks for a share without saying what: its own
// share of what it shows. Host screens with such a share derive from it.
class KestoH5ShareHandler {
public:
    virtual ~KestoH5ShareHandler() = default;
    virtual void handleShare() = 0;
};

// "openShareDialog": the share sheet with the page's title, text, picture and link,
// answered with the number 0 once the share was sent and 1 when it failed (nothing when
// the sheet is cancelled); without an argument, the host screen's own share, unanswered.
// Main thread.
class KestoH5ShareCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5ShareCommand> make(const std::shared_ptr<platform::ScriptBridge>& bridge);
    using KestoH5BaseCommand::KestoH5BaseCommand;

    void registerHandler() override;

    // The host screen, held weakly; the handler takes the one set when it was registered.
    std::shared_ptr<platform::ViewController> controller() const { return controller_.lock(); }
    void setController(std::weak_ptr<platform::ViewController> controller)
    {
        controller_ = std::move(controller);
    }

    void openSharePage(const std::optional<std::string>& data, ResponseCallback reply);
    // The share record the page's argument describes.
    static std::shared_ptr<KestoShareVo> shareVoWithArgument(const platform::Value& argument);

private:
    std::weak_ptr<platform::ViewController> controller_;
};
