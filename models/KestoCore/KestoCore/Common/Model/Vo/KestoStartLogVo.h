#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// One day with a start, a row of "start_log".
struct KestoStartLogVo {
    std::optional<std::string> startId; // start_id, the day as "yyyyMMdd"
    std::optional<platform::Date> date; // start_updated
    std::int32_t startCount = 0; // start_one
};
