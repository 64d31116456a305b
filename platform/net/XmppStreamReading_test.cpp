/*
 * Drives a client stream against a scripted server to check what happens when several things
 * arrive in one read. One test sends two messages with an ending right behind them and expects
 * both at the delegate by the time of the disconnect; the other puts a stream error and the
 * closing tag directly behind the server's stream header. The peer's handler plays the server side
 * while the test waits on the recorder's named events.
 */
#include "platform/net/XmppStream.h"

#include <gtest/gtest.h>

#include "tests/support/TempSandbox.h"
#include "tests/support/XmppScriptedPeer.h"
#include "tests/support/XmppTest.h"

namespace platform {
namespace {

// Against a scripted server that writes its stanzas in one piece, read by the client in
// one read.
TEST(XmppStreamReadingTest, StanzasReadBeforeTheStreamEndsAreDeliveredFirst)
{
    TempSandbox sandbox;
    const auto certificates = TestCertificates::make(sandbox.path() + "/certificates");
    ASSERT_TRUE(certificates);
    const std::string two = "<message type='chat' from='agent@localhost/desk'><body>1</body></message>"
                            "<message type='chat' from='agent@localhost/desk'><body>2</body></message>";
    struct Case {
        std::string name, ending, error;
    };
    // Each ending rides in the same write as the two messages: one is an error and close sent by
    // the server, the other is markup that the client itself must turn into an error.
    const std::vector<Case> cases = {
        {"a stream error",
            "<stream:error><conflict xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"
            "</stream:error></stream:stream>",
            "stream error: conflict"},
        {"markup the stream refuses", "<?refused here?>", "restricted-xml"},
    };
    for (const auto& k : cases) {
        XmppScriptedPeer peer(*certificates, "shopper@localhost/phone", [&](XmppScriptedPeer::Link& link) {
            // Once the client is in its stream (it sends its presence then).
            if (link.readUntil("<presence")) link.write(two + k.ending);
            // Goes on reading for the client's closing tag instead of returning straight after the
            // write.
            link.readUntil("</stream:stream>");
        });
        auto stream = XmppStream::make();
        auto recorder = std::make_shared<XmppRecorder>();
        stream->addDelegate(recorder);
        stream->setHostName("127.0.0.1");
        stream->setHostPort(peer.port());
        stream->setMyJID(Jid::parse("shopper@localhost/phone"));
        stream->setCaFile(certificates->caCertificate);
        ASSERT_EQ(stream->connectWithoutTimeout(), std::nullopt) << k.name;
        ASSERT_TRUE(recorder->waitFor("connected")) << k.name;
        ASSERT_EQ(stream->authenticateWithPassword("pw"), std::nullopt) << k.name;
        ASSERT_TRUE(recorder->waitFor("authenticated")) << k.name;
        stream->sendElement(XmlElement("presence"));
        ASSERT_TRUE(recorder->waitFor("disconnected")) << k.name;
        // Has to stop the test on a wrong count, because received[1] is read next. A client that
        // acted on the ending before handing over the stanzas would show fewer than 2 here.
        ASSERT_EQ(recorder->received.size(), 2u) << k.name;
        EXPECT_EQ(xmpp::body(recorder->received[1]), "2") << k.name;
        ASSERT_TRUE(recorder->disconnectError) << k.name;
        EXPECT_NE(recorder->disconnectError->find(k.error), std::string::npos) << *recorder->disconnectError;
    }
}

// A stream error the server writes together with its closing tag, before the client is
// signed in, is what ended the stream, not a plain close.
TEST(XmppStreamReadingTest, AStreamErrorReadWithTheCloseIsTheReason)
{
    TempSandbox sandbox;
    const auto certificates = TestCertificates::make(sandbox.path() + "/certificates");
    ASSERT_TRUE(certificates);
    XmppScriptedPeer peer(
        *certificates, "shopper@localhost/phone",
        [&](XmppScriptedPeer::Link& link) {
            // Two reads, so that the answer goes out once the header's own closing bracket has
            // come, and not on the bracket of an XML declaration before it.
            if (!link.readUntil("<stream:stream") || !link.readUntil(">")) return;
            link.write("<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                       "xmlns:stream='http://etherx.jabber.org/streams' id='s2' from='localhost' version='1.0'>"
                       "<stream:error><not-authorized xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"
                       "</stream:error></stream:stream>");
            link.readUntil("</stream:stream>");
        },
        XmppScriptedPeer::Stage::Secured);
    auto stream = XmppStream::make();
    auto recorder = std::make_shared<XmppRecorder>();
    stream->addDelegate(recorder);
    stream->setHostName("127.0.0.1");
    stream->setHostPort(peer.port());
    stream->setMyJID(Jid::parse("shopper@localhost/phone"));
    stream->setCaFile(certificates->caCertificate);
    ASSERT_EQ(stream->connectWithoutTimeout(), std::nullopt);
    // No wait for connected here: the error comes with the server's header, so the end is the
    // event to wait for.
    ASSERT_TRUE(recorder->waitFor("disconnected"));
    ASSERT_TRUE(recorder->disconnectError);
    EXPECT_EQ(*recorder->disconnectError, "stream error: not-authorized");
    EXPECT_EQ(stream->lastEnd(), XmppStreamEnd::NotAuthorized);
}

} // namespace
} // namespace platform
