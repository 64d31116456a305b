#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace platform {

// A screen whose view is a table of the screen's size, with the screen as its data
// source and delegate. The rows come from the subclass (none by default). Main thread.
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    explicit TableViewController(MakeKey key, TableViewStyle style = TableViewStyle::Plain);

    // Loads the view.
    std::shared_ptr<TableView> tableView();
    TableViewStyle tableViewStyle() const { return style_; }
    // On each appearance the selected rows are deselected (the default).
    bool clearsSelectionOnViewWillAppear() const { return clearsSelectionOnViewWillAppear_; }
    void setClearsSelectionOnViewWillAppear(bool clears) { clearsSelectionOnViewWillAppear_ = clears; }

    void loadView() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(TableView&, int) override { return 0; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) override { return nullptr; }

private:
    TableViewStyle style_;
    bool clearsSelectionOnViewWillAppear_ = true;
};

} // namespace platform
