#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Object.h"

namespace platform {

// The performance-monitoring agent as the client sees it: started once a process with the
// application's token. The token is a setting (the environment variable named below, or
// one set by the run command or a test); none is built in, so without it nothing starts.
// It records the start; the token is never logged. Main thread.
class PerformanceAgent : public Object {
public:
    static constexpr const char* tokenVariable = "KESTO_PERFORMANCE_TOKEN";

    static PerformanceAgent& shared();

    // The setting's token: the one set here, else the environment's; nullopt when empty.
    std::optional<std::string> applicationToken() const;
    void setApplicationToken(std::optional<std::string> token) { token_ = std::move(token); }

    // False (and nothing started) for a token that is not two letters followed by 40
    // hexadecimal digits, or when the agent already runs.
    bool startWithApplicationToken(const std::string& token);
    bool isStarted() const { return startedToken_.has_value(); }
    const std::optional<std::string>& startedToken() const { return startedToken_; }

    static bool isWellFormedToken(const std::string& token);

private:
    std::optional<std::string> token_;
    std::optional<std::string> startedToken_;
};

} // namespace platform
