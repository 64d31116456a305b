/*
 * Checks the order of posted work and timers, how a loop sleeps and wakes, the sleep watches, and
 * the clock that timers are measured by. Where a VirtualClockScope is open, time moves only
 * through advance, and the calls that fall due run inside it on the test's own thread, so their
 * callbacks can write plain locals. The sleep tests compare sleepCounts taken before and after
 * instead of expecting absolute numbers. Tests that start threads join them before the captured
 * locals go out of scope.
 */
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoopSleeps.h"
#include "platform/foundation/RunLoopWatch.h"
#include "platform/foundation/Value.h"
#include "tests/support/Await.h"
#include "tests/support/VirtualClock.h"

namespace platform {
namespace {

struct DelayedCall {
    std::string label;
    // Seconds from the moment of scheduling; zero and negative values both mean due at once.
    double delay;
};

// The calls are in scheduling order, the expected labels in firing order. The title becomes part
// of the test's name, so it must be unique and hold only characters GoogleTest allows there.
struct OrderCase {
    std::string title;
    std::vector<DelayedCall> calls;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its title
// instead of dumping its bytes.
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.title;
}

class DelayedCallOrder : public ::testing::TestWithParam<OrderCase> { };

TEST_P(DelayedCallOrder, FireByDueTimeThenSchedulingOrder)
{
    VirtualClockScope clock;
    const double start = clock::now();
    // Filled together by each callback, so index i in both lists means the same call.
    std::vector<std::string> fired;
    std::vector<double> firedAt;
    for (const auto& call : GetParam().calls) {
        RunLoop::main().postDelayed(call.delay, [&fired, &firedAt, label = call.label] {
            fired.push_back(label);
            firedAt.push_back(clock::now());
        });
    }
    // Further than the longest delay of any case (3), so every call has fired when this returns.
    clock.advance(10);
    EXPECT_EQ(fired, GetParam().expected);
    // Each call sees the clock at its own due time.
    for (std::size_t i = 0; i < fired.size(); ++i) {
        // A fired label came from one of the calls, so the search finds it; labels must be unique
        // within a case, or the wrong delay is compared.
        auto call = std::find_if(GetParam().calls.begin(), GetParam().calls.end(),
            [&](const DelayedCall& c) { return c.label == fired[i]; });
        // The delay of -5 counts as 0: "past" is expected to see the start time itself, not a time
        // five seconds earlier.
        EXPECT_DOUBLE_EQ(firedAt[i], start + std::max(call->delay, 0.0)) << fired[i];
    }
    // After stopping at each due time the clock still ends at the full span, not at the last
    // call's time.
    EXPECT_DOUBLE_EQ(clock::now(), start + 10);
}

INSTANTIATE_TEST_SUITE_P(VirtualClock, DelayedCallOrder,
    ::testing::Values(OrderCase {"delays", {{"three", 3}, {"one", 1}, {"two", 2}}, {"one", "two", "three"}},
        OrderCase {"ties", {{"a", 1}, {"b", 1}, {"c", 1}}, {"a", "b", "c"}},
        OrderCase {"mixed", {{"late", 2}, {"now", 0}, {"first", 1}, {"second", 1}},
            {"now", "first", "second", "late"}},
        OrderCase {"negativeDelayIsNow", {{"later", 0.5}, {"past", -5}}, {"past", "later"}}),
    [](const auto& info) { return info.param.title; });

TEST(RunLoopTest, DueCallsWaitForTheClockToReachThem)
{
    VirtualClockScope clock;
    int fired = 0;
    RunLoop::main().postDelayed(2, [&] { ++fired; });
    // Just short of the delay of 2. The next step makes up the difference, so the call has to fire
    // on reaching its due time, not only after passing it.
    clock.advance(1.999);
    EXPECT_EQ(fired, 0);
    clock.advance(0.001);
    EXPECT_EQ(fired, 1);
    clock.advance(100);
    EXPECT_EQ(fired, 1);
}

TEST(RunLoopTest, RepeatingTimerTicksOncePerPeriodWithoutDrift)
{
    VirtualClockScope clock;
    const double start = clock::now();
    std::vector<double> ticks;
    auto id = RunLoop::main().scheduleTimer(1, true, [&] { ticks.push_back(clock::now() - start); });

    // Steps that are no divisor of the period must not shift it.
    for (int i = 0; i < 17; ++i)
        clock.advance(0.3); // 5.1 s
    // The first tick falls inside the fourth step (0.9 to 1.2) and must still read 1, not 1.2. A
    // timer rescheduled from the end of a step would fall behind.
    ASSERT_EQ(ticks.size(), 5u);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], double(i + 1), 1e-9);

