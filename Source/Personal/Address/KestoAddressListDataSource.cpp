/*
 * Chooses the cell class by the dynamic type of the row object, testing the address row and the
 * load-more row in turn.
 */
#include "Source/Personal/Address/KestoAddressListDataSource.h"

#include "Source/Personal/Address/KestoAddressListCell.h"
#include "Source/Personal/Address/KestoAddressListModel.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"

QKCellClass KestoAddressListDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoAddressListItems>(object))
        return QKCellClass::of<KestoAddressListCell>(KestoAddressListCell::className);
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    // A null object fails both casts as well, so the base class decides for it too.
    return KestoDealListDataSource::cellClassForObject(tableView, object);
}
