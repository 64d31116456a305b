#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"

// "goto_home": back to the root screen with the home tab.
class KestoH5GoToHomePageCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5GoToHomePageCommand> make(
        const std::shared_ptr<platform::ScriptBridge>& bridge);
    using KestoH5BaseCommand::KestoH5BaseCommand;

    void registerHandler() override;
};
