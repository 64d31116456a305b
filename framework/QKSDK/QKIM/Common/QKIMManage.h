#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKSDK/QKIM/Common/QKIMStream.h"
#include "platform/foundation/Object.h"

class QKIMConnectResultVo;

// The process-wide connection of the customer-service chat: it keeps the credentials of
// the IM login and drives the one XMPP stream. Without a stream it connects nothing.
// Main thread.
class QKIMManage : public platform::Object, public QKIMStreamDelegate {
    struct Private { };

public:
    // Gets the outcome of a connect or disconnect, or null when there is none to report.
    using ConnectCallback = std::function<void(std::shared_ptr<QKIMConnectResultVo>)>;

    explicit QKIMManage(Private);
    ~QKIMManage() override;
    static QKIMManage& sharedInstance();
    static std::shared_ptr<QKIMManage> makeSingleton();

    // Connects when the stream has an own JID, a password and a token are kept, the stream
    // is not connected and automatic connecting is on. A refusal is ignored.
    void autoConnect();
    // block (may be empty) becomes the pending completion. Connected: sends an unavailable
    // presence and closes the stream, whose told-to-disconnect event completes. Otherwise
    // the block gets null at once.
    void disconnect(ConnectCallback block);
    // The application became active.
    void appActivate();
    bool isConnected() const;

    void xmppStreamWasToldToDisconnect() override;
    void xmppStreamDidDisconnect(const std::optional<std::string>& error) override;

    const std::shared_ptr<QKIMStream>& xmppStream() const { return xmppStream_; }
    // Becomes the stream's delegate.
    void setXmppStream(std::shared_ptr<QKIMStream> stream);
    const std::optional<std::string>& fromJidString() const { return fromJidString_; }
    void setFromJidString(std::optional<std::string> jid) { fromJidString_ = std::move(jid); }
    const std::optional<std::string>& token() const { return token_; }
    void setToken(std::optional<std::string> token) { token_ = std::move(token); }
    const std::optional<std::string>& password() const { return password_; }
    void setPassword(std::optional<std::string> password) { password_ = std::move(password); }
    bool enableAutoConnect() const { return enableAutoConnect_; }
    void setEnableAutoConnect(bool enable) { enableAutoConnect_ = enable; }
    const ConnectCallback& connectCallback() const { return connectCallback_; }
    void setConnectCallback(ConnectCallback callback) { connectCallback_ = std::move(callback); }

private:
    // Takes the pending completion (clearing it) and calls it once.
    void completePending(std::shared_ptr<QKIMConnectResultVo> result);

    std::shared_ptr<QKIMStream> xmppStream_;
    std::optional<std::string> fromJidString_;
    std::optional<std::string> token_;
    std::optional<std::string> password_;
    bool enableAutoConnect_ = false;
    ConnectCallback connectCallback_;
};
