/*
 * Carries out the manager's stream interface with the platform's XMPP stream and its reconnect,
 * roster and archive modules. make() builds and wires these parts, and the destructor takes them
 * apart again. Calls from the manager go down to the stream or the roster; events come back
 * through the callbacks, which hand them to the weakly held delegate without the stream argument.
 * With no delegate alive, events are dropped and questions get a default answer.
 */
#include "framework/QKSDK/QKIM/Common/QKIMXmppStream.h"

#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"

namespace {

// Runs f only if the delegate still exists. The locked pointer keeps it alive for the whole call,
// even if its last other owner lets go while the event is handled.
template <typename F> void tell(const std::weak_ptr<QKIMStreamDelegate>& weak, F&& f)
{
    if (auto delegate = weak.lock()) f(*delegate);
}

} // namespace

std::shared_ptr<QKIMXmppStream> QKIMXmppStream::make()
{
    // Owned by a shared_ptr before the wiring below, which hands self out as a delegate; a
    // constructor has no such pointer to give yet.
    std::shared_ptr<QKIMXmppStream> self(new QKIMXmppStream());
    // Read once for this stream, so the settings must be in place before make() is called.
    const QKIMSettings& settings = QKIMSettings::shared();
    self->stream_ = platform::XmppStream::make();
    self->stream_->setHostPort(settings.xmppPort);
    self->stream_->setCaFile(settings.xmppCaFile);
    self->stream_->setAllowsPlainConnection(settings.allowsServerWithoutTLS);
    // The modules hear each event before the manager: the roster asks for the roster
    // before the manager's available presence goes out (RFC 6121 2.2), and the reconnect
    // module has judged an end when the manager hears of it.
    self->reconnect_ = platform::XmppReconnect::make();
    self->reconnect_->setDelegate(self);
    self->reconnect_->activate(self->stream_);
    self->roster_ = platform::XmppRoster::make();
    self->roster_->activate(self->stream_);
    self->archive_ = platform::XmppMessageArchive::make();
    self->archive_->activate(self->stream_);
    self->stream_->addDelegate(self);
    return self;
}

QKIMXmppStream::~QKIMXmppStream()
{
    // The modules and this delegate come off before disconnect(), so that closing neither starts a
    // new connection nor calls back into an object that is being destroyed.
    reconnect_->deactivate();
    roster_->deactivate();
    archive_->deactivate();
    stream_->removeDelegate(this);
    stream_->disconnect();
}

std::optional<std::string> QKIMXmppStream::myJID() const
{
    if (const auto& jid = stream_->myJID()) return jid->full();
    // A text that did not parse is still given back as it was set.
    return unparsedJID_;
}

void QKIMXmppStream::setMyJID(const std::optional<std::string>& jid)
{
    auto parsed = jid ? platform::Jid::parse(*jid) : std::nullopt;
    // At most one of the two holds a value: a valid JID clears the kept text, an invalid one
    // clears the stream's JID, and nullopt clears both.
    unparsedJID_ = parsed ? std::nullopt : jid;
    stream_->setMyJID(std::move(parsed));
}

std::optional<std::string> QKIMXmppStream::connectWithoutTimeout()
{
    // An unusable text is refused here by name, before the stream is asked to connect. When no JID
    // was set at all, the call goes through and the stream gives the answer.
    if (!stream_->myJID() && unparsedJID_) return "\"" + *unparsedJID_ + "\" is no JID";
    return stream_->connectWithoutTimeout();
}

std::optional<std::string> QKIMXmppStream::authenticateWithPassword(const std::string& password)
{
    return stream_->authenticateWithPassword(password);
}

void QKIMXmppStream::sendPresence(const std::optional<std::string>& type)
{
    platform::XmlElement presence("presence");
    // XMPP has no type for "available": leaving the attribute out is what says it.
    if (type) presence.setAttribute("type", *type);
    stream_->sendElement(presence);
}

void QKIMXmppStream::addUser(const std::string& jid, const std::string& nickName)
{
    roster_->addUser(jid, nickName);
}

void QKIMXmppStream::acceptPresenceSubscriptionRequest(const std::string& jid)
{
    roster_->acceptPresenceSubscriptionRequest(jid);
}

