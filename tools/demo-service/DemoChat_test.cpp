// The demo's chat server and its agent, as the client meets them: the demo login's shopper
// signs in over TLS on the server of the run, trusting only the run's CA, and the agent
// greets, answers by the words of the question, sends a picture and receipts.
#include "tools/demo-service/DemoChat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/net/XmppStream.h"
#include "tests/support/KestoTest.h"

namespace {

namespace xmpp = platform::xmpp;

constexpr double GuardSeconds = 60; // a hang guard only: the server is a subprocess

struct Shopper : platform::XmppStreamDelegate {
    bool authenticated = false;
    bool disconnected = false;
    std::optional<std::string> error;
    std::vector<std::string> heard;
    int receipts = 0;
    void xmppStreamDidConnect(platform::XmppStream& s) override { s.authenticateWithPassword(DemoChat::shopperPassword); }
    void xmppStreamDidAuthenticate(platform::XmppStream& s) override
    {
        authenticated = true;
        s.sendElement(platform::XmlElement("presence"));
    }
    void xmppStreamDidDisconnect(platform::XmppStream&, const std::optional<std::string>& e) override
    {
        disconnected = true;
        error = e;
    }
    void xmppStreamDidReceiveMessage(platform::XmppStream&, const platform::XmlElement& m) override
    {
        if (xmpp::hasReceiptResponse(m)) ++receipts;
        if (auto body = xmpp::body(m)) heard.push_back(*body);
    }
};

// The run's chat server, up with its agent signed in.
struct DemoChatTest : KestoTest {
    DemoChat chat {{sandbox.path() + "/chat", "http://127.0.0.1:8760"}};
    platform::RunLoop& loop = platform::RunLoop::main();

    void SetUp() override
    {
        ASSERT_TRUE(chat.start());
        ASSERT_TRUE(loop.runUntil([&] { return chat.agentOnline() || !chat.error().empty(); }, GuardSeconds));
        ASSERT_TRUE(chat.agentOnline()) << chat.error();
    }
    // The shopper's stream as the client sets it up in the run: the run's CA file, no plain
    // connection allowed.
    std::shared_ptr<platform::XmppStream> connect(const std::shared_ptr<Shopper>& shopper, const std::string& caFile)
    {
        auto stream = platform::XmppStream::make();
        stream->addDelegate(shopper);
        stream->setHostName(DemoChat::host);
        stream->setHostPort(chat.port());
        stream->setCaFile(caFile);
        stream->setMyJID(platform::Jid::parse("shopper@localhost/demo-im-token_iphone"));
        EXPECT_EQ(stream->connectWithoutTimeout(), std::nullopt);
        return stream;
    }
};

TEST_F(DemoChatTest, AStreamThatDoesNotTrustTheRunsCaIsRefusedBeforeItAuthenticates)
{
    // The system's trust store knows nothing of the run's CA.
    auto shopper = std::make_shared<Shopper>();
    auto stream = connect(shopper, "");
    ASSERT_TRUE(loop.runUntil([&] { return shopper->disconnected; }, GuardSeconds));
    EXPECT_FALSE(shopper->authenticated);
    EXPECT_NE(shopper->error.value_or("").find("certificate is not trusted"), std::string::npos)
        << shopper->error.value_or("");
}

TEST_F(DemoChatTest, TheDemoShopperSignsInOverTlsAndTheAgentGreetsAnswersByTheQuestionsWordsAndSendsAPicture)
{
    auto shopper = std::make_shared<Shopper>();
    auto stream = connect(shopper, chat.caFile());
    ASSERT_TRUE(loop.runUntil([&] { return shopper->authenticated || shopper->disconnected; }, GuardSeconds));
    ASSERT_TRUE(shopper->authenticated) << shopper->error.value_or("");
    EXPECT_TRUE(stream->isSecure());

    // The welcome request as the chat sends it: no type, an empty body and the subject.
    auto welcome = platform::XmlElement::parse("<message xmlns='jabber:client' to='kefu@localhost'><body/>"
                                               "<subject>askwelcome</subject></message>");
    ASSERT_TRUE(welcome);
    stream->sendElement(*welcome);
    ASSERT_TRUE(loop.runUntil([&] { return shopper->heard.size() == 1; }, GuardSeconds));
    EXPECT_NE(shopper->heard[0].find("[smile]"), std::string::npos) << shopper->heard[0];
    // Each question answered by its words, over the server, with a receipt.
    const std::pair<const char*, const char*> asked[] = {
        {"请问什么时候发货？", "48小时内发出"},
        {"不合适可以退吗", "无理由退换货"},
        {"我平时穿M，这件尺码偏大吗", "尺码表"},
        {"今天天气怎么样", "没太明白"},
    };
    for (const auto& [question, words] : asked) {
        const std::size_t before = shopper->heard.size();
        platform::XmlElement ask = xmpp::chatMessage("kefu@localhost", question);
        xmpp::addReceiptRequest(ask);
        stream->sendElement(ask);
        ASSERT_TRUE(loop.runUntil([&] { return shopper->heard.size() == before + 1; }, GuardSeconds));
        EXPECT_NE(shopper->heard.back().find(words), std::string::npos) << question << ": " << shopper->heard.back();
    }
    EXPECT_EQ(shopper->receipts, 4);
    stream->sendElement(xmpp::chatMessage("kefu@localhost", "有实拍图吗"));
    ASSERT_TRUE(loop.runUntil([&] { return shopper->heard.size() == 7; }, GuardSeconds));
    EXPECT_EQ(shopper->heard[6],
        "[img:http://127.0.0.1:8760/pic/480x360/f0a35e/%E5%95%86%E5%93%81%E5%AE%9E%E6%8B%8D.png]");
    stream->sendElement(xmpp::chatMessage("kefu@localhost", "[img:http://127.0.0.1:8760/pic/10x10/000000/x.png]"));
    ASSERT_TRUE(loop.runUntil([&] { return shopper->heard.size() == 8; }, GuardSeconds));
    EXPECT_EQ(shopper->heard[7], "收到您的图片了，我帮您核实一下 [smile]");
    stream->disconnect();
    chat.stop();
    EXPECT_FALSE(std::filesystem::exists(sandbox.path() + "/chat")) << "the server's folder goes with it";
}

} // namespace
