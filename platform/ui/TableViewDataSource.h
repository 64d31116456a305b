#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace platform {

class TableView;

// Where a table's rows come from. Optional answers return nullopt by default: the data
// source does not answer, and the table does what it does without one.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath indexPath) = 0;
    virtual std::optional<std::string> titleForHeaderInSection(TableView&, int /*section*/)
    {
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForFooterInSection(TableView&, int /*section*/)
    {
        return std::nullopt;
    }
    virtual bool canEditRowAtIndexPath(TableView&, IndexPath) { return true; }
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, IndexPath) { }
};

} // namespace platform
