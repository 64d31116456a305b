/*
 * Runs the shopper's chat over one XMPP stream and turns the stream's events into notifications
 * and a single pending completion. Signing in goes from connectWithUserId through the connected
 * event, which authenticates with the stored password, to the authenticated event, which announces
 * presence and completes. Sent messages that ask for a receipt wait in outgoing_, where a receipt,
 * a bounce or the end of the stream decides what is reported. Incoming ones are receipted on
 * request and, unless the sender's chat is open, counted as unread and kept in unseen_ if they
 * have text. Open chats, unread counts and unseen messages are all keyed by bare JID.
 */
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"

#include <cctype>

#include "framework/Core/QKCoreUtil.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKSDK/QKIM/Common/QKIMXmppStream.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMConnectResultVo.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMRecentContactsVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserStateVO.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
#include "platform/net/Jid.h"
#include "platform/net/XmppStream.h"
#include "platform/ui/Application.h"

namespace xmpp = platform::xmpp;

namespace {

bool hasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

// The prepared bare JID of a JID text (or the text before its "/" as given, when it is no
// JID), so case variants of one address are one key.
std::string bareKey(const std::string& jid)
{
    // "agent@h/desk" is cut to "agent@h" first; without a "/" find gives npos and the whole text
    // is used.
    return platform::Jid::bareOf(jid.substr(0, jid.find('/')));
}

// A missing child gives nullopt, while a child that is there but empty gives its empty text.
std::optional<std::string> firstChildText(const platform::XmlElement& element, std::string_view name)
{
    if (const platform::XmlElement* child = element.firstChild(name)) return child->text();
    return std::nullopt;
}

// peerAttribute is "to" for messages of our own and "from" for incoming ones, so remoteJID names
// the other side in both directions.
std::shared_ptr<QKIMSendMessageResultVO> resultFor(
    const platform::XmlElement& message, bool successful, const char* peerAttribute)
{
    auto result = std::make_shared<QKIMSendMessageResultVO>();
    result->successful = successful;
    result->message = xmpp::body(message);
    // The element is looked up under exactly this spelling; another one would find no image in the
    // same stanza.
    result->base64ImageString = firstChildText(message, "attachement");
    result->remoteJID = message.attribute(peerAttribute);
    result->xmppMessage = message;
    return result;
}

void post(const char* name, const char* key, platform::ObjectPtr value)
{
    platform::NotificationCenter::defaultCenter().postNotificationName(
        name, nullptr, platform::Value::dictionary({{key, platform::Value(std::move(value))}}));
}

} // namespace

QKIMManage::QKIMManage(Private) { }

QKIMManage::~QKIMManage()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QKIMManage& QKIMManage::sharedInstance()
{
    return platform::Singleton<QKIMManage>::shared();
}

// The stream is attached here and not in the constructor, because its delegate is a weak pointer
// to the manager, which exists only once a shared_ptr owns the object.
std::shared_ptr<QKIMManage> QKIMManage::makeSingleton()
{
    auto manager = std::make_shared<QKIMManage>(Private {});
    manager->setXmppStream(QKIMXmppStream::make());
    // The callback holds the manager weakly, so the registration does not keep it alive and a late
    // notification finds nothing to call.
    std::weak_ptr<QKIMManage> weak = manager;
    platform::NotificationCenter::defaultCenter().addObserver(manager,
        platform::ApplicationDidBecomeActiveNotification, nullptr, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->appActivate();
        });
    return manager;
}

// The old stream loses its delegate first, so its late events cannot be taken for those of the new
// one. Messages in outgoing_ and a pending completion are left as they are. A null stream is
// allowed, and the other methods check for it.
void QKIMManage::setXmppStream(std::shared_ptr<QKIMStream> stream)
{
    if (xmppStream_) xmppStream_->setDelegate({});
    xmppStream_ = std::move(stream);
    if (xmppStream_) xmppStream_->setDelegate(std::weak_ptr<QKIMStreamDelegate>(sharedAs<QKIMManage>()));
}

void QKIMManage::setHostName(const std::string& hostName, std::uint16_t port)
{
    // Without a stream the host is dropped and not remembered, so the stream has to be set first.
    if (!xmppStream_) return;
    xmppStream_->setHostName(hostName);
    xmppStream_->setHostPort(port);
}

