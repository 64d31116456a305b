/*
 * Passes the page's favourite calls to the host screen and keeps the latest callback for it to
 * answer through. The controller must be set before registerHandler, which captures it for both
 * handlers.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5FavoriteCommand.h"

#include "models/KestoCore/KestoCore/Web/KestoOperationalWebVCL.h"

using namespace platform;

std::shared_ptr<KestoH5FavoriteCommand> KestoH5FavoriteCommand::make(
    const std::shared_ptr<ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5FavoriteCommand>(bridge);
}

void KestoH5FavoriteCommand::registerHandler()
{
    // The host as it is now: a screen that takes the command over later is the same host.
    std::weak_ptr<KestoOperationalWebVCL> host = controller_;
    registerOwnHandler<KestoH5FavoriteCommand>("favorite",
        [host](KestoH5FavoriteCommand& self, const std::optional<std::string>& data, ResponseCallback reply) {
            // Kept before the host is asked, so the host finds it even if it answers during the
            // call.
            self.handleFavoriteCallbadk_ = std::move(reply);
            const auto cmd = argumentObject(data).objectForKey("cmd").optionalString();
            if (!cmd || cmd->empty()) {
                // Never answered; an earlier call waiting for the host is dropped too.
                self.handleFavoriteCallbadk_ = nullptr;
                return;
            }
            auto controller = host.lock();
            if (!controller) return;
            // Any other non-empty cmd, "cancel_favorite" for one, counts as a removal.
            if (*cmd == "to_favorite")
                controller->addFavorite();
            else
                controller->deleteFavorite();
        });
    registerOwnHandler<KestoH5FavoriteCommand>("getfav_status",
        [host](KestoH5FavoriteCommand& self, const std::optional<std::string>&, ResponseCallback reply) {
            // Copied rather than moved, because it is called again below.
            self.handleFavoriteCallbadk_ = reply;
            auto controller = host.lock();
            const auto favourite = controller ? controller->isAddedToFavorite() : std::nullopt;
            // No answer goes out when the host is gone or cannot tell.
            if (favourite) reply(Value(*favourite ? "1" : "0"));
        });
}
