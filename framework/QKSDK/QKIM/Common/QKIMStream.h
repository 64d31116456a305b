#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/XmlElement.h"
#include "platform/net/XmppMessageArchive.h"
#include "platform/net/XmppRoster.h"

// What the connection manager hears from its stream; every event has an empty default.
// Events arrive on the main thread.
class QKIMStreamDelegate {
public:
    virtual ~QKIMStreamDelegate() = default;
    virtual void xmppStreamWillConnect() { }
    // Open and secured: ready to authenticate.
    virtual void xmppStreamDidConnect() { }
    virtual void xmppStreamDidAuthenticate() { }
    virtual void xmppStreamDidNotAuthenticate() { }
    virtual void xmppStreamConnectDidTimeout() { }
    virtual void xmppStreamWasToldToDisconnect() { }
    // error: the description of what broke the stream, nullopt for none.
    virtual void xmppStreamDidDisconnect(const std::optional<std::string>& /*error*/) { }
    virtual void xmppStreamDidReceiveMessage(const platform::XmlElement& /*message*/) { }
    virtual void xmppStreamDidReceivePresence(const platform::XmlElement& /*presence*/) { }
    // Whether the IQ was handled; a get or set nobody handled is answered by the stream.
    virtual bool xmppStreamDidReceiveIQ(const platform::XmlElement& /*iq*/) { return false; }
    virtual void xmppStreamDidSendMessage(const platform::XmlElement& /*message*/) { }
    virtual void xmppStreamDidFailToSendMessage(const platform::XmlElement& /*message*/, const std::string& /*error*/)
    {
    }
    // The resource to bind when the server holds the one asked for.
    virtual std::optional<std::string> xmppStreamResourceForConflict() { return std::nullopt; }
    // The roster heard a peer ask to see the own presence.
    virtual void xmppRosterDidReceiveSubscriptionRequest(const platform::XmlElement& /*presence*/) { }
};

// The chat's XMPP stream with its roster, as the connection manager drives it. The XMPP
// client itself lives behind this, so the manager can be exercised without a server.
class QKIMStream {
public:
    virtual ~QKIMStream() = default;

    virtual void setDelegate(std::weak_ptr<QKIMStreamDelegate> delegate) = 0;

    virtual std::string hostName() const = 0;
    virtual void setHostName(const std::string& hostName) = 0;
    virtual std::uint16_t hostPort() const = 0;
    virtual void setHostPort(std::uint16_t port) = 0;

    // The own JID (user@host/resource); nullopt until one is set.
    virtual std::optional<std::string> myJID() const = 0;
    virtual void setMyJID(const std::optional<std::string>& jid) = 0;

    // Connects with no time-out; the outcome comes through the delegate. A refusal at once
    // is returned as its description.
    virtual std::optional<std::string> connectWithoutTimeout() = 0;
    // Once connected; a refusal at once is returned as its description.
    virtual std::optional<std::string> authenticateWithPassword(const std::string& password) = 0;
    virtual void sendElement(const platform::XmlElement& element) = 0;
    // type nullopt: an available presence; otherwise the presence's "type" ("unavailable").
    virtual void sendPresence(const std::optional<std::string>& type) = 0;
    // Closes the stream once pending data is written; the delegate is told to disconnect.
    virtual void disconnectAfterSending() = 0;
    virtual bool isConnected() const = 0;
    // Whether the last end was one that connecting again by itself cannot mend (refused
    // credentials or certificate, another session of the account); only a person's action
    // connects then.
    virtual bool isStopped() const { return false; }
    // Forgets such a stop: a person asked to connect.
    virtual void resumeConnecting() { }

    // Roster: adds the user with a nickname and asks to see its presence.
    virtual void addUser(const std::string& jid, const std::string& nickName) = 0;
    // Accepts the user's request to see the own presence and adds the user.
    virtual void acceptPresenceSubscriptionRequest(const std::string& jid) = 0;

    // The roster store's resources whose JID begins with prefix (case and diacritics
    // ignored), newest presence first, at most limit; nullopt when it holds no resource.
    virtual std::optional<std::vector<platform::XmppResourceRecord>> resourcesBeginningWith(
        const std::string& /*prefix*/, std::size_t /*limit*/) const
    {
        return std::nullopt;
    }
    // The archive's contact records, in store order.
    virtual std::vector<platform::XmppArchiveContact> archivedContacts() const { return {}; }
    // The archive's record of one peer of one own account (bare JIDs).
    virtual std::optional<platform::XmppArchiveContact> archivedContact(
        const std::string& /*ownBareJid*/, const std::string& /*peerBareJid*/) const
    {
        return std::nullopt;
    }
};
