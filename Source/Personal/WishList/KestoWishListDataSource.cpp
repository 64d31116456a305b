/*
 * Chooses the cell class for wish rows and takes a deleted wish out of both the row list and the
 * table.
 */
#include "Source/Personal/WishList/KestoWishListDataSource.h"

#include "Source/Personal/WishList/KestoWishListCell.h"
#include "Source/Personal/WishList/KestoWishListItem.h"
#include "platform/ui/TableView.h"

QKCellClass KestoWishListDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoWishListItem>(object))
        return QKCellClass::of<KestoWishListCell>("KestoWishListCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}

void KestoWishListDataSource::didDeleteWishListItem(
    const KestoWishListItem& item, platform::TableView& tableView)
{
    if (!item.wishVo) return;
    auto& rows = items();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto row = std::dynamic_pointer_cast<KestoWishListItem>(rows[i]);
        // Rows are matched by word, not by pointer, so an item from an earlier load still finds
        // its row.
        if (!row || !row->wishVo || row->wishVo->wishWord != item.wishVo->wishWord) continue;
        // The list shrinks before the table is told, because the table expects the row count to
        // match the deletion. Deleting the second of three rows erases index 1, then removes row 1
        // of section 0.
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
        tableView.deleteRowsAtIndexPaths(
            {platform::IndexPath::make(static_cast<int>(i), 0)}, platform::TableViewRowAnimation::Left);
        return;
    }
}
