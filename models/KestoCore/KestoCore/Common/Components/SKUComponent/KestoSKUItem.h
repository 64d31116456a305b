#pragma once

#include <cstdint>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The row of one SKU dimension: its values (KestoSKUPropertyVo), in the manager's order.
class KestoSKUItem : public platform::Object {
public:
    std::int32_t dimensionIndex = 0;
    platform::ArrayPtr propertyList;
    bool lastSKU = false;
};
