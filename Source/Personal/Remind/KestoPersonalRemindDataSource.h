#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// Reminder rows and the load-more row; other objects as the framework's source shows them.
class KestoPersonalRemindDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
