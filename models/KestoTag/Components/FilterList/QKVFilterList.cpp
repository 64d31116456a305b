/*
 * Feeds a table from its own vector of items, acting as the table's data source and delegate. A
 * factory makes the list and then adopt wires it, setListItems replaces the rows and reloads, and
 * selectItem marks one. The sort list reuses all this, but fills its own cells and passes a picked
 * item to the filter list delegate.
 */
#include "models/KestoTag/Components/FilterList/QKVFilterList.h"

#include "models/KestoTag/Components/FilterList/QKVFilterListItemCell.h"
#include "platform/ui/Label.h"

using platform::IndexPath;

std::shared_ptr<QKVFilterList> QKVFilterList::make(
    const platform::Rect& frame, const std::shared_ptr<QKVFilterList>& rightList)
{
    return makeList<QKVFilterList>(frame, rightList);
}

QKVFilterList::QKVFilterList(MakeKey key, const platform::Rect& frame)
    : TableView(key, frame, platform::TableViewStyle::Plain)
{
    itemListArray_.reserve(10);
}

void QKVFilterList::adopt(const std::shared_ptr<QKVFilterList>& rightList)
{
    // Done after construction, since a weak pointer to the list needs a shared owner to exist
    // already. Weak pointers also keep the list from owning itself.
    setDataSource(weakAs<QKVFilterList>());
    setDelegate(weakAs<QKVFilterList>());
    setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    rightList_ = rightList;
    setShowsHorizontalScrollIndicator(false);
    // The vertical indicator shows just for a list that has another list to its right.
    setShowsVerticalScrollIndicator(rightList != nullptr);
    setScrollsToTop(false);
}

void QKVFilterList::setListItems(std::vector<std::shared_ptr<QKVFilterListItem>> items)
{
    itemListArray_ = std::move(items);
    // selectedIndex_ keeps its old value here, so call selectItem after new items if the selection
    // should change.
    reloadData();
}

void QKVFilterList::selectItem(int index)
{
    // Stored before the range check. With three items, selectItem(5) scrolls to the top and
    // selects no row, yet selectedIndex() returns 5, so check it before using it as an index.
    selectedIndex_ = index;
    setContentOffset({0, 0});
    if (index < 0 || index >= static_cast<int>(itemListArray_.size())) return;
    selectRowAtIndexPath(IndexPath {0, index}, false,
        index <= 0 ? platform::TableViewScrollPosition::Top : platform::TableViewScrollPosition::Middle);
}

int QKVFilterList::numberOfRowsInSection(platform::TableView&, int)
{
    return static_cast<int>(itemListArray_.size());
}

std::shared_ptr<platform::TableViewCell> QKVFilterList::cellForRowAtIndexPath(platform::TableView&, IndexPath)
{
    // A blank cell, so a list that should show its items must override this, as the sort list
    // does.
    return platform::TableViewCell::make();
}

std::optional<double> QKVFilterList::heightForRowAtIndexPath(platform::TableView&, IndexPath)
{
    return 44;
}

void QKVFilterList::willDisplayCell(platform::TableView&, platform::TableViewCell& cell, IndexPath)
{
    cell.setBackgroundColor(platform::Color::clear());
}

std::shared_ptr<QKVSortFilterList> QKVSortFilterList::make(
    const platform::Rect& frame, const std::shared_ptr<QKVFilterList>& rightList)
{
    return makeList<QKVSortFilterList>(frame, rightList);
}

std::shared_ptr<platform::TableViewCell> QKVSortFilterList::cellForRowAtIndexPath(
    platform::TableView& tableView, IndexPath indexPath)
{
    static const std::string identifier = "SortCells";
    // The cast gives null when the queue has no cell to reuse, and a new one is made below.
    auto cell = std::dynamic_pointer_cast<QKVFilterListSubSortItemCell>(
        tableView.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = platform::makeShared<QKVFilterListSubSortItemCell>(
            platform::TableViewCellStyle::Default, identifier);
        cell->textLabel()->setFont(platform::Font::systemFont(13));
    }
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(itemListArray().size())) {
        const auto& item = itemListArray()[indexPath.row];
        // The level goes in before setObject, so the cell sees it when it takes the item. It is
        // written to the shared item, so other holders see it too.
        item->curLevel = curLevel();
        cell->setObject(item);
    }
    return cell;
}

std::optional<double> QKVSortFilterList::heightForRowAtIndexPath(platform::TableView&, IndexPath)
{
    return 50;
}

void QKVSortFilterList::didSelectRowAtIndexPath(platform::TableView& tableView, IndexPath indexPath)
{
    // Asks the table for the cell already at this row, which is not the data source method above.
    // The pick is the item that cell shows; a row with no cell or no item is ignored.
    auto cell = std::dynamic_pointer_cast<QKVFilterListItemCell>(tableView.cellForRowAtIndexPath(indexPath));
    if (!cell || !cell->item()) return;
    const auto item = cell->item();
    // The delegate is held weakly, and a pick made after it has gone is dropped.
    if (auto delegate = filterListDelegate())
        delegate->selectedItemInFilterList(item, item->whetherRequest, false);
}
