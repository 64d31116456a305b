/*
 * Runs the reconnect module against a real test server, with its waits on a virtual clock. The
 * delegate counts how often it is asked, which shows when an attempt was due, and the client's
 * recorder shows which connects, authentications and disconnects followed. Time is moved by hand,
 * but network events still have to be awaited on the run loop before the clock goes on.
 */
#include "platform/net/XmppReconnect.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/VirtualClock.h"
#include "tests/support/XmppTest.h"

namespace platform {
namespace {

class XmppReconnectTest : public XmppTest {
protected:
    // Being asked comes right before connecting, so asked counts due attempts even when allow is
    // false and no connect follows.
    struct Counter : XmppReconnectDelegate {
        int asked = 0;
        bool allow = true;
        bool xmppReconnectShouldAttemptAutoReconnect(XmppReconnect&) override
        {
            ++asked;
            return allow;
        }
    };
    // Authenticates again on each connect, as the chat's connection manager does.
    struct Authenticator : XmppStreamDelegate {
        std::string password;
        // The module only connects; without this a retried stream would never authenticate, and
        // its retry count would not be reset.
        void xmppStreamDidConnect(XmppStream& stream) override { stream.authenticateWithPassword(password); }
    };

    void attach(Client& c, const std::string& user)
    {
        reconnect = XmppReconnect::make();
        reconnect->activate(c.stream);
        reconnect->setDelegate(counter);
        authenticator->password = "pw-" + user;
        c.stream->addDelegate(authenticator);
    }
    int count(const Client& c, const std::string& event)
    {
        return static_cast<int>(std::count(c.recorder->events.begin(), c.recorder->events.end(), event));
    }

