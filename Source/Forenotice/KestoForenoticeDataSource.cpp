/*
 * Picks the cell class of a table row from the runtime type of its object, and leaves the other
 * objects to the base class.
 */
#include "Source/Forenotice/KestoForenoticeDataSource.h"

#include "Source/Forenotice/KestoForenoticeCell.h"
#include "Source/Forenotice/KestoForenoticeItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"

QKCellClass KestoForenoticeDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoForenoticeItem>(object))
        return QKCellClass::of<KestoForenoticeCell>("KestoForenoticeCell");
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    // A null object fails both casts above, so it ends up here as well.
    return QKSectionedDataSource::cellClassForObject(tableView, object);
}
