/*
 * Reports failed checks to stderr and, if the process-wide setting says so, aborts. The build
 * decides the setting's first value and setAssertionsFatal can change it at run time; it is
 * atomic, so any thread may fail a check meanwhile.
 */
#include "platform/foundation/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

#if defined(KESTO_FATAL_ASSERTIONS) || !defined(NDEBUG)
constexpr bool fatalByDefault = true;
#else
constexpr bool fatalByDefault = false;
#endif

std::atomic<bool>& fatalSetting()
{
    // Local to the function, so it is ready even when another file's static initialiser sets it
    // before main.
    static std::atomic<bool> fatal {fatalByDefault};
    return fatal;
}

} // namespace

void assertionFailed(const char* condition, const char* message, SourcePlace where)
{
    // Read once, so the ", going on" in the message agrees with what follows.
    const bool fatal = fatalSetting().load();
    std::fprintf(stderr, "%s:%u: check failed: %s (%s)%s\n", where.file_name(),
        static_cast<unsigned>(where.line()), message, condition, fatal ? "" : ", going on");
    std::fflush(stderr);
    if (fatal) std::abort();
}

void assertMainThread(SourcePlace where)
{
    if (!isMainThread()) assertionFailed("isMainThread()", "called off the main thread", where);
}

bool assertionsAreFatal()
{
    return fatalSetting().load();
}

bool setAssertionsFatal(bool fatal)
{
    return fatalSetting().exchange(fatal);
}

} // namespace platform
