#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// The heart wish rows with their bubble cell; other objects as the framework's source shows them.
class KestoHeartWishListDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
