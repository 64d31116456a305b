/*
 * Picks a row's cell class from the runtime type of its object, for the source that
 * KestoPointListBaseVCL installs on each reload.
 */
#include "Source/Point/List/KestoPointListDataSource.h"

#include "Source/Point/List/KestoPointDetailScoreDealListCell.h"
#include "Source/Point/List/KestoPointListItems.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"

QKCellClass KestoPointListDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoPointListAuctionItem>(object))
        return QKCellClass::of<KestoPointListAuctionCell>("KestoPointListAuctionCell");
    if (std::dynamic_pointer_cast<KestoPointListDrawItem>(object))
        return QKCellClass::of<KestoPointListDrawCell>("KestoPointListDrawCell");
    // Serves both the zero-yuan and the points-plus-cash lists.
    if (std::dynamic_pointer_cast<KestoPointListZeroItem>(object))
        return QKCellClass::of<KestoPointListZeroCell>("KestoPointListZeroCell");
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    // Other objects, and null, which fails every cast above, go to the base class.
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
