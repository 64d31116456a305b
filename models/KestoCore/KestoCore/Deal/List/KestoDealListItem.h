#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

class KestoDealVo;

// One deal row of a list: the deal, its 0-based place in the list, and the list's source
// id and page-source code.
class KestoDealListItem : public platform::Object {
public:
    std::shared_ptr<KestoDealVo> dealVo;
    std::int32_t sortId = 0;
    std::optional<std::string> cId;
    std::int32_t dealDetailFrom = 0;
};
