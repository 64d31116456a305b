/*
 * Asks the deal mapping of KestoDealListDataSource for a row's cell class first, and leaves
 * objects it does not map to the sectioned base.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealSectionDataSource.h"

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"

QKCellClass KestoDealSectionDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (auto cell = KestoDealListDataSource::dealCellClassForObject(object)) return *cell;
    return QKSectionedDataSource::cellClassForObject(tableView, object);
}
