#pragma once

#include <memory>
#include <optional>
#include <string>

// What the connection manager hears from its stream; every event has an empty default.
// Events arrive on the main thread.
class QKIMStreamDelegate {
public:
    virtual ~QKIMStreamDelegate() = default;
    virtual void xmppStreamWasToldToDisconnect() { }
    // error: the description of what broke the stream, nullopt for none.
    virtual void xmppStreamDidDisconnect(const std::optional<std::string>& /*error*/) { }
};

// The chat's XMPP stream as the connection manager drives it. The XMPP client itself
// lives behind this, so the manager can be exercised without a server.
class QKIMStream {
public:
    virtual ~QKIMStream() = default;

    virtual void setDelegate(std::weak_ptr<QKIMStreamDelegate> delegate) = 0;

    // The own JID (user@host/resource); nullopt until one is set.
    virtual std::optional<std::string> myJID() const = 0;
    virtual void setMyJID(const std::optional<std::string>& jid) = 0;

    // Connects with no time-out; the outcome comes through the delegate. A refusal at once
    // is returned as its description.
    virtual std::optional<std::string> connectWithoutTimeout() = 0;
    // type nullopt: an available presence; otherwise the presence's "type" ("unavailable").
    virtual void sendPresence(const std::optional<std::string>& type) = 0;
    // Closes the stream once pending data is written; the delegate is told to disconnect.
    virtual void disconnectAfterSending() = 0;
    virtual bool isConnected() const = 0;
};
