/*
 * Answers "login" by passing the page's argument on to the router as a dictionary, which is empty
 * when the argument is unusable.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5LoginCommand.h"

#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"

using namespace platform;

std::shared_ptr<KestoH5LoginCommand> KestoH5LoginCommand::make(const std::shared_ptr<ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5LoginCommand>(bridge);
}

void KestoH5LoginCommand::registerHandler()
{
    registerOwnHandler<KestoH5LoginCommand>(
        "login", [](KestoH5LoginCommand&, const std::optional<std::string>& data, ResponseCallback reply) {
            // The router reads "url" and "isreload" and continues after the login itself.
            KestoForwardSingleton::sharedInstance().forward().openLoginPageCompletion(
                argumentObject(data), [] {});
            // Sent as soon as the router call returns, so it says nothing about whether the user
            // logged in.
            reply(Value(""));
        });
}
