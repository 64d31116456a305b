// The chat's stream and connection manager against each XMPP server the chat is tested
// with (prosody and ejabberd): TLS and its refusals, both mechanisms, binding, messages both
// ways with their receipts, bounces, what the end of a stream does to unreceipted messages
// and to reconnecting, and the messages a server kept while the shopper was away.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMXmppStream.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMConnectResultVo.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/XmppReconnect.h"
#include "tests/support/VirtualClock.h"
#include "tests/support/XmppTest.h"

namespace {

namespace xmpp = platform::xmpp;
using Kind = XmppTestServer::Kind;

// Runs each test once per server kind. Raw clients play the agents and other devices, while the
// shopper goes through the shared QKIMManage, whose send and receive notifications end up in sent
// and received. The usual order is newUser, then agent or signInShopper, then waiting on a
// recorder or on those lists.
class XmppInteropTest : public KestoTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        // A shared server is preferred. One started here goes into owned as well, so TearDown
        // stops it and leaves a shared one running.
        if (auto shared = XmppTestServer::shared(GetParam())) {
            server = *shared;
        } else if (auto why = XmppTestServer::unavailable(GetParam())) {
            // The skip returns from SetUp before the observers are added. gtest still calls
            // TearDown, which therefore has to work with no server and no streams.
            GTEST_SKIP() << XmppTestServer::name(GetParam()) << " is not installed: " << *why;
        } else {
            std::string error;
            auto own = XmppTestServer::start(sandbox.path() + "/server", &error, GetParam());
            ASSERT_TRUE(own) << error;
            server = *own;
            owned.push_back(server);
        }
        auto& centre = platform::NotificationCenter::defaultCenter();
        centre.addObserver(observer, QKIMManageMessageDidSendNotification, nullptr,
            [this](const platform::Notification& n) { sent.push_back(n.userInfo["result"].objectAs<QKIMSendMessageResultVO>()); });
        centre.addObserver(observer, QKIMManageMessageDidReceiveNotification, nullptr,
            [this](const platform::Notification& n) {
                received.push_back(n.userInfo["result"].objectAs<QKIMSendMessageResultVO>());
            });
    }
    void TearDown() override
    {
        // The manager outlives the test. Disconnecting with no callback also replaces a completion
        // still pending from signInShopper, which refers to a local variable of that call.
        QKIMManage::sharedInstance().disconnect(nullptr);
        streams.clear();
        // Lets queued callbacks run while the lists they write to still exist, and before the
        // servers are stopped.
        platform::RunLoop::main().runPending();
        for (auto& own : owned)
            own.stop();
        KestoTest::TearDown();
    }
    static QKIMManage& manager() { return QKIMManage::sharedInstance(); }
    // Runs the main loop, on which the streams report, until done holds or XmppWaitSeconds have
    // passed. Callers must check the result, as a timeout does not fail the test by itself.
    static bool waitUntil(const std::function<bool()>& done)
    {
        return platform::RunLoop::main().runUntil(done, XmppWaitSeconds);
    }

    // A server of the test's own, for the cases that restart it.
    XmppTestServer& ownServer()
    {
        // EXPECT rather than ASSERT, since a gtest ASSERT can only be used in a function returning
        // void. After a failed start an empty server is appended, so the returned reference is
        // still valid.
        std::string error;
        auto own = XmppTestServer::start(sandbox.path() + "/own", &error, GetParam());
        EXPECT_TRUE(own) << error;
        owned.push_back(own.value_or(XmppTestServer {}));
        return owned.back();
    }
    std::string newUser(const XmppTestServer& on, const std::string& host = "localhost")
    {
        // The password is derived from the name, and agent and signInShopper build the same "pw-"
        // text again. Changing it here means changing it there.
        const std::string user = uniqueXmppUser();
        EXPECT_TRUE(on.registerUser(user, host, "pw-" + user)) << on.name();
        return user;
    }

    struct Client {
        std::shared_ptr<platform::XmppStream> stream;
        std::shared_ptr<XmppRecorder> recorder;
    };
    Client client(const XmppTestServer& on, const std::string& jid)
    {
        Client c {platform::XmppStream::make(), std::make_shared<XmppRecorder>()};
        c.stream->addDelegate(c.recorder);
        c.stream->setHostName("127.0.0.1");
        c.stream->setHostPort(on.port);
        c.stream->setCaFile(on.caFile);
        c.stream->setMyJID(platform::Jid::parse(jid));
        streams.push_back(c.stream);
        return c;
    }
    // An agent's client, signed in and available, answering receipts unless told not to.
    Client agent(const XmppTestServer& on, const std::string& user, bool answersReceipts = true)
    {
        Client c = client(on, user + "@localhost/desk");
        c.recorder->answersReceipts = answersReceipts;
        // nullopt means the attempt was started, not that it succeeded; the outcome comes later as
        // an event, which is why each step is followed by a wait. Authenticating needs the
        // connected stream, and the presence needs the signed-in one.
        EXPECT_EQ(c.stream->connectWithoutTimeout(), std::nullopt);
        EXPECT_TRUE(c.recorder->waitFor("connected"));
        EXPECT_EQ(c.stream->authenticateWithPassword("pw-" + user), std::nullopt);
        EXPECT_TRUE(c.recorder->waitFor("authenticated"));
        c.stream->sendElement(platform::XmlElement("presence"));
        // Online before anyone writes to it: a message the server takes before the presence
        // may be kept offline instead of handed over.
        roundTrip(c);
        return c;
    }
    // A ping answered by the server: whatever the client sent before has been handled.
    static void roundTrip(Client& c)
    {
        // XMPP handles the stanzas of one stream in order, so the answer to the ping shows that
        // those before it were taken. The wait is for one more iq than before, and the old count
        // also makes the id differ from earlier pings.
        const auto before = c.recorder->iqs.size();
        platform::XmlElement ping("iq");
        ping.setAttribute("type", "get").setAttribute("id", "ping" + std::to_string(before)).setAttribute("to", "localhost");
        ping.addChild(platform::XmlElement("ping", "urn:xmpp:ping"));
        c.stream->sendElement(ping);
        EXPECT_TRUE(waitUntil([&] { return c.recorder->iqs.size() > before; }));
    }
    // The shopper signed in through the manager, as the entry screen does it.
    std::shared_ptr<QKIMConnectResultVo> signInShopper(
        const XmppTestServer& on, const std::string& user, const std::string& password = {})
    {
        // The settings come first, then the stream, then the host, as setHostName does nothing on
        // a manager without a stream. A stream for another port is replaced, and one for the same
        // port is used again. The manager must be disconnected here: when connected, it answers at
        // once with authenticateSuccessful false.
        auto& settings = QKIMSettings::shared();
        settings.xmppPort = on.port;
        settings.xmppCaFile = on.caFile;
        if (!manager().xmppStream() || manager().xmppStream()->hostPort() != on.port)
            manager().setXmppStream(QKIMXmppStream::make());
        manager().setHostName("127.0.0.1", on.port);
        manager().setToken(std::string("tok"));
        manager().setEnableAutoConnect(true);
        std::shared_ptr<QKIMConnectResultVo> result;
        // The manager may complete with a null result, as disconnect does. It is turned into an
        // empty object, since the wait below takes null to mean that no answer has come yet.
        manager().connectWithUserId(user + "@localhost/tok_iphone", password.empty() ? "pw-" + user : password,
            [&](std::shared_ptr<QKIMConnectResultVo> r) { result = r ? r : std::make_shared<QKIMConnectResultVo>(); });
        EXPECT_TRUE(waitUntil([&] { return result != nullptr; }));
        return result ? result : std::make_shared<QKIMConnectResultVo>();
    }
    // Null when the manager has no stream or one of another class. The callers use it after
    // signInShopper has installed one.
    std::shared_ptr<QKIMXmppStream> shopperStream() const
    {
        return std::dynamic_pointer_cast<QKIMXmppStream>(manager().xmppStream());
    }
    static int count(const std::vector<platform::XmlElement>& list, const std::function<bool(const platform::XmlElement&)>& matches)
    {
        return static_cast<int>(std::count_if(list.begin(), list.end(), matches));
    }
    static std::function<bool(const platform::XmlElement&)> withBody(const std::string& text)
    {
        // The text is captured by value, because the predicate outlives the argument it was made
        // from.
        return [text](const platform::XmlElement& e) { return e.name() == "message" && xmpp::body(e) == text; };
    }

    XmppTestServer server;
    std::deque<XmppTestServer> owned; // references to them stay good
    std::vector<std::shared_ptr<platform::XmppStream>> streams;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<std::shared_ptr<QKIMSendMessageResultVO>> sent, received;
};