    VirtualClockScope clock;
    std::shared_ptr<XmppReconnect> reconnect;
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    std::shared_ptr<Authenticator> authenticator = std::make_shared<Authenticator>();
};

// A server of the test's own, stopped when the test ends, however it ends.
struct OwnServer {
    std::optional<XmppTestServer> server;
    ~OwnServer()
    {
        // A failed assertion returns from the test early, so stopping is left to this destructor;
        // a server that failed to start is passed over.
        if (server) server->stop();
    }
};

TEST_F(XmppReconnectTest, OnlyAnEndThatCanHealIsTriedAgainTwoSecondsLater)
{
    std::string error;
    OwnServer held {XmppTestServer::start(sandbox.path() + "/own-server", &error)};
    auto& own = held.server;
    ASSERT_TRUE(own) << error;
    // tried says whether an attempt must follow the end. With refusedPassword the login fails
    // first, and then even a restart, which alone would be retried, must not be.
    struct Case {
        std::string name;
        std::function<void(const std::string& user)> end; // ends the session
        bool tried;
        bool refusedPassword = false;
    };
    auto restart = [&](const std::string&) {
        std::string why;
        ASSERT_TRUE(own->restart(&why)) << why;
    };
    // Holds the second session's stream beyond the lambda that made it, so that session lasts
    // until the case has been checked.
    std::shared_ptr<XmppStream> other;
    const std::vector<Case> cases = {
        {"the server restarts", restart, true},
        {"the server restarts after it refused the password", restart, false, true},
        {"another session takes the resource (conflict)",
            [&](const std::string& user) {
                // Same user and same resource as the session under test, which is what makes the
                // server end the older one.
                Client c = makeClient(user + "@localhost/same");
                c.stream->setHostPort(own->port);
                c.stream->setCaFile(own->caFile);
                c.stream->connectWithoutTimeout();
                ASSERT_TRUE(c.recorder->waitFor("connected"));
                c.stream->authenticateWithPassword("pw-" + user);
                ASSERT_TRUE(c.recorder->waitFor("authenticated"));
                other = c.stream;
            },
            false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string user = uniqueXmppUser();
        ASSERT_TRUE(own->registerUser(user, "localhost", "pw-" + user));
        auto c = makeClient(user + "@localhost/same");
        c.stream->setHostPort(own->port);
        c.stream->setCaFile(own->caFile);
        counter->asked = 0;
        attach(c, user);
        // Has to follow attach, which sets the right password.
        if (k.refusedPassword) authenticator->password = "wrong";
        c.stream->connectWithoutTimeout();
        ASSERT_TRUE(c.recorder->waitFor(k.refusedPassword ? "not authenticated" : "authenticated"));
        k.end(user);
        ASSERT_TRUE(c.recorder->waitFor("disconnected"));
        ASSERT_TRUE(c.recorder->disconnectError);
        EXPECT_EQ(reconnect->isScheduled(), k.tried) << *c.recorder->disconnectError;
        EXPECT_EQ(reconnect->isStopped(), !k.tried);
        // Stops just short of the 2 s first delay; the one "will connect" so far is the test's
        // own. The 0.1 s below then completes the delay.
        clock.advance(1.9);
        EXPECT_EQ(counter->asked, 0);
        EXPECT_EQ(count(c, "will connect"), 1);
        clock.advance(0.1);
        EXPECT_EQ(counter->asked, k.tried ? 1 : 0);
        if (k.tried) {
            // The clock only starts the attempt. The connection and the second login go over the
            // network, so they are awaited here.
            ASSERT_TRUE(platform::RunLoop::main().runUntil(
                [&] { return count(c, "authenticated") == 2; }, XmppWaitSeconds));
            EXPECT_FALSE(reconnect->isScheduled());
        } else {
            // Twice the longest delay, so a retry scheduled by mistake would have come due.
            clock.advance(600);
            EXPECT_EQ(counter->asked, 0);
            EXPECT_TRUE(c.stream->isDisconnected());
        }
        // The module leaves the stream before the test disconnects it, and the next case attaches
        // a new one with the shared counter back at 0.
        reconnect->deactivate();
        c.stream->disconnect();
        other.reset();
    }
}

TEST_F(XmppReconnectTest, WhileTheServerIsGoneItTriesAtTwoThenAfterAGrowingWait)
{
    std::string error;
    OwnServer held {XmppTestServer::start(sandbox.path() + "/own-server", &error)};
    auto& own = held.server;
    ASSERT_TRUE(own) << error;
    const std::string user = uniqueXmppUser();
    ASSERT_TRUE(own->registerUser(user, "localhost", "pw-" + user));
    auto c = makeClient(user + "@localhost/r");
    c.stream->setHostPort(own->port);
    c.stream->setCaFile(own->caFile);
    attach(c, user);
    c.stream->connectWithoutTimeout();
    ASSERT_TRUE(c.recorder->waitFor("authenticated"));
    own->stop();
    ASSERT_TRUE(c.recorder->waitFor("disconnected"));
    // Counts disconnects in total: the server's stop is the first, so the first failed attempt
    // makes it two. The next wait is scheduled in that callback, and moving the clock before it
    // would start the wait too late.
    auto disconnectsAfter = [&](int n) {
        return platform::RunLoop::main().runUntil(
            [&] { return count(c, "disconnected") >= n; }, XmppWaitSeconds);
    };
    clock.advance(2);
    EXPECT_EQ(counter->asked, 1);
    ASSERT_TRUE(disconnectsAfter(2)); // refused
    clock.advance(19.9);
    EXPECT_EQ(counter->asked, 1);
    clock.advance(0.1); // 22 s
    EXPECT_EQ(counter->asked, 2);
    ASSERT_TRUE(disconnectsAfter(3));
    clock.advance(39.9);
    EXPECT_EQ(counter->asked, 2);
    clock.advance(0.1); // 62 s
    EXPECT_EQ(counter->asked, 3);
    ASSERT_TRUE(disconnectsAfter(4));
    // From here the module asks but does not connect, so "will connect" stays at 4: the test's own
    // connect and three attempts.
    counter->allow = false; // the delegate is asked each time
    clock.advance(80); // 142 s
    EXPECT_EQ(counter->asked, 4);
    EXPECT_EQ(count(c, "will connect"), 4);
    // The refusal at 142 s set a wait of 160 s and the later ones are 300 s, so each step holds
    // one question: 4 + 6 = 10.
    for (int i = 0; i < 6; ++i)
        clock.advance(XmppReconnect::LongestDelay);
    EXPECT_EQ(counter->asked, 10) << "the wait stops growing at its longest";
}

TEST_F(XmppReconnectTest, ADisconnectTheClientAskedForMakesNoAttempt)
{
    const std::string user = newUser();
    auto c = signedIn(user);
    // Attached after signing in, so the single "will connect" counted below belongs to the
    // sign-in.
    attach(c, user);
    c.stream->disconnectAfterSending();
    ASSERT_TRUE(c.recorder->waitFor("disconnected"));
    EXPECT_FALSE(reconnect->isScheduled());
    // Well past the 2 s first delay and the 20 s retry wait, so an attempt made in spite of the
    // request would show.
    clock.advance(60);
    EXPECT_EQ(counter->asked, 0);
    EXPECT_EQ(count(c, "will connect"), 1);
}

} // namespace
} // namespace platform
