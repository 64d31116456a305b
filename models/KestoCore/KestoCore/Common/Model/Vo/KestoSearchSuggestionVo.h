#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One search suggestion: the word and how many deals it finds.
class KestoSearchSuggestionVo : public platform::Object {
public:
    KestoSearchSuggestionVo() = default;

    std::optional<std::string> word;
    // A number as the reply gives it.
    platform::Value resultCount;
};
