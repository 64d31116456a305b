// The connection manager on its real stream against the run's XMPP server, with an agent
// driven by the test.
#include <gtest/gtest.h>

#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKSDK/QKIM/Common/QKIMXmppStream.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMRecentContactsVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserStateVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMConnectResultVo.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "tests/support/XmppScriptedPeer.h"
#include "tests/support/XmppTest.h"

namespace {

namespace xmpp = platform::xmpp;

// Runs the shared manager on a live connection while a second account, signed in by the test,
// plays the agent. The two notification lists fill while a test spins the main run loop, so a test
// sends something, waits for a condition and then reads the lists by index in arrival order.
class QKIMManageServerTest : public XmppTest {
protected:
    void SetUp() override
    {
        XmppTest::SetUp();
        auto& settings = QKIMSettings::shared();
        // These come after the base set-up because both values are read from its server member,
        // and before any test signs in so the connection is made to that server and its
        // certificate authority.
        settings.xmppPort = server.port;
        settings.xmppCaFile = server.caFile;
        platform::NotificationCenter::defaultCenter().addObserver(observer,
            QKIMManageMessageDidReceiveNotification, nullptr, [this](const platform::Notification& n) {
                received.push_back(n.userInfo["result"].objectAs<QKIMSendMessageResultVO>());
            });
        platform::NotificationCenter::defaultCenter().addObserver(observer,
            QKIMManageMessageDidSendNotification, nullptr, [this](const platform::Notification& n) {
                sent.push_back(n.userInfo["result"].objectAs<QKIMSendMessageResultVO>());
            });
    }
    void TearDown() override
    {
        // The manager is a process-wide singleton, so its session is closed before the base
        // fixture tears down. The null block replaces any completion still pending, so no earlier
        // test's callback is left waiting.
        QKIMManage::sharedInstance().disconnect(nullptr);
        XmppTest::TearDown();
    }
    static QKIMManage& manager() { return QKIMManage::sharedInstance(); }

    // The shopper signed in through the manager, as the entry screen does it.
    std::shared_ptr<QKIMConnectResultVo> signInShopper(const std::string& user)
    {
        std::shared_ptr<QKIMConnectResultVo> result;
        manager().setHostName("127.0.0.1", server.port);
        // Automatic connecting needs a kept token besides the password and the own JID. The
        // resource tok_iphone is spelled out in the id below.
        manager().setToken(std::string("tok"));
        // A null outcome is turned into an empty result object, so a non-null result means just
        // that the callback ran. Without this a null outcome would look like no answer and the
        // wait would run to its limit.
        manager().connectWithUserId(user + "@localhost/tok_iphone", "pw-" + user,
            [&](std::shared_ptr<QKIMConnectResultVo> r) { result = r ? r : std::make_shared<QKIMConnectResultVo>(); });
        // EXPECT rather than ASSERT, since a gtest ASSERT returns without a value and cannot be
        // used in a function that returns one. On a timeout the result stays null.
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return result != nullptr; }, XmppWaitSeconds));
        return result;
    }
    // Spins the main run loop instead of sleeping, because the manager works on the main thread
    // and its events must be handled while the test waits. Gives false when the time runs out
    // first, which callers turn into a failed assertion.
    bool waitUntil(const std::function<bool()>& done, double seconds = XmppWaitSeconds)
    {
        return platform::RunLoop::main().runUntil(done, seconds);
    }
    // Gives the first match, or null when there is none. The pointer leads into the list itself
    // and may dangle once the list grows, so callers search again after a wait rather than keep a
    // pointer across it.
    static const platform::XmlElement* findIn(const std::vector<platform::XmlElement>& list,
        const std::function<bool(const platform::XmlElement&)>& matches)
    {
        for (const auto& element : list)
            if (matches(element)) return &element;
        return nullptr;
    }

    // The number is never read: the object serves as the identity and lifetime of the
    // registrations, which is why it is a member and not a local of SetUp.
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<std::shared_ptr<QKIMSendMessageResultVO>> received;
    std::vector<std::shared_ptr<QKIMSendMessageResultVO>> sent;
};

