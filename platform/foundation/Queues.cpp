/*
 * Runs closures on background threads behind queue objects. Both queue classes hold a WorkerPool,
 * which keeps pending work, thread counts and closing state under one mutex; closures run outside
 * that lock. Adding work may start a thread, and each thread loops, taking the oldest piece, until
 * the pool closes. A thread-local pointer to the pool tells isCurrent() whether the caller is on
 * one of the queue's threads, and sync() uses it to run nested work in place. DispatchTimer joins
 * a repeating main run loop timer to a queue: the run loop gives the beat, the queue runs the
 * handler.
 */
#include "platform/foundation/Queues.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/SignalStack.h"
#include "platform/foundation/Singleton.h"

namespace platform {

namespace detail {

// Threads started on demand up to width, taking work in order while fewer than width
// pieces run. The threads hold the pool, so a pool closed from one of its own threads
// lives on until that thread is done.
struct WorkerPool : std::enable_shared_from_this<WorkerPool> {
    explicit WorkerPool(std::size_t width)
        : width(std::max<std::size_t>(width, 1))
    {
    }

    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable allDone;
    std::deque<std::function<void()>> pending;
    std::vector<std::thread> threads;
    std::size_t width;
    std::size_t running = 0;
    std::size_t waitingThreads = 0;
    std::size_t startingThreads = 0; // made, not yet waiting for work
    bool closed = false;
    bool finishOnClose = false;

    static thread_local const WorkerPool* current;

    // False when the pool is closed and the work was dropped.
    bool add(std::function<void()> work)
    {
        std::lock_guard lock(mutex);
        if (closed) return false;
        pending.push_back(std::move(work));
        startThreadsLocked();
        workAvailable.notify_one();
        return true;
    }

    // Called with the mutex held. Starts a thread only for work that no waiting or starting thread
    // will pick up: with width 4, three pieces pending, one thread waiting and no others, two more
    // are made. A woken thread counts as waiting until it has the lock again, while its piece
    // still counts as pending, so the two cancel out.
    void startThreadsLocked()
    {
        while (pending.size() > waitingThreads + startingThreads && threads.size() < width) {
            ++startingThreads;
            threads.emplace_back([self = shared_from_this()] {
                ensureAlternateSignalStack();
                self->workLoop();
            });
        }
    }

    void workLoop()
    {
        current = this;
        std::unique_lock lock(mutex);
        --startingThreads;
        for (;;) {
            bool canRun = !pending.empty() && running < width && !(closed && !finishOnClose);
            if (canRun) {
                auto work = std::move(pending.front());
                pending.pop_front();
                ++running;
                lock.unlock();
                try {
                    if (work) work();
                } catch (...) {
                    // A failing piece of work must not take the pool down with it.
                }
                work = nullptr; // released before the count drops, outside the lock
                lock.lock();
                --running;
                if (pending.empty() && running == 0) allDone.notify_all();
                workAvailable.notify_all(); // the width may let another one start now
                continue;
            }
            // With finishOnClose a thread leaves only once nothing is pending; one held back by
            // the width waits and is woken when a running piece ends.
            if (closed && (pending.empty() || !finishOnClose)) break;
            ++waitingThreads;
            workAvailable.wait(lock);
            --waitingThreads;
        }
        current = nullptr;
    }

    // The dropped work is handed out so that its captured objects are destroyed by the caller once
    // the mutex is free; a destructor that calls back into the pool would otherwise deadlock.
    std::deque<std::function<void()>> takePending()
    {
        std::deque<std::function<void()>> dropped;
        std::lock_guard lock(mutex);
        dropped.swap(pending);
        if (running == 0) allDone.notify_all();
        return dropped;
    }

    std::size_t count()
    {
        std::lock_guard lock(mutex);
        return pending.size() + running;
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(mutex);
        allDone.wait(lock, [&] { return pending.empty() && running == 0; });
    }

    // A smaller width ends no threads: going from 4 to 2 with four pieces running, the next one
    // starts when running has fallen to 1.
    void setWidth(std::size_t newWidth)
    {
        std::lock_guard lock(mutex);
        width = std::max<std::size_t>(newWidth, 1);
        // After close() nobody would join a new thread.
        if (!closed) startThreadsLocked();
        workAvailable.notify_all();
    }

    // Stops the threads: finishing queued work first, or dropping it.
    void close(bool finish)
    {
        std::vector<std::thread> joining;
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(mutex);
            if (closed) return;
            closed = true;
            finishOnClose = finish;
            if (!finish) dropped.swap(pending);
            // Joining happens outside the lock because the threads need the mutex to finish;
            // taking the vector here leaves them to this one call.
            joining.swap(threads);
            workAvailable.notify_all();
        }
        dropped.clear();
        for (auto& thread : joining) {
            if (thread.get_id() == std::this_thread::get_id()) {
                // Joining itself would fail with a deadlock error, so the closing thread is let go
                // and leaves workLoop() when its work returns.
                thread.detach();
            } else {
                thread.join();
            }
        }
    }
};

thread_local const WorkerPool* WorkerPool::current = nullptr;

} // namespace detail

namespace {

constexpr std::size_t globalThreads = 4;

// One core gives 2, eight cores give 4, and a count of 0, meaning unknown, gives 2.
std::size_t defaultWidth()
{
    auto cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores == 0 ? 2 : cores, 2, 4);
}

DispatchQueue* globalQueue = nullptr;

} // namespace

DispatchQueue::DispatchQueue(std::string label, std::size_t threads, bool finishOnClose)
    : label_(std::move(label))
    , pool_(std::make_shared<detail::WorkerPool>(threads))
{
    pool_->finishOnClose = finishOnClose;
}