// The sockets the server's process listens on, as "address:port" (hexadecimal address of
// /proc/net/tcp*, so 127.0.0.1 reads 0100007F).
std::set<std::string> listeningSockets(pid_t pid)
{
    // Finds the process's socket inodes first, then looks them up in the kernel's tables, which
    // list the sockets of other processes too.
    std::set<std::string> inodes;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives no entries instead of an
    // exception; the set is then empty and the comparison in the test fails.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        // The link of a socket reads like "socket:[4711]": 13 characters, so 4 are taken from
        // position 8, which gives "4711".
        if (target.rfind("socket:[", 0) == 0) inodes.insert(target.substr(8, target.size() - 9));
    }
    std::set<std::string> listening;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line); // the heading
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            // The fields are separated by blanks, and all those before the inode have to be read
            // to reach it.
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            // 0A is the kernel's state for a listening TCP socket; connections already accepted
            // have other states and are left out.
            if (state == "0A" && inodes.count(inode)) {
                const auto colon = local.find(':');
                // The port is hexadecimal in the table and decimal in the result: "0100007F:1466"
                // becomes "0100007F:5222".
                listening.insert(local.substr(0, colon) + ":" + std::to_string(std::stoi(local.substr(colon + 1), nullptr, 16)));
            }
        }
    }
    return listening;
}

