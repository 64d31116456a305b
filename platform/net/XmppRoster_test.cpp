/*
 * Runs the roster and the message archive against a live XMPP server on localhost, with further
 * signed-in clients playing the peers. A shopper client has both stores attached; the tests send
 * stanzas from either side and then run the main loop until the expected rows appear. Restarts are
 * played by dropping every owner of a store and opening the same file again. The order of sends
 * matters throughout, because several checks rely on an earlier stanza having been handled before
 * a later one.
 */
#include "platform/net/XmppRoster.h"

#include <gtest/gtest.h>

#include "platform/foundation/Text.h"
#include "platform/net/XmppMessageArchive.h"
#include "tests/support/XmppTest.h"

namespace platform {
namespace {

// The store files lie in the fixture's sandbox, so a second make with the same path within a test
// sees what the first one wrote.
class XmppRosterTest : public XmppTest {
protected:
    // user@localhost/phone with a roster and an archive on files of the sandbox, attached
    // before authentication, as the chat attaches them.
    struct Shopper {
        Client client;
        std::shared_ptr<XmppRoster> roster;
        std::shared_ptr<XmppMessageArchive> archive;
    };
    // Connects, authenticates and announces the user, waiting for each step, since the stream
    // refuses a password until it is connected and drops stanzas until it is authenticated.
    Shopper shopper(const std::string& user)
    {
        Shopper s {makeClient(user + "@localhost/phone"), XmppRoster::make(rosterPath()),
            XmppMessageArchive::make(archivePath())};
        // Attached before the connect, so the roster sees the authentication event that makes it
        // request its items.
        s.roster->activate(s.client.stream);
        s.archive->activate(s.client.stream);
        EXPECT_EQ(s.client.stream->connectWithoutTimeout(), std::nullopt);
        EXPECT_TRUE(s.client.recorder->waitFor("connected"));
        EXPECT_EQ(s.client.stream->authenticateWithPassword("pw-" + user), std::nullopt);
        EXPECT_TRUE(s.client.recorder->waitFor("authenticated"));
        // The first presence makes the user available; from then on the server delivers peers'
        // presences and the messages it kept.
        s.client.stream->sendElement(XmlElement("presence"));
        return s;
    }
    std::string rosterPath() const { return sandbox.path() + "/roster.sqlite"; }
    std::string archivePath() const { return sandbox.path() + "/archive.sqlite"; }
    // An empty to addresses no one in particular, so the server passes the presence on to
    // subscribers; an empty type means available.
    static void sendPresence(const Client& c, const std::string& to, const std::string& type,
        const std::optional<std::string>& status = std::nullopt)
    {
        XmlElement presence("presence");
        if (!to.empty()) presence.setAttribute("to", to);
        if (!type.empty()) presence.setAttribute("type", type);
        if (status) presence.addChild(XmlElement("status")).addText(*status);
        c.stream->sendElement(presence);
    }
    // Stream events are posted to the main loop, so a test must run that loop while it waits. A
    // plain sleep would let nothing arrive.
    bool waitUntil(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, XmppWaitSeconds); }
};

TEST_F(XmppRosterTest, KeepsItemsAcrossARestartAndEachResourcesLatestPresenceWhileConnected)
{
    const std::string user = newUser();
    const std::string agentUser = newUser();
    const std::string agentBare = agentUser + "@localhost";
    auto agent = signedIn(agentUser, "localhost", "desk");
    // Sent before the shopper subscribes, so the server already knows this status when the
    // subscription is approved below.
    sendPresence(agent, "", "", std::string("在线服务"));
    auto s = shopper(user);

    s.roster->addUser(agentBare, std::string("客服"));
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& r : agent.recorder->received)
            if (r.name() == "presence" && r.attribute("type") == "subscribe") return true;
        return false;
    })) << "the agent gets the subscription request";
    // addUser stores nothing itself; the row shows that the server's push came back and was
    // applied.
    ASSERT_TRUE(waitUntil([&] { return !s.roster->itemsOf(user + "@localhost").empty(); }))
        << "the server's push of the new item";
    // The domain in capitals must find the same account, as itemsOf prepares its argument.
    EXPECT_EQ(s.roster->itemsOf(user + "@LOCALHOST").front().jid, agentBare);
    EXPECT_EQ(s.roster->itemsOf(user + "@localhost").front().nickName, "客服");

    // The approval lets the server send the shopper the agent's current presence, which creates
    // the first resource row.
    sendPresence(agent, user + "@localhost", "subscribed");
    ASSERT_TRUE(waitUntil([&] { return !s.roster->resourcesBeginningWith(agentBare, 0).empty(); }));
    // The capitals check that the prefix match ignores case.
    const auto found = s.roster->resourcesBeginningWith(asciiUppercase(agentBare), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].jid, agentBare + "/desk");
    EXPECT_EQ(found[0].presenceType, "available");
    EXPECT_EQ(found[0].status, "在线服务");

    // A second resource of the agent comes later, so it is the newest.
    auto second = signedIn(agentUser, "localhost", "phone");
    sendPresence(second, "", "");
    ASSERT_TRUE(waitUntil([&] { return s.roster->resourcesBeginningWith(agentBare, 0).size() == 2; }));
    EXPECT_EQ(s.roster->resourcesBeginningWith(agentBare, 1).front().jid, agentBare + "/phone");
    // With a letter put in front nothing may match: the text has to begin with the prefix, not
    // merely contain it.
    EXPECT_TRUE(s.roster->resourcesBeginningWith("x" + agentBare, 0).empty());

    // Takes away the phone's row alone; the count going from 2 to 1 shows that desk stays.
    sendPresence(second, "", "unavailable");
    ASSERT_TRUE(waitUntil([&] { return s.roster->resourcesBeginningWith(agentBare, 0).size() == 1; }));

    // The app starts again: the items are still there; the presences went with the stream.
    s.client.stream->disconnectAfterSending();
    // The roster clears its resources while handling this same event, so hasResources can be
    // checked right after it.
    ASSERT_TRUE(s.client.recorder->waitFor("disconnected"));
    EXPECT_FALSE(s.roster->hasResources());
    // Releases the client and both stores, so the next make reads the items from the file and not
    // from a living context.
    s = {};
    auto again = XmppRoster::make(rosterPath());
    ASSERT_EQ(again->itemsOf(user + "@localhost").size(), 1u);
    EXPECT_EQ(again->itemsOf(user + "@localhost").front().nickName, "客服");
}

