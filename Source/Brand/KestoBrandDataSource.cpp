/*
 * Picks the cell class by the row object's dynamic type: a brand item gets the card cell and a
 * brand deal row the grid cell. Other objects fall through to the deal lists' own choice.
 */
#include "Source/Brand/KestoBrandDataSource.h"

#include "Source/Brand/KestoBrandCell.h"
#include "Source/Brand/KestoBrandDealListItem.h"
#include "Source/Brand/KestoBrandListCell.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"

QKCellClass KestoBrandDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoBrandItem>(object))
        return QKCellClass::of<KestoBrandCell>("KestoBrandCell");
    if (std::dynamic_pointer_cast<KestoBrandDealListItem>(object))
        return QKCellClass::of<KestoBrandListCell>("KestoBrandListCell");
    return KestoDealListDataSource::cellClassForObject(tableView, object);
}
