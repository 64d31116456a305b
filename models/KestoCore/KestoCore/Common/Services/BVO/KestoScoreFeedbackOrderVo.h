#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderVo.h"
#include "platform/foundation/Value.h"

// One shopping order of the user that returns points, with its show-order object.
class KestoScoreFeedbackOrderVo : public KestoOrderVo {
public:
    std::optional<std::string> tradeId;
    std::optional<std::string> tradeTopic;
    // The points the order returns.
    std::optional<std::string> earnScore;
    std::int32_t readStatus = 0;
    // "create_url": the page that writes the show-order post.
    platform::DictionaryPtr topic;
    bool hasPosted = false;
};
