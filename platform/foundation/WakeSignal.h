#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// Wakes a thread that sleeps in poll: an eventfd, written only while that thread says it
// sleeps, so work queued while it runs costs the queueing thread no system call. The
// queued work is counted by an atomic the queueing side moves on (sequentially
// consistent) before it calls wake(): either the sleeper sees the count move before it
// sleeps, or wake() sees it sleeping, so no work is missed.
class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    // False when no eventfd could be made: the sleeper must wake by itself to look.
    bool isValid() const { return fd_ >= 0; }
    // What the sleeper polls for reading.
    int fd() const { return fd_; }

    // The sleeper, with the count as it last took the work: false (and awake) when more
    // came since.
    bool beginSleep(const std::atomic<std::uint64_t>& work, std::uint64_t seen);
    // The sleeper, awake again; readable: poll found fd() readable.
    void endSleep(bool readable);
    // After work was queued and counted: whether it woke the sleeper.
    bool wake();

private:
    int fd_;
    std::atomic<bool> sleeping_ {false};
};

} // namespace platform
