#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/XmppStream.h"

namespace platform {

class ManagedObjectContext;

// A peer's resource with the presence last heard from it.
struct XmppResourceRecord {
    std::string jid; // full, prepared
    std::string presenceType; // "available" for a presence without type
    std::optional<std::string> status;
    Date presenceDate;
};

struct XmppRosterItem {
    std::string jid; // bare, prepared
    std::optional<std::string> nickName;
    std::string subscription; // "none", "to", "from" or "both"
};

// The roster of the stream's account kept in a store file, so it survives restarts: the
// items the server sends after authentication and in its pushes (answered with a result;
// a push from anyone but the own account is left unhandled, so the stream refuses it),
// and the latest presence of every peer's resource. Presences are only true while the
// stream is up: a disconnect forgets the account's resources. Attach it to a stream as a
// delegate with activate. Main thread.
class XmppRoster : public XmppStreamDelegate, public std::enable_shared_from_this<XmppRoster> {
public:
    static constexpr const char* RosterNamespace = "jabber:iq:roster";
    static constexpr const char* storeFileName = "XMPPRoster.sqlite";
    // path: the store file; empty: storeFileName in Library/Application Support.
    static std::shared_ptr<XmppRoster> make(std::string path = {});
    ~XmppRoster() override;

    void activate(const std::shared_ptr<XmppStream>& stream);
    void deactivate();

    // A roster set with the nickname, then a subscription request.
    void addUser(const std::string& jid, const std::optional<std::string>& nickName);
    // "subscribed" to the asker and the asker added to the roster.
    void acceptPresenceSubscriptionRequest(const std::string& jid);

    // Resources of every account whose JID text begins with prefix, case and diacritics
    // ignored, newest presence first, at most limit of them (0: all).
    std::vector<XmppResourceRecord> resourcesBeginningWith(const std::string& prefix, std::size_t limit) const;
    // Whether the store holds any resource at all.
    bool hasResources() const;
    // The items of one account (its bare JID), in the order the server gave them.
    std::vector<XmppRosterItem> itemsOf(const std::string& accountBareJid) const;

    void xmppStreamDidAuthenticate(XmppStream&) override;
    void xmppStreamDidDisconnect(XmppStream&, const std::optional<std::string>& error) override;
    void xmppStreamDidReceivePresence(XmppStream&, const XmlElement& presence) override;
    bool xmppStreamDidReceiveIQ(XmppStream&, const XmlElement& iq) override;

private:
    XmppRoster() = default;
    std::string account() const;
    void rosterSet(const std::string& jid, const std::optional<std::string>& nickName);
    void applyItem(const std::string& account, const XmlElement& item);
    void forgetResources(const std::string& account);
    void save();

    std::weak_ptr<XmppStream> stream_;
    std::shared_ptr<ManagedObjectContext> context_;
    std::string path_;
    std::optional<std::string> pendingFetchId_;
};

} // namespace platform
