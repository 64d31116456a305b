#pragma once

namespace platform {

// One step of a spin-wait: tells the processor this thread is waiting, which saves power
// and frees the core for its sibling.
inline void cpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace platform
