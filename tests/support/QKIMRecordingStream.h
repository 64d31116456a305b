/*
 * Keeps a script of canned answers and a log of requests, with no network behind them. A test
 * fills the public fields first, lets the client code run, then compares calls and sent with what
 * it expects. No method here sets connected to true, so the test does that itself and calls the
 * delegate for the events it wants to play.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKSDK/QKIM/Common/QKIMStream.h"

// A stream for tests: writes down what it is asked, in order ("connect", "authenticate:PW",
// "presence:available", "presence:unavailable", "send", "add:JID:NICK", "accept:JID",
// "disconnect"), keeps the elements sent, and behaves as a stream that closes cleanly:
// closing tells the delegate at once.
class QKIMRecordingStream : public QKIMStream {
public:
    void setDelegate(std::weak_ptr<QKIMStreamDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::string hostName() const override { return host; }
    void setHostName(const std::string& value) override { host = value; }
    std::uint16_t hostPort() const override { return port; }
    void setHostPort(std::uint16_t value) override { port = value; }
    std::optional<std::string> myJID() const override { return jid; }
    void setMyJID(const std::optional<std::string>& value) override { jid = value; }
    std::optional<std::string> connectWithoutTimeout() override
    {
        calls.push_back("connect");
        // Connecting leaves connected as it was; the caller gets refusal, which is empty unless
        // the test has set an error text.
        return refusal;
    }
    std::optional<std::string> authenticateWithPassword(const std::string& password) override
    {
        calls.push_back("authenticate:" + password);
        return authenticationRefusal;
    }
    void sendElement(const platform::XmlElement& element) override
    {
        calls.push_back("send");
        sent.push_back(element);
    }
    void sendPresence(const std::optional<std::string>& type) override
    {
        // No type is logged as available, so a call with nullopt gives "presence:available".
        calls.push_back("presence:" + type.value_or("available"));
    }
    void disconnectAfterSending() override
    {
        calls.push_back("disconnect");
        connected = false;
        // The flag is cleared first, so a delegate that asks isConnected() during this callback
        // already gets false. A delegate that has gone is skipped.
        if (auto delegate = delegate_.lock()) delegate->xmppStreamWasToldToDisconnect();
    }
    bool isConnected() const override { return connected; }
    void addUser(const std::string& user, const std::string& nickName) override
    {
        calls.push_back("add:" + user + ":" + nickName);
    }
    void acceptPresenceSubscriptionRequest(const std::string& user) override { calls.push_back("accept:" + user); }

    std::shared_ptr<QKIMStreamDelegate> delegate() const { return delegate_.lock(); }

    std::string host;
    std::uint16_t port = 5222;
    std::optional<std::string> jid;
    bool connected = false;
    std::optional<std::string> refusal;
    std::optional<std::string> authenticationRefusal;
    std::vector<std::string> calls;
    std::vector<platform::XmlElement> sent;

private:
    std::weak_ptr<QKIMStreamDelegate> delegate_;
};