    // Ticks 6 to 10 fall in this span, the tenth at its very end.
    clock.advance(4.9); // up to 10 s
    EXPECT_EQ(ticks.size(), 10u);
    EXPECT_TRUE(RunLoop::main().isScheduled(id));

    RunLoop::main().cancel(id);
    EXPECT_FALSE(RunLoop::main().isScheduled(id));
    clock.advance(10);
    EXPECT_EQ(ticks.size(), 10u);
}

TEST(RunLoopTest, OneShotTimerFiresOnceAndIsSpent)
{
    VirtualClockScope clock;
    int fired = 0;
    auto id = RunLoop::main().scheduleTimer(4, false, [&] { ++fired; });
    // Three times the delay, so a timer that repeated by mistake would show up as 3 calls.
    clock.advance(12);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(RunLoop::main().isScheduled(id));
    RunLoop::main().cancel(id); // spent: no-op
}

TEST(RunLoopTest, TimerCancelledFromItsOwnCallbackStops)
{
    VirtualClockScope clock;
    int ticks = 0;
    // Declared ahead of the timer so that the callback can capture it by reference; it is assigned
    // before the clock moves, hence before the first tick.
    TimerId id;
    id = RunLoop::main().scheduleTimer(1, true, [&] {
        if (++ticks == 3) RunLoop::main().cancel(id);
    });
    clock.advance(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(RunLoop::main().isScheduled(id));
}

TEST(RunLoopTest, CallbackMayCancelAnotherTimerDueAtTheSameTime)
{
    VirtualClockScope clock;
    std::vector<std::string> fired;
    // Still empty when the first callback is scheduled, but set before advance runs it. Both calls
    // are due at 1, and the earlier scheduled one runs first, so its cancel must reach a call that
    // is already due.
    TimerId second;
    RunLoop::main().postDelayed(1, [&] {
        fired.push_back("first");
        RunLoop::main().cancel(second);
    });
    second = RunLoop::main().postDelayed(1, [&] { fired.push_back("second"); });
    clock.advance(2);
    EXPECT_EQ(fired, std::vector<std::string> {"first"});
}

TEST(RunLoopTest, TimersScheduledByCallbacksFireWithinTheAdvancedSpan)
{
    VirtualClockScope clock;
    const double start = clock::now();
    std::vector<std::pair<std::string, double>> fired;
    RunLoop::main().postDelayed(1, [&] {
        fired.emplace_back("outer", clock::now() - start);
        RunLoop::main().postDelayed(1.5, [&] { fired.emplace_back("inner", clock::now() - start); });
        // Due at 1 + 5 = 6, outside the first span of 3, while "inner" at 1 + 1.5 = 2.5 lies
        // within it and must fire in the same advance.
        RunLoop::main().postDelayed(5, [&] { fired.emplace_back("beyond", clock::now() - start); });
        RunLoop::main().post([&] { fired.emplace_back("posted", clock::now() - start); });
    });
    RunLoop::main().postDelayed(2, [&] { fired.emplace_back("between", clock::now() - start); });

    clock.advance(3);
    // The posted work runs at time 1, before the clock moves on to "between" at 2.
    std::vector<std::pair<std::string, double>> expected {
        {"outer", 1}, {"posted", 1}, {"between", 2}, {"inner", 2.5}};
    EXPECT_EQ(fired, expected);
    clock.advance(3);
    ASSERT_EQ(fired.size(), 5u);
    EXPECT_EQ(fired.back(), (std::pair<std::string, double> {"beyond", 6}));
}

TEST(RunLoopTest, CancelOfUnknownOrEmptyIdIsHarmless)
{
    VirtualClockScope clock;
    int fired = 0;
    RunLoop::main().postDelayed(1, [&] { ++fired; });
    RunLoop::main().cancel(TimerId());
    RunLoop::main().cancel(TimerId(987654321));
    clock.advance(1);
    EXPECT_EQ(fired, 1);
    // A default id converts to false, which tells "no timer" from a real one.
    EXPECT_FALSE(TimerId());
}

TEST(RunLoopTest, RunPendingRunsWorkPostedByWorkAndDueTimers)
{
    VirtualClockScope clock;
    std::vector<int> order;
    // Both outer posts are queued before anything runs, so 2 comes before the 3 that the first one
    // posts. The timer of delay 0 follows the posted work, and 99 stays out because the virtual
    // clock stands still.
    RunLoop::main().post([&] {
        order.push_back(1);
        RunLoop::main().post([&] { order.push_back(3); });
        RunLoop::main().postDelayed(0, [&] { order.push_back(4); });
    });
    RunLoop::main().post([&] { order.push_back(2); });
    RunLoop::main().postDelayed(0.1, [&] { order.push_back(99); });
    RunLoop::main().runPending();
    EXPECT_EQ(order, (std::vector<int> {1, 2, 3, 4}));
}

TEST(RunLoopTest, PostFromAnotherThreadWakesRunUntil)
{
    std::atomic<bool> done {false};
    bool ranOnMain = false;
    std::thread worker([&] {
        RunLoop::main().post([&] {
            ranOnMain = RunLoop::main().isMainThread();
            done = true;
        });
    });
    // The 30 seconds are only a limit against hanging; the loop returns as soon as the predicate
    // holds.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }, 30));
    worker.join();
    EXPECT_TRUE(ranOnMain);
}

// The sleep tests use a loop of their own, which no other thread posts to.

// Work posted from another thread while the loop sleeps ends the sleep with a wake-up, not
// at the sleep's time-out; a post that comes as the loop wakes anyway needs none.
TEST(RunLoopSleepTest, PostFromAnotherThreadWakesTheSleepingLoop)
{
    RunLoop loop;
    const auto before = sleepCounts(loop);
    std::atomic<int> posted {0};
    std::atomic<bool> finished {false};
    int ran = 0;
    std::thread poster([&] {
        // A post can meet the end of a sleep; the next one then meets a sleep.
        while (sleepCounts(loop).wakeUps == before.wakeUps && posted < 200) {
            // A count that moves on from this value means a new sleep has begun, which gives the
            // post a good chance of landing in it.
            const auto slept = sleepCounts(loop).sleeps;
            while (sleepCounts(loop).sleeps == slept)
                std::this_thread::yield();
            ++posted;
            loop.post([&] { ++ran; });
        }
        finished = true;
    });
    // The predicate reads finished first: once that is true posted no longer changes, so ran ==
    // posted means the last post has run too. The plain ran is touched on the loop's thread only.
    const bool answered = loop.runUntil([&] { return finished && ran == posted; }, hangGuard());
    poster.join();
    EXPECT_TRUE(answered);
    const auto wakeUps = sleepCounts(loop).wakeUps - before.wakeUps;
    EXPECT_GE(wakeUps, 1u);
    EXPECT_LE(wakeUps, std::uint64_t(posted.load())); // at most one a post
}

// Work queued while the loop runs (from its own thread or another) sends no wake-up, and a
// loop nobody posts to sleeps out its time-outs unwoken.
TEST(RunLoopSleepTest, NoWakeUpWithoutWorkFromAnotherThreadDuringASleep)
{
    RunLoop loop;
    const auto before = sleepCounts(loop);
    int ran = 0;
    // The thread is started and joined inside a piece of the loop's work, which guarantees that
    // the loop is running, not asleep, during all 50 of its posts.
    loop.post([&] {
        std::thread poster([&] {
            for (int i = 0; i < 50; ++i)
                loop.post([&] { ++ran; });
        });
        poster.join();
        for (int i = 0; i < 50; ++i)
            loop.post([&] { ++ran; });
    });
    loop.runPending();
    // 50 from the other thread and 50 from the loop's own; runPending also runs what was queued
    // while it was working.
    EXPECT_EQ(ran, 100);
    EXPECT_EQ(sleepCounts(loop).wakeUps, before.wakeUps);

    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.03));
    const auto after = sleepCounts(loop);
    // Shows that the loop did sleep, without which an unchanged wake-up count would prove nothing.
    EXPECT_GT(after.sleeps, before.sleeps);
    EXPECT_EQ(after.wakeUps, before.wakeUps);
}

