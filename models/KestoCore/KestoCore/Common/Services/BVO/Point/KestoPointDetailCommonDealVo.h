#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// What every points-mall offer has: its numbers, texts and times as the service sends them.
// Money in fen, points whole. Filled by the converters of KestoPointService.
class KestoPointDetailCommonDealVo : public platform::Object {
public:
    std::int32_t dealId = 0; // "id"
    std::int32_t needScore = 0; // "required_jifen"
    std::optional<std::string> urlName; // "url_name": the offer's key in detail paths
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::int32_t price = 0; // reference price
    std::int32_t currentPrice = 0; // "cur_price": cash part of a points-plus-cash offer
    std::optional<std::string> beginTime; // "begun_at", "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> endTime; // "ended_at"
    std::optional<std::string> smallImgUrl; // "image_url" -> "small"
    std::optional<std::string> bigImgUrl; // "image_url" -> "big"
    platform::ArrayPtr dealImgUrls; // the big picture, when "image_url" came
    std::int32_t joinCount = 0;
    std::int32_t dealCount = 0; // "total_count"
    std::int32_t oos = 0; // 1 when no choice of "sku" -> "items" is available
    std::int32_t grade = 0; // "required_user_rank"
    std::int32_t dealType = 0; // 1: points plus cash
    std::int32_t sortId = 0; // place in its list, set by the list models
};
