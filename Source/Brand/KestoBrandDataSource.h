#pragma once

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"

// The brand lists' rows: brand cards, brand deal grid rows, the load-more row, and the
// deal lists' other rows as they show them.
class KestoBrandDataSource : public KestoDealListDataSource {
public:
    using KestoDealListDataSource::KestoDealListDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
