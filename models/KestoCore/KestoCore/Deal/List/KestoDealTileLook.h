#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class KestoDealVo;

// What a deal tile shows, worked out from the deal alone: every text, which badges
// show, the shop mark, the state overlay and the sold count. Tiles apply it to their
// views (KestoDealListBaseCell::resetItemView); kept apart so the rules read as one
// table and need no views.
struct KestoDealTileLook {
    enum class ShopMark {
        // Left as the tile had it (a shop type the rules do not know).
        Unchanged,
        Hidden,
        // 37 x 16 at the tile's origin.
        Own,
        // 10 x 10 at the tile's origin.
        Mall,
    };

    std::string title;
    std::string price;
    std::string marketPrice;
    std::string post;
    std::string point;
    std::string discount;
    ShopMark shopMark = ShopMark::Hidden;
    // The mark keeps its picture for Unchanged.
    std::optional<std::string> shopMarkPicture;

    bool todayShown = false;
    bool privilegeShown = false;
    bool tipPrivilegeShown = false;
    std::string tipPrivilege;
    // The state text ("未开始", "已抢光", "已结束"), empty otherwise.
    std::string tipLabel;
    // The state picture is always hidden by the rules; only its picture is set.
    std::optional<std::string> soldOutPicture;

    bool maskShown = false;
    bool maskCircle = false;
    std::string maskTitle;

    bool soldCountShown = false;
    std::string soldCount;

    // The title as markup, with the promotion tip in front when it applies.
    bool htmlFlag = false;
    std::optional<std::string> htmlString;
    std::string titleMarkup;

    // The rules for a deal; nullptr gives the defaults of a tile without a deal.
    static KestoDealTileLook make(const KestoDealVo* deal);
    // The rules, then the promotion tip of the home lists (dealDetailFrom 0 or 26) from
    // the stored promotion reply.
    static KestoDealTileLook make(
        const KestoDealVo* deal, std::int32_t dealDetailFrom, const platform::Value& promotionReply);
};
