#include "framework/QKSDK/QKIM/Common/QKIMXmppStream.h"

#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"

namespace {

constexpr const char* RosterNamespace = "jabber:iq:roster";

template <typename F> void tell(const std::weak_ptr<QKIMStreamDelegate>& weak, F&& f)
{
    if (auto delegate = weak.lock()) f(*delegate);
}

} // namespace

std::shared_ptr<QKIMXmppStream> QKIMXmppStream::make()
{
    std::shared_ptr<QKIMXmppStream> self(new QKIMXmppStream());
    const QKIMSettings& settings = QKIMSettings::shared();
    self->stream_ = platform::XmppStream::make();
    self->stream_->setHostPort(settings.xmppPort);
    self->stream_->setCaFile(settings.xmppCaFile);
    self->stream_->setAllowsPlainConnection(settings.allowsServerWithoutTLS);
    self->stream_->addDelegate(self);
    self->reconnect_ = platform::XmppReconnect::make();
    self->reconnect_->setDelegate(self);
    self->reconnect_->activate(self->stream_);
    return self;
}

QKIMXmppStream::~QKIMXmppStream()
{
    reconnect_->deactivate();
    stream_->removeDelegate(this);
    stream_->disconnect();
}

std::optional<std::string> QKIMXmppStream::myJID() const
{
    if (const auto& jid = stream_->myJID()) return jid->full();
    return unparsedJID_;
}

void QKIMXmppStream::setMyJID(const std::optional<std::string>& jid)
{
    auto parsed = jid ? platform::Jid::parse(*jid) : std::nullopt;
    unparsedJID_ = parsed ? std::nullopt : jid;
    stream_->setMyJID(std::move(parsed));
}

std::optional<std::string> QKIMXmppStream::connectWithoutTimeout()
{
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
    if (type) presence.setAttribute("type", *type);
    stream_->sendElement(presence);
}

void QKIMXmppStream::rosterSet(const std::string& jid, const std::optional<std::string>& nickName)
{
    platform::XmlElement iq("iq");
    iq.setAttribute("type", "set").setAttribute("id", platform::XmppStream::generateUUID());
    platform::XmlElement& item = iq.addChild(platform::XmlElement("query", RosterNamespace))
                                     .addChild(platform::XmlElement("item"));
    item.setAttribute("jid", platform::Jid::bareOf(jid));
    if (nickName) item.setAttribute("name", *nickName);
    stream_->sendElement(iq);
}

void QKIMXmppStream::addUser(const std::string& jid, const std::string& nickName)
{
    rosterSet(jid, nickName);
    platform::XmlElement subscribe("presence");
    subscribe.setAttribute("to", platform::Jid::bareOf(jid)).setAttribute("type", "subscribe");
    stream_->sendElement(subscribe);
}

void QKIMXmppStream::acceptPresenceSubscriptionRequest(const std::string& jid)
{
    platform::XmlElement subscribed("presence");
    subscribed.setAttribute("to", jid).setAttribute("type", "subscribed");
    stream_->sendElement(subscribed);
    rosterSet(jid, std::nullopt);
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
    const auto type = iq.attribute("type");
    if (type == "set" && iq.firstChild("query", std::string_view(RosterNamespace))) {
        // Only the own account's server may push the roster; anyone else's push is left to
        // the stream, which refuses it.
        const auto from = iq.attribute("from");
        const auto own = stream_->myJID();
        if (!from || (own && platform::Jid::bareOf(*from) == own->bare())) {
            platform::XmlElement result("iq");
            result.setAttribute("type", "result");
            if (auto id = iq.attribute("id")) result.setAttribute("id", *id);
            stream_->sendElement(result);
            return true;
        }
    }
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
    tell(delegate_, [&](QKIMStreamDelegate& d) { d.xmppStreamDidFailToSendMessage(message, error); });
}

std::optional<std::string> QKIMXmppStream::xmppStreamResourceForConflict(platform::XmppStream&)
{
    std::optional<std::string> resource;
    tell(delegate_, [&](QKIMStreamDelegate& d) { resource = d.xmppStreamResourceForConflict(); });
    return resource;
}