std::string QKIMManage::wrapperUserId(const std::string& userId) const
{
    // With the host "h", "agent7" becomes "agent7@h"; a text that already has an "@" is returned
    // as it is, resource included.
    if (userId.find('@') != std::string::npos) return userId;
    return userId + "@" + (xmppStream_ ? xmppStream_->hostName() : std::string());
}

std::string QKIMManage::wrapperXMPPJIDWithUserId(const std::string& userId) const
{
    const std::string text = wrapperUserId(userId);
    // Parsing gives the prepared form of the address; a text that is no JID is passed on
    // unchanged.
    if (auto jid = platform::Jid::parse(text)) return jid->full();
    return text;
}

bool QKIMManage::isConnected() const
{
    return xmppStream_ && xmppStream_->isConnected();
}

void QKIMManage::connectWithUserId(const std::string& userId, const std::string& password, ConnectCallback block)
{
    // Stored before any check, so a later autoConnect has the password even if this attempt fails.
    // The new callback replaces one still pending, which is then never called.
    password_ = password;
    connectCallback_ = std::move(block);
    // An open stream is not signed in again: the caller hears at once that it is connected but not
    // authenticated, and the user id is ignored.
    if (isConnected()) {
        completePending(true, false, {});
        return;
    }
    if (!xmppStream_ || xmppStream_->hostName().empty()) {
        completePending(false, false, "没有设置hostname");
        return;
    }
    fromJidString_ = wrapperUserId(userId);
    xmppStream_->setMyJID(fromJidString_);
    // Signing in is the person's own action, so it lifts the stop left by an earlier refusal;
    // otherwise autoConnect would keep returning at isStopped.
    xmppStream_->resumeConnecting();
    // Only a refusal to start is completed here. Otherwise the completion waits for the stream's
    // events.
    if (auto refusal = xmppStream_->connectWithoutTimeout()) completePending(false, false, *refusal);
}

void QKIMManage::autoConnect()
{
    if (!xmppStream_) return;
    // Before the first sign-in, or without a token, there is nothing to connect with, and the call
    // does nothing.
    if (!hasText(xmppStream_->myJID()) || !hasText(password_) || !hasText(token_)) return;
    if (xmppStream_->isConnected() || !enableAutoConnect_) return;
    // Refused credentials or another session of the account: trying again by itself would
    // only repeat the refusal or push the other session out, over and over.
    if (xmppStream_->isStopped()) return;
    // A refusal here is not reported: the next trigger simply tries again.
    (void)xmppStream_->connectWithoutTimeout();
}

void QKIMManage::connectAgain()
{
    // Resumed first, since autoConnect returns early on a stopped stream.
    if (xmppStream_) xmppStream_->resumeConnecting();
    autoConnect();
}

void QKIMManage::disconnect(ConnectCallback block)
{
    // A connect still waiting for its answer is not told: its callback is replaced. When
    // connected, the new callback is called from the stream's events; otherwise it is called right
    // away with a null result.
    connectCallback_ = std::move(block);
    if (isConnected()) {
        // The presence has to be written before the stream closes, hence the disconnect that waits
        // for what was sent.
        xmppStream_->sendPresence(std::string("unavailable"));
        xmppStream_->disconnectAfterSending();
        return;
    }
    completePending(nullptr);
}

void QKIMManage::appActivate()
{
    autoConnect();
}

void QKIMManage::sendTextMessage(const std::string& text, const std::string& toUser)
{
    sendTextMessage(xmpp::chatMessage(wrapperXMPPJIDWithUserId(toUser), text));
}

void QKIMManage::sendTextMessage(const platform::XmlElement& message)
{
    if (!xmppStream_) return;
    // Only a receipt tells that the agent has it: written bytes may still be lost with a
    // server that stopped answering.
    const auto id = message.attribute("id");
    if (xmpp::hasReceiptRequest(message) && id && !id->empty()) {
        // Sending a message again under its id reuses the entry: it may be reported again, and one
        // receipt settles it. Entries are added before sendElement, so an event of the stream
        // about this message already finds it.
        if (Outgoing* known = outgoing(id)) {
            known->message = message;
            known->failed = false;
        } else {
            outgoing_.push_back({*id, message});
        }
    }
    xmppStream_->sendElement(message);
}

