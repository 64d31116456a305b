/*
 * Extends the deal list's data source with one override, which maps outfit rows to their cell;
 * constructors are inherited unchanged.
 */
#pragma once

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"

// Outfit rows and the load-more row.
class KestoVFittingRoomTopicContentDataSource : public KestoDealListDataSource {
public:
    using KestoDealListDataSource::KestoDealListDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
