#pragma once

#include <memory>
#include <optional>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"

// The rows of the home list: its head rows by their own cells, the deal rows and the
// load-more row as every deal list shows them.
class KestoHomeDataSource : public KestoDealListDataSource {
public:
    using KestoDealListDataSource::KestoDealListDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;

    // The head rows' cells; nullopt for any other object.
    static std::optional<QKCellClass> headCellClassForObject(const std::shared_ptr<platform::Object>& object);
};
