#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// One section of deal rows: list rows, grid rows and the load-more row, other objects
// as the framework's source shows them.
class KestoDealListDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;

    // The deal row kinds' cells; nullopt for any other object.
    static std::optional<QKCellClass> dealCellClassForObject(const std::shared_ptr<platform::Object>& object);
};
