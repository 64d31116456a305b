#pragma once

#include <cstdint>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The shop of a deal. clickUrl's last "/"-separated piece is the shop's id.
class KestoShopVo : public platform::Object {
public:
    KestoShopVo() = default;

    // Kept as the reply gives them (texts, or whatever the service sends).
    platform::Value clickUrl;
    platform::Value name;
    platform::Value picUrl;
    platform::Value rate;
    std::int32_t itemsCount = 0;
    // 0 red, 1 blue, 2 cap, 3 crown.
    std::int32_t shopCreditName = 0;
    std::int32_t shopCreditOffset = 0;

    // The last "/"-separated piece of clickUrl, as "%@" prints it.
    std::string shopId() const;
    // Clears the fields kept as the reply gives them that hold the JSON null.
    void resetNullProperty();
};
