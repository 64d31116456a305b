#pragma once

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"

// The channel's rows: brand tiles, two-deal rows, the other-ages row, and the deal lists'
// other rows as they show them.
class KestoMuYingDataSource : public KestoDealListDataSource {
public:
    using KestoDealListDataSource::KestoDealListDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
