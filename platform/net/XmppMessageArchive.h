#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/XmppStream.h"
#include "platform/store/TurnSave.h"

namespace platform {

class ManagedObject;
class ManagedObjectContext;

// The latest exchange of one account with one peer.
struct XmppArchiveContact {
    std::string bareJid; // the peer's, prepared
    std::string streamBareJid; // the own account's, prepared
    std::string mostRecentMessageBody;
    Date mostRecentMessageTimestamp;
    bool mostRecentMessageOutgoing = false;
};

struct XmppArchivedMessage {
    std::string bareJid;
    std::string streamBareJid;
    std::string body;
    Date timestamp;
    bool outgoing = false;
};

// Client-side archive of chat messages with a body, sent (once written) and received
// (at their delayed-delivery time when they carry one), kept in a store file so it
// survives restarts, with one contact record per (own account, peer). Attach it to a
// stream as a delegate with activate. Main thread.
class XmppMessageArchive : public XmppStreamDelegate, public std::enable_shared_from_this<XmppMessageArchive> {
public:
    static constexpr const char* storeFileName = "XMPPMessageArchiving.sqlite";
    // path: the store file; empty: storeFileName in Library/Application Support.
    static std::shared_ptr<XmppMessageArchive> make(std::string path = {});
    ~XmppMessageArchive() override;

    void activate(const std::shared_ptr<XmppStream>& stream);
    void deactivate();

    // Every contact record, of every account, in the order they were first made.
    std::vector<XmppArchiveContact> contacts() const;
    // The record of one peer of one account (bare JIDs, prepared here).
    std::optional<XmppArchiveContact> contact(const std::string& streamBareJid, const std::string& bareJid) const;
    // The messages with one peer, oldest first.
    std::vector<XmppArchivedMessage> messages(const std::string& streamBareJid, const std::string& bareJid) const;

    void xmppStreamDidReceiveMessage(XmppStream&, const XmlElement& message) override;
    void xmppStreamDidSendMessage(XmppStream&, const XmlElement& message) override;

private:
    XmppMessageArchive();
    void archive(const XmppStream& stream, const XmlElement& message, bool outgoing);
    // The contact record of (own, peer), fetched or made once and kept.
    std::shared_ptr<ManagedObject> contactRecord(const std::string& own, const std::string& bare);

    std::weak_ptr<XmppStream> stream_;
    std::shared_ptr<ManagedObjectContext> context_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<ManagedObject>> contacts_;
    TurnSave saver_;
};

} // namespace platform
