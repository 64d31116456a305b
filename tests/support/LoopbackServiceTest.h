#pragma once

#include "framework/Network/QKHostSettings.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"

// For tests of a service client against the loopback server: every host of the service
// is a path of the server, also after a restart. The server stops after the singletons
// have gone, so no handler outlives the test's members.
class LoopbackServiceTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        ASSERT_TRUE(server.start());
        QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
    }
    void TearDown() override
    {
        KestoTest::TearDown();
        server.stop();
    }
    void restart()
    {
        KestoTest::restart();
        QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
    }

    LoopbackServer server;
};
