/*
 * Answers "network_status" from the status stored in the shared data model, without probing the
 * network itself.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5NetworkStatusCommand.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"

using namespace platform;

std::shared_ptr<KestoH5NetworkStatusCommand> KestoH5NetworkStatusCommand::make(
    const std::shared_ptr<ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5NetworkStatusCommand>(bridge);
}

std::string KestoH5NetworkStatusCommand::getNetworkStatus()
{
    // The page's numbers run the other way round from the stored status.
    switch (KestoDataModelSingleton::sharedInstance().networkStatus()) {
    // A stored 1 is mobile data, which the page knows as "2"; a stored 2 is Wi-Fi, its "1".
    case 1:
        return "2";
    case 2:
        return "1";
    // 0 and unknown values, such as 7, are told to the page as offline.
    default:
        return "0";
    }
}

void KestoH5NetworkStatusCommand::registerHandler()
{
    registerOwnHandler<KestoH5NetworkStatusCommand>("network_status",
        [](KestoH5NetworkStatusCommand&, const std::optional<std::string>&, ResponseCallback reply) {
            reply(Value(getNetworkStatus()));
        });
}
