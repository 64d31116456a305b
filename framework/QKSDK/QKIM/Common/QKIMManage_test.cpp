/*
 * Drives the shared QKIMManage through connecting, authentication, messages and presences, with a
 * recording stream in place of a socket. A test puts state into the stream (jid, host, connected,
 * refusal), calls the manager or plays a stream event on it, then compares the commands in
 * stream->calls, the elements in stream->sent, the results given to the completion and the posted
 * notifications. The manager and the unread storage are shared instances, so state carries over
 * from step to step within a test. Notifications are recorded only after observe(), and unread
 * counts are read under the shopper's JID, so signedInAsShopper() has to come before messages that
 * are to be counted.
 */
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"

#include <gtest/gtest.h>

#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMConnectResultVo.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserStateVO.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/XmppStream.h"
#include "platform/ui/Application.h"
#include "platform/ui/StatusBarOverlay.h"
#include "tests/support/KestoTest.h"
#include "tests/support/QKIMRecordingStream.h"
#include "tests/support/VirtualClock.h"

namespace {

using Calls = std::vector<std::string>;

// Keeps the stream in a shared_ptr of its own, so a test can still inspect the recording after the
// manager has been given nullptr instead.
class QKIMManageTest : public KestoTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the manager gets its stream. Tests that loop over cases call
        // SetUp() again to begin the next case with a new stream and empty recordings.
        KestoTest::SetUp();
        stream = std::make_shared<QKIMRecordingStream>();
        manager().setXmppStream(stream);
    }
    static QKIMManage& manager() { return QKIMManage::sharedInstance(); }

    // Everything autoConnect asks for.
    void readyToConnect()
    {
        // Goes on the stream, not on the manager: autoConnect looks for the account in the
        // stream's own JID.
        stream->jid = "u1@im.example/tok_iphone";
        manager().setPassword(std::string("secret"));
        manager().setToken(std::string("tok"));
        manager().setEnableAutoConnect(true);
    }

    // What the completion got, each call.
    QKIMManage::ConnectCallback recordInto(std::vector<std::shared_ptr<QKIMConnectResultVo>>& results)
    {
        // The callback holds a reference to the vector, and the manager may keep the callback
        // until a later stream event, so the vector must live at least that long.
        return [&results](std::shared_ptr<QKIMConnectResultVo> r) { results.push_back(std::move(r)); };
    }
    // The notifications of the manager, in order: name and the object they carry.
    void observe()
    {
        auto& center = platform::NotificationCenter::defaultCenter();
        // One handler serves all three names and adds one entry to each of the three vectors, so
        // index i describes the same notification in posted, sendResults and states.
        for (const char* name : {QKIMManageMessageDidSendNotification, QKIMManageMessageDidReceiveNotification,
                 QKIMManagePresenceDidChangeNotification})
            center.addObserver(observer, name, nullptr, [this](const platform::Notification& n) {
                posted.push_back(n.name);
                sendResults.push_back(n.userInfo["result"].objectAs<QKIMSendMessageResultVO>());
                states.push_back(n.userInfo["userStateVO"].objectAs<QKIMUserStateVO>());
            });
    }
    static platform::XmlElement parse(const std::string& text)
    {
        // Malformed text is reported with the text itself and an empty element is returned, so the
        // test goes on instead of reading an empty optional.
        auto element = platform::XmlElement::parse(text);
        EXPECT_TRUE(element) << text;
        return element.value_or(platform::XmlElement());
    }
    static std::int64_t unread(const std::string& peer)
    {
        // The count is kept per own user and peer. The own side is fixed to the bare JID that
        // signedInAsShopper() sets, and the peer is asked for in bare lower-case form.
        return QKIMUserUnreadStorage::shareInstance().getUnReadMessageCount("shopper@localhost", peer);
    }
    void signedInAsShopper()
    {
        // Sets the state directly instead of playing a connect, so nothing is recorded in
        // stream->calls and no completion runs.
        stream->connected = true;
        manager().setFromJidString(std::string("shopper@localhost/tok_iphone"));
    }

    std::shared_ptr<QKIMRecordingStream> stream;
    // Identifies this test's registrations at the notification center; no test reads the 0.
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<std::string> posted;
    std::vector<std::shared_ptr<QKIMSendMessageResultVO>> sendResults;
    std::vector<std::shared_ptr<QKIMUserStateVO>> states;
};

