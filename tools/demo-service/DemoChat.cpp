/*
 * Brings up a private chat server and plays the service agent on it. The slow work (certificates,
 * server start, user registration) runs on a starter thread, which then posts the sign-in to the
 * main loop, where the agent's stream is set up. From there the stream's callbacks drive the
 * agent: connect, authenticate, announce presence, answer messages. Failures from either side end
 * up in one error text behind the agent's mutex. Stopping joins the starter first, since that
 * thread uses this object's members.
 */
#include "tools/demo-service/DemoChat.h"

#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/XmppStream.h"
#include "tools/certificates/Certificates.h"
#include "tools/prosody/ProsodyProcess.h"

namespace xmpp = platform::xmpp;

namespace {

constexpr double GuardSeconds = 30;

} // namespace

// The first group with a matching word wins, so order is meaning: a question that opens with "您好"
// and asks about "发货" gets the delivery answer, because greetings are tested last.
std::vector<std::string> DemoChat::answer(const std::string& question, const std::string& picture)
{
    const auto has = [&](std::initializer_list<const char*> words) {
        for (const char* word : words)
            if (question.find(word) != std::string::npos) return true;
        return false;
    };
    if (has({"实拍", "图片", "照片", "看看"})) return {"这是商品的实拍图，您看一下：", "[img:" + picture + "]"};
    if (has({"退", "换货", "售后"}))
        return {"收到商品7天内可以无理由退换货，在订单详情里申请就好，退款原路退回 [smile]"};
    if (has({"尺码", "尺寸", "大小", "码数", "多大", "身高", "体重"}))
        return {"尺码请看商品详情里的尺码表，平时穿M码的选M就好；拿不准的话告诉我身高体重，我帮您参考 [hei]"};
    if (has({"发货", "快递", "物流", "到货", "几天", "送达", "配送"}))
        return {"这款目前有货，下单后48小时内发出，一般3到5天送到 [smile]"};
    if (has({"谢谢", "多谢"})) return {"不客气，还有其他可以帮您的吗？[hei]"};
    if (has({"你好", "您好", "在吗"})) return {"您好，请问有什么可以帮您？"};
    return {"抱歉，我没太明白您的意思。您可以问我发货、退换货或者尺码的问题哦 [cry]"};
}

// Has to be owned by a shared_ptr before signIn(), as the stream is handed a weak pointer made
// from it. The password and picture must be set by then too. Only the error text is locked; the
// online flag belongs to the main thread.
struct DemoChat::Agent : platform::XmppStreamDelegate, std::enable_shared_from_this<DemoChat::Agent> {
    std::shared_ptr<platform::XmppStream> stream;
    std::string password;
    std::string picture;
    bool online = false;
    mutable std::mutex mutex;
    std::string error;

    void signIn(std::uint16_t port, const std::string& caFile)
    {
        stream = platform::XmppStream::make();
        stream->addDelegate(weak_from_this());
        stream->setHostName("127.0.0.1");
        stream->setHostPort(port);
        stream->setCaFile(caFile);
        stream->setMyJID(platform::Jid::parse(std::string(DemoChat::agent) + "@" + DemoChat::host + "/desk"));
        // Reports only a refusal known at once; later failures arrive through the callbacks below.
        if (auto refused = stream->connectWithoutTimeout()) setError(*refused);
    }
    void setError(std::string text)
    {
        std::lock_guard lock(mutex);
        error = std::move(text);
    }
    void say(const std::string& to, const std::string& text)
    {
        stream->sendElement(xmpp::chatMessage(to, text));
    }

