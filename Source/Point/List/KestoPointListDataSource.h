#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// The points-mall list rows: exchange, raffle and auction rows and the load-more row.
class KestoPointListDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
