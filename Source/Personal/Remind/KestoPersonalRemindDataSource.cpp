/*
 * Chooses the table cell class from the runtime type of the row object: reminder items get the
 * reminder cell and load-more items the load-more cell. An object of another type falls through to
 * the base data source's own choice.
 */
#include "Source/Personal/Remind/KestoPersonalRemindDataSource.h"

#include "Source/Personal/Remind/KestoPersonalRemindCell.h"
#include "Source/Personal/Remind/KestoPersonalRemindModel.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"

QKCellClass KestoPersonalRemindDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoPersonalRemindItem>(object))
        return QKCellClass::of<KestoPersonalRemindCell>("KestoPersonalRemindCell");
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
