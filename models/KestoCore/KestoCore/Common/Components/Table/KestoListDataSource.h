#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// One section of rows where load-more items get the load-more row and every other object
// the framework's choice.
class KestoListDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
