/*
 * Maps an alternate signal stack for the calling thread and records it in a thread-local owner,
 * whose destructor unmaps it when the thread ends.
 */
#include "platform/foundation/SignalStack.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

// Room for a crash handler that walks the stack and writes its report.
constexpr std::size_t handlerBytes = 128 * 1024;

struct ThreadSignalStack {
    void* memory = nullptr;
    std::size_t size = 0;

    ~ThreadSignalStack()
    {
        if (!memory) return;
        stack_t current {};
        // Switched off before the unmapping, or a later signal would run on memory that is gone; a
        // stack that has since replaced this one is left alone.
        if (sigaltstack(nullptr, &current) == 0 && current.ss_sp == memory) {
            stack_t off {};
            off.ss_flags = SS_DISABLE;
            sigaltstack(&off, nullptr);
        }
        munmap(memory, size);
    }
};

thread_local ThreadSignalStack threadStack;

} // namespace

void ensureAlternateSignalStack()
{
    stack_t current {};
    if (sigaltstack(nullptr, &current) != 0) return;
    // Without SS_DISABLE the thread already has a stack, so a second call changes nothing.
    if (!(current.ss_flags & SS_DISABLE)) return;
    const long minimum = sysconf(_SC_MINSIGSTKSZ);
    // sysconf returns -1 when it has no answer; max then falls back to MINSIGSTKSZ.
    const std::size_t size = handlerBytes + std::size_t(std::max(minimum, long(MINSIGSTKSZ)));
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) return;
    stack_t stack {};
    stack.ss_sp = memory;
    stack.ss_size = size;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(memory, size);
        return;
    }
    threadStack.memory = memory;
    threadStack.size = size;
}

} // namespace platform
