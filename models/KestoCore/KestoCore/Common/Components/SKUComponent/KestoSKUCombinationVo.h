#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// One purchasable combination of SKU values: stock and prices (yuan, as text).
class KestoSKUCombinationVo : public platform::Object {
public:
    std::int32_t availableCount = 0; // "activeProductCount"
    std::optional<std::string> curPrice;
    std::optional<std::string> orgPrice;
};