// The pointer goes into outgoing_ and is good only until that list changes. A missing or empty id
// matches nothing.
QKIMManage::Outgoing* QKIMManage::outgoing(const std::optional<std::string>& id)
{
    if (!id || id->empty()) return nullptr;
    for (auto& sent : outgoing_)
        if (sent.id == *id) return &sent;
    return nullptr;
}

void QKIMManage::reportFailed(Outgoing& sent)
{
    if (sent.failed) return;
    // Marked before posting, so a bounce followed by the end of the stream gives one report. The
    // entry stays in outgoing_, where a late receipt can still find it.
    sent.failed = true;
    post(QKIMManageMessageDidSendNotification, "result", resultFor(sent.message, false, "to"));
}

void QKIMManage::failUnacknowledged()
{
    // Reported in the order they were sent; a copy, as an observer may send again.
    std::vector<std::string> ids;
    for (const auto& sent : outgoing_)
        if (!sent.failed) ids.push_back(sent.id);
    // Each id is looked up again, because an observer of an earlier report may have changed
    // outgoing_ and made pointers into it invalid.
    for (const auto& id : ids)
        if (Outgoing* sent = outgoing(id)) reportFailed(*sent);
}

void QKIMManage::receivedReceipt(const platform::XmlElement& receipt)
{
    // Without a received element, or without an id in it, no entry is found and the receipt is
    // ignored.
    const platform::XmlElement* received = receipt.firstChild("received", std::string_view(xmpp::ReceiptsNamespace));
    const auto id = received ? received->attribute("id") : std::nullopt;
    Outgoing* sent = outgoing(id);
    // Only the peer it went to can say it arrived.
    if (!sent || bareKey(receipt.attribute("from").value_or("")) != bareKey(sent->message.attribute("to").value_or("")))
        return;
    // Copied before the erase, which destroys the entry that sent points to. A message already
    // reported as failed is reported as sent here when its receipt comes late after all.
    const platform::XmlElement message = sent->message;
    std::erase_if(outgoing_, [&](const Outgoing& o) { return o.id == *id; });
    post(QKIMManageMessageDidSendNotification, "result", resultFor(message, true, "to"));
}

void QKIMManage::receivedError(const platform::XmlElement& error)
{
    // The server bounced one of ours: that message failed. An error naming no message of
    // ours is dropped.
    Outgoing* sent = outgoing(error.attribute("id"));
    if (!sent) return;
    // From the peer it went to, or from a server (a JID without a user part).
    if (const auto from = error.attribute("from")) {
        const auto jid = platform::Jid::parse(*from);
        const bool peer = bareKey(*from) == bareKey(sent->message.attribute("to").value_or(""));
        // For a message to "agent@h", an error from "agent@h/desk" or from the server "h" counts,
        // and one from "other@h" is dropped. An error without a from is accepted.
        if (!peer && (!jid || !jid->node().empty())) return;
    }
    reportFailed(*sent);
}

// The stanza has neither an id nor a receipt request, so it is not put into outgoing_. Its body is
// empty, so writing it is not reported as a sent message either.
void QKIMManage::sendWelcomeMessageFromJID(const std::string& agentId)
{
    platform::XmlElement message("message", "jabber:client");
    if (fromJidString_) message.setAttribute("from", *fromJidString_);
    message.setAttribute("to", wrapperUserId(agentId));
    message.addChild(platform::XmlElement("body"));
    message.addChild(platform::XmlElement("subject")).addText("askwelcome");
    sendTextMessage(message);
}

void QKIMManage::addBuddy(const std::string& userId, const std::string& nickName)
{
    if (xmppStream_) xmppStream_->addUser(wrapperXMPPJIDWithUserId(userId), nickName);
}

std::string QKIMManage::ownBareJID() const
{
    return fromJidString_ ? bareKey(*fromJidString_) : std::string();
}

void QKIMManage::userEnteredChatingWindow(const std::string& jid)
{
    const std::string peer = bareKey(jid);
    // Held across opening the chat and resetting the count, so countUnread, which takes the same
    // lock, cannot add to the row in between.
    std::lock_guard lock(userChatLock_);
    chatingUser_[peer] = peer;
    auto& store = QKIMUserUnreadStorage::shareInstance();
    if (auto row = store.getUserUnRead(ownBareJID(), peer)) {
        row->setValue(platform::Value(0), "unreadCount");
        (void)store.save(); // a failed save keeps the count in memory until the next one
    }
}

