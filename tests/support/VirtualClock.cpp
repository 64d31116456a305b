/*
 * Bounds the virtual clock to one object's lifetime, dropping the main run loop's timers before
 * either switch of clock, so that a callback scheduled on one timeline can't fire on the other.
 */
#include "tests/support/VirtualClock.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

using namespace platform;

VirtualClockScope::VirtualClockScope(double startSeconds)
{
    // Timers left by an earlier test belong to another timeline.
    RunLoop::main().cancelAllTimers();
    clock::installVirtual(startSeconds);
}

VirtualClockScope::~VirtualClockScope()
{
    RunLoop::main().cancelAllTimers();
    clock::installReal();
}

void VirtualClockScope::advance(double seconds)
{
    clock::advanceVirtual(seconds);
}

double VirtualClockScope::now() const
{
    return clock::now();
}
