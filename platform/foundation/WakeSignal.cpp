/*
 * Puts a thread to sleep either in a poll on an eventfd or in a futex wait, with one atomic state
 * telling wake() which signal is needed. The sleeper publishes its state and then rereads the work
 * counter, so a waker must change the counter before calling wake().
 */
#include "platform/foundation/WakeSignal.h"

#include <linux/futex.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

namespace platform {

namespace {

// The futex word is the atomic's own storage.
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t)
    && std::atomic<std::uint32_t>::is_always_lock_free);

std::uint32_t* futexWord(std::atomic<std::uint32_t>& state)
{
    return reinterpret_cast<std::uint32_t*>(&state);
}

} // namespace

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
    if (readPending_) {
        // A wake-up written after this read is found by the next poll at once: harmless.
        std::uint64_t value;
        [[maybe_unused]] auto got = ::read(fd_, &value, sizeof value);
        readPending_ = false;
    }
    // Checking the counter before this store would let work arrive in between, find the state
    // awake and send no signal.
    state_.store(polling);
    if (work.load() == seen) return true;
    state_.store(awake);
    return false;
}

void WakeSignal::endSleep(bool readable)
{
    state_.store(awake);
    // The eventfd stays readable until the next beginSleep drains it.
    readPending_ = readPending_ || readable;
}

bool WakeSignal::sleepFor(
    const std::atomic<std::uint64_t>& work, std::uint64_t seen, std::chrono::nanoseconds wait)
{
    state_.store(waiting);
    if (work.load() != seen) {
        state_.store(awake);
        return false;
    }
    // A negative wait becomes zero; 1,500,000,000 ns splits into 1 s and 500,000,000 ns.
    const auto ns = std::max<std::chrono::nanoseconds::rep>(wait.count(), 0);
    const timespec timeout {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    // Returns at once when wake() took the state first.
    ::syscall(SYS_futex, futexWord(state_), FUTEX_WAIT_PRIVATE, std::uint32_t(waiting), &timeout, nullptr, 0);
    state_.store(awake);
    // True means the wait was entered, even if it timed out.
    return true;
}

bool WakeSignal::wake()
{
    // The exchange lets only one of several concurrent wakers see the sleeping state and signal.
    switch (state_.exchange(awake)) {
    case waiting:
        ::syscall(SYS_futex, futexWord(state_), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
        return true;
    case polling: {
        if (fd_ < 0) return false;
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(fd_, &one, sizeof one);
        return true;
    }
    default:
        return false;
    }
}

} // namespace platform