// Nothing but the clients' port (and ejabberd's registration API) on 127.0.0.1: no other
// listener, no epmd or distribution port of an Erlang node.
TEST_P(XmppInteropTest, TheServerListensOnTheLoopbackPortsItWasGivenOnly)
{
    std::set<std::string> expected = {"0100007F:" + std::to_string(server.port)};
    if (server.kind == Kind::Ejabberd) expected.insert("0100007F:" + std::to_string(server.httpPort));
    // The sets must be equal, so one extra listener fails the test. So does one on an IPv6
    // address, which the table writes with 32 digits.
    EXPECT_EQ(listeningSockets(server.pid), expected);
}

TEST_P(XmppInteropTest, TlsIsRequiredAndACertificateNotTrustedForTheDomainEndsItForGood)
{
    struct Case {
        std::string name, host;
        bool systemTrust; // the client trusts only the system's authorities, not the test CA
        bool trusted;
    };
    const std::vector<Case> cases = {
        {"the test CA's certificate for the domain", "localhost", false, true},
        {"a certificate of an authority the client does not trust", "localhost", true, false},
        {"a certificate issued for another name", "wrong.localhost", false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string user = newUser(server, k.host);
        Client c = client(server, user + "@" + k.host + "/r");
        if (k.systemTrust) c.stream->setCaFile("");
        auto reconnect = platform::XmppReconnect::make();
        // Activated before connecting, so that it is there when the stream ends and has the chance
        // to try again.
        reconnect->activate(c.stream);
        ASSERT_EQ(c.stream->connectWithoutTimeout(), std::nullopt);
        if (k.trusted) {
            ASSERT_TRUE(c.recorder->waitFor("connected"));
            EXPECT_TRUE(c.stream->isSecure());
            continue;
        }
        ASSERT_TRUE(c.recorder->waitFor("disconnected"));
        // Checked after the end has come: the certificate must be refused before the stream ever
        // counts as connected, and so before a password could be sent.
        EXPECT_FALSE(c.recorder->saw("connected"));
        ASSERT_TRUE(c.recorder->disconnectError);
        EXPECT_NE(c.recorder->disconnectError->find("certificate"), std::string::npos) << *c.recorder->disconnectError;
        EXPECT_EQ(c.stream->lastEnd(), platform::XmppStreamEnd::CertificateRefused);
        EXPECT_FALSE(reconnect->isScheduled()) << "a refused certificate is not tried again";
        // Nothing scheduled could also mean not yet; being stopped shows that it has given up.
        EXPECT_TRUE(reconnect->isStopped());
        EXPECT_FALSE(server.loggedSignIn(user + "@" + k.host));
    }
}

TEST_P(XmppInteropTest, SignsInWithScramOrPlainAndBindsTheResourceAsked)
{
    struct Case {
        std::string host, mechanism; // what the server offers decides
    };
    for (const Case& k : {Case {"localhost", "SCRAM-SHA-1"}, Case {"plain.localhost", "PLAIN"}}) {
        SCOPED_TRACE(k.host);
        const std::string user = newUser(server, k.host);
        Client c = client(server, user + "@" + k.host + "/tok_iphone");
        ASSERT_EQ(c.stream->connectWithoutTimeout(), std::nullopt);
        ASSERT_TRUE(c.recorder->waitFor("connected"));
        // Starting the attempt succeeds even with a wrong password; the refusal arrives as an
        // event. The raw stream stays open after it, so the right password can be tried on the
        // same connection.
        ASSERT_EQ(c.stream->authenticateWithPassword("wrong"), std::nullopt);
        ASSERT_TRUE(c.recorder->waitFor("not authenticated"));
        ASSERT_EQ(c.stream->authenticateWithPassword("pw-" + user), std::nullopt);
        ASSERT_TRUE(c.recorder->waitFor("authenticated"));
        // A server may bind another resource than the one asked for, so the whole JID is compared
        // after signing in.
        EXPECT_EQ(c.stream->myJID()->full(), user + "@" + k.host + "/tok_iphone");
        // ejabberd's log names the mechanism; prosody's only the sign-in.
        EXPECT_TRUE(waitUntil([&] { return server.loggedSignIn(user + "@" + k.host, k.mechanism); }));
    }
}

TEST_P(XmppInteropTest, MessagesGoBothWaysWithReceiptsAndASentOneCountsOnlyOnceReceipted)
{
    const std::string shopper = newUser(server);
    const std::string agentUser = newUser(server);
    ASSERT_TRUE(signInShopper(server, shopper)->authenticateSuccessful);
    // After signing in this is the full JID the server bound, so the agent writes to exactly this
    // session.
    const std::string shopperJid = *manager().fromJidString();
    Client desk = agent(server, agentUser);
    // Text beyond ASCII, emoji, characters that XML must escape and a long body: each has to
    // arrive unchanged.
    const std::vector<std::string> texts
        = {"您好，请问有什么可以帮您？", "😀👍 好的", "<b>a & b</b> \"quoted\" 'single'", std::string(990, 'x')};

    // The agent's: posted, and each receipted with its id.
    std::vector<platform::XmlElement> asked;
    for (const auto& text : texts) {
        asked.push_back(xmpp::chatMessage(shopperJid, text));
        desk.stream->sendElement(asked.back());
    }
    ASSERT_TRUE(waitUntil([&] { return received.size() >= texts.size(); }));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(received[i]->message, texts[i]);
    // The receipts travel back after the messages were posted here, so they need a wait of their
    // own. The loop below then checks that each id was receipted exactly once.
    ASSERT_TRUE(waitUntil([&] {
        return count(desk.recorder->received, [](const auto& e) { return xmpp::hasReceiptResponse(e); })
            >= static_cast<int>(texts.size());
    }));
    for (const auto& message : asked)
        EXPECT_EQ(count(desk.recorder->received,
                      [&](const auto& e) {
                          return xmpp::hasReceiptResponse(e)
                              && e.firstChild("received")->attribute("id") == message.attribute("id");
                      }),
            1);

    // The shopper's: each reported sent once the agent's receipt is back, not before.
    desk.recorder->answersReceipts = false;
    manager().sendTextMessage(texts[1], agentUser + "@localhost");
    ASSERT_TRUE(waitUntil([&] { return count(desk.recorder->received, withBody(texts[1])) == 1; }));
    platform::RunLoop::main().runPending();
    EXPECT_TRUE(sent.empty()) << "written is not delivered";
    // Points into the recorder's vector, so it is used before the main loop runs again: another
    // arrival could move the elements.
    const platform::XmlElement* got = nullptr;
    for (const auto& e : desk.recorder->received)
        if (withBody(texts[1])(e)) got = &e;
    desk.stream->sendElement(xmpp::receiptResponse(*got));
    ASSERT_TRUE(waitUntil([&] { return sent.size() == 1; }));
    EXPECT_TRUE(sent[0]->successful);
    EXPECT_EQ(sent[0]->message, texts[1]);
    desk.recorder->answersReceipts = true;
    for (const auto& text : {texts[0], texts[2], texts[3]})
        manager().sendTextMessage(text, agentUser + "@localhost");
    // One from the receipt sent by hand and three that the agent's client answers by itself.
    ASSERT_TRUE(waitUntil([&] { return sent.size() == 4; }));
    for (const auto& result : sent)
        EXPECT_TRUE(result->successful);
    for (const auto& text : texts)
        EXPECT_EQ(count(desk.recorder->received, withBody(text)), 1) << text.substr(0, 20);
}

TEST_P(XmppInteropTest, ABounceFailsTheMessageAndIsNeitherShownNorReceipted)
{
    const std::string shopper = newUser(server);
    ASSERT_TRUE(signInShopper(server, shopper)->authenticateSuccessful);
    auto stream = shopperStream();
    // Listens on the shopper's own stream beside the manager, to tell what the server sent and
    // what was written back. Added after signing in, so it records the message and what follows.
    auto watch = std::make_shared<XmppRecorder>();
    stream->stream()->addDelegate(watch);
    // To an account that is gone: the server answers with an error of the message's id.
    manager().sendTextMessage("在吗？", uniqueXmppUser("gone") + "@localhost");
    ASSERT_TRUE(waitUntil([&] { return !sent.empty(); }));
    platform::RunLoop::main().runPending();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0]->successful);
    EXPECT_EQ(sent[0]->message, "在吗？");
    // Exactly one error stanza shows that the failure came from the bounce and not from a broken
    // stream.
    EXPECT_EQ(count(watch->received, [](const auto& e) { return e.attribute("type") == "error"; }), 1)
        << "the server's bounce came";
    EXPECT_TRUE(received.empty()) << "no message of the agent";
    // What the shopper's stream wrote after the bounce: no receipt.
    const auto before = watch->sent.size();
    platform::RunLoop::main().runPending();
    EXPECT_EQ(watch->sent.size(), before);
    for (const auto& e : watch->sent)
        EXPECT_FALSE(xmpp::hasReceiptResponse(e));
}

