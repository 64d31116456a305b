#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// The highest bidder of an auction.
class KestoPointDetailAuctionLastBiderVo : public platform::Object {
public:
    std::optional<std::string> createTime;
    std::optional<std::string> userId; // decimal text
    std::optional<std::string> consumeScore; // the bid in points, decimal text
    bool getOrNot = false;
};