// Watches a pipe's reading end while the loop sleeps, and notes what it hears.
struct PipeWatch final : RunLoopSleepWatch {
    PipeWatch() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0); }
    ~PipeWatch() override
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void beginWatch(std::vector<pollfd>& polled) override
    {
        polled.push_back({fds[0], POLLIN, 0});
        // Tells the writer thread that a sleep is about to begin.
        ++begun;
    }
    void endWatch(const pollfd* polled, std::size_t count) override
    {
        // The loop must hand back exactly the one descriptor appended above. Without POLLIN in
        // revents the sleep ended for another reason, and the watch notes nothing.
        if (count == 1 && polled[0].fd == fds[0] && (polled[0].revents & POLLIN)) {
            readable = true;
            heardOn = std::this_thread::get_id();
        }
    }
    void loopGoesOn() override { ++goneOn; }

    // The reading end, then the writing end; both belong to the watch and close with it.
    int fds[2] = {-1, -1};
    // Atomic because the writer thread polls it; the other notes are written and read on the
    // loop's thread alone.
    std::atomic<int> begun {0};
    bool readable = false;
    std::thread::id heardOn;
    int goneOn = 0;
};

// A descriptor watched while the loop sleeps wakes the loop itself, and the watch hears
// of it on the loop's thread: the loop's own wake-up is not used. The loop holds the watch
// only while it calls it, and tells it when it stops running without a sleep.
TEST(RunLoopSleepTest, AWatchedDescriptorWakesTheSleepingLoop)
{
    RunLoop loop;
    auto watch = std::make_shared<PipeWatch>();
    watchWhileAsleep(loop, watch);
    const auto before = sleepCounts(loop);
    std::thread writer([&] {
        // Writing before the first beginWatch could let the byte arrive before the loop has the
        // descriptor to poll.
        while (watch->begun == 0)
            std::this_thread::yield();
        [[maybe_unused]] auto written = ::write(watch->fds[1], "x", 1);
    });
    const bool heard = loop.runUntil([&] { return watch->readable; }, hangGuard());
    writer.join();
    ASSERT_TRUE(heard);
    EXPECT_EQ(watch->heardOn, std::this_thread::get_id());
    EXPECT_EQ(sleepCounts(loop).wakeUps, before.wakeUps);
    EXPECT_EQ(watch->goneOn, 1); // runUntil returned

    watch->goneOn = 0;
    loop.post([] {});
    loop.runPending();
    EXPECT_EQ(watch->goneOn, 1);

    // The loop has only a weak reference, so dropping this last owner destroys the watch at once,
    // although it was never removed from the loop.
    std::weak_ptr<PipeWatch> kept = watch;
    watch.reset();
    EXPECT_TRUE(kept.expired());
    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.02)); // the gone watch is passed over
}

