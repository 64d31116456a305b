/*
 * Mirrors the signed-in account's contact list and its peers' presences into a store file, driven
 * by the stream's delegate calls. Authentication sends a roster request; the result replaces the
 * account's items, and later pushes change single ones. Edits made here only send stanzas: a
 * changed item reaches the store when the server pushes it back. Rows carry the account's bare
 * JID, so several accounts share one file without mixing. Changes gather in the context and reach
 * the file through save. Without a context nothing is stored and queries come back empty.
 */
#include "platform/net/XmppRoster.h"

#include "platform/foundation/Assert.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/store/ManagedObjectStore.h"

namespace platform {

namespace {

constexpr const char* UserEntity = "XmppUser";
constexpr const char* ResourceEntity = "XmppResource";

// Both entities carry streamBareJidStr, the account a row belongs to, and are matched by it plus
// jidStr. In XmppUser jidStr is a bare JID, in XmppResource a full one, so a peer with two devices
// has one user row and two resource rows.
ManagedObjectModel rosterModel()
{
    ManagedObjectModel model("XMPPRoster");
    model.addEntity(UserEntity,
        {{"streamBareJidStr", AttributeType::Text}, {"jidStr", AttributeType::Text},
            {"nickname", AttributeType::Text}, {"subscription", AttributeType::Text}});
    model.addEntity(ResourceEntity,
        {{"streamBareJidStr", AttributeType::Text}, {"jidStr", AttributeType::Text},
            {"presenceType", AttributeType::Text}, {"presenceStatus", AttributeType::Text},
            {"presenceDate", AttributeType::Date}});
    return model;
}

// Keeps a missing value apart from an empty text: a null attribute becomes nullopt, while "" stays
// a string.
std::optional<std::string> optionalText(const Value& value)
{
    if (value.isString()) return value.stringValue();
    return std::nullopt;
}

// applyItem narrows this request further by jidStr; used alone it covers the whole roster of the
// account.
FetchRequest usersOf(const std::string& account)
{
    return FetchRequest::fetchRequestWithEntityName(UserEntity).where("streamBareJidStr", Value(account));
}

} // namespace

std::shared_ptr<XmppRoster> XmppRoster::make(std::string path)
{
    // The constructor is private, so make_shared can't reach it. The object must still be held by
    // a shared_ptr, because activate registers it through weak_from_this.
    std::shared_ptr<XmppRoster> roster(new XmppRoster());
    roster->path_ = path.empty() ? Sandbox::applicationSupportPath() + "/" + storeFileName : std::move(path);
    // When the store can't be opened context_ stays null. The roster is returned all the same and
    // can still send its stanzas, which is why the methods test context_ before they touch the
    // store.
    if (auto store = PersistentStore::openReportingErrors(rosterModel(), roster->path_))
        roster->context_ = ManagedObjectContext::make(store);
    return roster;
}

XmppRoster::~XmppRoster()
{
    deactivate();
}

void XmppRoster::activate(const std::shared_ptr<XmppStream>& stream)
{
    // Pair each call with deactivate: the stream appends delegates without looking for an earlier
    // entry, so a second activate would have every event handled twice.
    stream_ = stream;
    stream->addDelegate(weak_from_this());
}

void XmppRoster::deactivate()
{
    // From the destructor the stream's weak pointer to this object has already expired;
    // removeDelegate drops expired entries too, so the entry goes either way.
    if (auto stream = stream_.lock()) stream->removeDelegate(this);
    stream_.reset();
}

std::string XmppRoster::account() const
{
    // Empty when the stream is gone or has no JID. Callers that delete or insert rows must treat
    // empty as "no account".
    auto stream = stream_.lock();
    return stream && stream->myJID() ? stream->myJID()->bare() : std::string();
}

void XmppRoster::save()
{
    // A failed save rolls back, so the context doesn't go on showing rows that the file lacks, nor
    // carry them into the next save.
    if (context_ && context_->hasChanges() && !context_->save()) context_->rollback();
}

// Sends one item under its bare JID, since the roster lists contacts and not devices. Nothing is
// written to the store here. Without a stream the call does nothing, and the stream drops an iq
// while it isn't authenticated.
void XmppRoster::rosterSet(const std::string& jid, const std::optional<std::string>& nickName)
{
    auto stream = stream_.lock();
    if (!stream) return;
    XmlElement iq("iq");
    iq.setAttribute("type", "set").setAttribute("id", XmppStream::generateUUID());
    XmlElement& item = iq.addChild(XmlElement("query", RosterNamespace)).addChild(XmlElement("item"));
    item.setAttribute("jid", Jid::bareOf(jid));
    if (nickName) item.setAttribute("name", *nickName);
    stream->sendElement(iq);
}

void XmppRoster::addUser(const std::string& jid, const std::optional<std::string>& nickName)
{
    // Goes first so that the server has the item and its nickname before it handles the
    // subscription request; the stream writes stanzas in the order they were sent.
    rosterSet(jid, nickName);
    if (auto stream = stream_.lock()) {
        XmlElement subscribe("presence");
        subscribe.setAttribute("to", Jid::bareOf(jid)).setAttribute("type", "subscribe");
        stream->sendElement(subscribe);
    }
}

void XmppRoster::acceptPresenceSubscriptionRequest(const std::string& jid)
{
    if (auto stream = stream_.lock()) {
        XmlElement subscribed("presence");
        // The answer goes to the JID exactly as given, whereas rosterSet cuts it to the bare one.
        subscribed.setAttribute("to", jid).setAttribute("type", "subscribed");
        stream->sendElement(subscribed);
    }
    rosterSet(jid, std::nullopt);
}

std::vector<XmppResourceRecord> XmppRoster::resourcesBeginningWith(const std::string& prefix, std::size_t limit) const
{
    assertMainThread();
    std::vector<XmppResourceRecord> records;
    if (!context_) return records;
    // Takes no account filter. The descending date makes a limit of 1 return the resource heard
    // from last.
    auto request = FetchRequest::fetchRequestWithEntityName(ResourceEntity)
                       .whereBeginsWith("jidStr", prefix)
                       .sortedBy("presenceDate", false)
                       .limit(limit);
    for (const auto& object : context_->executeFetchRequest(request))
        records.push_back({object->valueForKey("jidStr").stringValue(),
            object->valueForKey("presenceType").stringValue(), optionalText(object->valueForKey("presenceStatus")),
            object->valueForKey("presenceDate").date().value_or(Date {})});
    return records;
}

bool XmppRoster::hasResources() const
{
    return context_ && context_->countForFetchRequest(FetchRequest::fetchRequestWithEntityName(ResourceEntity)) > 0;
}

std::vector<XmppRosterItem> XmppRoster::itemsOf(const std::string& accountBareJid) const
{
    std::vector<XmppRosterItem> items;
    if (!context_) return items;
    // The argument is reduced by bareOf first, so a full JID or a domain in capitals finds the
    // same rows as the stored form.
    for (const auto& object : context_->executeFetchRequest(usersOf(Jid::bareOf(accountBareJid))))
        items.push_back({object->valueForKey("jidStr").stringValue(), optionalText(object->valueForKey("nickname")),
            object->valueForKey("subscription").stringValue()});
    return items;
}

// Inserts, updates or deletes the row of one roster item. The caller must have checked context_
// and must save afterwards; that way a roster of many items costs one save.
void XmppRoster::applyItem(const std::string& account, const XmlElement& item)
{
    const auto jid = Jid::parse(item.attribute("jid").value_or(""));
    // An item without a valid JID is skipped, and the rest of the roster is still applied.
    if (!jid) return;
    const std::string bare = jid->bare();
    auto existing = context_->executeFetchRequest(usersOf(account).where("jidStr", Value(bare)));
    const std::string subscription = item.attribute("subscription").value_or("none");
    if (subscription == "remove") {
        for (const auto& object : existing)
            context_->deleteObject(object);
        return;
    }
    // Reusing the row found keeps one row per account and contact, however often the server pushes
    // the item.
    auto object = existing.empty() ? context_->insertNewObject(UserEntity) : existing.front();
    object->setValue(Value(account), "streamBareJidStr");
    object->setValue(Value(bare), "jidStr");
    const auto name = item.attribute("name");
    // A null is written when the item has no name, so a nickname removed elsewhere disappears here
    // too.
    object->setValue(name ? Value(*name) : Value(), "nickname");
    object->setValue(Value(subscription), "subscription");
}

void XmppRoster::forgetResources(const std::string& account)
{
    if (!context_ || account.empty()) return;
    for (const auto& object : context_->executeFetchRequest(
             FetchRequest::fetchRequestWithEntityName(ResourceEntity).where("streamBareJidStr", Value(account))))
        context_->deleteObject(object);
    save();
}

void XmppRoster::xmppStreamDidAuthenticate(XmppStream& stream)
{
    // Rows can be left over when the process or the stream ended without a disconnect event; they
    // are cleared before the new session's presences arrive.
    forgetResources(account());
    XmlElement iq("iq");
    pendingFetchId_ = XmppStream::generateUUID();
    iq.setAttribute("type", "get").setAttribute("id", *pendingFetchId_);
    iq.addChild(XmlElement("query", RosterNamespace));
    stream.sendElement(iq);
}

void XmppRoster::xmppStreamDidDisconnect(XmppStream&, const std::optional<std::string>&)
{
    // The answer to an unfinished request can't arrive on a later connection, so its id is
    // forgotten.
    pendingFetchId_.reset();
    forgetResources(account());
}

bool XmppRoster::xmppStreamDidReceiveIQ(XmppStream& stream, const XmlElement& iq)
{
    const XmlElement* query = iq.firstChild("query", std::string_view(RosterNamespace));
    // False means "not handled": the stream then answers a get or set with an error unless another
    // delegate took it.
    if (!query || !context_) return false;
    const std::string own = account();
    const auto type = iq.attribute("type");
    const auto from = iq.attribute("from");
    // Only the own account's server may tell the roster.
    if (from && Jid::bareOf(*from) != own) return false;
    // Only the answer to the latest request counts, and once: the id is cleared before the items
    // are applied. All the account's rows go first, so contacts removed while offline don't
    // survive.
    if (type == "result" && pendingFetchId_ && iq.attribute("id") == pendingFetchId_) {
        pendingFetchId_.reset();
        for (const auto& object : context_->executeFetchRequest(usersOf(own)))
            context_->deleteObject(object);
        for (const XmlElement* item : query->elements("item"))
            applyItem(own, *item);
        save();
        return true;
    }
    if (type != "set") return false;
    for (const XmlElement* item : query->elements("item"))
        applyItem(own, *item);
    // Written before the answer goes out, so the push is acknowledged after the store has been
    // updated.
    save();
    XmlElement result("iq");
    result.setAttribute("type", "result");
    if (auto id = iq.attribute("id")) result.setAttribute("id", *id);
    stream.sendElement(result);
    return true;
}

void XmppRoster::xmppStreamDidReceivePresence(XmppStream&, const XmlElement& presence)
{
    if (!context_) return;
    const auto jid = Jid::parse(presence.attribute("from").value_or(""));
    const std::string own = account();
    if (!jid || own.empty()) return;
    // A presence without type means available. Lowercasing lets "Unavailable" match as well.
    const std::string type = asciiLowercase(presence.attribute("type").value_or("available"));
    if (type != "available" && type != "unavailable") return; // subscriptions and errors are no presence
    const std::string full = jid->full();
    // Matched by the full JID, so one device going offline leaves the peer's other devices listed.
    auto existing = context_->executeFetchRequest(FetchRequest::fetchRequestWithEntityName(ResourceEntity)
                                                      .where("streamBareJidStr", Value(own))
                                                      .where("jidStr", Value(full)));
    if (type == "unavailable") {
        for (const auto& object : existing)
            context_->deleteObject(object);
    } else {
        auto object = existing.empty() ? context_->insertNewObject(ResourceEntity) : existing.front();
        object->setValue(Value(own), "streamBareJidStr");
        object->setValue(Value(full), "jidStr");
        object->setValue(Value(type), "presenceType");
        const XmlElement* status = presence.firstChild("status");
        // A presence replaces the one before it entirely: without a status element the old text is
        // cleared.
        object->setValue(status ? Value(status->text()) : Value(), "presenceStatus");
        // The local time of receipt, which gives resourcesBeginningWith its order.
        object->setValue(Value(Date::now()), "presenceDate");
    }
    save();
}

} // namespace platform
