/*
 * Answers "goto_home" by asking the router for its home page and then replying with an empty
 * string. The handler is put on the bridge directly and holds no command, so it does not depend on
 * the command staying alive.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5GoToHomePageCommand.h"

#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"

using namespace platform;

std::shared_ptr<KestoH5GoToHomePageCommand> KestoH5GoToHomePageCommand::make(
    const std::shared_ptr<ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5GoToHomePageCommand>(bridge);
}

void KestoH5GoToHomePageCommand::registerHandler()
{
    // The handler needs nothing of the command.
    if (auto bridge = javascriptBridge())
        bridge->registerHandler("goto_home", [](const std::optional<std::string>&, ResponseCallback reply) {
            KestoForwardSingleton::sharedInstance().forward().openHomePage(Value());
            reply(Value(""));
        });
}
