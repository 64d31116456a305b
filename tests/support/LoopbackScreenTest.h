#pragma once

#include <functional>

#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WindowTest.h"

// A screen in the key window on the virtual clock, against the loopback server: every host
// of the service is a path of the server and the network reads as Wi-Fi. The server stops
// after the window and the singletons have gone, so no handler outlives the test's members.
class LoopbackScreenTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(server.start());
        useServer();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        server.stop();
    }

    // A restart as the base fixture's, after which the service is still the server.
    void restart()
    {
        WindowTest::restart();
        useServer();
    }

    // Turns the main run loop, laying the window out each turn, until done() holds (true)
    // or the hang guard is up (false; the bound is hangGuard(timeoutSeconds)).
    bool waitFor(const std::function<bool()>& done, double timeoutSeconds = kHangGuardSeconds)
    {
        return waitUntil(
            [&] {
                if (window) window->layoutIfNeeded();
                return done();
            },
            timeoutSeconds);
    }

    LoopbackServer server;

private:
    void useServer()
    {
        QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
    }
};
