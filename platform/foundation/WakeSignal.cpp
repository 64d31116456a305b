#include "platform/foundation/WakeSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

WakeSignal::WakeSignal()
    : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

WakeSignal::~WakeSignal()
{
    if (fd_ >= 0) ::close(fd_);
}

bool WakeSignal::beginSleep(const std::atomic<std::uint64_t>& work, std::uint64_t seen)
{
    sleeping_.store(true);
    if (work.load() == seen) return true;
    sleeping_.store(false);
    return false;
}

void WakeSignal::endSleep(bool readable)
{
    sleeping_.store(false);
    if (!readable) return;
    // A wake-up written after this read is found by the next poll at once: harmless.
    std::uint64_t value;
    [[maybe_unused]] auto got = ::read(fd_, &value, sizeof value);
}

bool WakeSignal::wake()
{
    if (fd_ < 0 || !sleeping_.exchange(false)) return false;
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(fd_, &one, sizeof one);
    return true;
}

} // namespace platform
