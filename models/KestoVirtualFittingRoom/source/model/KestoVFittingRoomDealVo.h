#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// One outfit of a topic. Travels under "deal_vo" in the forward dictionaries.
class KestoVFittingRoomDealVo : public platform::Object {
public:
    std::optional<std::string> topicDealId;
    std::optional<std::string> topicDealName;
    std::optional<std::string> topicDealBigImageUrl;
    std::optional<std::string> topicDealSmallImageUrl;
    std::optional<std::string> topicDealNormalImageUrl;
    std::optional<std::string> faceBigImageUrl;
    std::optional<std::string> faceSmallImageUrl;
    bool shareLock = false;
    bool showRedDot = false;
    // Position among every deal loaded for the topic, from 0.
    std::int32_t dealIndex = 0;
};
