#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKSDK/QKIM/Common/QKIMStream.h"
#include "platform/foundation/Object.h"
#include "platform/ui/StatusBarOverlay.h"

class QKIMConnectResultVo;
class QKIMRecentContactsVO;
class QKIMSendMessageResultVO;
class QKIMUserStateVO;

// Posted with no object; "result": a QKIMSendMessageResultVO.
inline constexpr const char* QKIMManageMessageDidSendNotification = "QKIMManageMessageDidSendNotification";
inline constexpr const char* QKIMManageMessageDidReceiveNotification = "QKIMManageMessageDidReceiveNotification";
// "userStateVO": a QKIMUserStateVO.
inline constexpr const char* QKIMManagePresenceDidChangeNotification = "QKIMManagePresenceDidChangeNotification";
// The connection ended for a reason connecting again by itself cannot mend (refused
// credentials or certificate, another session of the account); no userInfo.
inline constexpr const char* QKIMManageConnectionDidStopNotification = "QKIMManageConnectionDidStopNotification";

// The process-wide connection of the customer-service chat: it keeps the credentials of
// the IM login, drives the one XMPP stream, turns what arrives into notifications, counts
// unread messages per peer while its chat window is closed and tells the connection's
// state in status-bar tips. Main thread.
class QKIMManage : public platform::Object,
                   public QKIMStreamDelegate,
                   public platform::StatusBarOverlayDelegate {
    struct Private { };

public:
    // Gets the outcome of a connect or disconnect, or null when there is none to report.
    using ConnectCallback = std::function<void(std::shared_ptr<QKIMConnectResultVo>)>;
    // Bound when the server holds the resource asked for.
    static constexpr const char* ConflictResource = "XMPPIOS";

    explicit QKIMManage(Private);
    ~QKIMManage() override;
    static QKIMManage& sharedInstance();
    // Builds the real stream with its reconnect module and roster.
    static std::shared_ptr<QKIMManage> makeSingleton();

    void setHostName(const std::string& hostName, std::uint16_t port);
    // The id itself when it holds "@", else id + "@" + the stream's host.
    std::string wrapperUserId(const std::string& userId) const;
    // The JID text of wrapperUserId, prepared; as given when it is no JID.
    std::string wrapperXMPPJIDWithUserId(const std::string& userId) const;
    // The password is kept and block becomes the pending completion (replacing, uncalled,
    // any earlier one); the outcome comes from the stream's events.
    void connectWithUserId(const std::string& userId, const std::string& password, ConnectCallback block);
    // Connects when the stream has an own JID, a password and a token are kept, the stream
    // is not connected and automatic connecting is on. A refusal is ignored.
    void autoConnect();
    // A person asked for the connection (a re-send, asking for an agent again): after a stop
    // that connecting by itself cannot mend, one attempt more; then as autoConnect.
    void connectAgain();
    // block (may be empty) becomes the pending completion. Connected: sends an unavailable
    // presence and closes the stream, whose told-to-disconnect event completes. Otherwise
    // the block gets null at once.
    void disconnect(ConnectCallback block);
    // The application became active.
    void appActivate();
    bool isConnected() const;

    // A chat message with a receipt request and a new id.
    void sendTextMessage(const std::string& text, const std::string& toUser);
    // Sends a built message as it is (a failed one sent again).
    void sendTextMessage(const platform::XmlElement& message);
    // The welcome request to the agent.
    void sendWelcomeMessageFromJID(const std::string& agentId);
    void addBuddy(const std::string& userId, const std::string& nickName);

    // The registry of open chat windows, by prepared bare JID.
    void userEnteredChatingWindow(const std::string& jid);
    void userLeftChatingWindow(const std::optional<std::string>& jid);
    bool isUserInChatingWindow(const std::string& jid);
    // The messages with a body counted unread from the peer (received while its window was
    // closed, such as those the server kept while the shopper was away), oldest first, taken
    // by the chat that shows them.
    std::vector<std::shared_ptr<QKIMSendMessageResultVO>> takeUnseenMessages(const std::string& jid);

    // The newest presence of a resource whose JID begins with jid (case and diacritics
    // ignored); an empty state (offline) when none does; null when the roster holds no
    // resource at all.
    std::shared_ptr<QKIMUserStateVO> getUserStateVO(const std::string& jid) const;
    // Every contact of the archive, of every account, as records holding only userJID.
    std::vector<std::shared_ptr<QKIMRecentContactsVO>> getLocalBuddies() const;
    // The archive's latest message with the peer for the own account; null when none.
    std::shared_ptr<QKIMRecentContactsVO> getLatestMessageWith(const std::string& jid) const;

    // A finished tip shown 2 s, or an ongoing one.
    void showStatusBarMessage(const std::string& text, bool processing);

    // Stream events.
    void xmppStreamWillConnect() override;
    void xmppStreamDidConnect() override;
    void xmppStreamDidAuthenticate() override;
    void xmppStreamDidNotAuthenticate() override;
    void xmppStreamConnectDidTimeout() override;
    void xmppStreamWasToldToDisconnect() override;
    void xmppStreamDidDisconnect(const std::optional<std::string>& error) override;
    void xmppStreamDidReceiveMessage(const platform::XmlElement& message) override;
    void xmppStreamDidReceivePresence(const platform::XmlElement& presence) override;
    void xmppStreamDidSendMessage(const platform::XmlElement& message) override;
    void xmppStreamDidFailToSendMessage(const platform::XmlElement& message, const std::string& error) override;
    std::optional<std::string> xmppStreamResourceForConflict() override { return std::string(ConflictResource); }

    const std::shared_ptr<QKIMStream>& xmppStream() const { return xmppStream_; }
    // Becomes the stream's delegate.
    void setXmppStream(std::shared_ptr<QKIMStream> stream);
    const std::optional<std::string>& fromJidString() const { return fromJidString_; }
    void setFromJidString(std::optional<std::string> jid) { fromJidString_ = std::move(jid); }
    const std::optional<std::string>& token() const { return token_; }
    void setToken(std::optional<std::string> token) { token_ = std::move(token); }
    const std::optional<std::string>& password() const { return password_; }
    void setPassword(std::optional<std::string> password) { password_ = std::move(password); }
    const std::optional<std::string>& nickName() const { return nickName_; }
    void setNickName(std::optional<std::string> nickName) { nickName_ = std::move(nickName); }
    bool enableAutoConnect() const { return enableAutoConnect_; }
    void setEnableAutoConnect(bool enable) { enableAutoConnect_ = enable; }
    bool enableShowStatusBarTip() const { return enableShowStatusBarTip_; }
    void setEnableShowStatusBarTip(bool enable) { enableShowStatusBarTip_ = enable; }
    const ConnectCallback& connectCallback() const { return connectCallback_; }
    void setConnectCallback(ConnectCallback callback) { connectCallback_ = std::move(callback); }
    // Open chat windows: prepared bare JID to itself.
    std::map<std::string, std::string> chatingUser();

private:
    // Takes the pending completion (clearing it) and calls it once.
    void completePending(std::shared_ptr<QKIMConnectResultVo> result);
    void completePending(bool connected, bool authenticated, std::string message);
    void tip(const char* text);
    // The prepared bare JID of the own account, empty when none is known.
    std::string ownBareJID() const;
    void countUnread(const std::string& peer);
    bool mayAskForPresence(const std::string& from) const;
    // A message that asks for a receipt waits here from its send until its receipt.
    struct Outgoing {
        std::string id;
        platform::XmlElement message;
        bool failed = false; // reported failed; a late receipt still counts it delivered
    };
    Outgoing* outgoing(const std::optional<std::string>& id);
    void reportFailed(Outgoing& sent);
    // Every message still unreceipted when the stream ended is reported failed, once.
    void failUnacknowledged();
    void receivedReceipt(const platform::XmlElement& receipt);
    void receivedError(const platform::XmlElement& error);

    std::shared_ptr<QKIMStream> xmppStream_;
    std::map<std::string, std::string> chatingUser_;
    std::mutex userChatLock_;
    std::optional<std::string> fromJidString_;
    std::optional<std::string> token_;
    std::optional<std::string> password_;
    std::optional<std::string> nickName_;
    bool enableShowStatusBarTip_ = true;
    bool enableAutoConnect_ = false;
    ConnectCallback connectCallback_;
    std::vector<Outgoing> outgoing_;
    std::map<std::string, std::vector<std::shared_ptr<QKIMSendMessageResultVO>>> unseen_;
};
