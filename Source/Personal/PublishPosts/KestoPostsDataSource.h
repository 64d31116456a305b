#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// The posts' rows: list rows and editor rows get their cells, others the base rule.
class KestoPostsDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