TEST_F(QKIMManageServerTest, SignsInBindsTheTokenResourceAndCountsTheAgentsMessagesWithTheirReceipts)
{
    const std::string shopper = newUser();
    const std::string agentUser = newUser();
    auto result = signInShopper(shopper);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->connectSuccessful);
    EXPECT_TRUE(result->authenticateSuccessful) << result->message;
    EXPECT_EQ(manager().fromJidString(), shopper + "@localhost/tok_iphone");
    const std::string shopperJid = *manager().fromJidString();

    auto agent = signedIn(agentUser, "localhost", "desk");
    // A text with a receipt request waits in the manager until its receipt comes, so the agent has
    // to answer receipts for the shopper's text further down to be reported as delivered.
    agent.recorder->answersReceipts = true;
    agent.stream->sendElement(platform::XmlElement("presence"));
    // Kept in a variable because the receipt is checked against this message's id.
    platform::XmlElement ask = xmpp::chatMessage(shopperJid, "您好，请问有什么可以帮您？");
    agent.stream->sendElement(ask);
    // The receipt comes back with the message's id, and the message is counted and posted.
    ASSERT_TRUE(waitUntil([&] {
        return findIn(agent.recorder->received, [](const platform::XmlElement& e) { return xmpp::hasReceiptResponse(e); });
    }));
    const auto* receipt = findIn(
        agent.recorder->received, [](const platform::XmlElement& e) { return xmpp::hasReceiptResponse(e); });
    EXPECT_EQ(receipt->firstChild("received")->attribute("id"), ask.attribute("id"));
    ASSERT_TRUE(waitUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0]->message, "您好，请问有什么可以帮您？");
    // The count is kept under the own full JID and the peer's bare one: the message came from the
    // resource desk, yet it is found under the address without "/desk".
    EXPECT_EQ(QKIMUserUnreadStorage::shareInstance().getUnReadMessageCount(shopperJid, agentUser + "@localhost"), 1);

    // A receipt response gives nothing; a text of the shopper reaches the agent and is reported.
    platform::XmlElement ack = xmpp::receiptResponse(received[0]->xmppMessage);
    // An answer to received[0] is meant for that message's sender, the agent itself. It is
    // readdressed so that the agent can send it to the shopper.
    ack.setAttribute("to", shopperJid);
    agent.stream->sendElement(ack);
    manager().sendTextMessage("几天到货？", agentUser + "@localhost/desk");
    ASSERT_TRUE(waitUntil([&] { return !sent.empty(); }));
    EXPECT_TRUE(sent[0]->successful);
    EXPECT_EQ(sent[0]->remoteJID, agentUser + "@localhost/desk");
    ASSERT_TRUE(waitUntil([&] {
        return findIn(agent.recorder->received, [](const platform::XmlElement& e) { return xmpp::body(e) == "几天到货？"; });
    }));
    // Still the one question from the start. The agent's receipt for the shopper's text follows
    // the stray response on the same ordered stream, so by the time sent is filled that response
    // has already arrived and would have been posted.
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(QKIMManageServerTest, CountsWhileTheWindowIsClosedIncludingBodilessMessagesAndIgnoresTheOwnOtherResource)
{
    const std::string shopper = newUser();
    const std::string agentUser = newUser();
    ASSERT_TRUE(signInShopper(shopper)->authenticateSuccessful);
    const std::string shopperJid = *manager().fromJidString();
    const std::string agentBare = agentUser + "@localhost";
    // The observer lasts as long as the fixture, whose tear-down still delivers presences:
    // what it fills lives as long.
    auto seen = std::make_shared<std::vector<std::shared_ptr<QKIMUserStateVO>>>();
    // An alias for reading. The handler below holds its own share of the vector, so the vector
    // outlives this test body.
    const auto& presences = *seen;
    platform::NotificationCenter::defaultCenter().addObserver(observer, QKIMManagePresenceDidChangeNotification,
        nullptr, [seen](const platform::Notification& n) {
            seen->push_back(n.userInfo["userStateVO"].objectAs<QKIMUserStateVO>());
        });
    auto agent = signedIn(agentUser, "localhost", "desk");
    auto unread = [&] {
        return QKIMUserUnreadStorage::shareInstance().getUnReadMessageCount(shopperJid, agentBare);
    };

    // A message without a body (a chat state only) is counted and posted empty, like two texts.
    platform::XmlElement typing("message", "jabber:client");
    typing.setAttribute("to", shopperJid).setAttribute("type", "chat").setAttribute("id", platform::makeUUIDString());
    typing.addChild(platform::XmlElement("composing", "http://jabber.org/protocol/chatstates"));
    agent.stream->sendElement(typing);
    agent.stream->sendElement(xmpp::chatMessage(shopperJid, "在的"));
    agent.stream->sendElement(xmpp::chatMessage(shopperJid, "请稍等"));
    // One chat state and two texts. Stanzas from one sender to one receiver keep their order, so
    // index 0 is the bodiless one and index 2 the last text.
    ASSERT_TRUE(waitUntil([&] { return received.size() == 3; }));
    // Accepts a missing message as well as an empty one.
    EXPECT_EQ(received[0]->message.value_or(""), "");
    EXPECT_EQ(received[2]->message, "请稍等");
    // The bodiless message counts too, so the number is 3, although takeUnseenMessages is declared
    // to hand over the messages with a body.
    EXPECT_EQ(unread(), 3);

    // The chat window open: the count is 0 and a new message is posted but not counted.
    manager().userEnteredChatingWindow(agentBare);
    EXPECT_EQ(unread(), 0);
    agent.stream->sendElement(xmpp::chatMessage(shopperJid, "您看这样可以吗"));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 4; }));
    EXPECT_EQ(unread(), 0);

    // The shopper's own other device announces itself: nothing posted; the agent's presence is.
    auto other = signedIn(shopper, "localhost", "pad");
    other.stream->sendElement(platform::XmlElement("presence"));
    // It has reached the shopper's stream once the roster holds that resource.
    ASSERT_TRUE(waitUntil([&] {
        // Once the roster holds some resource, an unknown one gives an empty state rather than
        // null, so the userJID inside is tested as well. Without this wait the check below could
        // pass merely because the other device's presence had not arrived yet.
        auto state = manager().getUserStateVO(shopper + "@localhost/pad");
        return state && state->userJID;
    }));
    platform::XmlElement away("presence"); // directed: the shopper has no subscription yet
    away.setAttribute("to", shopperJid);
    away.addChild(platform::XmlElement("status")).addText("忙碌中");
    agent.stream->sendElement(away);
    // Waits for this particular status, since other presences may be posted before it.
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& p : presences)
            if (p && p->status == "忙碌中") return true;
        return false;
    }));
    for (const auto& p : presences) {
        ASSERT_TRUE(p);
        EXPECT_NE(p->userJID, std::optional<std::string>(shopper)) << "the own other resource posts nothing";
        // A posted state names the peer by the user part alone, without domain or resource, unlike
        // getUserStateVO, which gives the full JID.
        EXPECT_EQ(p->userJID, std::optional<std::string>(agentUser));
    }
}

