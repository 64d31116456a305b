/*
 * Finds the monitoring token, checks its form and records a single start with it.
 */
#include "platform/sdk/PerformanceAgent.h"

#include <cctype>
#include <cstdlib>

#include "platform/foundation/Singleton.h"

namespace platform {

PerformanceAgent& PerformanceAgent::shared()
{
    return Singleton<PerformanceAgent>::shared();
}

std::optional<std::string> PerformanceAgent::applicationToken() const
{
    // A token set to the empty string means none and hides the environment's.
    if (token_) return token_->empty() ? std::nullopt : token_;
    const char* text = std::getenv(tokenVariable);
    if (!text || !*text) return std::nullopt;
    return std::string(text);
}

bool PerformanceAgent::isWellFormedToken(const std::string& token)
{
    if (token.size() != 42) return false;
    for (std::size_t i = 0; i < token.size(); ++i) {
        // The character tests are undefined for negative values, which a plain char above 127 may
        // have.
        const auto c = static_cast<unsigned char>(token[i]);
        if (i < 2 ? !std::isalpha(c) : !std::isxdigit(c)) return false;
    }
    return true;
}

bool PerformanceAgent::startWithApplicationToken(const std::string& token)
{
    if (isStarted() || !isWellFormedToken(token)) return false;
    // The stored token also marks the agent as started, so later starts are refused.
    startedToken_ = token;
    return true;
}

} // namespace platform
