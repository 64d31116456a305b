/*
 * Declares the data source that gives each kind of share sheet item its own cell class.
 */
#pragma once

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoListDataSource.h"

// The sheet's three rows and their cells.
class KestoShareSelectDataSource : public KestoListDataSource {
public:
    using KestoListDataSource::KestoListDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
