#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceVo.h"
#include "platform/foundation/Object.h"

// The list item that wraps one sale-promotion entrance.
class KestoPromotionEntranceItem : public platform::Object {
public:
    KestoPromotionEntranceItem() = default;

    std::shared_ptr<KestoPromotionEntranceVo> dealVo;
    // Never set by the client.
    int promotionTag = 0;

    // The entrance parsed from one reply element, wrapped; nullptr when the element is
    // not a dictionary.
    static std::shared_ptr<KestoPromotionEntranceItem> wrapperPromotionEntranceItem(
        const platform::Value& json);
};