DispatchQueue::~DispatchQueue()
{
    if (pool_) pool_->close(pool_->finishOnClose);
}

DispatchQueue& DispatchQueue::global()
{
    static DispatchQueue* queue = [] {
        // Singletons are torn down after this queue's threads stop, so work still running
        // at exit finds them alive.
        detail::ensureSingletonRegistry();
        auto* made = new DispatchQueue("global", globalThreads, false);
        globalQueue = made;
        // Exit handlers run in reverse order of registration, which is why the registry is made
        // first. The lambda captures nothing, as atexit takes a plain function pointer, and so
        // finds the queue through globalQueue.
        std::atexit([] {
            if (globalQueue) globalQueue->pool_->close(false);
        });
        return made;
    }();
    return *queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::serial(std::string label)
{
    return std::shared_ptr<DispatchQueue>(new DispatchQueue(std::move(label), 1, true));
}

void DispatchQueue::async(std::function<void()> work)
{
    pool_->add(std::move(work));
}

void DispatchQueue::sync(const std::function<void()>& work)
{
    if (!work) return;
    // On a queue with one thread, waiting for a new piece from inside a running one would never
    // end.
    if (isCurrent()) {
        work();
        return;
    }
    // Work dropped unrun (the queue closing) breaks the promise, which ends the wait too.
    auto finished = std::make_shared<std::promise<void>>();
    auto result = finished->get_future();
    if (!pool_->add([&work, finished] {
            work();
            finished->set_value();
        })) {
        return;
    }
    result.wait();
}

std::size_t DispatchQueue::workCount() const
{
    return pool_->count();
}

bool DispatchQueue::isCurrent() const
{
    return detail::WorkerPool::current == pool_.get();
}

void dispatchAsync(DispatchQueue& queue, std::function<void()> work)
{
    queue.async(std::move(work));
}

void dispatchAsync(const std::shared_ptr<DispatchQueue>& queue, std::function<void()> work)
{
    if (queue) queue->async(std::move(work));
}

void dispatchMainAsync(std::function<void()> work)
{
    RunLoop::main().post(std::move(work));
}

TimerId dispatchMainAfter(double seconds, std::function<void()> work)
{
    return RunLoop::main().postDelayed(seconds, std::move(work));
}

struct DispatchTimer::State {
    // Not owned, so the queue must stay alive while the timer can fire.
    DispatchQueue* queue = nullptr;
    std::function<bool()> handler;
    std::mutex running;
    std::atomic<bool> cancelled {false};
    std::atomic<std::uint64_t> timer {0};

    // Takes no lock on running, so a handler may cancel its own timer; the exchange lets only the
    // first call reach the run loop.
    void cancel()
    {
        if (cancelled.exchange(true)) return;
        RunLoop::main().cancel(TimerId(timer.load()));
    }
    // Checks cancelled twice, as the timer may be cancelled while the fire waits in the queue or
    // for an earlier handler to end. The queued closure holds the state, so it stays valid after
    // the owner is gone.
    static void fire(const std::shared_ptr<State>& state)
    {
        if (state->cancelled) return;
        state->queue->async([state] {
            std::lock_guard lock(state->running);
            if (state->cancelled) return;
            if (!state->handler()) state->cancel();
        });
    }
};

std::shared_ptr<DispatchTimer> DispatchTimer::start(
    DispatchQueue& queue, double interval, std::function<bool()> handler)
{
    auto state = std::make_shared<State>();
    state->queue = &queue;
    state->handler = std::move(handler);
    // The run loop's timer holds the state only weakly: the owner's timer ends it.
    std::weak_ptr<State> weak = state;
    state->timer = RunLoop::main()
                       .scheduleTimer(interval, true,
                           [weak] {
                               if (auto live = weak.lock()) State::fire(live);
                           })
                       .value();
    // The first fire comes after the timer id is stored, so a handler that answers false at once
    // cancels the right timer.
    State::fire(state);
    return std::shared_ptr<DispatchTimer>(new DispatchTimer(std::move(state)));
}

DispatchTimer::DispatchTimer(std::shared_ptr<State> state)
    : state_(std::move(state))
{
}

DispatchTimer::~DispatchTimer()
{
    state_->cancel();
}

void DispatchTimer::cancel()
{
    state_->cancel();
}

bool DispatchTimer::isCancelled() const
{
    return state_->cancelled;
}

OperationQueue::OperationQueue(int maxConcurrentOperationCount)
    : maxConcurrentOperationCount_(maxConcurrentOperationCount)
    , pool_(std::make_shared<detail::WorkerPool>(maxConcurrentOperationCount > 0
              ? static_cast<std::size_t>(maxConcurrentOperationCount)
              : defaultWidth()))
{
}

OperationQueue::~OperationQueue()
{
    pool_->close(false);
}

void OperationQueue::addOperation(std::function<void()> operation)
{
    pool_->add(std::move(operation));
}

std::size_t OperationQueue::operationCount() const
{
    return pool_->count();
}

void OperationQueue::cancelAllOperations()
{
    pool_->takePending();
}

void OperationQueue::waitUntilAllOperationsAreFinished()
{
    pool_->waitUntilIdle();
}

int OperationQueue::maxConcurrentOperationCount() const
{
    return maxConcurrentOperationCount_;
}

// Zero or a negative count is stored and reported as given, while the pool gets a width of 2 to 4
// from defaultWidth().
void OperationQueue::setMaxConcurrentOperationCount(int count)
{
    maxConcurrentOperationCount_ = count;
    pool_->setWidth(count > 0 ? static_cast<std::size_t>(count) : defaultWidth());
}

bool OperationQueue::isCurrent() const
{
    return detail::WorkerPool::current == pool_.get();
}

} // namespace platform
