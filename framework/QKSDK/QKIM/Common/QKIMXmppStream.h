/*
 * Adapts the platform's XMPP client to the QKIMStream interface, so chat code can work without
 * naming the platform types. Inline calls forward to the stream, the reconnect module or the
 * archive, while platform events come back in through the two delegate bases. The listener for
 * this stream is held weakly and can go away at any time. The four platform objects are also
 * handed out by accessors, so their state can change without passing through the QKIMStream
 * methods.
 */
#pragma once

#include <memory>

#include "framework/QKSDK/QKIM/Common/QKIMStream.h"
#include "platform/net/XmppMessageArchive.h"
#include "platform/net/XmppReconnect.h"
#include "platform/net/XmppRoster.h"
#include "platform/net/XmppStream.h"

// The chat's stream on the platform's XMPP client, with its reconnect module (always
// allowed to reconnect), its roster and its message archive, both kept in Library/
// Application Support. Main thread.
class QKIMXmppStream : public QKIMStream,
                       public platform::XmppStreamDelegate,
                       public platform::XmppReconnectDelegate {
public:
    // Takes the CA file, the port and the no-TLS switch from QKIMSettings.
    static std::shared_ptr<QKIMXmppStream> make();
    ~QKIMXmppStream() override;

    // These accessors return references to the members, so a caller that may outlive this object
    // has to copy the shared_ptr rather than keep the reference.
    const std::shared_ptr<platform::XmppStream>& stream() const { return stream_; }
    const std::shared_ptr<platform::XmppReconnect>& reconnect() const { return reconnect_; }
    const std::shared_ptr<platform::XmppRoster>& roster() const { return roster_; }
    const std::shared_ptr<platform::XmppMessageArchive>& archive() const { return archive_; }

    // Holding the delegate does not keep it alive; whoever sets it must own it elsewhere. Setting
    // another one replaces the first, as there is a single slot.
    void setDelegate(std::weak_ptr<QKIMStreamDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::string hostName() const override { return stream_->hostName(); }
    void setHostName(const std::string& hostName) override { stream_->setHostName(hostName); }
    std::uint16_t hostPort() const override { return stream_->hostPort(); }
    void setHostPort(std::uint16_t port) override { stream_->setHostPort(port); }
    std::optional<std::string> myJID() const override;
    void setMyJID(const std::optional<std::string>& jid) override;
    std::optional<std::string> connectWithoutTimeout() override;
    std::optional<std::string> authenticateWithPassword(const std::string& password) override;
    void sendElement(const platform::XmlElement& element) override { stream_->sendElement(element); }
    void sendPresence(const std::optional<std::string>& type) override;
    void disconnectAfterSending() override { stream_->disconnectAfterSending(); }
    // This asks the stream, while isStopped() below asks the reconnect module. The answers come
    // from different objects, so one must not be derived from the other.
    bool isConnected() const override { return stream_->isConnected(); }
    bool isStopped() const override { return reconnect_->isStopped(); }
    void resumeConnecting() override { reconnect_->resume(); }
    void addUser(const std::string& jid, const std::string& nickName) override;
    void acceptPresenceSubscriptionRequest(const std::string& jid) override;
    std::optional<std::vector<platform::XmppResourceRecord>> resourcesBeginningWith(
        const std::string& prefix, std::size_t limit) const override;
    std::vector<platform::XmppArchiveContact> archivedContacts() const override { return archive_->contacts(); }
    std::optional<platform::XmppArchiveContact> archivedContact(
        const std::string& ownBareJid, const std::string& peerBareJid) const override
    {
        return archive_->contact(ownBareJid, peerBareJid);
    }

    void xmppStreamWillConnect(platform::XmppStream&) override;
    void xmppStreamDidConnect(platform::XmppStream&) override;
    void xmppStreamDidAuthenticate(platform::XmppStream&) override;
    void xmppStreamDidNotAuthenticate(platform::XmppStream&, const std::string& condition) override;
    void xmppStreamConnectDidTimeout(platform::XmppStream&) override;
    void xmppStreamWasToldToDisconnect(platform::XmppStream&) override;
    void xmppStreamDidDisconnect(platform::XmppStream&, const std::optional<std::string>& error) override;
    void xmppStreamDidReceiveMessage(platform::XmppStream&, const platform::XmlElement& message) override;
    void xmppStreamDidReceivePresence(platform::XmppStream&, const platform::XmlElement& presence) override;
    bool xmppStreamDidReceiveIQ(platform::XmppStream&, const platform::XmlElement& iq) override;
    void xmppStreamDidSendMessage(platform::XmppStream&, const platform::XmlElement& message) override;
    void xmppStreamDidFailToSendMessage(
        platform::XmppStream&, const platform::XmlElement& message, const std::string& error) override;
    std::optional<std::string> xmppStreamResourceForConflict(platform::XmppStream&) override;

private:
    // Private, so outside code gets its objects from make(). It leaves the four platform pointers
    // null, and the inline forwards dereference them unchecked, so they have to be filled before
    // the object is handed out.
    QKIMXmppStream() = default;
    // Members are destroyed in reverse order, so this object lets go of the archive, the roster
    // and the reconnect module before the stream.
    std::shared_ptr<platform::XmppStream> stream_;
    std::shared_ptr<platform::XmppReconnect> reconnect_;
    std::shared_ptr<platform::XmppRoster> roster_;
    std::shared_ptr<platform::XmppMessageArchive> archive_;
    // Must be locked before each use, and the result checked for null.
    std::weak_ptr<QKIMStreamDelegate> delegate_;
    // A JID set before the stream could parse it, kept as given.
    std::optional<std::string> unparsedJID_;
};
