#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"

// The rows of the promotion home: the sale's category and tile rows by their own cells,
// the banner and separator rows as the home shows them, the deal rows and the load-more
// row as every deal list shows them.
class KestoPromotionHomeDataSource : public KestoDealListDataSource {
public:
    using KestoDealListDataSource::KestoDealListDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
