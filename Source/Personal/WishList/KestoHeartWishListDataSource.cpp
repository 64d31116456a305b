/*
 * Picks the cell class for a table object: a heart wish item gets the bubble cell, while a null or
 * other object goes to the base source.
 */
#include "Source/Personal/WishList/KestoHeartWishListDataSource.h"

#include "Source/Personal/WishList/KestoHeartWishListCell.h"
#include "Source/Personal/WishList/KestoHeartWishListItem.h"

QKCellClass KestoHeartWishListDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoHeartWishListItem>(object))
        return QKCellClass::of<KestoHeartWishListCell>("KestoHeartWishListCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
