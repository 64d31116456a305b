/*
 * Chooses the cell class for a row by trying its object against the two post item types in turn.
 */
#include "Source/Personal/PublishPosts/KestoPostsDataSource.h"

#include "Source/Personal/PublishPosts/KestoPostsListCell.h"
#include "Source/Personal/PublishPosts/KestoPostsListItem.h"
#include "Source/Personal/PublishPosts/KestoPublishPostsCell.h"
#include "Source/Personal/PublishPosts/KestoPublishPostsItem.h"

QKCellClass KestoPostsDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    // Neither item type derives from the other, so the order of the two tests doesn't matter; a
    // null object fails both and reaches the base.
    if (std::dynamic_pointer_cast<KestoPostsListItem>(object))
        return QKCellClass::of<KestoPostsListCell>("KestoPostsListCell");
    if (std::dynamic_pointer_cast<KestoPublishPostsItem>(object))
        return QKCellClass::of<KestoPublishPostsCell>("KestoPublishPostsCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