TEST_F(QKIMManageServerTest, AnswersPingsRefusesOtherQueriesAndStrangersSubscriptions)
{
    const std::string shopper = newUser();
    const std::string agentUser = newUser();
    const std::string stranger = newUser("other.localhost");
    ASSERT_TRUE(signInShopper(shopper)->authenticateSuccessful);
    const std::string shopperJid = *manager().fromJidString();

    auto agent = signedIn(agentUser, "localhost", "desk");
    auto outsider = signedIn(stranger, "other.localhost", "x");
    // A session must announce itself as available before the server delivers it the presence of
    // contacts, so without this the outsider's empty result would prove nothing.
    for (auto* c : {&agent, &outsider})
        c->stream->sendElement(platform::XmlElement("presence"));

    platform::XmlElement ping("iq");
    // Addressed to the full JID so that the server passes the query on to the shopper's client; a
    // query to the bare JID would be answered by the server itself.
    ping.setAttribute("type", "get").setAttribute("id", "p1").setAttribute("to", shopperJid);
    ping.addChild(platform::XmlElement("ping", "urn:xmpp:ping"));
    agent.stream->sendElement(ping);
    platform::XmlElement disco("iq");
    disco.setAttribute("type", "get").setAttribute("id", "d1").setAttribute("to", shopperJid);
    disco.addChild(platform::XmlElement("query", "http://jabber.org/protocol/disco#info"));
    agent.stream->sendElement(disco);
    // Answers are told apart by id, which a reply repeats from its request, so their order does
    // not matter.
    auto answerTo = [&](const char* id) {
        return findIn(agent.recorder->iqs, [id](const platform::XmlElement& e) { return e.attribute("id") == id; });
    };
    ASSERT_TRUE(waitUntil([&] { return answerTo("p1") && answerTo("d1"); }));
    EXPECT_EQ(answerTo("p1")->attribute("type"), "result");
    EXPECT_EQ(answerTo("d1")->attribute("type"), "error");

    // The agent's domain is the shopper's: accepted, so the server hands it the shopper's
    // presence. The stranger's is not: refused, and a ping behind the request (answered
    // after it, in order) shows that no presence came.
    for (auto* c : {&agent, &outsider}) {
        platform::XmlElement subscribe("presence");
        // Subscription requests go to the bare JID, as they concern the account and not one of its
        // sessions.
        subscribe.setAttribute("to", shopper + "@localhost").setAttribute("type", "subscribe");
        c->stream->sendElement(subscribe);
    }
    platform::XmlElement behind = ping;
    behind.setAttribute("id", "after");
    outsider.stream->sendElement(behind);
    // An available presence carries no type, so the subscribed or unsubscribed replies do not
    // match, and the full JID ties it to the manager's own session.
    auto presenceFromShopper = [&](const XmppRecorder& r) {
        return findIn(r.received, [&](const platform::XmlElement& e) {
            return e.name() == "presence" && !e.attribute("type") && e.attribute("from") == shopperJid;
        });
    };
    ASSERT_TRUE(waitUntil([&] { return presenceFromShopper(*agent.recorder); }));
    ASSERT_TRUE(waitUntil([&] {
        return findIn(outsider.recorder->iqs, [](const platform::XmlElement& e) { return e.attribute("id") == "after"; });
    }));
    EXPECT_FALSE(presenceFromShopper(*outsider.recorder));
}

