/*
 * Picks the cell class of a row from the runtime type of its object. cellClassForObject asks
 * dealCellClassForObject first and falls back to the framework's data source on nullopt. That
 * lookup is static, so code without an instance of this class can use the same mapping.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"

// A null object fails each cast and ends as nullopt, like an object of a foreign type, so the
// caller's fallback handles both.
std::optional<QKCellClass> KestoDealListDataSource::dealCellClassForObject(
    const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoDealListItem>(object))
        return QKCellClass::of<KestoDealListCell>("KestoDealListCell");
    if (std::dynamic_pointer_cast<KestoDealListGridItem>(object))
        return QKCellClass::of<KestoDealListGridCell>("KestoDealListGridCell");
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    return std::nullopt;
}

QKCellClass KestoDealListDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (auto cell = dealCellClassForObject(object)) return *cell;
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
