/*
 * Decides from the stream's callbacks whether and when to connect again. An accidental end
 * schedules a timer, the timer leads to attempt, and a failed attempt ends in another disconnect
 * that schedules the next with a longer wait. Authentication resets the waits, while a requested
 * disconnect or an end that cannot heal cancels the timer.
 */
#include "platform/net/XmppReconnect.h"

#include <algorithm>
#include <cmath>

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
    RunLoop::main().cancel(timer_);
    timer_ = {};
}

void XmppReconnect::xmppStreamWillConnect(XmppStream&)
{
    // Someone else connects (a person signing in again): a stop is over.
    if (!attempting_) stopped_ = false;
    // The flag covers one connect; cleared here, it cannot make a later connect by someone else
    // look like this module's own.
    attempting_ = false;
}

void XmppReconnect::xmppStreamWasToldToDisconnect(XmppStream&)
{
    told_ = true;
    retrying_ = false;
    stop();
}

void XmppReconnect::xmppStreamDidConnect(XmppStream&)
{
    told_ = false;
    stop();
}

void XmppReconnect::xmppStreamDidAuthenticate(XmppStream&)
{
    stopped_ = false;
    retrying_ = false;
    retries_ = 0;
}

void XmppReconnect::xmppStreamDidNotAuthenticate(XmppStream&, const std::string&)
{
    // The same password will not do better.
    stopped_ = true;
    retrying_ = false;
    stop();
}

void XmppReconnect::xmppStreamDidDisconnect(XmppStream& stream, const std::optional<std::string>&)
{
    if (told_) {
        told_ = false; // the next connection starts afresh
        return;
    }
    if (stopped_ || !xmppStreamEndCanHeal(stream.lastEnd())) {
        stopped_ = true;
        retrying_ = false;
        stop();
        return;
    }
    // A wait already running is kept, so a repeated disconnect neither restarts it nor lengthens
    // the next one.
    if (isScheduled()) return;
    if (!retrying_) {
        retrying_ = true;
        retries_ = 0;
        schedule(FirstDelay);
        return;
    }
    schedule(nextRetryDelay()); // an attempt that failed
}

double XmppReconnect::nextRetryDelay()
{
    // Gives 20, 40, 80 and 160 s for retries_ 0 to 3; the next would be 320 and is cut to 300.
    // Capping the exponent at 8 bounds the power however long the outage lasts.
    const double delay = std::min(LongestDelay, RetryInterval * std::pow(2.0, std::min(retries_, 8)));
    ++retries_;
    return delay;
}

void XmppReconnect::schedule(double delay)
{
    stop();
    auto weak = weak_from_this();
    timer_ = RunLoop::main().postDelayed(delay, [weak] {
        if (auto self = weak.lock()) {
            // Cleared before the attempt, or isScheduled would still be true and a disconnect
            // during it would schedule nothing.
            self->timer_ = {};
            self->attempt();
        }
    });
}

void XmppReconnect::attempt()
{
    auto stream = stream_.lock();
    if (!stream || stopped_) return;
    if (!stream->isDisconnected()) return; // connecting or connected already
    if (auto delegate = delegate_.lock())
        if (!delegate->xmppReconnectShouldAttemptAutoReconnect(*this)) {
            schedule(nextRetryDelay()); // asked again at the next turn
            return;
        }
    // Set before connecting, so that xmppStreamWillConnect can tell this connect from one made by
    // a person.
    attempting_ = true;
    if (stream->connectWithoutTimeout()) {
        attempting_ = false;
        schedule(nextRetryDelay());
    }
}

} // namespace platform
