#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// Daily-ten items in daily-ten rows; anything else as the framework maps it.
class KestoDailyTenDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
