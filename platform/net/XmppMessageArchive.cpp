/*
 * Writes the chat messages a stream sends and receives into a store, and answers queries from it.
 * Both stream callbacks lead to archive, which inserts a message record, brings the peer's contact
 * record up to date and asks saver_ for a save. The queries go through the same context, so they
 * also see what is not yet saved. When the store cannot be opened context_ stays null: queries
 * then come back empty and messages are ignored.
 */
#include "platform/net/XmppMessageArchive.h"

#include "platform/foundation/Assert.h"
#include "platform/foundation/Sandbox.h"
#include "platform/store/ManagedObjectStore.h"

namespace platform {

namespace {

constexpr const char* MessageEntity = "XmppArchivedMessage";
constexpr const char* ContactEntity = "XmppArchivedContact";

// The attribute names are plain strings repeated in the fetches, reads and writes below, so a
// rename here has to be made there too.
ManagedObjectModel archiveModel()
{
    ManagedObjectModel model("XMPPMessageArchiving");
    model.addEntity(MessageEntity,
        {{"streamBareJidStr", AttributeType::Text}, {"bareJidStr", AttributeType::Text},
            {"body", AttributeType::Text}, {"timestamp", AttributeType::Date},
            {"outgoing", AttributeType::Boolean}, {"messageStr", AttributeType::Text}});
    model.addEntity(ContactEntity,
        {{"streamBareJidStr", AttributeType::Text}, {"bareJidStr", AttributeType::Text},
            {"mostRecentMessageBody", AttributeType::Text}, {"mostRecentMessageTimestamp", AttributeType::Date},
            {"mostRecentMessageOutgoing", AttributeType::Boolean}});
    return model;
}

// Matches both JIDs exactly as stored, and archive stores bare ones; callers must reduce a full
// JID first or nothing is found.
FetchRequest between(const char* entity, const std::string& own, const std::string& peer)
{
    return FetchRequest::fetchRequestWithEntityName(entity)
        .where("streamBareJidStr", Value(own))
        .where("bareJidStr", Value(peer));
}

XmppArchiveContact contactOf(const ManagedObject& object)
{
    // The peer comes before the own account here, the reverse of the arguments of between. Both
    // are strings, so a swap would still compile.
    return {object.valueForKey("bareJidStr").stringValue(), object.valueForKey("streamBareJidStr").stringValue(),
        object.valueForKey("mostRecentMessageBody").stringValue(),
        object.valueForKey("mostRecentMessageTimestamp").date().value_or(Date {}),
        object.valueForKey("mostRecentMessageOutgoing").boolValue()};
}

} // namespace

// A failed save drops what it held: a message is archived whole or not at all.
XmppMessageArchive::XmppMessageArchive()
    : saver_([this](ManagedObjectContext& context) {
        context.rollback();
        contacts_.clear(); // a record made since the last save left the context
    })
{
}

ManagedObjectPtr XmppMessageArchive::contactRecord(const std::string& own, const std::string& bare)
{
    // Kept between messages: a burst from one peer looks its record up once.
    auto& kept = contacts_[{own, bare}];
    // A kept record is trusted only while it is undeleted and still carries this pair; otherwise
    // the store is asked again. A pair seen for the first time has a null entry and takes the same
    // way.
    if (kept && !kept->isDeleted() && kept->valueForKey("streamBareJidStr").stringValue() == own
        && kept->valueForKey("bareJidStr").stringValue() == bare)
        return kept;
    auto found = context_->executeFetchRequest(between(ContactEntity, own, bare).limit(1));
    // A new record has no JIDs or timestamp yet. archive fills them in straight away, since a
    // missing timestamp counts as older than the message.
    kept = found.empty() ? context_->insertNewObject(ContactEntity) : found.front();
    return kept;
}

std::shared_ptr<XmppMessageArchive> XmppMessageArchive::make(std::string path)
{
    // The constructor is private, so make_shared cannot reach it. Ownership by a shared_ptr is
    // required, because activate hands out weak_from_this.
    std::shared_ptr<XmppMessageArchive> archive(new XmppMessageArchive());
    if (path.empty()) path = Sandbox::applicationSupportPath() + "/" + storeFileName;
    // On failure the archive is still returned, only without a context, so callers get no null
    // pointer to check for.
    if (auto store = PersistentStore::openReportingErrors(archiveModel(), path))
        archive->context_ = ManagedObjectContext::make(store);
    return archive;
}

XmppMessageArchive::~XmppMessageArchive()
{
    // The stream is left by raw pointer, as weak_from_this has expired by now. Members go in
    // reverse order afterwards, so saver_ is destroyed while contacts_ and context_ still exist.
    deactivate();
}

void XmppMessageArchive::activate(const std::shared_ptr<XmppStream>& stream)
{
    stream_ = stream;
    stream->addDelegate(weak_from_this());
}

void XmppMessageArchive::deactivate()
{
    if (auto stream = stream_.lock()) stream->removeDelegate(this);
    stream_.reset();
}

std::vector<XmppArchiveContact> XmppMessageArchive::contacts() const
{
    assertMainThread();
    std::vector<XmppArchiveContact> list;
    if (!context_) return list;
    for (const auto& object : context_->executeFetchRequest(FetchRequest::fetchRequestWithEntityName(ContactEntity)))
        list.push_back(contactOf(*object));
    return list;
}

std::optional<XmppArchiveContact> XmppMessageArchive::contact(
    const std::string& streamBareJid, const std::string& bareJid) const
{
    assertMainThread();
    if (!context_) return std::nullopt;
    // Newest first with a limit of one: should a pair ever have several records, the one with the
    // latest exchange is returned.
    auto found = context_->executeFetchRequest(
        between(ContactEntity, Jid::bareOf(streamBareJid), Jid::bareOf(bareJid))
            .sortedBy("mostRecentMessageTimestamp", false)
            .limit(1));
    if (found.empty()) return std::nullopt;
    return contactOf(*found.front());
}

std::vector<XmppArchivedMessage> XmppMessageArchive::messages(
    const std::string& streamBareJid, const std::string& bareJid) const
{
    assertMainThread();
    std::vector<XmppArchivedMessage> list;
    if (!context_) return list;
    for (const auto& object : context_->executeFetchRequest(
             between(MessageEntity, Jid::bareOf(streamBareJid), Jid::bareOf(bareJid)).sortedBy("timestamp")))
        list.push_back({object->valueForKey("bareJidStr").stringValue(),
            object->valueForKey("streamBareJidStr").stringValue(), object->valueForKey("body").stringValue(),
            object->valueForKey("timestamp").date().value_or(Date {}), object->valueForKey("outgoing").boolValue()});
    return list;
}

void XmppMessageArchive::archive(const XmppStream& stream, const XmlElement& message, bool outgoing)
{
    // All checks come before the first insert, so a message that is turned down leaves no partial
    // record in the context.
    if (!context_ || !xmpp::isChatMessage(message) || !stream.myJID()) return;
    const auto body = xmpp::body(message);
    if (!body || body->empty()) return;
    // The peer is the addressee of a sent message and the sender of a received one. A missing
    // attribute becomes an empty string and is left to the parser to refuse.
    const auto peer = Jid::parse(message.attribute(outgoing ? "to" : "from").value_or(""));
    if (!peer) return;
    const std::string own = stream.myJID()->bare();
    const std::string bare = peer->bare();
    Date timestamp = Date::now();
    if (!outgoing)
        if (auto delayed = xmpp::delayedDeliveryTime(message)) timestamp = Date {*delayed};

    auto record = context_->insertNewObject(MessageEntity);
    record->setValue(Value(own), "streamBareJidStr");
    record->setValue(Value(bare), "bareJidStr");
    record->setValue(Value(*body), "body");
    record->setValue(Value(timestamp), "timestamp");
    record->setValue(Value(outgoing), "outgoing");
    record->setValue(Value(message.toString()), "messageStr");

    const auto contact = contactRecord(own, bare);
    // With a latest time of 12:00, a delayed message stamped 11:50 is archived but leaves the
    // contact as it is. On equal times the message archived last wins, which keeps a burst within
    // one clock tick in order.
    const auto latest = contact->valueForKey("mostRecentMessageTimestamp").date();
    // An offline message delivered late does not displace a newer one.
    if (!latest || *latest <= timestamp) {
        contact->setValue(Value(own), "streamBareJidStr");
        contact->setValue(Value(bare), "bareJidStr");
        contact->setValue(Value(*body), "mostRecentMessageBody");
        contact->setValue(Value(timestamp), "mostRecentMessageTimestamp");
        contact->setValue(Value(outgoing), "mostRecentMessageOutgoing");
    }
    // A burst of messages read in one turn is written with one save at its end.
    saver_.request(context_);
}

void XmppMessageArchive::xmppStreamDidReceiveMessage(XmppStream& stream, const XmlElement& message)
{
    archive(stream, message, false);
}

void XmppMessageArchive::xmppStreamDidSendMessage(XmppStream& stream, const XmlElement& message)
{
    archive(stream, message, true);
}

} // namespace platform
