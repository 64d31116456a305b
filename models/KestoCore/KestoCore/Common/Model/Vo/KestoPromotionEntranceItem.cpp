/*
 * Wraps a parsed promotion entrance in a list item.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceItem.h"

std::shared_ptr<KestoPromotionEntranceItem> KestoPromotionEntranceItem::wrapperPromotionEntranceItem(
    const platform::Value& json)
{
    auto entrance = KestoPromotionEntranceVo::wrapperPromotionEntranceVo(json);
    // Returning before the item is made means that an item from here always holds an entrance.
    if (!entrance) return nullptr;
    auto item = std::make_shared<KestoPromotionEntranceItem>();
    item->dealVo = std::move(entrance);
    return item;
}
