/*
 * Chooses the cell for each kind of favourite or reminder item and handles deletion in two steps.
 * commitEditingStyle removes nothing: it passes the item to the delegate. Whoever carries out the
 * deletion then calls didDeleteItem, which updates the rows, the store behind the item and the
 * table, in that order.
 */
#include "Source/Personal/Favorite/KestoMyFavoriteDataSource.h"

#include <algorithm>

#include "Source/Personal/Favorite/KestoFavoriteGoodCell.h"
#include "Source/Personal/Favorite/KestoFavoriteShopsCell.h"
#include "Source/Personal/Favorite/KestoStartSellCell.h"
#include "Source/Personal/Remind/KestoOpenGroupRemindCell.h"
#include "Source/Personal/Remind/KestoOpenGroupRemindItem.h"
#include "Source/Personal/Remind/KestoOpenGroupRemindSingleton.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoEmptyDataCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoEmptyDataItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteGoodsItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteShopsItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartSellItem.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// Finds the deal in whichever of the four item classes this is. Null for other items, such as the
// empty-data row, and for items whose deal is not set.
std::shared_ptr<KestoDealVo> dealOf(const std::shared_ptr<Object>& item)
{
    if (auto goods = std::dynamic_pointer_cast<KestoFavoriteGoodsItem>(item)) return goods->dealVo;
    if (auto shops = std::dynamic_pointer_cast<KestoFavoriteShopsItem>(item)) return shops->dealVo;
    if (auto sell = std::dynamic_pointer_cast<KestoStartSellItem>(item)) return sell->dealVo;
    if (auto group = std::dynamic_pointer_cast<KestoOpenGroupRemindItem>(item)) return group->dealVo;
    return nullptr;
}

// Builds a new array in row order, so the stored list keeps the order on screen.
Value arrayOf(const QKItems& items)
{
    auto array = makeArray();
    for (const auto& item : items)
        array->addObject(Value(item));
    return Value(array);
}

} // namespace

QKCellClass KestoMyFavoriteDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (std::dynamic_pointer_cast<KestoFavoriteGoodsItem>(object))
        return QKCellClass::of<KestoFavoriteGoodCell>("KestoFavoriteGoodCell");
    if (std::dynamic_pointer_cast<KestoFavoriteShopsItem>(object))
        return QKCellClass::of<KestoFavoriteShopsCell>("KestoFavoriteShopsCell");
    if (std::dynamic_pointer_cast<KestoStartSellItem>(object))
        return QKCellClass::of<KestoStartSellCell>("KestoStartSellCell");
    if (std::dynamic_pointer_cast<KestoOpenGroupRemindItem>(object))
        return QKCellClass::of<KestoOpenGroupRemindCell>("KestoOpenGroupRemindCell");
    if (std::dynamic_pointer_cast<KestoEmptyDataItem>(object))
        return QKCellClass::of<KestoEmptyDataCell>("KestoEmptyDataCell");
    // Items of other classes are left to the base class's choice.
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}

void KestoMyFavoriteDataSource::commitEditingStyle(
    TableView& tableView, TableViewCellEditingStyle style, IndexPath path)
{
    if (style != TableViewCellEditingStyle::Delete) return;
    auto item = objectForRowAtIndexPath(tableView, path);
    // A path past the last row yields no item, and nothing is asked.
    if (!item) return;
    // The delegate is held weakly; once it is gone, the request is dropped and the row stays.
    if (auto listener = delegate()) listener->itemDelete(item);
}

void KestoMyFavoriteDataSource::didDeleteItem(const std::shared_ptr<Object>& item, TableView& tableView)
{
    const auto deal = dealOf(item);
    if (!deal) return;
    // Compares deal ids and not pointers, so an equal item built elsewhere finds its row too.
    auto found = std::find_if(items_.begin(), items_.end(), [&](const std::shared_ptr<Object>& row) {
        const auto rowDeal = dealOf(row);
        return rowDeal && rowDeal->dealId == deal->dealId;
    });
    if (found == items_.end()) return;
    // The index is taken before erase, which invalidates the iterator.
    const auto row = static_cast<int>(found - items_.begin());
    items_.erase(found);

    auto& model = KestoDataModelSingleton::sharedInstance();
    if (std::dynamic_pointer_cast<KestoFavoriteGoodsItem>(item)) {
        // The whole list is replaced by the remaining rows, so this source must hold all the
        // goods, not a part of them; the same goes for shops below. Without archive the change
        // would stay in memory.
        model.setGoods(arrayOf(items_));
        model.archive();
    } else if (std::dynamic_pointer_cast<KestoFavoriteShopsItem>(item)) {
        model.setShops(arrayOf(items_));
        model.archive();
    } else if (std::dynamic_pointer_cast<KestoStartSellItem>(item)) {
        // The reminder stores delete by deal, so unlike the lists above they do not need the other
        // rows.
        KestoStartSellSingleton::sharedInstance().deleteStartSell(deal);
    } else if (std::dynamic_pointer_cast<KestoOpenGroupRemindItem>(item)) {
        KestoOpenGroupRemindSingleton::sharedInstance().deleteByDealVo(deal);
    }
    // Comes after items_ has shrunk, so the source already reports the row count the table should
    // end with. The rows are all in section 0.
    tableView.deleteRowsAtIndexPaths({IndexPath::make(row, 0)}, TableViewRowAnimation::Left);
}
