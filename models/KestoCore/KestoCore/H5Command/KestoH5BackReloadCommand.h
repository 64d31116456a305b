#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"
#include "platform/ui/ViewController.h"

// "back_reload": the screen beneath the host reloads when the host goes back.
class KestoH5BackReloadCommand : public KestoH5BaseCommand {
public:
    // initWithJavaScriptBridge:sourceController: (the host, held weakly).
    static std::shared_ptr<KestoH5BackReloadCommand> make(
        const std::shared_ptr<platform::ScriptBridge>& bridge,
        std::weak_ptr<platform::ViewController> sourceCtl);
    std::shared_ptr<platform::ViewController> sourceCtl() const { return sourceCtl_.lock(); }
    using KestoH5BaseCommand::KestoH5BaseCommand;

    void registerHandler() override;

private:
    std::weak_ptr<platform::ViewController> sourceCtl_;
};
