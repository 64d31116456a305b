#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// Titled sections of deal rows, mapped as KestoDealListDataSource maps them.
class KestoDealSectionDataSource : public QKSectionedDataSource {
public:
    using QKSectionedDataSource::QKSectionedDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
