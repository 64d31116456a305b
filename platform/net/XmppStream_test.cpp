/*
 * Exercises the client stream against a running server, then against a socket that writes raw
 * bytes, and last checks the stanza helpers without a network. A network test builds a client,
 * starts the connection and waits on its recorder, because connected, authenticated, failed and
 * disconnected arrive later as events and not as return values. Tests that sign in by hand wait
 * for connected before they give the password.
 */
#include "platform/net/XmppStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/XmppTest.h"

namespace platform {
namespace {

// Against prosody (the run's xmpp_server); the cases that hang on its wording or set-up say
// so. The cases both servers share are in framework_QKSDK's Servers/XmppInteropTest.
using XmppStreamTest = XmppTest;

// Follows one session from connect to a requested close. The message goes to the client's own full
// address, so the server routes it back on the same stream and one client can check both
// directions.
TEST_F(XmppStreamTest, ConnectsOverTlsAuthenticatesBindsAndExchangesMessages)
{
    const std::string user = newUser();
    // The mixed-case domain tests normalising: after sign-in the address must read localhost in
    // lower case.
    auto c = makeClient(user + "@LocalHost/phone");
    ASSERT_EQ(c.stream->connectWithoutTimeout(), std::nullopt);
    ASSERT_TRUE(c.recorder->waitFor("connected"));
    EXPECT_TRUE(c.stream->isSecure());
    EXPECT_TRUE(c.stream->isConnected());
    EXPECT_FALSE(c.stream->isAuthenticated());
    ASSERT_EQ(c.stream->authenticateWithPassword("pw-" + user), std::nullopt);
    ASSERT_TRUE(c.recorder->waitFor("authenticated"));
    EXPECT_EQ(c.stream->myJID()->full(), user + "@localhost/phone");
    // Compares the whole list, so an extra, missing or reordered event fails as well.
    EXPECT_EQ(c.recorder->events, (std::vector<std::string> {"will connect", "connected", "authenticated"}));

    c.stream->sendElement(XmlElement("presence"));
    // Text outside ASCII together with XML's special characters shows that encoding and escaping
    // survive the round trip.
    XmlElement message = xmpp::chatMessage(c.stream->myJID()->full(), "你好 <&>");
    c.stream->sendElement(message);
    ASSERT_TRUE(c.recorder->waitFor("sent"));
    EXPECT_EQ(c.recorder->sent.at(0), message);
    const XmlElement* echoed = c.recorder->waitForMessage();
    ASSERT_TRUE(echoed);
    EXPECT_EQ(xmpp::body(*echoed), "你好 <&>");
    EXPECT_TRUE(xmpp::hasReceiptRequest(*echoed));
    EXPECT_EQ(echoed->attribute("id"), message.attribute("id"));

    c.stream->disconnectAfterSending();
    ASSERT_TRUE(c.recorder->waitFor("disconnected"));
    EXPECT_EQ(c.recorder->disconnectError, std::nullopt);
    EXPECT_TRUE(c.recorder->saw("told to disconnect"));
    EXPECT_TRUE(c.stream->isDisconnected());
}

TEST_F(XmppStreamTest, AWrongPasswordIsNotAuthenticatedAndTheStreamStays)
{
    const std::string user = newUser();
    auto c = makeClient(user + "@localhost/r");
    ASSERT_EQ(c.stream->connectWithoutTimeout(), std::nullopt);
    ASSERT_TRUE(c.recorder->waitFor("connected"));
    ASSERT_EQ(c.stream->authenticateWithPassword("wrong"), std::nullopt);
    ASSERT_TRUE(c.recorder->waitFor("not authenticated"));
    EXPECT_TRUE(c.stream->isConnected());
    // The second try runs on the same stream with no new connect, which proves that the refusal
    // left it usable.
    ASSERT_EQ(c.stream->authenticateWithPassword("pw-" + user), std::nullopt);
    EXPECT_TRUE(c.recorder->waitFor("authenticated"));
}

// prosody: its "Authenticated as" log line and its listener without TLS (notls.test).
TEST_F(XmppStreamTest, EndsBeforeAnyPasswordWhereTheServerCannotBeTrusted)
{
    struct Case {
        std::string name, host;
        bool systemTrust;
    };
    const std::vector<Case> cases = {
        {"a certificate of an authority the client does not trust", "localhost", true},
        {"a server that offers no TLS", "notls.test", false},
    };
    for (const auto& k : cases) {
        const std::string user = newUser(k.host);
        auto c = makeClient(user + "@" + k.host + "/r");
        if (k.systemTrust) c.stream->setCaFile("");
        ASSERT_EQ(c.stream->connectWithoutTimeout(), std::nullopt) << k.name;
        ASSERT_TRUE(c.recorder->waitFor("disconnected")) << k.name;
        EXPECT_FALSE(c.recorder->saw("connected")) << k.name;
        EXPECT_TRUE(c.recorder->disconnectError.has_value()) << k.name;
        EXPECT_EQ(server.log().find("Authenticated as " + user), std::string::npos) << k.name;
    }
    // With the switch on, the clear stream is used.
    const std::string user = newUser("notls.test");
    auto c = makeClient(user + "@notls.test/r");
    c.stream->setAllowsPlainConnection(true);
    ASSERT_EQ(c.stream->connectWithoutTimeout(), std::nullopt);
    ASSERT_TRUE(c.recorder->waitFor("connected"));
    EXPECT_FALSE(c.stream->isSecure());
}

TEST_F(XmppStreamTest, ARefusedPortGivesDisconnectedWithAnError)
{
    // Port 0 in the zeroed address lets the system pick a free port, which getsockname then reads
    // back. The socket stays open until the client has failed, so that no other process can take
    // the port and listen on it in the meantime.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    auto c = makeClient("x@localhost/r");
    c.stream->setHostPort(ntohs(address.sin_port)); // bound, never listening: refused
    ASSERT_EQ(c.stream->connectWithoutTimeout(), std::nullopt);
    ASSERT_TRUE(c.recorder->waitFor("disconnected"));
    ::close(fd);
    ASSERT_TRUE(c.recorder->disconnectError);
    EXPECT_NE(c.recorder->disconnectError->find("refused"), std::string::npos)
        << *c.recorder->disconnectError;

    auto none = makeClient("x@localhost/r");
    none.stream->setHostName("");
    EXPECT_TRUE(none.stream->connectWithoutTimeout().has_value());
}

// prosody: a refused bind (kick.localhost's conflict_resolve "kick_new").
TEST_F(XmppStreamTest, AResourceConflictBindsTheResourceTheDelegateGives)
{
    const std::string user = newUser("kick.localhost");
    auto first = signedIn(user, "kick.localhost", "same");
    auto second = makeClient(user + "@kick.localhost/same");
    second.recorder->conflictResource = "XMPPIOS";
    ASSERT_EQ(second.stream->connectWithoutTimeout(), std::nullopt);
    ASSERT_TRUE(second.recorder->waitFor("connected"));
    second.stream->authenticateWithPassword("pw-" + user);
    ASSERT_TRUE(second.recorder->waitFor("authenticated"));
    // One conflict means the replacement was accepted at the first try: second asked for the
    // resource that first still holds, was refused, and bound XMPPIOS instead.
    EXPECT_EQ(second.recorder->conflicts, 1);
    EXPECT_EQ(second.stream->myJID()->full(), user + "@kick.localhost/XMPPIOS");
    EXPECT_TRUE(first.stream->isAuthenticated());
}

// prosody: its "Authenticated as" log line.
TEST_F(XmppStreamTest, PlainIsUsedInsideTlsWhenTheServerOffersNoScram)
{
    const std::string user = newUser("plain.localhost");
    auto c = signedIn(user, "plain.localhost");
    EXPECT_TRUE(c.stream->isAuthenticated());
    EXPECT_NE(server.log().find("Authenticated as " + user + "@plain.localhost"), std::string::npos);
}

TEST_F(XmppStreamTest, AMessageFailsWhileNotAuthenticatedOrWhenTheStreamClosesFirst)
{
    auto idle = makeClient("x@localhost/r");
    idle.stream->sendElement(xmpp::chatMessage("y@localhost", "early"));
    ASSERT_TRUE(idle.recorder->waitFor("failed"));
    EXPECT_EQ(xmpp::body(idle.recorder->failed.at(0)), "early");

    const std::string user = newUser();
    auto c = signedIn(user);
    // The order matters: the close is requested first, so the message that follows comes too late
    // and must be reported as failed, not sent.
    c.stream->disconnectAfterSending();
    c.stream->sendElement(xmpp::chatMessage("y@localhost", "late"));
    ASSERT_TRUE(c.recorder->waitFor("disconnected"));
    ASSERT_EQ(c.recorder->failed.size(), 1u);
    EXPECT_EQ(xmpp::body(c.recorder->failed.at(0)), "late");
    EXPECT_TRUE(c.recorder->sent.empty());
}

TEST_F(XmppStreamTest, AnOfflineMessageCarriesItsDelayStamp)
{
    const std::string sender = newUser();
    const std::string receiver = newUser();
    auto a = signedIn(sender);
    a.stream->sendElement(xmpp::chatMessage(receiver + "@localhost", "offline"));
    // Waits for the send before the receiver signs in; with the receiver already online the
    // message could arrive live, without a delay stamp.
    ASSERT_TRUE(a.recorder->waitFor("sent"));
    auto b = signedIn(receiver);
    b.stream->sendElement(XmlElement("presence")); // the server hands over what it kept
    const XmlElement* kept = b.recorder->waitForMessage();
    ASSERT_TRUE(kept);
    EXPECT_EQ(xmpp::body(*kept), "offline");
    EXPECT_TRUE(xmpp::delayedDeliveryTime(*kept).has_value());
}

TEST_F(XmppStreamTest, AnIqNothingHandledIsAnswered)
{
    auto a = signedIn(newUser());
    auto b = signedIn(newUser());
    struct Case {
        std::string name, child, answerType;
    };
    const std::vector<Case> cases = {
        {"ping", "<ping xmlns='urn:xmpp:ping'/>", "result"},
        {"disco", "<query xmlns='http://jabber.org/protocol/disco#info'/>", "error"},
    };
    for (const auto& k : cases) {
        // Addressed to the full JID, so the server passes the query on to b's stream; with a bare
        // address the server would answer for the account itself.
        auto iq = XmlElement::parse("<iq type='get' id='q-" + k.name + "' to='" + b.stream->myJID()->full()
            + "'>" + k.child + "</iq>");
        ASSERT_TRUE(iq);
        a.stream->sendElement(*iq);
        // Waits for the reply by its id, such as q-disco, since the recorder keeps the replies of
        // earlier rounds in the same list.
        ASSERT_TRUE(platform::RunLoop::main().runUntil(
            [&] {
                for (const auto& r : a.recorder->iqs)
                    if (r.attribute("id") == "q-" + k.name) return true;
                return false;
            },
            XmppWaitSeconds))
            << k.name;
        for (const auto& r : a.recorder->iqs)
            if (r.attribute("id") == "q-" + k.name) {
                EXPECT_EQ(r.attribute("type"), k.answerType) << k.name;
                if (k.answerType == "error") {
                    EXPECT_TRUE(
                        r.firstChild("error") && r.firstChild("error")->firstChild("service-unavailable"));
                }
            }
    }
}

// A peer on loopback that writes what a test gives it, to see the stream end on bytes
// no server would send.
class RawPeer {
public:
    // Listens and sets the port before the thread starts, so a client may connect as soon as the
    // object exists: the system completes the connection from the backlog even if the thread has
    // not reached accept.
    explicit RawPeer(std::string bytes)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Serves a single connection. The thread uses members through this, so the object must
        // outlive it, which the join in the destructor ensures.
        thread_ = std::thread([this, bytes = std::move(bytes)] {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            char buffer[4096];
            // Discards what the client sends and holds the socket open until the client closes, so
            // a stream that ends was ended by the client and not by this side.
            while (::recv(fd, buffer, sizeof buffer, 0) > 0) { }
            ::close(fd);
        });
    }
    // On Linux the shutdown wakes a thread still blocked in accept, which then returns without a
    // client. The listener is closed only after the join, so that its number cannot be reused
    // while the thread may still pass it to accept. With a client connected, the join waits until
    // that connection closes.
    ~RawPeer()
    {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::uint16_t port = 0;

private:
    int listener_ = -1;
    std::thread thread_;
};

TEST_F(XmppStreamTest, RestrictedXmlAndOversizedStanzasEndTheStreamWithAStreamError)
{
    const std::string head
        = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
          "xmlns:stream='http://etherx.jabber.org/streams' version='1.0' from='localhost' id='1'>"
          "<stream:features/>";
    struct Case {
        std::string name, bytes, condition;
    };
    // Each condition is text to look for in the disconnect error, except closed, which only picks
    // the other path below. In the malformed case body is still open when message closes. The
    // oversized body is 2 * 1024 * 1024 = 2,097,152 characters.
    const std::vector<Case> cases = {
        {"comment", head + "<!-- c -->", "restricted-xml"},
        {"processing instruction", head + "<?pi x?>", "restricted-xml"},
        {"entity", head + "<message>&bomb;</message>", "restricted-xml"},
        {"malformed", head + "<message><body></message>", "restricted-xml"},
        {"a stanza over 1 MB",
            head + "<message><body>" + std::string(2 * 1024 * 1024, 'x') + "</body></message>",
            "policy-violation"},
        {"a stream error",
            head
                + "<stream:error><system-shutdown "
                  "xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error>",
            "system-shutdown"},
        {"a drop in the middle of a stanza", head + "<message><bo", "closed"},
    };
    for (const auto& k : cases) {
        RawPeer peer(k.bytes);
        // Declared after the peer and so destroyed before it, which matters because the peer's
        // destructor waits for the connection to close.
        auto c = makeClient("x@localhost/r");
        c.stream->setHostPort(peer.port);
        c.stream->setAllowsPlainConnection(true);
        ASSERT_EQ(c.stream->connectWithoutTimeout(), std::nullopt);
        // A half-written stanza is no error by itself, as the rest could still come. The test
        // therefore ends the stream from the client's side and checks just that the disconnect
        // arrives.
        if (k.condition == "closed") {
            ASSERT_TRUE(c.recorder->waitFor("connected")) << k.name;
            c.stream->disconnect(); // the peer holds the socket open: the client ends it
        }
        ASSERT_TRUE(c.recorder->waitFor("disconnected")) << k.name;
        if (k.condition != "closed") {
            ASSERT_TRUE(c.recorder->disconnectError) << k.name;
            EXPECT_NE(c.recorder->disconnectError->find(k.condition), std::string::npos)
                << k.name << ": " << *c.recorder->disconnectError;
        }
    }
}

TEST(XmppHelpers, ReceiptsBodiesAndDelayStamps)
{
    auto m = XmlElement::parse(
        "<message from='a@b/c' id='m1' type='chat'><request xmlns='urn:xmpp:receipts'/>"
        "<body>hi</body><delay xmlns='urn:xmpp:delay' stamp='2026-01-02T03:04:05.5Z'/></message>");
    ASSERT_TRUE(m);
    EXPECT_TRUE(xmpp::hasReceiptRequest(*m));
    EXPECT_FALSE(xmpp::hasReceiptResponse(*m));
    EXPECT_TRUE(xmpp::isChatMessage(*m));
    EXPECT_EQ(xmpp::body(*m), "hi");
    // The receipt goes back to the sender and names the message: from a@b/c becomes to, and id m1
    // moves into the received element.
    EXPECT_EQ(xmpp::receiptResponse(*m).toString(),
        "<message to=\"a@b/c\"><received xmlns=\"urn:xmpp:receipts\" id=\"m1\"/></message>");
    EXPECT_EQ(xmpp::receiptResponse(XmlElement("message")).toString(),
        "<message><received xmlns=\"urn:xmpp:receipts\"/></message>");
    // Midnight UTC on 2 January 2026 is 1767312000, and 03:04:05.5 adds 3 * 3600 + 4 * 60 + 5.5 =
    // 11045.5 seconds.
    EXPECT_DOUBLE_EQ(*xmpp::delayedDeliveryTime(*m), 1767323045.5);

    struct Stamp {
        std::string xml;
        std::optional<double> time;
    };
    // 11:04:05 at +08:00 is 03:04:05 UTC, so the first entry gives the same second as above. The
    // older form has no zone and is read as UTC. A stamp that is no date, has month 13 or is
    // absent gives no time rather than zero.
    const std::vector<Stamp> stamps = {
        {"<message><delay xmlns='urn:xmpp:delay' stamp='2026-01-02T11:04:05+08:00'/></message>", 1767323045},
        {"<message><x xmlns='jabber:x:delay' stamp='20260102T03:04:05'/></message>", 1767323045},
        {"<message><delay xmlns='urn:xmpp:delay' stamp='yesterday'/></message>", std::nullopt},
        {"<message><delay xmlns='urn:xmpp:delay' stamp='2026-13-02T03:04:05Z'/></message>", std::nullopt},
        {"<message><delay xmlns='urn:xmpp:delay'/></message>", std::nullopt},
        {"<message/>", std::nullopt},
    };
    for (const auto& s : stamps)
        EXPECT_EQ(xmpp::delayedDeliveryTime(*XmlElement::parse(s.xml)), s.time) << s.xml;

    const XmlElement chat = xmpp::chatMessage("agent@localhost", "text");
    EXPECT_EQ(chat.attribute("type"), "chat");
    EXPECT_EQ(chat.elements().at(0)->name(), "request");
    EXPECT_EQ(chat.elements().at(1)->name(), "body");
    // Two messages with the same address and text still get different ids, so a receipt can be
    // tied to one of them.
    EXPECT_NE(chat.attribute("id"), xmpp::chatMessage("agent@localhost", "text").attribute("id"));
}

} // namespace
} // namespace platform