TEST_F(QKIMManageTest, ANewManagerWaitsToBeAllowedToConnect)
{
    EXPECT_FALSE(manager().enableAutoConnect());
    EXPECT_FALSE(manager().isConnected());
    // Handing over a stream also makes the manager its delegate, which is how stream events find
    // their way back.
    EXPECT_EQ(stream->delegate().get(), &manager());
}

TEST_F(QKIMManageTest, AutoConnectConnectsOnlyWithEverythingInPlace)
{
    // Each row starts from a setup that would connect and changes one thing, so a missing
    // "connect" can be put down to that change. The lambdas capture nothing, which lets them
    // convert to the plain function pointer.
    struct Case {
        const char* name;
        void (*spoil)(QKIMManage&, QKIMRecordingStream&);
        bool connects;
    };
    const std::vector<Case> cases = {
        {"all set", [](QKIMManage&, QKIMRecordingStream&) {}, true},
        {"no account", [](QKIMManage&, QKIMRecordingStream& s) { s.jid.reset(); }, false},
        {"empty account", [](QKIMManage&, QKIMRecordingStream& s) { s.jid = ""; }, false},
        {"no password", [](QKIMManage& m, QKIMRecordingStream&) { m.setPassword(std::nullopt); }, false},
        {"empty password", [](QKIMManage& m, QKIMRecordingStream&) { m.setPassword(std::string()); }, false},
        {"no token", [](QKIMManage& m, QKIMRecordingStream&) { m.setToken(std::nullopt); }, false},
        {"already connected", [](QKIMManage&, QKIMRecordingStream& s) { s.connected = true; }, false},
        {"auto-connect off", [](QKIMManage& m, QKIMRecordingStream&) { m.setEnableAutoConnect(false); },
            false},
        // The login reply's JID on the manager is not the stream's own JID.
        {"only the manager knows the JID",
            [](QKIMManage& m, QKIMRecordingStream& s) {
                // The JID has to be copied to the manager before the stream loses it. The other
                // way round, neither would have one and the row would merely repeat "no account".
                m.setFromJidString(s.jid);
                s.jid.reset();
            },
            false},
    };
    for (const Case& c : cases) {
        // Undoes the previous row: the new stream has no recorded calls, and readyToConnect() then
        // restores the password, token and switch that a row may have cleared.
        SetUp();
        readyToConnect();
        c.spoil(manager(), *stream);
        manager().autoConnect();
        EXPECT_EQ(stream->calls, c.connects ? Calls {"connect"} : Calls {}) << c.name;
    }
}

TEST_F(QKIMManageTest, ARefusedAutoConnectIsDroppedAndTriedAgainNextTime)
{
    readyToConnect();
    // The recording stream notes "connect" even when it refuses. Two entries at the end therefore
    // mean two attempts, and the first refusal has not blocked the second.
    stream->refusal = "socket refused";
    manager().autoConnect();
    stream->refusal.reset();
    manager().autoConnect();
    EXPECT_EQ(stream->calls, (Calls {"connect", "connect"}));
}

TEST_F(QKIMManageTest, BecomingActiveAutoConnects)
{
    readyToConnect();
    // The manager is not called directly here; the connect can only come from its own observer of
    // the application notification.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        platform::ApplicationDidBecomeActiveNotification);
    EXPECT_EQ(stream->calls, Calls {"connect"});
}

