/*
 * Declares the command that tells a page which kind of connection the app has.
 */
#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"

// "network_status": "1" on Wi-Fi, "2" on mobile data, "0" offline.
class KestoH5NetworkStatusCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5NetworkStatusCommand> make(
        const std::shared_ptr<platform::ScriptBridge>& bridge);
    using KestoH5BaseCommand::KestoH5BaseCommand;

    void registerHandler() override;
    // Static, so the status can be read without a command or a bridge.
    static std::string getNetworkStatus();
};
