#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// Coming-soon rows in their tiles' cells, the load-more row in its cell.
class KestoForenoticeDataSource : public QKSectionedDataSource {
public:
    using QKSectionedDataSource::QKSectionedDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