TEST_F(QKIMManageTest, DisconnectingAConnectedStreamSaysGoodbyeFirstAndCompletesOnce)
{
    stream->connected = true;
    std::vector<std::shared_ptr<QKIMConnectResultVo>> results;
    manager().disconnect([&](std::shared_ptr<QKIMConnectResultVo> r) { results.push_back(std::move(r)); });
    // The order matters: the unavailable presence has to go out while the stream is still open,
    // since a closed one can carry no stanza.
    EXPECT_EQ(stream->calls, (Calls {"presence:unavailable", "disconnect"}));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_NE(results[0], nullptr);
    EXPECT_FALSE(results[0]->connectSuccessful);
    EXPECT_FALSE(results[0]->authenticateSuccessful);
    EXPECT_EQ(results[0]->message, "断开连接");
    // The completion is released once it has run, which is what keeps it from being called again
    // by the late event below.
    EXPECT_FALSE(manager().connectCallback());

    // A later stream event finds no completion to call.
    manager().xmppStreamDidDisconnect(std::string("gone"));
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(QKIMManageTest, DisconnectingWithoutAConnectionCompletesAtOnceWithNothing)
{
    // Covers two ways of having no connection: a stream that is not connected, and no stream at
    // all. Both must behave alike.
    for (bool withStream : {true, false}) {
        SetUp();
        if (!withStream) manager().setXmppStream(nullptr);
        int calls = 0;
        // Starts non-null on purpose, so the nullptr expected below must have been passed by the
        // manager and cannot be a leftover initial value.
        std::shared_ptr<QKIMConnectResultVo> result = std::make_shared<QKIMConnectResultVo>();
        manager().disconnect([&](std::shared_ptr<QKIMConnectResultVo> r) {
            ++calls;
            result = std::move(r);
        });
        EXPECT_EQ(calls, 1) << withStream;
        EXPECT_EQ(result, nullptr) << withStream;
        EXPECT_TRUE(stream->calls.empty()) << withStream;
        // No block at all is fine too.
        manager().disconnect(nullptr);
    }
}

TEST_F(QKIMManageTest, WithoutAStreamAutoConnectDoesNothing)
{
    // Everything else is in place, so the missing stream is the one thing that can stop the
    // connect.
    readyToConnect();
    manager().setXmppStream(nullptr);
    manager().autoConnect();
    EXPECT_TRUE(stream->calls.empty());
    // Replacing the stream also takes the manager off the old one as delegate, so events of a
    // detached stream no longer reach it.
    EXPECT_EQ(stream->delegate(), nullptr);
}

TEST_F(QKIMManageTest, ADisconnectedEventCompletesWithTheErrorDescription)
{
    for (const std::optional<std::string>& error :
        {std::optional<std::string>("reset by peer"), std::optional<std::string>()}) {
        std::shared_ptr<QKIMConnectResultVo> result;
        // Set anew in each round, because completing uses the callback up. Without an error the
        // message is an empty string, not an absent one.
        manager().setConnectCallback([&](std::shared_ptr<QKIMConnectResultVo> r) { result = std::move(r); });
        manager().xmppStreamDidDisconnect(error);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->message, error.value_or(""));
        EXPECT_FALSE(result->connectSuccessful);
    }
}

TEST_F(QKIMManageTest, ConnectingChecksTheStreamAndTheHostBeforeItConnects)
{
    std::vector<std::shared_ptr<QKIMConnectResultVo>> results;

    // Already connected: success at once, nothing changes.
    stream->connected = true;
    // With a host set, the immediate success can only come from the check for an existing
    // connection. That check runs before the stream's JID is written, hence the nullopt expected
    // below.
    stream->host = "localhost";
    manager().connectWithUserId("u1", "pw", recordInto(results));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]->connectSuccessful);
    EXPECT_FALSE(results[0]->authenticateSuccessful);
    EXPECT_TRUE(stream->calls.empty());
    EXPECT_EQ(stream->jid, std::nullopt);

    // No host: the stream is not touched.
    stream->connected = false;
    stream->host.clear();
    manager().connectWithUserId("u1", "pw", recordInto(results));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1]->connectSuccessful);
    EXPECT_EQ(results[1]->message, "没有设置hostname");
    EXPECT_TRUE(stream->calls.empty());

    // A refusal at once reaches the completion.
    stream->host = "localhost";
    stream->refusal = "no route";
    manager().connectWithUserId("u1", "pw", recordInto(results));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2]->message, "no route");
    // The password is kept although the connect was refused, so it is in place for a later
    // attempt.
    EXPECT_EQ(manager().password(), "pw");
}

