/*
 * Tests the queues and the timer from outside, often by holding work at a Gate so that a moment of
 * overlap can be examined. Such a test adds work that enters the gate, waits until the expected
 * number is inside, checks counts, then opens the gate and waits for quiet. Order is checked with
 * vectors written by one piece at a time. The timer tests replace real time with a virtual clock
 * and advance it by set steps, then wait for the handlers, which still run on real background
 * threads.
 */
#include "platform/foundation/Queues.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/VirtualClock.h"

namespace platform {
namespace {

// Long enough that a wait runs out only when something is stuck; a passing run is notified much
// sooner.
constexpr auto generous = std::chrono::seconds(30);

// A gate the operations wait at, and a count of how many are inside at once.
class Gate {
public:
    // Waits until the gate opens or the time runs out, so a failed test cannot hold a worker for
    // ever. Both changes of inside_ are notified, as waitForInside() may wait for a rise or a
    // fall.
    void enter()
    {
        std::unique_lock lock(mutex_);
        ++inside_;
        peak_ = std::max(peak_, inside_);
        changed_.notify_all();
        changed_.wait_for(lock, generous, [&] { return open_; });
        --inside_;
        changed_.notify_all();
    }
    // The test is for an exact count, so a caller picks a number at which the pieces stay, such as
    // the width while the gate is shut or 0 once it is open.
    bool waitForInside(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, generous, [&] { return inside_ == count; });
    }
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int peak()
    {
        std::lock_guard lock(mutex_);
        return peak_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int inside_ = 0;
    // Highest inside_ seen; it does not fall, so it can be read after the operations have left.
    int peak_ = 0;
    bool open_ = false;
};

class OperationQueueWidth : public ::testing::TestWithParam<int> { };

TEST_P(OperationQueueWidth, RunsAtMostWidthOperationsAtOnce)
{
    const int width = GetParam();
    constexpr int operations = 8;
    OperationQueue queue(width);
    Gate gate;
    std::atomic<int> finished {0};
    for (int i = 0; i < operations; ++i) {
        queue.addOperation([&] {
            gate.enter();
            ++finished;
        });
    }
    // With width 3, three operations stand in the gate and five stay pending, so the count is 8
    // and none has finished.
    ASSERT_TRUE(gate.waitForInside(width));
    EXPECT_EQ(queue.operationCount(), std::size_t(operations));
    EXPECT_EQ(finished.load(), 0);
    gate.open();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(finished.load(), operations);
    EXPECT_EQ(gate.peak(), width);
    EXPECT_EQ(queue.operationCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Widths, OperationQueueWidth, ::testing::Values(1, 3));

TEST(OperationQueueTest, WidthOneRunsInOrderOnOneThreadAtATime)
{
    OperationQueue queue(1);
    std::vector<int> order; // only ever touched by one operation at a time
    for (int i = 0; i < 50; ++i)
        queue.addOperation([&order, i] { order.push_back(i); });
    queue.waitUntilAllOperationsAreFinished();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(OperationQueueTest, CancelDropsOperationsNotYetStarted)
{
    OperationQueue queue(1);
    Gate gate;
    std::atomic<int> ran {0};
    queue.addOperation([&] {
        gate.enter();
        ++ran;
    });
    // Adding 100 makes a wrongly run operation plain: ran would be 101 or more instead of 1.
    for (int i = 0; i < 5; ++i)
        queue.addOperation([&] { ran += 100; });
    // The first operation must be running before the cancel, or it would be dropped with the rest.
    ASSERT_TRUE(gate.waitForInside(1));
    queue.cancelAllOperations();
    EXPECT_EQ(queue.operationCount(), 1u); // the running one finishes
    gate.open();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran.load(), 1);

    queue.addOperation([&] { ++ran; }); // still usable after a cancel
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran.load(), 2);
}

TEST(OperationQueueTest, WaitingOnAnIdleQueueReturnsAtOnce)
{
    OperationQueue queue(3);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(OperationQueueTest, DestroyingTheQueueDropsWaitingWorkAndJoins)
{
    std::atomic<int> ran {0};
    Gate gate;
    {
        OperationQueue queue(1);
        queue.addOperation([&] {
            gate.enter();
            ++ran;
        });
        queue.addOperation([&] { ran += 100; });
        ASSERT_TRUE(gate.waitForInside(1));
        // Opened before the destructor begins, so the second operation may or may not get to run:
        // ran is 1 or 101, and both leave 1 in the check below.
        gate.open();
    }
    EXPECT_EQ(ran.load() % 100, 1); // the running one finished before the destructor returned
}

TEST(OperationQueueTest, AnOperationThatThrowsDoesNotStopTheQueue)
{
    OperationQueue queue(1);
    std::atomic<bool> after {false};
    // Throws an int, not a std::exception, so that only a catch-all handler in the pool stops it.
    queue.addOperation([] { throw 42; });
    queue.addOperation([&] { after = true; });
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(after.load());
}

TEST(DispatchQueueTest, SerialQueueRunsInOrderOnOneBackgroundThread)
{
    auto queue = DispatchQueue::serial("test.serial");
    EXPECT_EQ(queue->label(), "test.serial");
    std::vector<int> order;
    std::set<std::thread::id> threads;
    bool sawMain = false;
    for (int i = 0; i < 100; ++i) {
        dispatchAsync(queue, [&, i] {
            order.push_back(i);
            threads.insert(std::this_thread::get_id());
            sawMain = sawMain || isMainThread();
        });
    }
    queue->sync([] {}); // everything before it has run
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_FALSE(sawMain);
}

TEST(DispatchQueueTest, SyncFromTheQueuesOwnWorkRunsInline)
{
    auto queue = DispatchQueue::serial("test.reentrant");
    bool inner = false;
    bool current = false;
    queue->sync([&] {
        current = queue->isCurrent();
        queue->sync([&] { inner = true; });
    });
    EXPECT_TRUE(inner);
    EXPECT_TRUE(current);
    EXPECT_FALSE(queue->isCurrent());
}

TEST(DispatchQueueTest, SerialQueueFinishesQueuedWorkWhenReleased)
{
    std::atomic<int> ran {0};
    {
        auto queue = DispatchQueue::serial("test.release");
        for (int i = 0; i < 20; ++i)
            queue->async([&] { ++ran; });
    }
    // No wait is needed before the check: the queue's destructor lets the remaining pieces run and
    // joins the thread.
    EXPECT_EQ(ran.load(), 20);
}

TEST(DispatchQueueTest, GlobalWorkHopsBackToTheMainLoop)
{
    std::atomic<int> onMain {0};
    std::atomic<int> offMain {0};
    constexpr int pieces = 16;
    for (int i = 0; i < pieces; ++i) {
        dispatchAsync(DispatchQueue::global(), [&] {
            // Counted before the hop is posted, so once onMain reaches 16, offMain has its final
            // value too.
            if (!isMainThread()) ++offMain;
            dispatchMainAsync([&] {
                if (isMainThread()) ++onMain;
            });
        });
    }
    EXPECT_TRUE(waitUntil([&] { return onMain.load() == pieces; }));
    EXPECT_EQ(offMain.load(), pieces);
}

TEST(DispatchQueueTest, WorkCountHoldsRunningAndQueuedWorkUntilItEnds)
{
    // Declared before the queue, so it is destroyed after the queue's thread has been joined.
    Gate gate;
    auto queue = DispatchQueue::serial("test.count");
    EXPECT_EQ(queue->workCount(), 0u);
    queue->async([&] { gate.enter(); });
    queue->async([] {});
    EXPECT_TRUE(gate.waitForInside(1));
    EXPECT_EQ(queue->workCount(), 2u) << "one running, one waiting behind it";
    gate.open();
    EXPECT_TRUE(waitUntil([&] { return queue->workCount() == 0; }));
}

TEST(DispatchQueueTest, GlobalQueueRunsWorkConcurrently)
{
    Gate gate;
    for (int i = 0; i < 2; ++i)
        DispatchQueue::global().async([&] { gate.enter(); });
    // Two inside at once proves two threads: with one, the second piece would wait behind the
    // first.
    EXPECT_TRUE(gate.waitForInside(2));
    gate.open();
    EXPECT_TRUE(gate.waitForInside(0)); // both out before the gate goes away
}

} // namespace
} // namespace platform

namespace {

// Ticks counted by a handler on the global queue, each reported to the main run loop as
// the count-downs do.
struct TickLog {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::atomic<int> reported {0};
};

} // namespace

TEST(DispatchTimerTest, FiresAtOnceThenEverySecondOfTheVirtualClockOffTheMainThread)
{
    VirtualClockScope clock;
    // Shared with the handlers, since one may still be queued or running on the global queue when
    // the test ends.
    auto log = std::make_shared<TickLog>();
    auto timer = platform::DispatchTimer::start(platform::DispatchQueue::global(), 1, [log] {
        {
            std::lock_guard lock(log->mutex);
            log->threads.push_back(std::this_thread::get_id());
        }
        platform::dispatchMainAsync([log] { ++log->reported; });
        return true;
    });
    ASSERT_TRUE(waitUntil([&] { return log->reported == 1; })) << "the first fire comes at once";
    // Two steps that add up to one second, so one more tick is due and the count goes from 1 to 2.
    clock.advance(0.999);
    clock.advance(0.001);
    ASSERT_TRUE(waitUntil([&] { return log->reported == 2; }));
    // One advance over three intervals must give three fires, 2 + 3 = 5, not a single late one.
    clock.advance(3);
    ASSERT_TRUE(waitUntil([&] { return log->reported == 5; }));
    {
        std::lock_guard lock(log->mutex);
        for (const auto& id : log->threads)
            EXPECT_NE(id, std::this_thread::get_id());
    }
    timer->cancel();
    EXPECT_TRUE(timer->isCancelled());
    clock.advance(5);
    // Nothing was started after the cancel: a later main-loop turn sees the same count.
    platform::RunLoop::main().runPending();
    EXPECT_EQ(log->reported, 5);
}

TEST(DispatchTimerTest, AHandlerAnsweringNoEndsItAndTheOwnersEndCancelsIt)
{
    VirtualClockScope clock;
    auto ticks = std::make_shared<std::atomic<int>>(0);
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto stopping = platform::DispatchTimer::start(platform::DispatchQueue::global(), 1, [ticks, done] {
        // The first call sees 1 and the second 2, which go on; the third sees 3 and answers false.
        const bool more = ++*ticks < 3;
        if (!more) *done = true;
        return more;
    });
    // No wait between the steps: each fire is queued on its own, so none is lost if a handler is
    // slow.
    clock.advance(1);
    clock.advance(1);
    // The timer ends once the handler has returned its "no", a moment after it set done.
    ASSERT_TRUE(waitUntil([&] { return stopping->isCancelled(); }));
    EXPECT_TRUE(done->load());
    clock.advance(10);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(*ticks, 3);

    auto dropped = std::make_shared<std::atomic<int>>(0);
    auto gone = platform::DispatchTimer::start(platform::DispatchQueue::global(), 1, [dropped] {
        ++*dropped;
        return true;
    });
    ASSERT_TRUE(waitUntil([&] { return *dropped == 1; }));
    gone.reset();
    clock.advance(10);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(*dropped, 1);
}
