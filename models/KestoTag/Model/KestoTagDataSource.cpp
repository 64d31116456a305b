/*
 * Picks the cell class for a row from the item's run-time type, leaving other items to the base
 * class, and connects the special row's buttons to the tab screen each time that row is about to
 * appear.
 */
#include "models/KestoTag/Model/KestoTagDataSource.h"

#include "models/KestoTag/Views/KestoTagCells.h"

QKCellClass KestoTagDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoTagLeftItem>(object))
        return QKCellClass::of<KestoTagLeftCell>("KestoTagLeftCell");
    if (std::dynamic_pointer_cast<KestoTagRightItem>(object))
        return QKCellClass::of<KestoTagRightCell>("KestoTagRightCell");
    if (std::dynamic_pointer_cast<KestoTagHorizontalItem>(object))
        return QKCellClass::of<KestoTagHorizontalCell>("KestoTagHorizontalCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}

void KestoTagDataSource::willAppearAtIndexPath(
    platform::TableView&, platform::TableViewCell& cell, platform::IndexPath)
{
    auto* row = dynamic_cast<KestoTagHorizontalCell*>(&cell);
    if (!row) return;
    // Copied so that the closure captures neither this data source nor a strong hold on the
    // screen; a tap after the screen has gone does nothing.
    auto target = tagVcl;
    row->handleTagButton = [target](const std::shared_ptr<KestoCategoryVo>& category) {
        if (auto screen = target.lock()) screen->handleTagButton(category);
    };
}
