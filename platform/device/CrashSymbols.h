#pragma once

#include <string>
#include <vector>

namespace platform {

struct CrashReport;

// For each raw frame of the report: "function + 0xoffset (file:line)" from the symbols and
// debug information of the file the address lay in at the time, as much as they tell;
// empty where nothing is known. Reads the files; never at crash time.
std::vector<std::string> symbolicateFrames(const CrashReport& report);

} // namespace platform
