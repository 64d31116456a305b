/*
 * Gives topic rows their own cell class by testing the object's dynamic type, and hands other
 * objects to the base class.
 */
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListDataSource.h"

#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListItem.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListCell.h"

QKCellClass KestoVFittingRoomTopicListDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    // The cast also fails for null, so that case is the base class's.
    if (std::dynamic_pointer_cast<KestoVFittingRoomTopicListItem>(object))
        return QKCellClass::of<KestoVFittingRoomTopicListCell>("KestoVFittingRoomTopicListCell");
    return KestoDealListDataSource::cellClassForObject(tableView, object);
}