std::optional<std::vector<platform::XmppResourceRecord>> QKIMXmppStream::resourcesBeginningWith(
    const std::string& prefix, std::size_t limit) const
{
    // Keeps two answers apart: nullopt means that the roster holds no resource at all, an empty
    // list that none begins with the prefix.
    if (!roster_->hasResources()) return std::nullopt;
    return roster_->resourcesBeginningWith(prefix, limit);
}

void QKIMXmppStream::xmppStreamWillConnect(platform::XmppStream&)
{
    tell(delegate_, [](QKIMStreamDelegate& d) { d.xmppStreamWillConnect(); });
}

void QKIMXmppStream::xmppStreamDidConnect(platform::XmppStream&)
{
    tell(delegate_, [](QKIMStreamDelegate& d) { d.xmppStreamDidConnect(); });
}

void QKIMXmppStream::xmppStreamDidAuthenticate(platform::XmppStream&)
{
    tell(delegate_, [](QKIMStreamDelegate& d) { d.xmppStreamDidAuthenticate(); });
}

void QKIMXmppStream::xmppStreamDidNotAuthenticate(platform::XmppStream&, const std::string&)
{
    // The text that comes with the refusal is not passed on; the manager learns only that
    // authentication failed.
    tell(delegate_, [](QKIMStreamDelegate& d) { d.xmppStreamDidNotAuthenticate(); });
}

void QKIMXmppStream::xmppStreamConnectDidTimeout(platform::XmppStream&)
{
    tell(delegate_, [](QKIMStreamDelegate& d) { d.xmppStreamConnectDidTimeout(); });
}

void QKIMXmppStream::xmppStreamWasToldToDisconnect(platform::XmppStream&)
{
    tell(delegate_, [](QKIMStreamDelegate& d) { d.xmppStreamWasToldToDisconnect(); });
}

void QKIMXmppStream::xmppStreamDidDisconnect(platform::XmppStream&, const std::optional<std::string>& error)
{
    // Capturing by reference is enough, as tell() runs the lambda before it returns.
    tell(delegate_, [&](QKIMStreamDelegate& d) { d.xmppStreamDidDisconnect(error); });
}

void QKIMXmppStream::xmppStreamDidReceiveMessage(platform::XmppStream&, const platform::XmlElement& message)
{
    tell(delegate_, [&](QKIMStreamDelegate& d) { d.xmppStreamDidReceiveMessage(message); });
}

void QKIMXmppStream::xmppStreamDidReceivePresence(platform::XmppStream&, const platform::XmlElement& presence)
{
    tell(delegate_, [&](QKIMStreamDelegate& d) { d.xmppStreamDidReceivePresence(presence); });
}

bool QKIMXmppStream::xmppStreamDidReceiveIQ(platform::XmppStream&, const platform::XmlElement& iq)
{
    // Stays false when no delegate is alive, so the IQ counts as unhandled and the stream answers
    // a get or set itself.
    bool handled = false;
    tell(delegate_, [&](QKIMStreamDelegate& d) { handled = d.xmppStreamDidReceiveIQ(iq); });
    return handled;
}

void QKIMXmppStream::xmppStreamDidSendMessage(platform::XmppStream&, const platform::XmlElement& message)
{
    tell(delegate_, [&](QKIMStreamDelegate& d) { d.xmppStreamDidSendMessage(message); });
}

void QKIMXmppStream::xmppStreamDidFailToSendMessage(
    platform::XmppStream&, const platform::XmlElement& message, const std::string& error)
{
    // The message goes along with the error, so the manager can tell which one failed.
    tell(delegate_, [&](QKIMStreamDelegate& d) { d.xmppStreamDidFailToSendMessage(message, error); });
}

std::optional<std::string> QKIMXmppStream::xmppStreamResourceForConflict(platform::XmppStream&)
{
    // Stays nullopt without a delegate, the same answer as the interface's default.
    std::optional<std::string> resource;
    tell(delegate_, [&](QKIMStreamDelegate& d) { resource = d.xmppStreamResourceForConflict(); });
    return resource;
}
