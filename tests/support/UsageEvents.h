#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/Core/Dao/QKLogDao.h"
#include "framework/Core/QKFileUtil.h"

// The usage lines the app has logged into the sandbox's "qk.sqlite", oldest first; none
// when the store is not there.
inline std::vector<std::string> loggedUsageLines()
{
    std::vector<std::string> lines;
    const auto path = QKFileUtil::getDbFilePath("qk.sqlite");
    if (!path) return lines;
    for (const auto& row : QKLogDao(*path).getUlogs(1000))
        lines.push_back(row.content.value_or(""));
    return lines;
}

// The logged lines of one event code ("code|time|parameters"), each as its parameters
// alone: without the code and the time, "" when it has none.
inline std::vector<std::string> loggedUsageEvents(std::string_view code)
{
    std::vector<std::string> events;
    const std::string prefix = std::string(code) + "|";
    for (const auto& line : loggedUsageLines()) {
        if (!line.starts_with(prefix)) continue;
        const auto time = line.find('|', prefix.size());
        events.push_back(time == std::string::npos ? std::string() : line.substr(time + 1));
    }
    return events;
}
