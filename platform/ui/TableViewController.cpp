/*
 * Builds the table as the controller's own view, names the controller as its data source and
 * delegate, and clears the table's selection on appearance when that setting is on.
 */
#include "platform/ui/TableViewController.h"

#include "platform/device/Screen.h"

namespace platform {

TableViewController::TableViewController(MakeKey key, TableViewStyle style)
    : ViewController(key)
    , style_(style)
{
}

std::shared_ptr<TableView> TableViewController::tableView()
{
    return std::dynamic_pointer_cast<TableView>(view());
}

void TableViewController::loadView()
{
    auto table = TableView::make(screenBounds(), style_);
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDataSource(weakAs<TableViewDataSource>());
    table->setDelegate(weakAs<TableViewDelegate>());
    setView(table);
}

void TableViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (!clearsSelectionOnViewWillAppear_) return;
    auto table = tableView();
    // The cast in tableView() gives null when the view is some other type, and then there is no
    // selection to clear.
    if (!table) return;
    for (IndexPath ip : table->indexPathsForSelectedRows())
        table->deselectRowAtIndexPath(ip, animated);
}

} // namespace platform
