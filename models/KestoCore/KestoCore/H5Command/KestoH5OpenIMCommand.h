/*
 * Declares a command that keeps the base's empty registerHandler, so registering it leaves the
 * bridge as it was.
 */
#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"

// The chat command: registers nothing.
class KestoH5OpenIMCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5OpenIMCommand> make(const std::shared_ptr<platform::ScriptBridge>& bridge);
    using KestoH5BaseCommand::KestoH5BaseCommand;
};