TEST(RunLoopTest, ManyPostsFromManyThreadsAllRunInPerThreadOrder)
{
    constexpr int threads = 4;
    constexpr int perThread = 200;
    // One list per posting thread. The lists and the total need no lock, since the posted work
    // that changes them runs on the main thread only.
    std::vector<std::vector<int>> seen(threads);
    int total = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The thread number is copied: a reference would follow the outer loop's variable while
        // the thread runs.
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                RunLoop::main().post([&, t, i] {
                    seen[t].push_back(i);
                    ++total;
                });
            }
        });
    }
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return total == threads * perThread; }, 30));
    for (auto& worker : workers)
        worker.join();
    for (const auto& values : seen) {
        // With 4 threads of 200 posts the total is 800; this checks that each thread has its full
        // share, and the next line that none of its posts overtook another.
        ASSERT_EQ(values.size(), std::size_t(perThread));
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    }
}

TEST(RunLoopTest, RunUntilReturnsFalseAtTheRealTimeout)
{
    VirtualClockScope clock;
    bool fired = false;
    RunLoop::main().postDelayed(1, [&] { fired = true; });
    // The virtual clock does not move by itself, so the call never falls due.
    EXPECT_FALSE(RunLoop::main().runUntil([&] { return fired; }, 0.05));
    EXPECT_FALSE(fired);
}

