/*
 * Picks the cell class for a table row from the dynamic type of its object: deal rows are tried
 * first, then shop rows, and whatever neither claims goes to the base data source.
 */
#include "Source/Personal/Favorite/KestoPersonalFavoriteDataSource.h"

#include "Source/Shop/KestoShopListCell.h"
#include "Source/Shop/KestoShopListItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"

QKCellClass KestoPersonalFavoriteDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (auto cell = KestoDealListDataSource::dealCellClassForObject(object)) return *cell;
    if (std::dynamic_pointer_cast<KestoShopListItem>(object))
        return QKCellClass::of<KestoShopListCell>("KestoShopListCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
