#include "platform/net/XmppReconnect.h"

namespace platform {

std::shared_ptr<XmppReconnect> XmppReconnect::make()
{
    return std::shared_ptr<XmppReconnect>(new XmppReconnect());
}

XmppReconnect::~XmppReconnect()
{
    stop();
}

void XmppReconnect::activate(const std::shared_ptr<XmppStream>& stream)
{
    stream_ = stream;
    stream->addDelegate(weak_from_this());
}

void XmppReconnect::deactivate()
{
    stop();
    if (auto stream = stream_.lock()) stream->removeDelegate(this);
    stream_.reset();
}

void XmppReconnect::stop()
{
    RunLoop::main().cancel(first_);
    RunLoop::main().cancel(retry_);
    first_ = {};
    retry_ = {};
}

void XmppReconnect::xmppStreamWasToldToDisconnect(XmppStream&)
{
    told_ = true;
    stop();
}

void XmppReconnect::xmppStreamDidConnect(XmppStream&)
{
    told_ = false;
    stop();
}

void XmppReconnect::xmppStreamDidDisconnect(XmppStream&, const std::optional<std::string>&)
{
    if (told_) {
        told_ = false; // the next connection starts afresh
        return;
    }
    if (isScheduled()) return; // a failed attempt: the 20 s timer goes on
    auto weak = weak_from_this();
    first_ = RunLoop::main().postDelayed(FirstDelay, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->first_ = {};
        self->retry_ = RunLoop::main().scheduleTimer(RetryInterval, true, [weak] {
            if (auto me = weak.lock()) me->attempt();
        });
        self->attempt();
    });
}

void XmppReconnect::attempt()
{
    auto stream = stream_.lock();
    if (!stream) {
        stop();
        return;
    }
    if (!stream->isDisconnected()) return; // connecting or connected already
    if (auto delegate = delegate_.lock())
        if (!delegate->xmppReconnectShouldAttemptAutoReconnect(*this)) return;
    stream->connectWithoutTimeout();
}

} // namespace platform
