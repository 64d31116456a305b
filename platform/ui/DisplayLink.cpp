/*
 * Runs a repeating timer on the main run loop that stamps the time and then calls back.
 */
#include "platform/ui/DisplayLink.h"

#include "platform/foundation/Clock.h"

namespace platform {

std::shared_ptr<DisplayLink> DisplayLink::make(Callback callback)
{
    return makeShared<DisplayLink>(std::move(callback));
}

DisplayLink::~DisplayLink()
{
    RunLoop::main().cancel(timer_);
}

void DisplayLink::start()
{
    if (timer_) return;
    // The timer holds the link weakly, so a running link can still be destroyed; the lock keeps it
    // alive during its callback.
    std::weak_ptr<DisplayLink> weakSelf = weakAs<DisplayLink>();
    timer_ = RunLoop::main().scheduleTimer(frameInterval, true, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->timestamp_ = clock::now();
        if (self->callback_) self->callback_(*self);
    });
}

void DisplayLink::stop()
{
    RunLoop::main().cancel(timer_);
    timer_ = {};
}

} // namespace platform
