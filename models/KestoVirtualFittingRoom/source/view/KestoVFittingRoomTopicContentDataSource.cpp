/*
 * Picks the cell class by the row object's dynamic type, leaving to the base class whatever is not
 * an outfit row.
 */
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicContentDataSource.h"

#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicContentItem.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicContentCell.h"

QKCellClass KestoVFittingRoomTopicContentDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    // A null object fails the cast too and goes to the base class.
    if (std::dynamic_pointer_cast<KestoVFittingRoomTopicContentItem>(object))
        return QKCellClass::of<KestoVFittingRoomTopicContentCell>("KestoVFittingRoomTopicContentCell");
    return KestoDealListDataSource::cellClassForObject(tableView, object);
}
