#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"

// "login": the router's login page, with the page's "url" and "isreload".
class KestoH5LoginCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5LoginCommand> make(const std::shared_ptr<platform::ScriptBridge>& bridge);
    using KestoH5BaseCommand::KestoH5BaseCommand;

    void registerHandler() override;
};