// The key is made as on entering, so another resource or letter case of the address still closes
// the same chat. Leaving a chat that was not open changes nothing.
void QKIMManage::userLeftChatingWindow(const std::optional<std::string>& jid)
{
    if (!jid) return;
    std::lock_guard lock(userChatLock_);
    chatingUser_.erase(bareKey(*jid));
}

bool QKIMManage::isUserInChatingWindow(const std::string& jid)
{
    std::lock_guard lock(userChatLock_);
    return chatingUser_.count(bareKey(jid)) > 0;
}

// Hands the messages over and forgets them, so a second call returns an empty list. Entering the
// chat window does not do this; the chat has to ask.
std::vector<std::shared_ptr<QKIMSendMessageResultVO>> QKIMManage::takeUnseenMessages(const std::string& jid)
{
    std::vector<std::shared_ptr<QKIMSendMessageResultVO>> taken;
    if (auto found = unseen_.find(bareKey(jid)); found != unseen_.end()) {
        taken = std::move(found->second);
        unseen_.erase(found);
    }
    return taken;
}

std::map<std::string, std::string> QKIMManage::chatingUser()
{
    // The copy is made under the lock, so the caller can walk through it while chats open and
    // close.
    std::lock_guard lock(userChatLock_);
    return chatingUser_;
}

void QKIMManage::countUnread(const std::string& peer)
{
    std::lock_guard lock(userChatLock_);
    auto& store = QKIMUserUnreadStorage::shareInstance();
    const std::string own = ownBareJID();
    // The row is found by own account and peer, so a new one has to store the same two values
    // under jidStr and streamJidStr, or the next message would not find it. The first message
    // gives 1, the next reads 1 and stores 2.
    if (auto row = store.getUserUnRead(own, peer)) {
        row->setValue(platform::Value(row->valueForKey("unreadCount").longLongValue() + 1), "unreadCount");
    } else if (auto fresh = store.newQKIMUserUnread()) {
        fresh->setValue(platform::Value(own), "jidStr");
        fresh->setValue(platform::Value(peer), "streamJidStr");
        fresh->setValue(platform::Value(1), "unreadCount");
    }
    store.saveInTurn();
}

void QKIMManage::showStatusBarMessage(const std::string& text, bool processing)
{
    auto& overlay = platform::StatusBarOverlay::sharedInstance();
    // The overlay is a shared instance, so what an earlier message may have set is reset before
    // the new text is posted.
    overlay.setShowsProgress(false);
    overlay.setDefaultBackgroundImage(QKCoreUtil::imageWithColor(platform::Color::black(), {{0, 0}, {1, 1}}));
    overlay.setDetailView(nullptr);
    overlay.setProgress(0);
    overlay.setOverlayDelegate(std::weak_ptr<platform::StatusBarOverlayDelegate>(sharedAs<QKIMManage>()));
    if (processing)
        overlay.postMessage(text, true);
    else
        overlay.postFinishMessage(text, 2, true);
}

void QKIMManage::tip(const char* text)
{
    if (enableShowStatusBarTip_) showStatusBarMessage(text, false);
}

void QKIMManage::xmppStreamWillConnect()
{
    tip("正在建立连接...");
}

void QKIMManage::xmppStreamDidConnect()
{
    if (!xmppStream_) return;
    // A refusal here means that authenticating could not even start: the result says connected but
    // not authenticated. A wrong password is reported later, by the not-authenticated event.
    if (auto refusal = xmppStream_->authenticateWithPassword(password_.value_or("")))
        completePending(true, false, *refusal);
}

void QKIMManage::xmppStreamDidAuthenticate()
{
    xmppStream_->sendPresence(std::nullopt);
    // The server decides the bound resource, so the address asked for is replaced by the real one.
    // This happens before the completion, whose callback may already read it.
    fromJidString_ = xmppStream_->myJID();
    completePending(true, true, {});
    tip("连接成功");
}

void QKIMManage::xmppStreamDidNotAuthenticate()
{
    completePending(true, false, {});
    // Closed, so that signing in again starts a new stream rather than finding this one
    // connected; nothing tries the refused password again by itself.
    if (xmppStream_ && xmppStream_->isConnected()) xmppStream_->disconnectAfterSending();
}