TEST_P(XmppInteropTest, AMessageUnreceiptedWhenTheServerRestartsFailsOnceAndTheStreamComesBack)
{
    // The wait before reconnecting runs on this clock, so it passes when the test advances it and
    // not in real time.
    VirtualClockScope clock;
    // A restart would cut off other tests on a shared server, so this one has its own.
    XmppTestServer& own = ownServer();
    const std::string shopper = newUser(own);
    const std::string agentUser = newUser(own);
    ASSERT_TRUE(signInShopper(own, shopper)->authenticateSuccessful);
    // An agent whose receipt never comes (its server stops answering, then restarts).
    Client desk = agent(own, agentUser, false);
    manager().sendTextMessage("还在吗", agentUser + "@localhost");
    // The agent does have the message. Only its receipt is missing, which is why nothing may be
    // reported yet.
    ASSERT_TRUE(waitUntil([&] { return count(desk.recorder->received, withBody("还在吗")) == 1; }));
    EXPECT_TRUE(sent.empty());
    std::string error;
    ASSERT_TRUE(own.restart(&error)) << error;
    // The report comes from the end of the stream: the manager then fails what is still waiting
    // for a receipt.
    ASSERT_TRUE(waitUntil([&] { return !sent.empty(); }));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0]->successful) << "not delivered as far as anyone knows";
    EXPECT_EQ(sent[0]->message, "还在吗");
    // prosody says system-shutdown; ejabberd closes the connection.
    EXPECT_TRUE(platform::xmppStreamEndCanHeal(shopperStream()->stream()->lastEnd()));
    // A restart can heal: the stream is back 2 s later, and nothing is sent a second time.
    clock.advance(2);
    ASSERT_TRUE(waitUntil([&] { return shopperStream()->stream()->isAuthenticated(); }));
    // The restart ended the first agent's connection too, so a new one looks for a second copy.
    Client again = agent(own, agentUser, false);
    roundTrip(again); // anything kept for the agent has come
    platform::RunLoop::main().runPending();
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(count(again.recorder->received, withBody("还在吗")), 0) << "sent again by itself";
}