    void xmppStreamDidConnect(platform::XmppStream& s) override
    {
        if (auto refused = s.authenticateWithPassword(password)) setError(*refused);
    }
    void xmppStreamDidNotAuthenticate(platform::XmppStream&, const std::string& condition) override
    {
        setError("the agent was not signed in: " + condition);
    }
    void xmppStreamDidAuthenticate(platform::XmppStream& s) override
    {
        online = true;
        platform::XmlElement presence("presence");
        presence.addChild(platform::XmlElement("status")).addText("客服小美为您服务");
        // Without available presence the server would not deliver messages addressed to the
        // agent's bare address.
        s.sendElement(presence);
    }
    void xmppStreamDidDisconnect(platform::XmppStream&, const std::optional<std::string>& error) override
    {
        online = false;
        // The parameter hides the member of the same name, which setError() writes. An end without
        // an error keeps the earlier text.
        if (error) setError("the agent's stream ended: " + *error);
    }
    void xmppStreamDidReceivePresence(platform::XmppStream& s, const platform::XmlElement& presence) override
    {
        const auto from = presence.attribute("from");
        if (!from || presence.attribute("type") != "subscribe") return;
        platform::XmlElement subscribed("presence");
        // Subscriptions hold between accounts, so the resource is cut from the address. Every
        // request is accepted.
        subscribed.setAttribute("to", platform::Jid::bareOf(*from)).setAttribute("type", "subscribed");
        s.sendElement(subscribed);
    }
    void xmppStreamDidReceiveMessage(platform::XmppStream& s, const platform::XmlElement& message) override
    {
        const auto from = message.attribute("from");
        if (!from) return;
        // Comes before the other checks, so a message with an empty body is still acknowledged
        // when it asks for it.
        if (xmpp::hasReceiptRequest(message)) s.sendElement(xmpp::receiptResponse(message));
        // A receipt must not be answered as if it were a question.
        if (xmpp::hasReceiptResponse(message)) return;
        const platform::XmlElement* subject = message.firstChild("subject");
        // Tested before the empty-body check, since the welcome request carries no body text and
        // would be dropped there.
        if (subject && subject->text() == "askwelcome") {
            say(*from, "您好，我是客服小美，很高兴为您服务！请问有什么可以帮您？[smile]");
            return;
        }
        const std::string body = xmpp::body(message).value_or("");
        if (body.empty()) return;
        if (body.starts_with("[img:")) {
            say(*from, "收到您的图片了，我帮您核实一下 [smile]");
            return;
        }
        for (const std::string& line : DemoChat::answer(body, picture))
            say(*from, line);
    }
};

DemoChat::DemoChat(Options options)
    : options_(std::move(options))
{
}

DemoChat::~DemoChat()
{
    stop();
}

bool DemoChat::start()
{
    port_ = prosody::freePort();
    if (!port_) return false;
    // Created before the thread starts, so that error() has somewhere to read from during the
    // whole start.
    agent_ = std::make_shared<Agent>();
    agent_->password = platform::makeUUIDString();
    agent_->picture = options_.serviceBase + "/pic/480x360/f0a35e/%E5%95%86%E5%93%81%E5%AE%9E%E6%8B%8D.png";
    std::error_code ec;
    std::filesystem::create_directories(options_.folder + "/data", ec);
    std::filesystem::create_directories(options_.folder + "/no-certificates", ec);
    // The posted sign-in may still be waiting when stop() drops the agent; with a weak pointer it
    // then does nothing.
    std::weak_ptr<Agent> weak = agent_;
    const std::uint16_t port = port_;
    starter_ = std::thread([this, weak, port, password = agent_->password] {
        const std::string& folder = options_.folder;
        auto fail = [&](const std::string& why) {
            if (auto agent = weak.lock()) agent->setError(why);
        };
        // The configuration below names the certificate and key files, so they are made first.
        const auto made = certificates::make(folder + "/certificates", "/CN=Kesto Demo Chat CA",
            {{"localhost", "/CN=localhost", "subjectAltName=DNS:localhost"}});
        if (!made) return fail("cannot make the chat server's certificate (openssl)");
        const auto& server = made->issued.at("localhost");
        const std::string config = prosody::baseConfig(folder, port) + "c2s_require_encryption = true\nVirtualHost "
            + prosody::quoted(host) + "\n" + prosody::ssl(server.certificate, server.key);
        pid_ = prosody::start(folder, config, port, GuardSeconds, false);
        if (!pid_) return fail("prosody did not start; see " + folder + "/prosody.out");
        // Both accounts must exist before the agent signs in, and the agent's uses the same random
        // password that its stream will send.
        if (!prosody::registerUser(folder, shopper, host, shopperPassword)
            || !prosody::registerUser(folder, agent, host, password))
            return fail("prosodyctl could not register the demo's users");
        platform::RunLoop::main().post([weak, port, caFile = made->authority.certificate] {
            if (auto agent = weak.lock()) agent->signIn(port, caFile);
        });
    });
    return true;
}

// The order matters: joining makes pid_ final, the agent leaves while its server still runs, and
// the folder goes only after the server was told to stop. Joining can block for as long as the
// start takes. A second call, as from the destructor, finds no thread or agent left.
void DemoChat::stop()
{
    if (starter_.joinable()) starter_.join();
    if (agent_ && agent_->stream) agent_->stream->disconnect();
    agent_.reset();
    pid_t pid = pid_;
    prosody::stop(pid, GuardSeconds);
    pid_ = 0;
    if (!options_.folder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(options_.folder, ec);
    }
}

std::string DemoChat::caFile() const
{
    return options_.folder + "/certificates/ca.pem";
}

bool DemoChat::agentOnline() const
{
    return agent_ && agent_->online;
}

std::string DemoChat::error() const
{
    if (!agent_) return {};
    // The starter thread may be writing the text while the main thread polls it.
    std::lock_guard lock(agent_->mutex);
    return agent_->error;
}