void QKIMManage::xmppStreamConnectDidTimeout()
{
    tip("连接超时");
    completePending(false, false, "连接超时");
}

void QKIMManage::xmppStreamWasToldToDisconnect()
{
    tip("当前连接已断开");
    // The disconnect event that follows completes again but finds the callback already taken, so
    // the caller is answered once, with this text.
    completePending(false, false, "断开连接");
}

void QKIMManage::xmppStreamDidDisconnect(const std::optional<std::string>& error)
{
    tip("当前连接已断开");
    completePending(false, false, error.value_or(""));
    // After the completion: an observer of the reports may disconnect, which would drop it.
    failUnacknowledged();
    // Posted only for an end after which autoConnect does nothing, so observers can tell it from a
    // break that may heal.
    if (xmppStream_ && xmppStream_->isStopped())
        platform::NotificationCenter::defaultCenter().postNotificationName(QKIMManageConnectionDidStopNotification, nullptr);
}

void QKIMManage::xmppStreamDidReceiveMessage(const platform::XmlElement& message)
{
    // A bounce is no message from the peer: neither shown, counted nor receipted.
    if (message.attribute("type") == "error") {
        // Checked before the receipts, because a bounce may carry parts of our own message and
        // must not be handled as one from the agent.
        receivedError(message);
        return;
    }
    if (xmpp::hasReceiptResponse(message)) {
        receivedReceipt(message);
        return;
    }
    // A sender that asks for a receipt gets it, and the message is delivered as any other:
    // dropping it would lose every message of a client that asks for receipts.
    if (xmpp::hasReceiptRequest(message) && xmppStream_) xmppStream_->sendElement(xmpp::receiptResponse(message));
    auto result = resultFor(message, true, "from");
    const std::string sender = bareKey(result->remoteJID.value_or(""));
    // This call and countUnread each take userChatLock_ themselves, so no lock is held here around
    // them.
    if (!isUserInChatingWindow(sender)) {
        countUnread(sender);
        // Receipted, so the agent takes it as read: the chat must still show it.
        if (hasText(result->message)) unseen_[sender].push_back(result);
    }
    // Posted whether or not the chat is open, and after the message was kept, so an observer that
    // takes the unseen messages gets this one too.
    post(QKIMManageMessageDidReceiveNotification, "result", result);
}

bool QKIMManage::mayAskForPresence(const std::string& from) const
{
    // Only the service's agents, on the own account's domain, or the agent who served the
    // last chat may see the shopper's presence.
    const auto sender = platform::Jid::parse(from);
    // A sender that is no JID is refused. For the account "shopper@h", "agent7@h" is allowed by
    // its domain, and an address elsewhere only if it is the stored serverJid; its resource does
    // not matter.
    if (!sender) return false;
    const auto own = fromJidString_ ? platform::Jid::parse(*fromJidString_) : std::nullopt;
    if (own && sender->domain() == own->domain()) return true;
    const auto& served = QKIMUserUnreadStorage::shareInstance().serverJid();
    return served && platform::Jid::bareOf(*served) == sender->bare();
}

