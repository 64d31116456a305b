#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform {

// Wakes a sleeping thread, and costs the waking thread no system call while that thread
// runs. The sleeper sleeps either on a futex (nothing else to wait for) or in poll beside
// descriptors of its own, on an eventfd (fd()). The queued work is counted by an atomic the
// queueing side moves on (sequentially consistent) before it calls wake(): either the
// sleeper sees the count move before it sleeps, or wake() sees it sleeping, so no work is
// missed.
class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    // False when no eventfd could be made: a sleeper in poll must wake by itself to look.
    bool isValid() const { return fd_ >= 0; }
    // What a sleeper in poll polls for reading.
    int fd() const { return fd_; }

    // The sleeper in poll, with the count as it last took the work: false (and awake) when
    // more came since.
    bool beginSleep(const std::atomic<std::uint64_t>& work, std::uint64_t seen);
    // The sleeper in poll, awake again; readable: poll found fd() readable. The eventfd is
    // read before the next sleep, so the woken thread takes its work first.
    void endSleep(bool readable);

    // The sleeper with nothing else to wait for: sleeps on a futex for at most `wait`, unless
    // work came since seen; whether it slept. A futex wakes without a read to clear it.
    bool sleepFor(const std::atomic<std::uint64_t>& work, std::uint64_t seen, std::chrono::nanoseconds wait);

    // After work was queued and counted: whether it woke the sleeper.
    bool wake();
    // Whether the sleeper says it sleeps (or is about to).
    bool isSleeping() const { return state_.load() != awake; }

private:
    enum State : std::uint32_t { awake, polling, waiting };

    int fd_;
    std::atomic<std::uint32_t> state_ {awake}; // also the futex word
    bool readPending_ = false; // sleeper only: the eventfd was written and is still to be read
};

} // namespace platform
