#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// The detail page's rows: deal, text, disclaimer and winner rows, the load-more row, the
// SKU rows, the embedded web row and the auction's bid rows.
class KestoPointDetailDealDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
