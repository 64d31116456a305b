#include "platform/foundation/WakeSignal.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/support/Await.h"

namespace platform {
namespace {

using namespace std::chrono;

// How a sleeper sleeps: on the futex alone, or in poll on the eventfd.
enum class Sleeper { futex, poll };

std::string sleeperName(const ::testing::TestParamInfo<Sleeper>& info)
{
    return info.param == Sleeper::futex ? "Futex" : "Poll";
}

bool isReadable(int fd)
{
    pollfd ready {fd, POLLIN, 0};
    return ::poll(&ready, 1, 0) == 1;
}

// One sleep as the loops sleep (a hang guard for its time-out); whether it slept.
bool sleepOnce(WakeSignal& signal, Sleeper kind, const std::atomic<std::uint64_t>& work, std::uint64_t seen)
{
    const auto guard = duration_cast<nanoseconds>(duration<double>(hangGuard()));
    if (kind == Sleeper::futex) return signal.sleepFor(work, seen, guard);
    if (!signal.beginSleep(work, seen)) return false;
    pollfd ready {signal.fd(), POLLIN, 0};
    const int found = ::poll(&ready, 1, int(duration_cast<milliseconds>(guard).count()));
    signal.endSleep(found == 1);
    return true;
}

class WakeSignalTest : public ::testing::TestWithParam<Sleeper> { };

// Work queued during a sleep ends it with a wake-up, long before the sleep's time-out.
TEST_P(WakeSignalTest, WorkQueuedDuringASleepEndsIt)
{
    WakeSignal signal;
    ASSERT_TRUE(signal.isValid());
    std::atomic<std::uint64_t> work {0};
    std::atomic<bool> woke {false};
    std::thread waker([&] {
        while (!signal.isSleeping())
            std::this_thread::yield();
        ++work;
        woke = signal.wake();
    });
    const auto start = steady_clock::now();
    EXPECT_TRUE(sleepOnce(signal, GetParam(), work, 0));
    waker.join();
    EXPECT_TRUE(woke);
    EXPECT_FALSE(signal.isSleeping());
    EXPECT_LT(duration<double>(steady_clock::now() - start).count(), hangGuard()); // not the time-out
}

// Work queued while the sleeper runs costs no wake-up, and a sleep begun after it does not
// sleep at all.
TEST_P(WakeSignalTest, WorkQueuedWhileAwakeSendsNoWakeUpAndStopsTheNextSleep)
{
    WakeSignal signal;
    std::atomic<std::uint64_t> work {0};
    ++work;
    EXPECT_FALSE(signal.wake());
    EXPECT_FALSE(isReadable(signal.fd()));
    EXPECT_FALSE(sleepOnce(signal, GetParam(), work, 0));
    EXPECT_FALSE(signal.isSleeping());
}

INSTANTIATE_TEST_SUITE_P(
    Sleepers, WakeSignalTest, ::testing::Values(Sleeper::futex, Sleeper::poll), sleeperName);

// A sleeper woken in poll finds the eventfd still written until it goes to sleep again:
// the read waits for the next sleep, which then sleeps instead of waking at once.
TEST(WakeSignalPollTest, TheWakeUpIsReadAtTheNextSleep)
{
    WakeSignal signal;
    std::atomic<std::uint64_t> work {0};
    ASSERT_TRUE(signal.beginSleep(work, 0));
    ++work;
    ASSERT_TRUE(signal.wake());
    signal.endSleep(isReadable(signal.fd()));
    EXPECT_TRUE(isReadable(signal.fd()));
    ASSERT_TRUE(signal.beginSleep(work, 1));
    EXPECT_FALSE(isReadable(signal.fd()));
    signal.endSleep(false);
}

} // namespace
} // namespace platform
