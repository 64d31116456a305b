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

// Connects a stream again after a disconnect the client did not ask for: a first attempt
// 2 s after it, then one every 20 s while the stream is not connected, on the run loop's
// clock. A disconnect the client asked for stops it.
class XmppReconnect : public XmppStreamDelegate, public std::enable_shared_from_this<XmppReconnect> {
public:
    static constexpr double FirstDelay = 2;
    static constexpr double RetryInterval = 20;

    static std::shared_ptr<XmppReconnect> make();
    ~XmppReconnect() override;

    void activate(const std::shared_ptr<XmppStream>& stream);
    void deactivate();
    void setDelegate(std::weak_ptr<XmppReconnectDelegate> delegate) { delegate_ = std::move(delegate); }
    // Whether an attempt is scheduled.
    bool isScheduled() const { return first_.isValid() || retry_.isValid(); }

    void xmppStreamWasToldToDisconnect(XmppStream&) override;
    void xmppStreamDidDisconnect(XmppStream&, const std::optional<std::string>& error) override;
    void xmppStreamDidConnect(XmppStream&) override;

private:
    XmppReconnect() = default;
    void attempt();
    void stop();

    std::weak_ptr<XmppStream> stream_;
    std::weak_ptr<XmppReconnectDelegate> delegate_;
    TimerId first_;
    TimerId retry_;
    bool told_ = false;
};

} // namespace platform