TEST_F(XmppRosterTest, APushFromAnotherAccountIsRefusedAndChangesNothing)
{
    const std::string user = newUser();
    auto s = shopper(user);
    auto stranger = signedIn(newUser());
    // A well-formed roster push from another user, addressed to the shopper's full JID so that the
    // server routes it to that client.
    auto push = XmlElement::parse("<iq type='set' id='evil' to='" + user
        + "@localhost/phone'><query xmlns='jabber:iq:roster'><item jid='evil@localhost' name='x'/></query></iq>");
    ASSERT_TRUE(push);
    stranger.stream->sendElement(*push);
    // The error that comes back is the stream's answer to an iq no delegate handled. Once it has
    // arrived the shopper has dealt with the push, so the empty roster below is conclusive.
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& r : stranger.recorder->iqs)
            if (r.attribute("id") == "evil") return r.attribute("type") == "error";
        return false;
    }));
    EXPECT_TRUE(s.roster->itemsOf(user + "@localhost").empty());
}

TEST_F(XmppRosterTest, TheArchiveKeepsChatMessagesWithABodyAndOneContactPerPeerAcrossARestart)
{
    const std::string user = newUser();
    const std::string agentUser = newUser();
    const std::string own = user + "@localhost";
    auto agent = signedIn(agentUser, "localhost", "desk");
    // Kept by the server while the shopper is away: archived at its delay stamp.
    agent.stream->sendElement(xmpp::chatMessage(own, "留言"));
    // Waits until the message is written before the shopper signs in; otherwise it could arrive
    // live and carry no delay stamp.
    ASSERT_TRUE(agent.recorder->waitFor("sent"));
    auto s = shopper(user);
    ASSERT_TRUE(waitUntil([&] { return s.archive->messages(own, agentUser + "@localhost").size() == 1; }));
    const auto kept = s.archive->messages(own, agentUser + "@localhost").front();
    EXPECT_EQ(kept.body, "留言");
    EXPECT_FALSE(kept.outgoing);
    const auto delayed = xmpp::delayedDeliveryTime(*s.client.recorder->waitForMessage());
    ASSERT_TRUE(delayed);
    // The archive must use the time the server received the message, not the time of this sign-in.
    EXPECT_DOUBLE_EQ(kept.timestamp.timeIntervalSince1970, *delayed);

    XmlElement headline("message"); // not a chat: not archived
    headline.setAttribute("to", own).setAttribute("type", "headline");
    headline.addChild(XmlElement("body")).addText("通知");
    agent.stream->sendElement(headline);
    XmlElement empty = xmpp::chatMessage(own, ""); // no body: not archived
    agent.stream->sendElement(empty);
    // Sent last, so its arrival shows that the headline and the empty message were handled before
    // it.
    agent.stream->sendElement(xmpp::chatMessage(own, "您好"));
    ASSERT_TRUE(waitUntil([&] { return s.archive->messages(own, agentUser + "@localhost").size() >= 2; }));
    s.client.stream->sendElement(xmpp::chatMessage(agentUser + "@LocalHost/desk", "我想问一下"));
    // Exactly 3: the kept message, the second chat and the reply. Had either skipped stanza been
    // archived, the count would have passed 3.
    ASSERT_TRUE(waitUntil([&] { return s.archive->messages(own, agentUser + "@localhost").size() == 3; }));

    const auto messages = s.archive->messages(own, agentUser + "@localhost");
    EXPECT_EQ(messages[1].body, "您好");
    EXPECT_EQ(messages[2].body, "我想问一下");
    EXPECT_TRUE(messages[2].outgoing);
    s = {};

    auto again = XmppMessageArchive::make(archivePath());
    const auto contacts = again->contacts();
    // The reply was addressed to the domain in mixed case and with a resource, yet it belongs to
    // the same single contact.
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].bareJid, agentUser + "@localhost");
    EXPECT_EQ(contacts[0].streamBareJid, own);
    EXPECT_EQ(contacts[0].mostRecentMessageBody, "我想问一下");
    EXPECT_TRUE(contacts[0].mostRecentMessageOutgoing);
    ASSERT_TRUE(again->contact(user + "@LOCALHOST", agentUser + "@localhost"));
    // Account and peer aren't interchangeable: with the two swapped nothing is found.
    EXPECT_FALSE(again->contact(agentUser + "@localhost", own));
}

} // namespace
} // namespace platform
