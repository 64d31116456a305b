/*
 * Picks the cell class by an object's runtime type: shop items get the shop row, load-more items
 * the load-more row, and other objects the base class's choice.
 */
#include "Source/Shop/KestoShopListDataSource.h"

#include "Source/Shop/KestoShopListCell.h"
#include "Source/Shop/KestoShopListItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"

QKCellClass KestoShopListDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    // A null object fails both casts and goes to the base class.
    if (std::dynamic_pointer_cast<KestoShopListItem>(object))
        return QKCellClass::of<KestoShopListCell>("KestoShopListCell");
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
