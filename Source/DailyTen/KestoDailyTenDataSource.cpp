/*
 * Picks the table's cell class by the row object's dynamic type; a null object or another type
 * falls through to the base class's choice.
 */
#include "Source/DailyTen/KestoDailyTenDataSource.h"

#include "Source/DailyTen/KestoDailyTenCell.h"
#include "Source/DailyTen/KestoDailyTenItem.h"

QKCellClass KestoDailyTenDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoDailyTenItem>(object))
        return QKCellClass::of<KestoDailyTenCell>("KestoDailyTenCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
