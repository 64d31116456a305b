// The connection manager on its real stream against the run's XMPP server, with an agent
// driven by the test.
#include <gtest/gtest.h>

#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMConnectResultVo.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/XmppTest.h"

namespace {

namespace xmpp = platform::xmpp;

class QKIMManageServerTest : public XmppTest {
protected:
    void SetUp() override
    {
        XmppTest::SetUp();
        auto& settings = QKIMSettings::shared();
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
        QKIMManage::sharedInstance().disconnect(nullptr);
        XmppTest::TearDown();
    }
    static QKIMManage& manager() { return QKIMManage::sharedInstance(); }

    // The shopper signed in through the manager, as the entry screen does it.
    std::shared_ptr<QKIMConnectResultVo> signInShopper(const std::string& user)
    {
        std::shared_ptr<QKIMConnectResultVo> result;
        manager().setHostName("127.0.0.1", server.port);
        manager().setToken(std::string("tok"));
        manager().connectWithUserId(user + "@localhost/tok_iphone", "pw-" + user,
            [&](std::shared_ptr<QKIMConnectResultVo> r) { result = r ? r : std::make_shared<QKIMConnectResultVo>(); });
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return result != nullptr; }, XmppWaitSeconds));
        return result;
    }
    bool waitUntil(const std::function<bool()>& done, double seconds = XmppWaitSeconds)
    {
        return platform::RunLoop::main().runUntil(done, seconds);
    }
    static const platform::XmlElement* findIn(const std::vector<platform::XmlElement>& list,
        const std::function<bool(const platform::XmlElement&)>& matches)
    {
        for (const auto& element : list)
            if (matches(element)) return &element;
        return nullptr;
    }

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
    agent.stream->sendElement(platform::XmlElement("presence"));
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
    EXPECT_EQ(QKIMUserUnreadStorage::shareInstance().getUnReadMessageCount(shopperJid, agentUser + "@localhost"), 1);

    // A receipt response gives nothing; a text of the shopper reaches the agent and is reported.
    platform::XmlElement ack = xmpp::receiptResponse(received[0]->xmppMessage);
    ack.setAttribute("to", shopperJid);
    agent.stream->sendElement(ack);
    manager().sendTextMessage("几天到货？", agentUser + "@localhost/desk");
    ASSERT_TRUE(waitUntil([&] { return !sent.empty(); }));
    EXPECT_TRUE(sent[0]->successful);
    EXPECT_EQ(sent[0]->remoteJID, agentUser + "@localhost/desk");
    ASSERT_TRUE(waitUntil([&] {
        return findIn(agent.recorder->received, [](const platform::XmlElement& e) { return xmpp::body(e) == "几天到货？"; });
    }));
    EXPECT_EQ(received.size(), 1u);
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
    for (auto* c : {&agent, &outsider})
        c->stream->sendElement(platform::XmlElement("presence"));

    platform::XmlElement ping("iq");
    ping.setAttribute("type", "get").setAttribute("id", "p1").setAttribute("to", shopperJid);
    ping.addChild(platform::XmlElement("ping", "urn:xmpp:ping"));
    agent.stream->sendElement(ping);
    platform::XmlElement disco("iq");
    disco.setAttribute("type", "get").setAttribute("id", "d1").setAttribute("to", shopperJid);
    disco.addChild(platform::XmlElement("query", "http://jabber.org/protocol/disco#info"));
    agent.stream->sendElement(disco);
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
        subscribe.setAttribute("to", shopper + "@localhost").setAttribute("type", "subscribe");
        c->stream->sendElement(subscribe);
    }
    platform::XmlElement behind = ping;
    behind.setAttribute("id", "after");
    outsider.stream->sendElement(behind);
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

} // namespace
