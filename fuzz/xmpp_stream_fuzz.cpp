// A server's bytes as the chat's stream reads them, without a socket: the restricted XML
// push parser with the stanza limit, read in pieces of the size the first byte picks, the
// stream restarted after the TLS and SASL answers as the client restarts it, a stream
// error or a parse failure ending the read. Every other stanza goes to the stream's
// delegates on the main loop: the roster (presences, subscriptions), the message archive
// (messages, delayed delivery) and the chat manager through its stream (receipts,
// presences, subscription requests, IQs). Nothing may crash; the stores start over now
// and then, so their rows do not pile up over a run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMXmppStream.h"
#include "fuzz/FuzzSandbox.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/XmlElement.h"
#include "platform/net/Jid.h"
#include "platform/net/XmppStream.h"

using platform::XmlElement;
namespace xmpp = platform::xmpp;

namespace {

constexpr int inputsPerStore = 2000;

struct Chat {
    std::shared_ptr<QKIMXmppStream> stream;
    int inputs = 0;

    void open()
    {
        stream.reset();
        platform::RunLoop::main().runPending();
        platform::resetSingletons();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(fuzzSandbox("xmpp-stream-fuzz"), ec))
            std::filesystem::remove_all(entry.path(), ec);
        stream = QKIMXmppStream::make();
        stream->setMyJID(std::string("shopper@kesto.example/XMPPIOS"));
        auto& manager = QKIMManage::sharedInstance();
        manager.setXmppStream(stream);
        manager.setFromJidString(std::string("shopper@kesto.example/XMPPIOS"));
        inputs = 0;
    }
};

Chat& chat()
{
    static Chat* shared = [] {
        auto* c = new Chat;
        c->open();
        return c;
    }();
    if (++shared->inputs > inputsPerStore) shared->open();
    return *shared;
}

// What the helpers read of a stanza, as the handlers and the archive read it.
void readHelpers(const XmlElement& stanza)
{
    if (xmpp::hasReceiptRequest(stanza)) (void)xmpp::receiptResponse(stanza).toString("jabber:client");
    (void)xmpp::hasReceiptResponse(stanza);
    (void)xmpp::isChatMessage(stanza);
    (void)xmpp::body(stanza);
    (void)xmpp::delayedDeliveryTime(stanza);
    for (const char* key : {"from", "to"})
        if (auto text = stanza.attribute(key)) {
            if (auto jid = platform::Jid::parse(*text))
                if (!platform::Jid::parse(jid->full())) std::abort(); // a prepared JID parses again
            (void)platform::Jid::bareOf(*text);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    Chat& c = chat();
    const std::size_t piece = 1 + data[0] % 97;
    // Every other input a small limit, so stanzas over it are reached at fuzzing sizes.
    const std::size_t limit = (data[0] & 0x80) ? 200 : xmpp::MaxStanzaBytes;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::deque<XmlElement> inbox;
    bool closed = false;
    std::string failure;
    platform::XmlPushParser parser(
        {
            [](const XmlElement&) { },
            [&](XmlElement stanza) { inbox.push_back(std::move(stanza)); },
            [&] { closed = true; },
            [&](const std::string& message) { failure = message; },
        },
        limit);

    bool ended = false;
    for (std::size_t at = 0; at < bytes.size() && !ended && !closed; at += piece) {
        if (!parser.feed(bytes.substr(at, piece))) {
            if (failure.empty()) std::abort(); // a failed parse says why
            break;
        }
        while (!inbox.empty() && !ended) {
            XmlElement stanza = std::move(inbox.front());
            inbox.pop_front();
            if (stanza.name() == "error" && stanza.xmlns() == xmpp::StreamsNamespace) {
                ended = true;
                break;
            }
            readHelpers(stanza);
            const bool restarts = stanza.name() == "proceed" || stanza.name() == "success";
            c.stream->stream()->receiveStanza(std::move(stanza));
            platform::RunLoop::main().runPending();
            if (restarts) {
                // The client opens a new stream: what the server sent after the answer in
                // the same read belongs to the old one.
                parser.reset();
                inbox.clear();
                break;
            }
        }
    }
    platform::RunLoop::main().runPending();
    return 0;
}
