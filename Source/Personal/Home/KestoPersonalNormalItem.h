#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

namespace platform {
class Image;
}

// One row of the personal centre or of the account page.
class KestoPersonalNormalItem : public platform::Object {
public:
    // Where the row sits in its section; decides its hairlines.
    enum Place : std::int32_t { First = 0, Middle = 1, Last = 2, Single = 3 };

    std::optional<std::string> title;
    // What the row is and what a tap does.
    std::int32_t personalRowTag = 0;
    std::shared_ptr<platform::Image> itemImage;
    bool showNewMark = false;
    // Side text: the role name or "设置" on the identity row.
    std::optional<std::string> itemMessage;
    // Count at the side (coupons, wishes); 0 shows none.
    std::int32_t tiketsNumber = 0;
    std::int32_t personalItemRowPlace = First;
    std::int32_t isWishReached = 0;
};

// The row tags of the personal centre.
namespace KestoPersonalRowTag {
inline constexpr std::int32_t identity = 9;
inline constexpr std::int32_t firstOrder = 10;
inline constexpr std::int32_t wishList = 11;
inline constexpr std::int32_t startSell = 12;
inline constexpr std::int32_t coupons = 13;
inline constexpr std::int32_t favourites = 14;
inline constexpr std::int32_t presents = 15;
inline constexpr std::int32_t luckyDraws = 16;
inline constexpr std::int32_t cart = 17;
inline constexpr std::int32_t orders = 18;
inline constexpr std::int32_t scoreRecords = 19;
inline constexpr std::int32_t customerService = 21;
inline constexpr std::int32_t feedback = 22;
inline constexpr std::int32_t giftOrders = 23;
} // namespace KestoPersonalRowTag
