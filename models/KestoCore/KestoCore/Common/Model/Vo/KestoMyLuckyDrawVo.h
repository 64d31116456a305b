#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One lucky draw the user took part in, from the list or from its detail.
class KestoMyLuckyDrawVo : public platform::Object {
public:
    KestoMyLuckyDrawVo() = default;

    // Kept as the reply gives it (number or text).
    platform::Value dealId;
    std::optional<std::string> title;
    std::optional<std::string> thumbnailUrl;
    std::optional<std::string> beginTime;
    std::optional<std::string> expireTime;
    std::optional<std::string> serverTime;
    std::optional<std::string> prizeTime;
    std::optional<std::string> deliveryId;
    std::optional<std::string> express;
    std::optional<std::string> lotteryDetail;
    std::optional<std::string> showUrl;
    platform::ArrayPtr orders;
    platform::ArrayPtr winUser;
    platform::DictionaryPtr lotteryAddress;
    std::int32_t price = 0;
    std::int32_t listPrice = 0;
    std::int32_t drawNum = 0;
    std::int32_t prizeNum = 0;
    std::int32_t status = 0;
    std::int32_t lotteryStatus = 0;
    bool isBaoyou = false;
};
