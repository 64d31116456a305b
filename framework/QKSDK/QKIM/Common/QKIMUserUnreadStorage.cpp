/*
 * Keeps unread counts as rows keyed by own and peer bare JID in a file-backed object store. Reads,
 * inserts and saves go through context(), which opens the store on first use. The row lookup and
 * the sum share the conditions built by request(), and lookups of a full pair are cached in rows_.
 * Callers change the count on the row themselves and then call save() or saveInTurn().
 */
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"

#include "platform/foundation/Assert.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"
#include "platform/net/Jid.h"

using platform::AttributeType;

namespace {

// The text before the first "/", prepared, so case variants of one address meet in one row.
std::string bareKey(const std::string& jid)
{
    // Without a slash find() gives npos and substr() keeps the whole text.
    // "Me@LocalHost/tok_iphone" is cut to "Me@LocalHost" and prepared as "me@localhost".
    return platform::Jid::bareOf(jid.substr(0, jid.find('/')));
}

} // namespace

QKIMUserUnreadStorage& QKIMUserUnreadStorage::shareInstance()
{
    return platform::Singleton<QKIMUserUnreadStorage>::shared();
}

std::shared_ptr<QKIMUserUnreadStorage> QKIMUserUnreadStorage::makeSingleton()
{
    return std::make_shared<QKIMUserUnreadStorage>();
}

platform::ManagedObjectModel QKIMUserUnreadStorage::model()
{
    platform::ManagedObjectModel model(QKIMUserUnreadEntity::modelName);
    model.addEntity(QKIMUserUnreadEntity::entityName,
        {{"jidStr", AttributeType::Text}, {"streamJidStr", AttributeType::Text},
            {"unreadCount", AttributeType::Integer}, {"attribute1", AttributeType::Text},
            {"attribute2", AttributeType::Text}, {"attribute3", AttributeType::Text}});
    return model;
}

std::string QKIMUserUnreadStorage::storePath()
{
    return platform::Sandbox::documentsPath() + "/" + QKIMUserUnreadEntity::storeFileName;
}

std::shared_ptr<platform::ManagedObjectContext> QKIMUserUnreadStorage::context()
{
    platform::assertMainThread();
    if (opened_) return context_;
    // Set before the attempt, so a failed opening is not tried again: later calls return the null
    // context_, and counts read as 0.
    opened_ = true;
    // A file that does not read is moved aside and a fresh store made: counts start at 0.
    auto store = platform::PersistentStore::openReportingErrors(model(), storePath());
    if (!store) return nullptr;
    context_ = platform::ManagedObjectContext::make(store);
    return context_;
}

platform::ManagedObjectPtr QKIMUserUnreadStorage::newQKIMUserUnread()
{
    auto c = context();
    return c ? c->insertNewObject(QKIMUserUnreadEntity::entityName) : nullptr;
}

bool QKIMUserUnreadStorage::save()
{
    auto c = context();
    return c && c->save();
}

void QKIMUserUnreadStorage::saveInTurn()
{
    saver_.request(context());
}

platform::FetchRequest QKIMUserUnreadStorage::request(
    const std::string& jid, const std::optional<std::string>& streamJID) const
{
    auto r = platform::FetchRequest::fetchRequestWithEntityName(QKIMUserUnreadEntity::entityName);
    // Only the searched values are reduced here, not the stored ones, so whoever fills a new row
    // should write both JIDs in prepared bare form.
    r.where("jidStr", platform::Value(bareKey(jid)));
    // Without a peer this condition is left out, and the request spans the own user's rows for all
    // peers.
    if (streamJID) r.where("streamJidStr", platform::Value(bareKey(*streamJID)));
    return r;
}

platform::ManagedObjectPtr QKIMUserUnreadStorage::getUserUnRead(
    const std::string& jid, const std::optional<std::string>& streamJID)
{
    auto c = context();
    if (!c) return nullptr;
    if (!streamJID) {
        auto rows = c->executeFetchRequest(request(jid, streamJID).limit(1));
        return rows.empty() ? nullptr : rows.front();
    }
    // Kept between calls: a burst of messages from one peer looks its row up once.
    const std::string own = bareKey(jid), peer = bareKey(*streamJID);
    // operator[] makes an empty entry for a new pair; the reference lets the fetch below fill it
    // in place.
    auto& kept = rows_[{own, peer}];
    // A kept row is reused only while it is undeleted and still carries both keys, since a caller
    // holding it can rewrite its attributes.
    if (kept && !kept->isDeleted() && kept->valueForKey("jidStr").stringValue() == own
        && kept->valueForKey("streamJidStr").stringValue() == peer)
        return kept;
    auto rows = c->executeFetchRequest(request(jid, streamJID).limit(1));
    // A miss is kept as null, which the check above does not accept, so a row inserted later is
    // still looked for by the next call.
    kept = rows.empty() ? nullptr : rows.front();
    return kept;
}

std::int64_t QKIMUserUnreadStorage::getUnReadMessageCount(
    const std::string& jid, const std::optional<std::string>& streamJID)
{
    auto c = context();
    if (!c) return 0;
    // No limit is set, so if a pair had two rows both would count, though getUserUnRead() returns
    // just one.
    return c->sumForFetchRequest(request(jid, streamJID), "unreadCount").longLongValue();
}

bool QKIMUserUnreadStorage::moreThanFiveMinuteFromLastChatDateByCurrentDate(double date) const
{
    // The bound is inclusive: after a last chat at 1000, 1299.9 gives false and 1300 gives true. A
    // date before the last chat gives a negative difference and so false.
    return !lastChatDate_ || date - *lastChatDate_ >= 300;
}