TEST_P(XmppInteropTest, OnlyAnEndThatCanHealIsConnectedAgainByItself)
{
    VirtualClockScope clock;
    XmppTestServer& own = ownServer();
    // end brings the stream down, heals says whether it must come back by itself, and password is
    // the one used for signing in.
    struct Case {
        std::string name;
        std::function<void(const std::string& shopper)> end;
        bool heals;
        std::string password; // empty: the right one
    };
    std::vector<Client> others;
    const std::vector<Case> cases = {
        {"the server restarts",
            [&](const std::string&) {
                std::string error;
                ASSERT_TRUE(own.restart(&error)) << error;
            },
            true, ""},
        {"another device signs in with the same resource (conflict)",
            [&](const std::string& shopper) {
                // The same full JID as the shopper's, resource included. Two sessions cannot share
                // it, so the server ends the older one.
                Client c = client(own, shopper + "@localhost/tok_iphone");
                c.stream->connectWithoutTimeout();
                ASSERT_TRUE(c.recorder->waitFor("connected"));
                c.stream->authenticateWithPassword("pw-" + shopper);
                ASSERT_TRUE(c.recorder->waitFor("authenticated"));
                others.push_back(c);
            },
            false, ""},
        {"a refused password", [](const std::string&) { }, false, "wrong"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string shopper = newUser(own);
        auto result = signInShopper(own, shopper, k.password);
        ASSERT_EQ(result->authenticateSuccessful, k.password.empty());
        auto stream = shopperStream()->stream();
        k.end(shopper);
        ASSERT_TRUE(waitUntil([&] { return stream->isDisconnected(); }));
        // Two seconds is when a reconnect is due. Moving the clock before looking tells an attempt
        // that was never planned from one that is only waiting.
        clock.advance(2);
        platform::RunLoop::main().runPending();
        if (k.heals) {
            EXPECT_FALSE(stream->isDisconnected()) << "connecting again";
            ASSERT_TRUE(waitUntil([&] { return stream->isAuthenticated(); }));
        } else {
            EXPECT_TRUE(stream->isDisconnected());
            // Becoming active is a trigger of its own beside the timer, and it must respect the
            // stop as well. The 600 seconds then rule out a later timer.
            manager().appActivate();
            clock.advance(600);
            platform::RunLoop::main().runPending();
            EXPECT_TRUE(stream->isDisconnected()) << "nothing by itself";
            // Signing in again (the person's action) starts afresh.
            ASSERT_TRUE(signInShopper(own, shopper)->authenticateSuccessful);
        }
        // The next case signs in through the same manager, which has to be disconnected for that.
        manager().disconnect(nullptr);
        ASSERT_TRUE(waitUntil([&] { return stream->isDisconnected(); }));
        others.clear();
    }
}

TEST_P(XmppInteropTest, WhatTheServerKeptWhileTheShopperWasAwayArrivesAtLoginAndWaitsForTheChat)
{
    const std::string shopper = newUser(server);
    const std::string agentUser = newUser(server);
    Client desk = agent(server, agentUser);
    // Sent to the bare address, as the shopper has no session yet whose resource could be named.
    for (const char* text : {"您好，在吗？", "订单已发货"})
        desk.stream->sendElement(xmpp::chatMessage(shopper + "@localhost", text));
    roundTrip(desk); // the server has stored them before the shopper signs in

    ASSERT_TRUE(signInShopper(server, shopper)->authenticateSuccessful);
    ASSERT_TRUE(waitUntil([&] { return received.size() >= 2; }));
    EXPECT_TRUE(xmpp::delayedDeliveryTime(received[0]->xmppMessage)) << "kept by the server";
    // The manager answers the receipt requests itself; no test code acts for the shopper here.
    ASSERT_TRUE(waitUntil([&] {
        return count(desk.recorder->received, [](const auto& e) { return xmpp::hasReceiptResponse(e); }) >= 2;
    }));
    // Receipted before any chat was open: the chat still has them to show.
    auto unseen = manager().takeUnseenMessages(agentUser + "@localhost");
    // No chat window was entered, so both messages were kept, in the order they came. They are
    // filed under the agent's bare address, so the "desk" resource they were sent from does not
    // matter.
    ASSERT_EQ(unseen.size(), 2u);
    EXPECT_EQ(unseen[0]->message, "您好，在吗？");
    EXPECT_EQ(unseen[1]->message, "订单已发货");
    EXPECT_TRUE(manager().takeUnseenMessages(agentUser + "@localhost").empty()) << "taken once";
}

// The server's name becomes part of the test's name, for which gtest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Servers, XmppInteropTest, ::testing::Values(Kind::Prosody, Kind::Ejabberd),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(XmppTestServer::name(info.param)); });

} // namespace
