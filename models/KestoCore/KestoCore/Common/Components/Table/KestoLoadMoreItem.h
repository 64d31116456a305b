#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// The last row of a page that has a next one: loading, waiting for a tap after a failed
// page, or idle.
class KestoLoadMoreItem : public platform::Object {
public:
    std::optional<std::string> text;
    bool loading = false;
    bool waitForLoading = false;
};
