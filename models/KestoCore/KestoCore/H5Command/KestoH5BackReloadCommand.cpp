/*
 * Handles the page's "back_reload" call by marking the host web screen for a reload and, if the
 * page sends an address, storing it there.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5BackReloadCommand.h"

#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"

using namespace platform;

std::shared_ptr<KestoH5BackReloadCommand> KestoH5BackReloadCommand::make(
    const std::shared_ptr<ScriptBridge>& bridge, std::weak_ptr<ViewController> sourceCtl)
{
    auto command = std::make_shared<KestoH5BackReloadCommand>(bridge);
    command->sourceCtl_ = std::move(sourceCtl);
    return command;
}

void KestoH5BackReloadCommand::registerHandler()
{
    registerOwnHandler<KestoH5BackReloadCommand>("back_reload",
        [](KestoH5BackReloadCommand& self, const std::optional<std::string>& data, ResponseCallback reply) {
            // Fails when the host is gone or is another kind of screen; the command then changes
            // nothing.
            if (auto host = std::dynamic_pointer_cast<KestoInteractionWapWebVCL>(self.sourceCtl())) {
                host->setBackReload(true);
                // A missing or empty url leaves the host's addresses alone, but the reload mark
                // stays set.
                if (auto url = argumentObject(data).objectForKey("url").optionalString();
                    url && !url->empty()) {
                    host->setUrl(*url);
                    host->setOriginalURL(*url);
                    host->setBackReloadUrl(*url);
                }
            }
            // Outside the host check, so the page gets its answer in either case.
            reply(Value(""));
        });
}
