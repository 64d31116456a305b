#pragma once

namespace platform {

// Where a check sits. Like std::source_location, which the fuzz build's clang (14) cannot
// compile with this standard library; the builtins work with both compilers.
struct SourcePlace {
    static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE())
    {
        return SourcePlace {file, line};
    }
    constexpr const char* file_name() const { return file; }
    constexpr unsigned line() const { return lineNumber; }

    const char* file = "";
    unsigned lineNumber = 0;
};

// Checks of what a header promises ("main thread only", "called once", "never empty").
//
// A failed check prints its place and message to stderr. Where checks are fatal it then
// aborts: in every test executable (each links cmake/FatalAssertions.cpp, which switches
// them on before main), in sanitizer and fuzz builds and in builds without NDEBUG
// (KESTO_FATAL_ASSERTIONS is defined for those). Elsewhere, the shipped client, it only
// logs and goes on, so a broken promise is seen without taking the user's session down.
// The condition is always evaluated: keep it free of side effects and cheap.
#define KESTO_ASSERT(condition, message)                                                                     \
    ((condition) ? static_cast<void>(0)                                                                      \
                 : ::platform::assertionFailed(#condition, message, ::platform::SourcePlace::current()))

// Reports a failed check (see KESTO_ASSERT).
void assertionFailed(const char* condition, const char* message, SourcePlace where);

// Checks that the caller is on the main thread (isMainThread() of RunLoop.h).
void assertMainThread(SourcePlace where = SourcePlace::current());

// Whether a failed check aborts; returns the previous setting.
bool assertionsAreFatal();
bool setAssertionsFatal(bool fatal);

} // namespace platform
