#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/XmlElement.h"
#include "platform/net/Jid.h"

namespace platform {

class XmppStream;

// What ended a stream, as far as trying again is concerned.
enum class XmppStreamEnd {
    Asked, // the client closed it
    Network, // no connection, or it broke or was closed without a reason
    Timeout,
    ServerShutdown, // the server went down or restarts (system-shutdown and the like)
    NotAuthorized, // the credentials were refused
    CertificateRefused, // the server's certificate is not trusted for the domain
    Conflict, // another session of the account took the resource
    Refused, // any other refusal by the server, or a protocol fault
};
// Whether the same attempt may succeed later: network, time-out, server shutdown.
bool xmppStreamEndCanHeal(XmppStreamEnd end);

// What a stream's users hear. Every event arrives on the main run loop; every default
// does nothing.
class XmppStreamDelegate {
public:
    virtual ~XmppStreamDelegate() = default;
    virtual void xmppStreamWillConnect(XmppStream&) { }
    // The stream is open and secured: ready to authenticate.
    virtual void xmppStreamDidConnect(XmppStream&) { }
    // Authenticated, the resource bound (and a session made where the server wants one).
    virtual void xmppStreamDidAuthenticate(XmppStream&) { }
    // The server refused the credentials; the stream stays connected.
    virtual void xmppStreamDidNotAuthenticate(XmppStream&, const std::string& /*condition*/) { }
    virtual void xmppStreamConnectDidTimeout(XmppStream&) { }
    // The client asked to disconnect; the disconnected event follows.
    virtual void xmppStreamWasToldToDisconnect(XmppStream&) { }
    // error: what ended the stream, nullopt when the client asked for it.
    virtual void xmppStreamDidDisconnect(XmppStream&, const std::optional<std::string>& /*error*/) { }
    virtual void xmppStreamDidReceiveMessage(XmppStream&, const XmlElement&) { }
    virtual void xmppStreamDidReceivePresence(XmppStream&, const XmlElement&) { }
    // Whether the delegate handled the IQ. A get or set no delegate handled is answered:
    // a ping with a result, anything else with the error "service-unavailable".
    virtual bool xmppStreamDidReceiveIQ(XmppStream&, const XmlElement&) { return false; }
    // A message's bytes were written to the socket.
    virtual void xmppStreamDidSendMessage(XmppStream&, const XmlElement&) { }
    // A message was sent while not authenticated, or the stream closed before it was written.
    virtual void xmppStreamDidFailToSendMessage(XmppStream&, const XmlElement&, const std::string& /*error*/)
    {
    }
    // The server holds the resource already: another one to bind, nullopt for none.
    virtual std::optional<std::string> xmppStreamResourceForConflict(XmppStream&) { return std::nullopt; }
};

// The client side of an XMPP stream (RFC 6120) over TCP: STARTTLS with the server's
// certificate checked against the JID's domain, SASL SCRAM-SHA-1 (PLAIN only inside TLS),
// resource binding and session. Socket I/O and parsing run on a thread of the stream's
// own, which sleeps until the socket or the caller has something; events come on the
// main run loop. Call from the main thread.
class XmppStream : public Object {
public:
    static std::shared_ptr<XmppStream> make();
    explicit XmppStream(MakeKey);
    ~XmppStream() override;

    void addDelegate(std::weak_ptr<XmppStreamDelegate> delegate);
    void removeDelegate(const XmppStreamDelegate* delegate);

    const std::string& hostName() const { return hostName_; }
    void setHostName(std::string hostName) { hostName_ = std::move(hostName); }
    std::uint16_t hostPort() const { return hostPort_; }
    void setHostPort(std::uint16_t port) { hostPort_ = port; }
    // The own JID; after authentication, with the resource the server bound.
    const std::optional<Jid>& myJID() const { return myJID_; }
    void setMyJID(std::optional<Jid> jid) { myJID_ = std::move(jid); }

    // PEM file of the authorities to trust; empty: the system's trust store.
    void setCaFile(std::string path) { caFile_ = std::move(path); }
    // Whether a server that offers no TLS is used in the clear (off by default).
    void setAllowsPlainConnection(bool allowed) { allowsPlain_ = allowed; }

    // Starts connecting to each address of the host in turn; timeoutSeconds <= 0: none.
    // A refusal at once (no host, no JID, already connected) is returned as its description.
    std::optional<std::string> connectWithTimeout(double timeoutSeconds);
    std::optional<std::string> connectWithoutTimeout() { return connectWithTimeout(0); }
    // Once connected.
    std::optional<std::string> authenticateWithPassword(const std::string& password);
    // Queues an element; a message sent while not authenticated fails at once.
    void sendElement(const XmlElement& element);
    // Closes the stream once everything queued is written.
    void disconnectAfterSending();
    // Closes at once; queued messages fail.
    void disconnect();

    bool isDisconnected() const { return state_ == State::Disconnected; }
    bool isConnecting() const { return state_ == State::Connecting; }
    // Open and secured, authenticated or not.
    bool isConnected() const { return state_ == State::Connected || state_ == State::Authenticated; }
    bool isAuthenticated() const { return state_ == State::Authenticated; }
    bool isSecure() const { return secure_; }
    // What ended the last connection; read it in the disconnected event.
    XmppStreamEnd lastEnd() const { return lastEnd_; }

    // A new UUID text, for stanza ids.
    static std::string generateUUID();

    // Hands the delegates one stanza the server sent, as the connection's thread does
    // (main thread); for feeding the stream a peer's stanzas without a socket.
    void receiveStanza(XmlElement stanza);

    // The connection's thread and what it reports (inside the implementation).
    struct Io;
    struct Event;

private:
    enum class State { Disconnected, Connecting, Connected, Authenticated };
    void deliver(std::uint64_t generation, Event event);
    template <typename F> void each(F&& f);
    void answerUnhandledIq(const XmlElement& iq);

    std::vector<std::weak_ptr<XmppStreamDelegate>> delegates_;
    std::string hostName_;
    std::uint16_t hostPort_ = 5222;
    std::optional<Jid> myJID_;
    std::string caFile_;
    bool allowsPlain_ = false;
    State state_ = State::Disconnected;
    bool secure_ = false;
    bool told_ = false;
    XmppStreamEnd lastEnd_ = XmppStreamEnd::Asked;
    std::uint64_t generation_ = 0;
    std::shared_ptr<Io> io_;
};

// Message and stanza helpers (delivery receipts: XEP-0184; delayed delivery: XEP-0203).
namespace xmpp {
inline constexpr const char* ReceiptsNamespace = "urn:xmpp:receipts";
inline constexpr const char* StreamsNamespace = "http://etherx.jabber.org/streams";
// The longest stanza read from a server; a longer one ends the stream (policy-violation).
inline constexpr std::size_t MaxStanzaBytes = 1024 * 1024;
XmlElement chatMessage(const std::string& to, const std::string& body);
void addReceiptRequest(XmlElement& message);
bool hasReceiptRequest(const XmlElement& message);
bool hasReceiptResponse(const XmlElement& message);
// The answer to a message that asks for a receipt: to its sender, with its id.
XmlElement receiptResponse(const XmlElement& message);
std::optional<std::string> body(const XmlElement& message);
bool isChatMessage(const XmlElement& message);
// Seconds since 1970 of the delay stamp (urn:xmpp:delay, else the older jabber:x:delay);
// nullopt when there is none or it does not parse.
std::optional<double> delayedDeliveryTime(const XmlElement& stanza);
} // namespace xmpp

} // namespace platform
