/*
 * Sends a KestoLoadMoreItem, or an object of a class derived from it, to KestoLoadMoreCell; other
 * objects, a null one included, go on to the base class.
 */
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoListDataSource.h"

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"

QKCellClass KestoListDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