TEST_F(QKIMManageTest, AnIdWithoutAtGetsTheHostAndOnlyTheLastCompletionRuns)
{
    struct Case {
        const char* id;
        const char* jid;
    };
    for (const Case& c : {Case {"u1", "u1@im.localhost"}, Case {"u1@localhost/tok_iphone", "u1@localhost/tok_iphone"},
             Case {"U1@LocalHost", "U1@LocalHost"}}) {
        stream->host = "im.localhost";
        EXPECT_EQ(manager().wrapperUserId(c.id), c.jid) << c.id;
        manager().connectWithUserId(c.id, "pw", nullptr);
        EXPECT_EQ(stream->jid, c.jid) << c.id;
        EXPECT_EQ(manager().fromJidString(), c.jid) << c.id;
    }
    // Unlike wrapperUserId, this one lower-cases: "U1@LocalHost" gives "u1@localhost".
    EXPECT_EQ(manager().wrapperXMPPJIDWithUserId("U1@LocalHost"), "u1@localhost");

    // The second connect replaces the first completion, which is dropped without being called. A
    // stream that has merely connected does not complete yet; the one call comes with
    // authentication.
    int first = 0, second = 0;
    manager().connectWithUserId("u1", "pw", [&](auto) { ++first; });
    manager().connectWithUserId("u1", "pw", [&](auto) { ++second; });
    manager().xmppStreamDidConnect();
    stream->jid = "u1@im.localhost/XMPPIOS";
    manager().xmppStreamDidAuthenticate();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(QKIMManageTest, StreamEventsCompleteTheConnectAndTellTheirTips)
{
    // Tips vanish after a time, so the clock is moved by hand and the test need not wait.
    VirtualClockScope clock;
    struct Case {
        // The message is what the completion receives and the tip is what the status bar shows.
        // They differ for some events, and a null tip means that nothing is shown.
        const char* name;
        void (*event)(QKIMManage&);
        bool connected, authenticated;
        const char* message;
        const char* tip;
    };
    const std::vector<Case> cases = {
        {"authenticated", [](QKIMManage& m) { m.xmppStreamDidAuthenticate(); }, true, true, "", "连接成功"},
        {"not authenticated", [](QKIMManage& m) { m.xmppStreamDidNotAuthenticate(); }, true, false, "", nullptr},
        {"timed out", [](QKIMManage& m) { m.xmppStreamConnectDidTimeout(); }, false, false, "连接超时", "连接超时"},
        {"told", [](QKIMManage& m) { m.xmppStreamWasToldToDisconnect(); }, false, false, "断开连接",
            "当前连接已断开"},
        {"disconnected", [](QKIMManage& m) { m.xmppStreamDidDisconnect(std::string("reset")); }, false, false,
            "reset", "当前连接已断开"},
    };
    for (bool tips : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (tips ? " with tips" : " without tips"));
            // Clears the tip of the previous row; otherwise it would still be showing in rows that
            // expect none.
            platform::StatusBarOverlay::sharedInstance().hide(false);
            manager().setEnableShowStatusBarTip(tips);
            stream->jid = "u1@localhost/tok_iphone";
            std::vector<std::shared_ptr<QKIMConnectResultVo>> results;
            manager().setConnectCallback(recordInto(results));
            c.event(manager());
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0]->connectSuccessful, c.connected);
            EXPECT_EQ(results[0]->authenticateSuccessful, c.authenticated);
            EXPECT_EQ(results[0]->message, c.message);
            const auto shown = platform::StatusBarOverlay::sharedInstance().currentMessage();
            if (tips && c.tip)
                EXPECT_EQ(shown, c.tip);
            else
                EXPECT_EQ(shown, std::nullopt);
        }
    }
    // A finished tip goes after 2 s.
    manager().setEnableShowStatusBarTip(true);
    manager().xmppStreamWillConnect();
    EXPECT_EQ(platform::StatusBarOverlay::sharedInstance().currentMessage(), "正在建立连接...");
    // 1.9 s and then 0.2 s more make 2.1 s, so the two checks lie on either side of the 2 s limit.
    clock.advance(1.9);
    EXPECT_TRUE(platform::StatusBarOverlay::sharedInstance().currentMessage());
    clock.advance(0.2);
    EXPECT_EQ(platform::StatusBarOverlay::sharedInstance().currentMessage(), std::nullopt);
}

