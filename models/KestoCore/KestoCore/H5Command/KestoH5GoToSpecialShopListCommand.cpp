/*
 * Answers "goto_speciallist" by having the router open its special shop page, then replies with an
 * empty string. Both the page's argument and the router's completion are ignored, so the reply
 * merely says that the call was handled.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5GoToSpecialShopListCommand.h"

#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"

using namespace platform;

std::shared_ptr<KestoH5GoToSpecialShopListCommand> KestoH5GoToSpecialShopListCommand::make(
    const std::shared_ptr<ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5GoToSpecialShopListCommand>(bridge);
}

void KestoH5GoToSpecialShopListCommand::registerHandler()
{
    registerOwnHandler<KestoH5GoToSpecialShopListCommand>("goto_speciallist",
        [](KestoH5GoToSpecialShopListCommand&, const std::optional<std::string>&, ResponseCallback reply) {
            KestoForwardSingleton::sharedInstance().forward().openSpecialShop(Value(), [] {});
            reply(Value(""));
        });
}
