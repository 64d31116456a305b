#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"
#include "platform/ui/ViewController.h"

// "loadpage" opens an address in a new interactive web screen (and may drop screens beneath it);
// "open_browser" hands an address to the system.
class KestoH5OpenPageCommand : public KestoH5BaseCommand {
public:
    // initWithJavaScriptBridge:sourceController: (the host, held weakly).
    static std::shared_ptr<KestoH5OpenPageCommand> make(const std::shared_ptr<platform::ScriptBridge>& bridge,
        std::weak_ptr<platform::ViewController> sourceCtl);
    std::shared_ptr<platform::ViewController> sourceCtl() const { return sourceCtl_.lock(); }
    using KestoH5BaseCommand::KestoH5BaseCommand;

    void registerHandler() override;

private:
    std::weak_ptr<platform::ViewController> sourceCtl_;
};
