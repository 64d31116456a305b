#pragma once

#include <cstdint>

namespace platform {

class RunLoop;

// How a loop's runUntil sleeps: on a futex of the loop's own (in poll, on its eventfd,
// once the loop drives GLib or a sleep watch gives descriptors, RunLoopWatch.h), until the
// next timer is due, a watched descriptor is ready or work is queued, which wakes it only
// while the loop says it sleeps (WakeSignal.h). `sleeps` counts the sleeps begun; `wakeUps`
// those that work queued from another thread ended (work queued while the loop runs sends
// none).
struct RunLoopSleepCounts {
    std::uint64_t sleeps = 0;
    std::uint64_t wakeUps = 0;
};
RunLoopSleepCounts sleepCounts(const RunLoop& loop);

} // namespace platform
