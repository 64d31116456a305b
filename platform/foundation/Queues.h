#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace detail {
struct WorkerPool;
}

// A queue of work run on background threads.
class DispatchQueue {
public:
    // The process-wide concurrent queue: a small pool of threads. Its threads stop at
    // exit; work not started by then is dropped.
    static DispatchQueue& global();
    // A new queue running its work one at a time, in order, on its own thread. Work still
    // queued when the last reference goes is run before the thread ends.
    static std::shared_ptr<DispatchQueue> serial(std::string label);

    ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    void async(std::function<void()> work);
    // Runs work and waits for it; runs it at once when called from this queue's own work.
    void sync(const std::function<void()>& work);
    const std::string& label() const { return label_; }
    // Whether the caller is running work of this queue.
    bool isCurrent() const;
    // The work queued or running now (a moment's answer: for waits on quiet, not for logic).
    std::size_t workCount() const;

private:
    DispatchQueue(std::string label, std::size_t threads, bool finishOnClose);

    std::string label_;
    std::shared_ptr<detail::WorkerPool> pool_;
};

void dispatchAsync(DispatchQueue& queue, std::function<void()> work);
void dispatchAsync(const std::shared_ptr<DispatchQueue>& queue, std::function<void()> work);
// RunLoop::main().post(work).
void dispatchMainAsync(std::function<void()> work);
// RunLoop::main().postDelayed(seconds, work).
TimerId dispatchMainAfter(double seconds, std::function<void()> work);

// A repeating timer whose handler runs on a queue, as a dispatch timer source: the first
// fire at once, then every interval on the process clock (so the virtual clock drives it in
// tests), no leeway. Handlers run one at a time even on a concurrent queue; the handler
// answers whether the timer goes on. After cancel() no handler starts; cancel() is safe
// from any thread, and the timer's end (or the owner's) cancels it.
class DispatchTimer {
public:
    static std::shared_ptr<DispatchTimer> start(
        DispatchQueue& queue, double interval, std::function<bool()> handler);
    ~DispatchTimer();
    DispatchTimer(const DispatchTimer&) = delete;
    DispatchTimer& operator=(const DispatchTimer&) = delete;

    void cancel();
    bool isCancelled() const;

    struct State;

private:
    explicit DispatchTimer(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

// Operations run on up to maxConcurrentOperationCount threads of the queue's own,
// started in the order they were added. Destroying the queue drops operations not yet
// started and waits for the running ones.
class OperationQueue {
public:
    static constexpr int defaultMaxConcurrentOperationCount = -1; // a few, as the machine allows

    explicit OperationQueue(int maxConcurrentOperationCount = defaultMaxConcurrentOperationCount);
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    void addOperation(std::function<void()> operation);
    // Operations waiting or running.
    std::size_t operationCount() const;
    // Drops the operations not yet started; running ones finish.
    void cancelAllOperations();
    // Blocks until no operation is waiting or running. Not from one of its own operations.
    void waitUntilAllOperationsAreFinished();

    int maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(int count);
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Whether the caller is running one of this queue's operations.
    bool isCurrent() const;

private:
    int maxConcurrentOperationCount_;
    std::string name_;
    std::shared_ptr<detail::WorkerPool> pool_;
};

} // namespace platform
