/*
 * Turns a row's object into a filled cell. The object chooses the cell class, whose name also
 * finds the layout file; the cell comes from the pool, else from that file, else from makeCell.
 */
#include "Source/Personal/Home/KestoPersonalDataSource.h"

#include "Source/Personal/Home/KestoPersonalNormalCell.h"
#include "Source/Personal/Home/KestoPersonalNormalItem.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"

QKCellClass KestoPersonalDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoPersonalNormalItem>(object))
        return QKCellClass::of<KestoPersonalNormalCell>(KestoPersonalNormalCell::className);
    return QKSectionedDataSource::cellClassForObject(tableView, object);
}

std::shared_ptr<platform::TableViewCell> KestoPersonalDataSource::cellForRowAtIndexPath(
    platform::TableView& tableView, platform::IndexPath indexPath)
{
    auto object = objectForRowAtIndexPath(tableView, indexPath);
    const QKCellClass cellClass = cellClassForObject(tableView, object);
    auto cell = tableView.dequeueReusableCellWithIdentifier(cellClass.reuseIdentifier());
    if (!cell) {
        const auto objects = platform::Nib::loadNibNamed(cellClass.name);
        // The file's last object must be the cell; an empty file or another type gives null and
        // leads to makeCell.
        cell = objects.empty() ? nullptr : std::dynamic_pointer_cast<platform::TableViewCell>(objects.back());
    }
    if (!cell) cell = makeCell(tableView, cellClass);
    // Runs for pooled cells too, as they still hold their previous row.
    if (auto row = std::dynamic_pointer_cast<QKTableViewCell>(cell)) row->setObject(object);
    if (cell) willAppearAtIndexPath(tableView, *cell, indexPath);
    return cell;
}