TEST_F(QKIMManageServerTest, PresencesAndLatestMessagesComeFromTheRosterAndTheArchiveWhichOutliveARestart)
{
    const std::string shopper = newUser();
    const std::string agentUser = newUser();
    const std::string agentBare = agentUser + "@localhost";
    ASSERT_TRUE(signInShopper(shopper)->authenticateSuccessful);
    const std::string shopperJid = *manager().fromJidString();
    EXPECT_EQ(manager().getUserStateVO(agentBare), nullptr) << "no resource known at all";

    auto agent = signedIn(agentUser, "localhost", "desk");
    agent.recorder->answersReceipts = true;
    platform::XmlElement online("presence");
    online.addChild(platform::XmlElement("status")).addText("忙碌");
    agent.stream->sendElement(online);
    // The request makes the server send the agent a subscribe; the agent's subscribed below grants
    // it, and then the server passes on the presence announced earlier, status included.
    manager().addBuddy(agentBare, "");
    ASSERT_TRUE(waitUntil([&] {
        return findIn(agent.recorder->received,
            [](const platform::XmlElement& e) { return e.attribute("type") == "subscribe"; });
    }));
    platform::XmlElement subscribed("presence");
    subscribed.setAttribute("to", shopper + "@localhost").setAttribute("type", "subscribed");
    agent.stream->sendElement(subscribed);
    ASSERT_TRUE(waitUntil([&] {
        auto state = manager().getUserStateVO(agentBare);
        return state && state->userJID;
    }));
    // The lookup compares the beginning of each resource's JID without regard to case, so the
    // uppercase bare address still finds the lowercase one ending in "/desk".
    auto state = manager().getUserStateVO(platform::asciiUppercase(agentBare));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->userJID, agentBare + "/desk");
    EXPECT_EQ(state->presence, "available");
    EXPECT_EQ(state->status, "忙碌");
    auto nobody = manager().getUserStateVO("nobody@localhost");
    ASSERT_TRUE(nobody) << "an empty state: shown offline";
    EXPECT_FALSE(nobody->userJID || nobody->presence || nobody->status);

    agent.stream->sendElement(xmpp::chatMessage(shopperJid, "您好"));
    ASSERT_TRUE(waitUntil([&] { return !received.empty(); }));
    // Sent after the agent's greeting has arrived, so the archive holds both directions and the
    // latest message has to be the shopper's.
    manager().sendTextMessage("在吗 [smile]", agentUser + "@localhost/desk");
    ASSERT_TRUE(waitUntil([&] { return !sent.empty(); }));
    // Asked with the resource but answered with the bare JID: the archive keeps one conversation
    // per peer, not one per session.
    auto latest = manager().getLatestMessageWith(agentBare + "/desk");
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->message, "在吗 [smile]");
    EXPECT_EQ(latest->userJID, agentBare);
    ASSERT_TRUE(latest->lastTime);
    EXPECT_TRUE(QKIMUtils::parseStringToDate(*latest->lastTime));
    EXPECT_EQ(manager().getLatestMessageWith("nobody@localhost"), nullptr);

    manager().disconnect(nullptr);
    restart();
    // Nobody signs in after the restart, so the own JID is set by hand; the latest message is
    // looked up for that account.
    manager().setFromJidString(shopperJid);
    auto buddies = manager().getLocalBuddies();
    // Two messages were exchanged with one peer, which gives one contact.
    ASSERT_EQ(buddies.size(), 1u);
    EXPECT_EQ(buddies[0]->userJID, agentBare);
    EXPECT_FALSE(buddies[0]->message);
    ASSERT_TRUE(manager().getLatestMessageWith(agentBare));
    EXPECT_EQ(manager().getLatestMessageWith(agentBare)->message, "在吗 [smile]");
    // The archive is unchanged and only the own account differs, so null here shows that the
    // lookup is bound to the account.
    manager().setFromJidString(std::string("someone-else@localhost"));
    EXPECT_EQ(manager().getLatestMessageWith(agentBare), nullptr) << "another account's chat";
}

