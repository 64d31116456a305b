#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKSDK/QKIM/Common/QKIMStream.h"

// A stream for tests: writes down what it is asked, in order ("connect",
// "presence:available", "presence:unavailable", "disconnect"), and behaves as a stream
// that closes cleanly: closing tells the delegate at once.
class QKIMRecordingStream : public QKIMStream {
public:
    void setDelegate(std::weak_ptr<QKIMStreamDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::optional<std::string> myJID() const override { return jid; }
    void setMyJID(const std::optional<std::string>& value) override { jid = value; }
    std::optional<std::string> connectWithoutTimeout() override
    {
        calls.push_back("connect");
        return refusal;
    }
    void sendPresence(const std::optional<std::string>& type) override
    {
        calls.push_back("presence:" + type.value_or("available"));
    }
    void disconnectAfterSending() override
    {
        calls.push_back("disconnect");
        connected = false;
        if (auto delegate = delegate_.lock()) delegate->xmppStreamWasToldToDisconnect();
    }
    bool isConnected() const override { return connected; }

    std::shared_ptr<QKIMStreamDelegate> delegate() const { return delegate_.lock(); }

    std::optional<std::string> jid;
    bool connected = false;
    std::optional<std::string> refusal;
    std::vector<std::string> calls;

private:
    std::weak_ptr<QKIMStreamDelegate> delegate_;
};
