#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/Sandbox.h"

// A temporary folder made the sandbox root for the whole fuzzing run, removed at exit, so
// the stores a target writes never touch a real profile.
inline const std::string& fuzzSandbox(const char* name)
{
    static const std::string root = [name] {
        std::string pattern = std::string("/tmp/kesto-") + name + "-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        platform::Sandbox::setRoot(pattern);
        return pattern;
    }();
    static const bool removed = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        });
        return true;
    }();
    (void)removed;
    return root;
}
