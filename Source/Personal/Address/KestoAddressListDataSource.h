#pragma once

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"

// Address rows and the load-more row; anything else as the deal lists show it.
class KestoAddressListDataSource : public KestoDealListDataSource {
public:
    using KestoDealListDataSource::KestoDealListDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
