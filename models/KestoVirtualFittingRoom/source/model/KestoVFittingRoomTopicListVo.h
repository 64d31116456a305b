#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// One fitting-room topic: a collection of outfits that can be tried on. Travels under
// "topic_vo" in the forward dictionaries.
class KestoVFittingRoomTopicListVo : public platform::Object {
public:
    std::int32_t topicId = 0;
    std::optional<std::string> topicName;
    std::optional<std::string> urlOfTopicImage;
    std::optional<std::string> unlock_info;
    std::optional<std::string> unlock_share_info;
    std::optional<std::string> upload_share_info;
    std::optional<std::string> urlOfWeiXin_Pic;
    bool is_today = false;
};
