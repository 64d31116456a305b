#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Responder.h"

class KestoNetworkManager;

// The application's delegate. It is being put together piece by piece with the shell:
// for now creation only starts the network watcher, whose reports dismiss the
// no-network banner and connect or disconnect the customer-service chat. Main thread.
class KestoAppDelegate : public platform::Responder, public platform::ApplicationDelegate {
public:
    KestoAppDelegate();
    ~KestoAppDelegate() override;

private:
    // Network back (any non-zero status): the banner goes and the chat reconnects.
    // Network gone: the chat disconnects.
    static void networkStatusChanged(std::int32_t status, std::int32_t previous);

    std::shared_ptr<KestoNetworkManager> networkManager_;
};
