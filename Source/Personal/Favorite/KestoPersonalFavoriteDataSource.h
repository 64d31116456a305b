#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// The rows of both favourite lists: deal rows, grid rows, shop rows and the load-more row.
class KestoPersonalFavoriteDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
