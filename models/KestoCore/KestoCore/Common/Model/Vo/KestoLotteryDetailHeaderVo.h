#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// The zero-yuan lottery deal at the head of the lottery screens: what sharing reads of it.
class KestoLotteryDetailHeaderVo : public platform::Object {
public:
    KestoLotteryDetailHeaderVo() = default;

    std::optional<std::string> dealId;
    std::int32_t price = 0;     // fen
    std::int32_t listPrice = 0; // fen
    std::optional<std::string> title;
};
