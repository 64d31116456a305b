/*
 * Remembers the first write that fails for want of room and passes it once to a handler on the
 * main run loop. A failure raises an atomic flag; raising it, or setting a handler later, posts
 * tell, which decides under the mutex whether to call.
 */
#include "platform/foundation/StorageSpace.h"

#include <cerrno>
#include <atomic>
#include <mutex>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"

namespace platform {

namespace {

struct OutOfSpace {
    std::atomic<bool> full {false};
    std::mutex mutex;
    std::function<void()> handler;
    bool told = false;
};

// On the main loop: the handler hears of the first failure once.
void tell()
{
    auto& state = Singleton<OutOfSpace>::shared();
    std::function<void()> handler;
    {
        std::lock_guard lock(state.mutex);
        // Without a handler told stays false, so setting one later can still report the failure.
        if (state.told || !state.handler || !state.full.load()) return;
        state.told = true;
        handler = state.handler;
    }
    // Called with the mutex released, so the handler may itself set another handler without
    // deadlock.
    handler();
}

} // namespace

bool isOutOfSpaceError(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

void noteWriteFailure(int error)
{
    if (isOutOfSpaceError(error)) noteOutOfSpace();
}

void noteOutOfSpace()
{
    // exchange returns the old value, so of several failing threads just one posts.
    if (Singleton<OutOfSpace>::shared().full.exchange(true)) return;
    RunLoop::main().post(tell);
}

bool hadNoSpace()
{
    return Singleton<OutOfSpace>::exists() && Singleton<OutOfSpace>::shared().full.load();
}

void setOutOfSpaceHandler(std::function<void()> handler)
{
    auto& state = Singleton<OutOfSpace>::shared();
    {
        std::lock_guard lock(state.mutex);
        state.handler = std::move(handler);
        if (state.told || !state.full.load()) return;
    }
    RunLoop::main().post(tell);
}

} // namespace platform
