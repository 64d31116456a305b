#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomDealVo.h"

// One row of a topic's content: one or two outfits.
class KestoVFittingRoomTopicContentItem : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoVFittingRoomDealVo>> items;
    // The first outfit's dealIndex; 0 in rows rebuilt after an unlock.
    std::int32_t sortId = 0;
};