TEST_F(QKIMManageTest, AnAuthenticatedStreamAnnouncesItselfAndTakesItsFullJid)
{
    manager().setPassword(std::string("secret"));
    manager().xmppStreamDidConnect();
    stream->jid = "u1@localhost/tok_iphone";
    manager().xmppStreamDidAuthenticate();
    // The password goes out when the stream connects, and the available presence follows only
    // after authentication.
    EXPECT_EQ(stream->calls, (Calls {"authenticate:secret", "presence:available"}));
    // The manager takes over the JID the stream ended up with, including its resource.
    EXPECT_EQ(manager().fromJidString(), "u1@localhost/tok_iphone");
    EXPECT_EQ(manager().xmppStreamResourceForConflict(), "XMPPIOS");

    // A refusal to authenticate completes with it.
    std::vector<std::shared_ptr<QKIMConnectResultVo>> results;
    manager().setConnectCallback(recordInto(results));
    stream->authenticationRefusal = "not ready";
    manager().xmppStreamDidConnect();
    ASSERT_EQ(results.size(), 1u);
    // The connection itself stood, so this flag stays true although authentication could not even
    // begin.
    EXPECT_TRUE(results[0]->connectSuccessful);
    EXPECT_EQ(results[0]->message, "not ready");
}

TEST_F(QKIMManageTest, ReceivedMessagesAreAnsweredCountedWhileTheWindowIsClosedAndPosted)
{
    signedInAsShopper();
    observe();
    // Asks for a receipt: the receipt goes back with its id, and the message is delivered.
    manager().xmppStreamDidReceiveMessage(parse(
        R"(<message from="Agent@LocalHost/desk" id="m1" type="chat"><request xmlns="urn:xmpp:receipts"/><body>你好</body></message>)"));
    ASSERT_EQ(stream->sent.size(), 1u);
    // The receipt answers the sender's address exactly as it came, with case and resource. The
    // count below is kept under "agent@localhost", so every device of a peer adds to the same
    // number.
    EXPECT_EQ(stream->sent[0].attribute("to"), "Agent@LocalHost/desk");
    ASSERT_TRUE(stream->sent[0].firstChild("received", std::string_view("urn:xmpp:receipts")));
    EXPECT_EQ(stream->sent[0].firstChild("received")->attribute("id"), "m1");
    ASSERT_EQ(posted, (Calls {QKIMManageMessageDidReceiveNotification}));
    EXPECT_EQ(sendResults[0]->message, "你好");
    EXPECT_EQ(sendResults[0]->remoteJID, "Agent@LocalHost/desk");
    EXPECT_TRUE(sendResults[0]->successful);
    EXPECT_EQ(unread("agent@localhost"), 1);

    // A receipt response: nothing at all.
    manager().xmppStreamDidReceiveMessage(
        parse(R"(<message from="agent@localhost/desk"><received xmlns="urn:xmpp:receipts" id="x"/></message>)"));
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(unread("agent@localhost"), 1);

    // Without a body (a chat state only): counted and posted empty; a picture carried along.
    manager().xmppStreamDidReceiveMessage(parse(
        R"(<message from="agent@localhost/desk" type="chat"><composing xmlns="http://jabber.org/protocol/chatstates"/></message>)"));
    manager().xmppStreamDidReceiveMessage(
        parse(R"(<message from="agent@localhost" type="chat"><body>图</body><attachement>aGk=</attachement></message>)"));
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(sendResults[1]->message, std::nullopt);
    EXPECT_EQ(sendResults[2]->base64ImageString, "aGk=");
    // The receipt response added nothing. The first message, the chat state and the picture make 1
    // + 1 + 1 = 3.
    EXPECT_EQ(unread("agent@localhost"), 3);
    EXPECT_EQ(unread("other@localhost"), 0);

    // The window opens: cleared; while it is open nothing is counted.
    manager().userEnteredChatingWindow("agent@localhost/desk");
    // The window was opened as "agent@localhost/desk" and is found as "AGENT@localhost": neither
    // resource nor case takes part in the comparison.
    EXPECT_TRUE(manager().isUserInChatingWindow("AGENT@localhost"));
    EXPECT_EQ(unread("agent@localhost"), 0);
    manager().xmppStreamDidReceiveMessage(parse(R"(<message from="agent@localhost/desk" type="chat"><body>在</body></message>)"));
    // An open window stops the counting but not the posting, since whoever shows the chat still
    // needs the message.
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_EQ(unread("agent@localhost"), 0);
    // Leaving without naming a peer is accepted; the next call names the window that was opened.
    manager().userLeftChatingWindow(std::nullopt);
    manager().userLeftChatingWindow(std::string("agent@localhost"));
    EXPECT_FALSE(manager().isUserInChatingWindow("agent@localhost"));

    // The counts outlive a restart.
    manager().xmppStreamDidReceiveMessage(parse(R"(<message from="agent@localhost" type="chat"><body>1</body></message>)"));
    // Opening the window had set the count to 0 and the message just received made it 1, so 1 is
    // what must be read back.
    restart();
    EXPECT_EQ(unread("agent@localhost"), 1);
}

TEST_F(QKIMManageTest, OnlyTheServiceAndTheServedAgentMaySeeTheShoppersPresence)
{
    signedInAsShopper();
    observe();
    // The served agent may belong to another domain than the shopper. It is stored here in mixed
    // case, while the presence below writes it in lower case.
    QKIMUserUnreadStorage::shareInstance().setServerJid(std::string("Helper@Other.Localhost"));
    struct Case {
        const char* from;
        bool accepted;
    };
    for (const Case& c : {Case {"agent@localhost/desk", true}, Case {"agent@LOCALHOST", true},
             Case {"stranger@other.localhost", false}, Case {"helper@other.localhost/x", true},
             Case {"no jid@@", false}}) {
        // All cases share one stream, so its recordings are emptied before each of them.
        stream->calls.clear();
        stream->sent.clear();
        // The type is written in capitals to show that it is matched without regard to case.
        manager().xmppStreamDidReceivePresence(parse(std::string("<presence type=\"SUBSCRIBE\" from=\"") + c.from + "\"/>"));
        if (c.accepted) {
            EXPECT_EQ(stream->calls, Calls {std::string("accept:") + c.from}) << c.from;
        } else {
            ASSERT_EQ(stream->sent.size(), 1u) << c.from;
            EXPECT_EQ(stream->sent[0].attribute("type"), "unsubscribed") << c.from;
            EXPECT_EQ(stream->sent[0].attribute("to"), c.from) << c.from;
            EXPECT_EQ(stream->calls, Calls {"send"}) << c.from;
        }
    }
}

TEST_F(QKIMManageTest, PresencesOfPeersArePostedAndThoseOfTheOwnUserAreNot)
{
    signedInAsShopper();
    observe();
    // A presence from another device of the same user, "pc" instead of "tok_iphone" and with a
    // capital S, still counts as the user's own.
    manager().xmppStreamDidReceivePresence(parse(R"(<presence from="Shopper@localhost/pc"/>)"));
    EXPECT_TRUE(posted.empty());
    manager().xmppStreamDidReceivePresence(parse(R"(<presence from="agent@localhost/desk"><status>Away</status></presence>)"));
    manager().xmppStreamDidReceivePresence(parse(R"(<presence type="Unavailable" from="agent@localhost/desk"/>)"));
    ASSERT_EQ(posted.size(), 2u);
    // Only the part before the @ is passed on, so "agent@localhost/desk" becomes "agent". A
    // presence without a type means available, and a given type is lower-cased, while the status
    // text keeps its case.
    EXPECT_EQ(states[0]->userJID, "agent");
    EXPECT_EQ(states[0]->presence, "available");
    EXPECT_EQ(states[0]->status, "Away");
    EXPECT_EQ(states[1]->presence, "unavailable");
    EXPECT_EQ(states[1]->status, std::nullopt);
}

TEST_F(QKIMManageTest, SentChatMessagesAreReportedAndFailuresTryToConnectFirst)
{
    // Puts in place what autoConnect needs, so that the failed send further down can lead to a
    // connect.
    readyToConnect();
    stream->host = "localhost";
    manager().setFromJidString(std::string("u1@localhost/tok_iphone"));
    observe();
    manager().sendTextMessage("请问几天到货", "agent");
    ASSERT_EQ(stream->sent.size(), 1u);
    // A copy, because further sends add to stream->sent while this message is still compared to
    // the end of the test.
    const platform::XmlElement message = stream->sent[0];
    EXPECT_EQ(message.attribute("to"), "agent@localhost");
    EXPECT_EQ(message.attribute("type"), "chat");
    EXPECT_TRUE(message.attribute("id"));
    EXPECT_TRUE(platform::xmpp::hasReceiptRequest(message));
    EXPECT_EQ(platform::xmpp::body(message), "请问几天到货");

    manager().sendWelcomeMessageFromJID("agent");
    ASSERT_EQ(stream->sent.size(), 2u);
    // The welcome request has neither an id nor a receipt request, so no receipt could ever be
    // matched to it.
    EXPECT_EQ(stream->sent[1].toString(),
        R"(<message xmlns="jabber:client" from="u1@localhost/tok_iphone" to="agent@localhost"><body/><subject>askwelcome</subject></message>)");

    // Written is not delivered: only the receipt of the peer it went to reports it sent.
    manager().xmppStreamDidSendMessage(message);
    manager().xmppStreamDidSendMessage(stream->sent[1]); // the welcome request is never reported
    EXPECT_TRUE(posted.empty());
    const std::string id = *message.attribute("id");
    auto receipt = [&](const std::string& from, const std::string& of) {
        return parse("<message from=\"" + from + "\"><received xmlns=\"urn:xmpp:receipts\" id=\"" + of
            + "\"/></message>");
    };
    // A receipt counts only if both its id and its sender match. This one has the right id from
    // the wrong peer, the next the right peer with an unknown id.
    manager().xmppStreamDidReceiveMessage(receipt("stranger@localhost/x", id));
    manager().xmppStreamDidReceiveMessage(receipt("agent@localhost/desk", "another-id"));
    EXPECT_TRUE(posted.empty()) << "a receipt of someone else, or of another message";
    // The sender is compared without case or resource: the message went to "agent@localhost" and
    // any device of that peer may confirm it.
    manager().xmppStreamDidReceiveMessage(receipt("Agent@localhost/desk", id));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], QKIMManageMessageDidSendNotification);
    EXPECT_TRUE(sendResults[0]->successful);
    EXPECT_EQ(sendResults[0]->remoteJID, "agent@localhost");
    EXPECT_EQ(sendResults[0]->message, "请问几天到货");
    EXPECT_EQ(sendResults[0]->xmppMessage, message);
    // The first receipt settled the message, so a repeated one finds nothing waiting for its id.
    manager().xmppStreamDidReceiveMessage(receipt("agent@localhost/desk", id));
    EXPECT_EQ(posted.size(), 1u) << "reported once";

    // Emptied so that the "connect" seen next can only stem from the failed send.
    stream->calls.clear();
    manager().xmppStreamDidFailToSendMessage(message, "not authenticated");
    EXPECT_EQ(stream->calls, Calls {"connect"});
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_FALSE(sendResults[1]->successful);
    EXPECT_EQ(sendResults[1]->xmppMessage, message);
    manager().addBuddy("Agent", "");
    // The name is completed with the host and lower-cased, "Agent" to "agent@localhost"; the empty
    // nickname leaves nothing after the last colon.
    EXPECT_EQ(stream->calls.back(), "add:agent@localhost:");
}

