#pragma once

#include <poll.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class RunLoop;

// Descriptors a loop polls beside its own wake-up while it sleeps in runUntil, so that
// what another part of the process waits for (an answer on a socket) wakes the loop
// itself, which then handles it on its own thread instead of waiting for a second thread
// to wake, handle it and wake the loop in turn.
class RunLoopSleepWatch {
public:
    virtual ~RunLoopSleepWatch() = default;
    // On the loop's thread as it is about to sleep: appends the descriptors to poll (with
    // their events), none for no watch this time.
    virtual void beginWatch(std::vector<pollfd>& fds) = 0;
    // On the loop's thread once that sleep is over, after each beginWatch that appended
    // any: those descriptors with what the poll found (revents 0 when the loop did not
    // sleep after all).
    virtual void endWatch(const pollfd* fds, std::size_t count) = 0;
    // On the loop's thread when it stops running without going to sleep: it goes on with
    // more work, or runUntil or runPending returns.
    virtual void loopGoesOn() { }
};

// Adds a watch to the loop's sleeps for as long as the watch lives: the loop keeps a weak
// reference, and holds the watch only while it calls it. Thread-safe.
void watchWhileAsleep(RunLoop& loop, std::weak_ptr<RunLoopSleepWatch> watch);

} // namespace platform
