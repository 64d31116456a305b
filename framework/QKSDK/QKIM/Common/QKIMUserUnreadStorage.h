#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/ManagedObjectStore.h"
#include "platform/store/TurnSave.h"

// The row of one (own user, peer): how many messages the peer sent while its chat window
// was closed.
namespace QKIMUserUnreadEntity {
inline constexpr const char* modelName = "QKIMUserUnread";
inline constexpr const char* entityName = "QKIMUserUnread";
inline constexpr const char* storeFileName = "QKIMUserUnread.sqlite";
} // namespace QKIMUserUnreadEntity

// The chat's unread counts per peer, kept across launches in "QKIMUserUnread.sqlite" in
// Documents, and three facts of the last chat kept in memory. Main thread only.
class QKIMUserUnreadStorage {
public:
    static QKIMUserUnreadStorage& shareInstance();
    static std::shared_ptr<QKIMUserUnreadStorage> makeSingleton();

    // A new, unsaved row; nullptr when the store cannot be opened.
    platform::ManagedObjectPtr newQKIMUserUnread();
    bool save();
    // Saves once at the end of the main run loop's turn with the turn's other counts;
    // reads of this store see them at once.
    void saveInTurn();
    // Both JIDs reduced to prepared bare JIDs; without a peer, the first row of the own JID.
    platform::ManagedObjectPtr getUserUnRead(
        const std::string& jid, const std::optional<std::string>& streamJID);
    // The sum over the rows selected as above; 0 when none.
    std::int64_t getUnReadMessageCount(const std::string& jid, const std::optional<std::string>& streamJID);
    // Whether date lies 300 s or more after lastChatDate, or lastChatDate is unset.
    bool moreThanFiveMinuteFromLastChatDateByCurrentDate(double date) const;

    const std::optional<std::string>& lastUserJid() const { return lastUserJid_; }
    void setLastUserJid(std::optional<std::string> jid) { lastUserJid_ = std::move(jid); }
    const std::optional<std::string>& serverJid() const { return serverJid_; }
    void setServerJid(std::optional<std::string> jid) { serverJid_ = std::move(jid); }
    const std::optional<double>& lastChatDate() const { return lastChatDate_; }
    void setLastChatDate(std::optional<double> date) { lastChatDate_ = date; }

    static platform::ManagedObjectModel model();
    static std::string storePath();

private:
    std::shared_ptr<platform::ManagedObjectContext> context();
    platform::FetchRequest request(const std::string& jid, const std::optional<std::string>& streamJID) const;

    std::shared_ptr<platform::ManagedObjectContext> context_;
    std::map<std::pair<std::string, std::string>, platform::ManagedObjectPtr> rows_; // by (own, peer)
    platform::TurnSave saver_;
    bool opened_ = false;
    std::optional<std::string> lastUserJid_;
    std::optional<std::string> serverJid_;
    std::optional<double> lastChatDate_;
};
