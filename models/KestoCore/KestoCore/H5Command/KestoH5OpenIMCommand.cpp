/*
 * Creates the chat command, which adds nothing to the base's behaviour.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5OpenIMCommand.h"

std::shared_ptr<KestoH5OpenIMCommand> KestoH5OpenIMCommand::make(
    const std::shared_ptr<platform::ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5OpenIMCommand>(bridge);
}