void QKIMManage::xmppStreamDidReceivePresence(const platform::XmlElement& presence)
{
    const std::string from = presence.attribute("from").value_or("");
    // In XMPP a presence without a type means available. The type is put in lower case for the
    // comparison below and is reported that way.
    std::string type = presence.attribute("type").value_or("available");
    for (char& c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (type == "subscribe" && xmppStream_) {
        if (mayAskForPresence(from)) {
            xmppStream_->acceptPresenceSubscriptionRequest(from);
        } else {
            platform::XmlElement refusal("presence");
            // "unsubscribed" is XMPP's answer that denies a subscription request.
            refusal.setAttribute("to", from).setAttribute("type", "unsubscribed");
            xmppStream_->sendElement(refusal);
        }
    }
    const auto senderJid = platform::Jid::parse(from);
    const auto ownJid = fromJidString_ ? platform::Jid::parse(*fromJidString_) : std::nullopt;
    const std::string senderNode = senderJid ? senderJid->node() : QKIMUtils::getUserNameFromJID(from).value_or("");
    const std::string ownNode = ownJid ? ownJid->node()
                                       : QKIMUtils::getUserNameFromJID(fromJidString_).value_or(std::string());
    // Presence of the own account, for example from another device, is not reported as a contact's
    // change. Only the user parts are compared, without domain and resource.
    if (senderNode == ownNode) return;
    auto state = std::make_shared<QKIMUserStateVO>();
    state->userJID = QKIMUtils::getUserNameFromJID(from);
    state->presence = type;
    state->status = firstChildText(presence, "status");
    post(QKIMManagePresenceDidChangeNotification, "userStateVO", state);
}

// Null means there is no stream or it gave no answer; an object with nothing filled in means the
// answer held no resource. At most one resource is asked for, so the first describes the contact.
std::shared_ptr<QKIMUserStateVO> QKIMManage::getUserStateVO(const std::string& jid) const
{
    platform::assertMainThread();
    if (!xmppStream_) return nullptr;
    const auto found = xmppStream_->resourcesBeginningWith(jid, 1);
    if (!found) return nullptr;
    auto state = std::make_shared<QKIMUserStateVO>();
    if (!found->empty()) {
        const auto& resource = found->front();
        state->status = resource.status;
        state->presence = resource.presenceType;
        state->userJID = resource.jid;
    }
    return state;
}

std::vector<std::shared_ptr<QKIMRecentContactsVO>> QKIMManage::getLocalBuddies() const
{
    platform::assertMainThread();
    std::vector<std::shared_ptr<QKIMRecentContactsVO>> buddies;
    if (!xmppStream_) return buddies;
    for (const auto& contact : xmppStream_->archivedContacts()) {
        auto buddy = std::make_shared<QKIMRecentContactsVO>();
        buddy->userJID = contact.bareJid;
        buddies.push_back(std::move(buddy));
    }
    return buddies;
}

std::shared_ptr<QKIMRecentContactsVO> QKIMManage::getLatestMessageWith(const std::string& jid) const
{
    platform::assertMainThread();
    if (!xmppStream_) return nullptr;
    // Both addresses are reduced to bare JIDs, so the resource of the current session or of the
    // agent plays no part in the lookup.
    const auto contact = xmppStream_->archivedContact(ownBareJID(), bareKey(jid));
    if (!contact) return nullptr;
    auto latest = std::make_shared<QKIMRecentContactsVO>();
    latest->message = contact->mostRecentMessageBody;
    latest->lastTime = QKIMUtils::formatDate(contact->mostRecentMessageTimestamp);
    latest->userJID = contact->bareJid;
    return latest;
}

void QKIMManage::xmppStreamDidSendMessage(const platform::XmlElement& message)
{
    const auto text = xmpp::body(message);
    // Reports only chat messages with text; other stanzas written to the stream pass silently.
    if (!hasText(text) || !xmpp::isChatMessage(message)) return;
    if (outgoing(message.attribute("id"))) return; // delivered when its receipt comes
    post(QKIMManageMessageDidSendNotification, "result", resultFor(message, true, "to"));
}

void QKIMManage::xmppStreamDidFailToSendMessage(const platform::XmlElement& message, const std::string&)
{
    // A failed write is also a trigger to connect again; autoConnect itself checks whether that is
    // allowed.
    autoConnect();
    // A tracked message goes through reportFailed, so the end of the stream does not report it a
    // second time. One without an entry is reported directly.
    if (Outgoing* sent = outgoing(message.attribute("id"))) {
        reportFailed(*sent);
        return;
    }
    post(QKIMManageMessageDidSendNotification, "result", resultFor(message, false, "to"));
}

void QKIMManage::completePending(bool connected, bool authenticated, std::string message)
{
    auto result = std::make_shared<QKIMConnectResultVo>();
    result->connectSuccessful = connected;
    result->authenticateSuccessful = authenticated;
    result->message = std::move(message);
    completePending(std::move(result));
}

void QKIMManage::completePending(std::shared_ptr<QKIMConnectResultVo> result)
{
    // Cleared before the call, so a completion that connects or disconnects again
    // installs its own pending completion.
    ConnectCallback callback = std::move(connectCallback_);
    // Moving from the callback does not promise to leave it empty, so it is cleared explicitly.
    // Later events of the same stream then complete nothing.
    connectCallback_ = nullptr;
    if (callback) callback(std::move(result));
}
