#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"

// One row of the topic list: one or two topics of the same page.
class KestoVFittingRoomTopicListItem : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoVFittingRoomTopicListVo>> items;
    // Index, within its page, of the row's first topic.
    std::int32_t sortId = 0;
};
