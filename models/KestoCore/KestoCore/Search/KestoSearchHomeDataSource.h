#pragma once

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoListDataSource.h"

// The rows of the suggestion table and of the search page's results: history and
// suggestion rows get their cells, deal rows the deal cells, every other row the list's choice.
class KestoSearchHomeDataSource : public KestoListDataSource {
public:
    using KestoListDataSource::KestoListDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
