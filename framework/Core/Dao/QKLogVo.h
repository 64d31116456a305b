#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// One usage-log line of the "ulog" table.
struct QKLogVo {
    std::optional<platform::Date> logtime; // log_time, the primary key
    std::optional<std::string> content; // log_content
    std::int32_t contentSize = 0; // log_size; the usage log leaves it 0
};
