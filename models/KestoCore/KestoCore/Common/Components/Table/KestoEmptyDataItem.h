#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// The message row of an empty list.
class KestoEmptyDataItem : public platform::Object {
public:
    std::optional<std::string> content;
};
