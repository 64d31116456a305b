#pragma once

#include <string>
#include <string_view>

// A temporary folder under /tmp made the sandbox root for the life of one test, then
// removed. User defaults are forgotten on the way in and out, so no test sees another's.
class TempSandbox {
public:
    TempSandbox();
    ~TempSandbox();
    TempSandbox(const TempSandbox&) = delete;
    TempSandbox& operator=(const TempSandbox&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + relative
    std::string file(std::string_view relative) const;

private:
    std::string path_;
    std::string previousRoot_;
};
