#pragma once

// A new folder for a benchmark's files: under TMPDIR when it is set (bench/check.sh gives
// each run one of its own and removes it afterwards), else under /tmp.

#include <cstdlib>
#include <string>

inline std::string makeScratchFolder(const std::string& prefix)
{
    const char* base = std::getenv("TMPDIR");
    const std::string folder = std::string(base && *base ? base : "/tmp") + "/" + prefix;
    std::string pattern = folder + "-XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : folder;
}
