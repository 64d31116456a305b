#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// Names a scheduled timer or delayed call; a default-made id names nothing.
class TimerId {
public:
    constexpr TimerId() = default;
    constexpr explicit TimerId(std::uint64_t value)
        : value_(value)
    {
    }

    constexpr std::uint64_t value() const { return value_; }
    constexpr bool isValid() const { return value_ != 0; }
    constexpr explicit operator bool() const { return value_ != 0; }
    constexpr auto operator<=>(const TimerId&) const = default;

private:
    std::uint64_t value_ = 0;
};

// An event loop: work posted from any thread, delayed calls and timers on the process
// clock (Clock.h), run on the thread that drives it.
//
// With the real clock, runUntil sleeps on the loop's own futex (in GLib's poll, on its
// eventfd, once the loop drives GLib; WakeSignal.h) until the next timer is due or work
// is posted from another thread, which wakes it only while the loop sleeps
// (RunLoopSleeps.h counts both). With the virtual clock a timer fires only when it is due:
// when the clock is advanced (clock::advanceVirtual), or by runPending/runUntil once
// already due.
//
// Callbacks may post, schedule and cancel re-entrantly, including cancelling the timer
// that is firing. Repeating timers keep their period from the time they were scheduled
// (no drift); with the real clock, periods missed while the loop was busy are skipped.
class RunLoop {
public:
    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The main thread's loop. The main thread is the process's initial thread (the
    // loop is made during static initialisation), unless setMainThread() names another.
    // The loop lives until the process ends.
    static RunLoop& main();
    // Makes the calling thread the one main() belongs to (a driver that runs its loop
    // on another thread).
    static void setMainThread();

    // Thread-safe; wakes a waiting runUntil. Work runs in posting order.
    void post(std::function<void()> work);
    // Calls work once, seconds from now on the process clock (0 or less: when next run).
    TimerId postDelayed(double seconds, std::function<void()> work);
    // A timer firing after interval, and then every interval when it repeats.
    TimerId scheduleTimer(double interval, bool repeats, std::function<void()> callback);
    // A cancelled timer never fires again; an unknown or spent id is a no-op.
    void cancel(TimerId id);
    // Whether id names a timer that is still to fire.
    bool isScheduled(TimerId id) const;
    // Cancels every timer and delayed call (test isolation).
    void cancelAllTimers();

    // Runs posted work and due timers until none is left, including work they post.
    void runPending();
    // Runs posted work and due timers until done() is true or realTimeoutSeconds of real
    // time have passed; returns done().
    bool runUntil(const std::function<bool()>& done, double realTimeoutSeconds);

    // Whether the caller is on the thread this loop belongs to.
    bool isMainThread() const;
    // The due time of the earliest timer, or a negative number when none is scheduled.
    double nextDueTime() const;

    // Steps the virtual clock forward by seconds firing due timers in order (what
    // clock::advanceVirtual does on the main loop).
    void advanceVirtualClock(double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether the caller is on the main thread.
inline bool isMainThread()
{
    return RunLoop::main().isMainThread();
}

} // namespace platform
