#pragma once

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/net/XmppStream.h"

namespace platform {

class XmppReconnect;

class XmppReconnectDelegate {
public:
    virtual ~XmppReconnectDelegate() = default;
    // Asked before each attempt; the default allows it.
    virtual bool xmppReconnectShouldAttemptAutoReconnect(XmppReconnect&) { return true; }
};

// Connects a stream again after a disconnect the client did not ask for, when trying again
// can help (the network, a time-out, a server that shut down or restarts): a first attempt
// 2 s after it, then after 20 s, 40 s, 80 s and so on up to 300 s while the stream is not
// connected, on the run loop's clock. A disconnect the client asked for stops it; refused
// credentials, an untrusted certificate, a resource another session took ("conflict") and
// any other refusal stop it until the stream authenticates again or someone else connects
// it (a person signing in again).
class XmppReconnect : public XmppStreamDelegate, public std::enable_shared_from_this<XmppReconnect> {
public:
    static constexpr double FirstDelay = 2;
    static constexpr double RetryInterval = 20;
    static constexpr double LongestDelay = 300;

    static std::shared_ptr<XmppReconnect> make();
    ~XmppReconnect() override;

    void activate(const std::shared_ptr<XmppStream>& stream);
    void deactivate();
    void setDelegate(std::weak_ptr<XmppReconnectDelegate> delegate) { delegate_ = std::move(delegate); }
    // Whether an attempt is scheduled.
    bool isScheduled() const { return timer_.isValid(); }
    // Whether the last end was one that trying again cannot mend.
    bool isStopped() const { return stopped_; }
    // The stopped state forgotten, as when a person asks to connect again.
    void resume() { stopped_ = false; }

    void xmppStreamWillConnect(XmppStream&) override;
    void xmppStreamWasToldToDisconnect(XmppStream&) override;
    void xmppStreamDidDisconnect(XmppStream&, const std::optional<std::string>& error) override;
    void xmppStreamDidConnect(XmppStream&) override;
    void xmppStreamDidAuthenticate(XmppStream&) override;
    void xmppStreamDidNotAuthenticate(XmppStream&, const std::string& condition) override;

private:
    XmppReconnect() = default;
    void schedule(double delay);
    // The wait before the next retry, growing with each one.
    double nextRetryDelay();
    void attempt();
    void stop();

    std::weak_ptr<XmppStream> stream_;
    std::weak_ptr<XmppReconnectDelegate> delegate_;
    TimerId timer_;
    bool told_ = false;
    bool stopped_ = false;
    bool retrying_ = false; // since the first accidental end, until the next authentication
    bool attempting_ = false; // the connect under way is this module's
    int retries_ = 0;
};

} // namespace platform