TEST_F(QKIMManageTest, ABounceOrAnEndBeforeTheReceiptMarksTheMessageFailedOnce)
{
    signedInAsShopper();
    stream->host = "localhost";
    observe();
    // Returns a copy of the sent element, since its generated id is needed later to build receipts
    // and bounces.
    auto sendOne = [&](const std::string& text) {
        manager().sendTextMessage(text, "agent");
        const platform::XmlElement message = stream->sent.back();
        manager().xmppStreamDidSendMessage(message);
        return message;
    };
    // Three messages for three endings: one bounced, one still waiting when the stream ends, and
    // one receipted right away, which nothing later may mark as failed.
    const auto bounced = sendOne("在吗");
    const auto lost = sendOne("还在吗");
    const auto answered = sendOne("你好");
    manager().xmppStreamDidReceiveMessage(parse(R"(<message from="agent@localhost/desk"><received xmlns="urn:xmpp:receipts" id=")"
        + *answered.attribute("id") + R"("/></message>)"));
    ASSERT_EQ(posted.size(), 1u);
    // Emptied so that a receipt wrongly sent for the bounce would show up below.
    stream->sent.clear();

    // The server bounces the first: it failed; the bounce is neither shown, counted nor
    // receipted, though it carries the request and the body it bounces.
    const std::string bounce = R"(<message from="agent@localhost" type="error" id=")" + *bounced.attribute("id")
        + R"("><request xmlns="urn:xmpp:receipts"/><body>在吗</body><error type="cancel"><service-unavailable xmlns="urn:ietf:params:xml:ns:xmpp-stanzas"/></error></message>)";
    manager().xmppStreamDidReceiveMessage(parse(bounce));
    manager().xmppStreamDidReceiveMessage(parse(bounce));
    // One entry is from the receipt of the answered message and one from the bounce; the repeated
    // bounce adds none.
    ASSERT_EQ(posted, (Calls {QKIMManageMessageDidSendNotification, QKIMManageMessageDidSendNotification}));
    EXPECT_FALSE(sendResults[1]->successful);
    EXPECT_EQ(sendResults[1]->xmppMessage, bounced) << "the message itself, to be sent again";
    EXPECT_TRUE(stream->sent.empty()) << "no receipt for a bounce";
    EXPECT_EQ(unread("agent@localhost"), 0);
    // A bounce of no message of ours, or one claiming to come from a third party: nothing.
    manager().xmppStreamDidReceiveMessage(parse(R"(<message from="agent@localhost" type="error" id="unknown"/>)"));
    // The id is right but the message went to agent, so it stays waiting. That it fails only when
    // the stream ends, below, confirms this.
    manager().xmppStreamDidReceiveMessage(parse(R"(<message from="mallory@localhost" type="error" id=")"
        + *lost.attribute("id") + R"("/>)"));
    EXPECT_EQ(posted.size(), 2u);

    // The stream ends before the second was receipted: it failed, once, whatever follows.
    manager().xmppStreamDidDisconnect(std::string("the server closed the connection"));
    // The first disconnect already reported what was waiting, so the second has nothing left to
    // report.
    manager().xmppStreamDidDisconnect(std::nullopt);
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_FALSE(sendResults[2]->successful);
    EXPECT_EQ(sendResults[2]->xmppMessage, lost);
    // Sent again and receipted: delivered.
    manager().sendTextMessage(lost);
    manager().xmppStreamDidReceiveMessage(parse(R"(<message from="agent@localhost/desk"><received xmlns="urn:xmpp:receipts" id=")"
        + *lost.attribute("id") + R"("/></message>)"));
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_TRUE(sendResults[3]->successful);
}

} // namespace
