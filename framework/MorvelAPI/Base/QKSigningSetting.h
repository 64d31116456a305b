#pragma once

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Singleton.h"

// The word a request service signs with: the one set by the program (a test, a build with
// its own word), else the environment variable, else the built-in value. One per Api type;
// any thread.
template <class Api>
class QKSigningSetting {
public:
    static std::string value(const char* variable, const char* builtIn)
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.value) return *s.value;
        const char* fromEnvironment = std::getenv(variable);
        return fromEnvironment && *fromEnvironment ? fromEnvironment : builtIn;
    }
    static void set(std::string value)
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.value = std::move(value);
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<std::string> value;
    };
    static State& state() { return platform::Singleton<State>::shared(); }
};
