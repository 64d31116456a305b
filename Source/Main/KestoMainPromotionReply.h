#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// What the tab container and its bar read of the saved promotion-home reply: whether the
// promotion home is on, the bar's colour text and the tab icons in the reply's order.
struct KestoMainPromotionReply {
    struct Icon {
        std::optional<std::string> normalImage; // "icon_before_ios"
        std::optional<std::string> highLightImage; // "icon_after_ios"
    };

    bool showPromotionHomePage = false;
    std::optional<std::string> color;
    std::vector<Icon> iconsArray;

    // Reads a reply ("meta" -> "is_promotion", "layout" -> "background" -> "color",
    // "layout" -> "icons"); nothing set for a missing or malformed one.
    static KestoMainPromotionReply fromReply(const platform::Value& reply);
    // The saved reply of the configuration store.
    static KestoMainPromotionReply saved();
    // The colour text's leading hexadecimal digits as a number; 0 when there are none.
    static std::int64_t colorNumber(const std::optional<std::string>& text);
};
