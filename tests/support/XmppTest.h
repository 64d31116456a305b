/*
 * Gives a test case a server, streams set up to reach it, and a recorder that turns stream
 * callbacks into strings and lists a test can wait on. SetUp takes the run's shared server or
 * starts a private one; newUser registers an account, and signedIn builds a client through
 * makeClient and takes it on to the authenticated state. The recorder's waits run the main run
 * loop until the wanted entry is there or XmppWaitSeconds have passed. TearDown drops the streams
 * before it stops a private server.
 */
#pragma once

// For tests against the run's XMPP server (XmppTestServer): the server, a stream factory
// and a delegate that records what a stream tells, in order. Header only: its tests link
// platform_net. A test program run outside ctest starts a server of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/XmppStream.h"
#include "tests/support/KestoTest.h"
#include "tests/support/XmppTestServer.h"

// Guards a wait on the server against a hang only.
inline constexpr double XmppWaitSeconds = 60;

class XmppRecorder : public platform::XmppStreamDelegate {
public:
    // Nothing here clears this list, so saw and waitFor also match an old entry: after a
    // reconnect, a wait for "connected" returns at once unless the test empties the list first.
    std::vector<std::string> events;
    // Messages and presences share received, so one message and two presences satisfy
    // waitForReceived(3); IQs go to iqs and do not count.
    std::vector<platform::XmlElement> received, sent, failed, iqs;
    // Empty before a disconnect as well as after one without an error; "disconnected" in events
    // tells the two apart.
    std::optional<std::string> disconnectError;
    std::optional<std::string> conflictResource;
    int conflicts = 0;

    bool saw(const std::string& event) const
    {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    bool waitFor(const std::string& event) const
    {
        return platform::RunLoop::main().runUntil([&] { return saw(event); }, XmppWaitSeconds);
    }
    // The first message received, waited for.
    const platform::XmlElement* waitForMessage() const
    {
        // The pointer leads into received: a later message or presence can make the vector
        // reallocate and leave it dangling, so copy the element before the loop runs again. It is
        // null when the wait timed out.
        auto first = [&]() -> const platform::XmlElement* {
            for (const auto& r : received)
                if (r.name() == "message") return &r;
            return nullptr;
        };
        platform::RunLoop::main().runUntil([&] { return first() != nullptr; }, XmppWaitSeconds);
        return first();
    }
    bool waitForReceived(std::size_t count) const
    {
        return platform::RunLoop::main().runUntil([&] { return received.size() >= count; }, XmppWaitSeconds);
    }

    void xmppStreamWillConnect(platform::XmppStream&) override { events.push_back("will connect"); }
    void xmppStreamDidConnect(platform::XmppStream&) override { events.push_back("connected"); }
    void xmppStreamDidAuthenticate(platform::XmppStream&) override { events.push_back("authenticated"); }
    void xmppStreamDidNotAuthenticate(platform::XmppStream&, const std::string&) override
    {
        events.push_back("not authenticated");
    }
    void xmppStreamConnectDidTimeout(platform::XmppStream&) override { events.push_back("timed out"); }
    void xmppStreamWasToldToDisconnect(platform::XmppStream&) override
    {
        events.push_back("told to disconnect");
    }
    void xmppStreamDidDisconnect(platform::XmppStream&, const std::optional<std::string>& error) override
    {
        disconnectError = error;
        events.push_back("disconnected");
    }
    // Answers each message that asks for a receipt, as a chat client does.
    bool answersReceipts = false;

    void xmppStreamDidReceiveMessage(platform::XmppStream& stream, const platform::XmlElement& m) override
    {
        received.push_back(m);
        // An error message gets no receipt, even when it carries back the receipt request of the
        // message that bounced.
        if (answersReceipts && m.attribute("type") != "error" && platform::xmpp::hasReceiptRequest(m))
            stream.sendElement(platform::xmpp::receiptResponse(m));
    }
    void xmppStreamDidReceivePresence(platform::XmppStream&, const platform::XmlElement& p) override
    {
        received.push_back(p);
    }
    bool xmppStreamDidReceiveIQ(platform::XmppStream&, const platform::XmlElement& iq) override
    {
        iqs.push_back(iq);
        return false;
    }
    void xmppStreamDidSendMessage(platform::XmppStream&, const platform::XmlElement& m) override
    {
        sent.push_back(m);
        events.push_back("sent");
    }
    void xmppStreamDidFailToSendMessage(
        platform::XmppStream&, const platform::XmlElement& m, const std::string&) override
    {
        failed.push_back(m);
        events.push_back("failed");
    }
    std::optional<std::string> xmppStreamResourceForConflict(platform::XmppStream&) override
    {
        ++conflicts;
        return conflictResource;
    }
};

class XmppTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        if (auto shared = XmppTestServer::shared())
            server = *shared;
        else {
            std::string error;
            auto own = XmppTestServer::start(sandbox.path() + "/xmpp", &error);
            // A failed start leaves SetUp with ownServer still false, so TearDown, which
            // GoogleTest runs even then, does not try to stop a server that never started.
            ASSERT_TRUE(own) << error;
            server = *own;
            ownServer = true;
        }
    }
    void TearDown() override
    {
        // The streams are released and the main loop's pending work is run while the server is
        // still up.
        streams.clear();
        platform::RunLoop::main().runPending();
        if (ownServer) server.stop();
        KestoTest::TearDown();
    }

    // A registered user of the test's own on host; its password is "pw-" + the name.
    std::string newUser(const std::string& host = "localhost")
    {
        const std::string user = uniqueXmppUser();
        EXPECT_TRUE(server.registerUser(user, host, "pw-" + user));
        return user;
    }

    struct Client {
        std::shared_ptr<platform::XmppStream> stream;
        std::shared_ptr<XmppRecorder> recorder;
    };
    Client makeClient(const std::string& jid)
    {
        Client c {platform::XmppStream::make(), std::make_shared<XmppRecorder>()};
        c.stream->addDelegate(c.recorder);
        c.stream->setHostName("127.0.0.1");
        c.stream->setHostPort(server.port);
        c.stream->setCaFile(server.caFile);
        c.stream->setMyJID(platform::Jid::parse(jid));
        streams.push_back(c.stream);
        return c;
    }
    // Connected and authenticated as user@host/resource.
    Client signedIn(
        const std::string& user, const std::string& host = "localhost", const std::string& resource = "test")
    {
        Client c = makeClient(user + "@" + host + "/" + resource);
        EXPECT_EQ(c.stream->connectWithoutTimeout(), std::nullopt);
        EXPECT_TRUE(c.recorder->waitFor("connected"));
        // The password follows newUser's rule, "pw-u7" for "u7", so the user must have been
        // registered with it. The checks are EXPECT because ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_EQ(c.stream->authenticateWithPassword("pw-" + user), std::nullopt);
        EXPECT_TRUE(c.recorder->waitFor("authenticated"));
        return c;
    }

    XmppTestServer server;
    bool ownServer = false;
    std::vector<std::shared_ptr<platform::XmppStream>> streams;
};
