#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// The older order record: what every shopping order shows in a list. Prices in fen.
class KestoOrderVo : public platform::Object {
public:
    std::optional<std::string> orderId;
    std::optional<std::string> dealId;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::int64_t originPrice = 0;
    std::int64_t price = 0;
    // As the list shows it before "折".
    std::optional<std::string> discount;
    std::optional<std::string> imgUrl;
    std::optional<std::string> createTime;
};