TEST_F(QKIMManageServerTest, ASendAfterAnotherSessionTookTheResourceFailsAndConnectsNothing)
{
    const std::string shopper = newUser();
    ASSERT_TRUE(signInShopper(shopper)->authenticateSuccessful);
    // Switched on so that staying disconnected below is the effect of the conflict and not of
    // automatic connecting being off.
    manager().setEnableAutoConnect(true);
    auto stream = std::dynamic_pointer_cast<QKIMXmppStream>(manager().xmppStream());
    ASSERT_TRUE(stream);
    bool connectingWhenReported = false;
    // A local token, declared after the flag the handler writes to by reference: it is destroyed
    // first, at the end of the test body, so the registration does not outlast the flag.
    auto watcher = std::make_shared<int>(0);
    platform::NotificationCenter::defaultCenter().addObserver(watcher, QKIMManageMessageDidSendNotification, nullptr,
        [&](const platform::Notification&) {
            // Sampled inside the notification, because an attempt started by the send could be
            // over by the time the test looks.
            connectingWhenReported = stream->stream()->isConnecting() || stream->stream()->isConnected();
        });

    // The same resource signs in elsewhere: the server ends this session ("conflict"), and
    // connecting again by itself would push the other one out in turn.
    auto usurper = signedIn(shopper, "localhost", "tok_iphone");
    ASSERT_TRUE(waitUntil([&] { return !manager().isConnected(); }));
    manager().sendTextMessage("还在吗", "kefu01");
    ASSERT_TRUE(waitUntil([&] { return !sent.empty(); }));
    EXPECT_FALSE(sent[0]->successful);
    EXPECT_EQ(sent[0]->message, "还在吗");
    EXPECT_EQ(sent[0]->remoteJID, "kefu01@127.0.0.1");
    EXPECT_FALSE(connectingWhenReported);
    manager().appActivate();
    EXPECT_TRUE(stream->stream()->isDisconnected()) << "nor when the application comes back";
    // The person asks again (a re-send): one attempt.
    manager().connectAgain();
    // Checked at once, without running the loop: the attempt has to begin within the call itself.
    EXPECT_FALSE(stream->stream()->isDisconnected());
}

