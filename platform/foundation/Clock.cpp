/*
 * Answers what time it is from the system clock or from a virtual one, chosen by an atomic flag.
 * Moving virtual time forward is handed to the main run loop.
 */
#include "platform/foundation/Clock.h"

#include <atomic>
#include <chrono>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

namespace platform::clock {

namespace {

std::atomic<bool> virtualInstalled {false};
std::atomic<double> virtualSeconds {0};

} // namespace

double realNow()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double now()
{
    return virtualInstalled.load(std::memory_order_acquire) ? virtualSeconds.load() : realNow();
}

void installVirtual(double startSeconds)
{
    // Stored before the flag is released, so a thread that sees the flag set also sees this start
    // time or a later one.
    virtualSeconds.store(startSeconds);
    virtualInstalled.store(true, std::memory_order_release);
}

void installReal()
{
    virtualInstalled.store(false, std::memory_order_release);
}

bool isVirtual()
{
    return virtualInstalled.load(std::memory_order_acquire);
}

void advanceVirtual(double seconds)
{
    if (!isVirtual()) return;
    RunLoop::main().advanceVirtualClock(seconds);
}

void setVirtualNow(double seconds)
{
    if (!isVirtual()) return;
    double current = virtualSeconds.load();
    // A failed exchange reloads current and the comparison runs again: setting 5 over 8 changes
    // nothing.
    while (seconds > current && !virtualSeconds.compare_exchange_weak(current, seconds)) { }
}

} // namespace platform::clock

namespace platform {

Date Date::now()
{
    return Date {clock::now()};
}

double Date::timeIntervalSinceNow() const
{
    return timeIntervalSince1970 - clock::now();
}

} // namespace platform
