#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

class KestoDealVo;

// One grid row: one or two deals side by side, the left first; sortId is the left deal's
// 0-based place in the whole list.
class KestoDealListGridItem : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoDealVo>> items;
    std::int32_t sortId = 0;
    std::optional<std::string> cId;
    std::int32_t dealDetailFrom = 0;
};
