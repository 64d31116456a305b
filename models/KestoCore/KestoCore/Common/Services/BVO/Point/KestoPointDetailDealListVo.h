#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

namespace platform { class ViewController; }

// One tab of the user's mall-order page: 0 zero-yuan, 3 points plus cash, 1 raffle,
// 2 auction orders.
class KestoPointDetailDealListVo : public platform::Object {
public:
    std::int32_t dealSellStatus = 0;
    std::optional<std::string> title;
    std::weak_ptr<platform::ViewController> targetHorizontalViewCTL;
};