TEST(RunLoopTest, RealClockDelayedCallFiresInsideRunUntil)
{
    ASSERT_FALSE(clock::isVirtual());
    bool fired = false;
    double scheduledAt = clock::now();
    double firedAt = 0;
    RunLoop::main().postDelayed(0.02, [&] {
        fired = true;
        firedAt = clock::now();
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return fired; }, 30));
    // Allows the call to come a millisecond early by the clock's reading, but sets no upper bound,
    // as a busy machine can delay it.
    EXPECT_GE(firedAt - scheduledAt, 0.02 - 1e-3);
}

TEST(RunLoopTest, OnlyTheInitialThreadIsMain)
{
    EXPECT_TRUE(RunLoop::main().isMainThread());
    bool onWorker = true;
    std::thread([&] { onWorker = isMainThread(); }).join();
    EXPECT_FALSE(onWorker);
}

TEST(ClockTest, VirtualClockDrivesDatesAndRealClockComesBack)
{
    {
        VirtualClockScope clock(1000);
        EXPECT_TRUE(clock::isVirtual());
        EXPECT_DOUBLE_EQ(Date::now().timeIntervalSince1970, 1000);
        Date later {1060};
        // 1060 - 1000 = 60; after the advance of 15.5 the same date is only 44.5 away.
        EXPECT_DOUBLE_EQ(later.timeIntervalSinceNow(), 60);
        clock.advance(15.5);
        EXPECT_DOUBLE_EQ(Date::now().timeIntervalSince1970, 1015.5);
        EXPECT_DOUBLE_EQ(later.timeIntervalSinceNow(), 44.5);
        clock.advance(-3); // never backwards
        EXPECT_DOUBLE_EQ(clock::now(), 1015.5);
    }
    EXPECT_FALSE(clock::isVirtual());
    EXPECT_NEAR(clock::now(), clock::realNow(), 1.0);
    // Seconds since 1970 on a real clock are far above the 1015.5 at which the virtual one
    // stopped.
    EXPECT_GT(clock::now(), 1.7e9);
}

TEST(ClockTest, LeavingTheScopeDropsPendingTimers)
{
    int fired = 0;
    {
        VirtualClockScope clock;
        RunLoop::main().postDelayed(1, [&] { ++fired; });
        RunLoop::main().scheduleTimer(1, true, [&] { ++fired; });
    }
    // A negative due time means that no timer is pending.
    EXPECT_LT(RunLoop::main().nextDueTime(), 0);
    // A second virtual clock runs well past both old delays of 1, so a timer that survived the
    // first scope would fire here.
    VirtualClockScope clock;
    clock.advance(5);
    EXPECT_EQ(fired, 0);
}

} // namespace
} // namespace platform
