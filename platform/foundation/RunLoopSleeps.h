#pragma once

#include <cstdint>

namespace platform {

class RunLoop;

// How a loop's runUntil sleeps: in poll on an eventfd of the loop's own, until the next
// timer is due or work is queued, which writes the eventfd only while the loop says it
// sleeps. `sleeps` counts the sleeps begun; `wakeUps` those that work queued from another
// thread ended (work queued while the loop runs sends none).
struct RunLoopSleepCounts {
    std::uint64_t sleeps = 0;
    std::uint64_t wakeUps = 0;
};
RunLoopSleepCounts sleepCounts(const RunLoop& loop);

} // namespace platform