// Needs no running server: a scripted peer plays the server's side, which lets the test read the
// raw text the client writes.
class QKIMManageScriptedTest : public KestoTest { };

// RFC 6121 2.2: the roster is asked for before the initial presence goes out.
TEST_F(QKIMManageScriptedTest, TheRosterIsAskedForBeforeTheInitialPresence)
{
    const auto certificates = TestCertificates::make(sandbox.path() + "/certificates");
    ASSERT_TRUE(certificates);
    std::string before;
    bool sawPresence = false;
    {
        XmppScriptedPeer peer(*certificates, "shopper@localhost/tok_iphone", [&](XmppScriptedPeer::Link& link) {
            // What the client writes once bound, up to its first presence.
            sawPresence = link.readUntil("<presence", &before);
            // Closing the stream from the peer's side is what ends the client's connection, which
            // the last wait in this block relies on.
            link.write("</stream:stream>");
        });
        auto& settings = QKIMSettings::shared();
        settings.xmppPort = peer.port();
        settings.xmppCaFile = certificates->caCertificate;
        auto& manager = QKIMManage::sharedInstance();
        // A fresh stream, given to the manager after the port and certificate settings are in
        // place; the manager becomes its delegate and so hears the sign-in's outcome.
        manager.setXmppStream(QKIMXmppStream::make());
        manager.setHostName("127.0.0.1", peer.port());
        manager.setToken(std::string("tok"));
        std::shared_ptr<QKIMConnectResultVo> result;
        manager.connectWithUserId("shopper@localhost/tok_iphone", "pw",
            [&](std::shared_ptr<QKIMConnectResultVo> r) { result = r ? r : std::make_shared<QKIMConnectResultVo>(); });
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return result != nullptr; }, XmppWaitSeconds));
        EXPECT_TRUE(result->authenticateSuccessful);
        auto stream = std::dynamic_pointer_cast<QKIMXmppStream>(manager.xmppStream());
        // Waits while the peer still exists, so the client has finished with the connection before
        // the block destroys the peer.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return stream->stream()->isDisconnected(); }, XmppWaitSeconds));
    }
    // Read after the block has ended the peer, whose handler writes both variables; they are
    // declared outside it for that reason.
    ASSERT_TRUE(sawPresence);
    // Were the presence sent first, the text before it would lack the roster query's namespace.
    EXPECT_NE(before.find("jabber:iq:roster"), std::string::npos) << before;
}

} // namespace
