#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// The personal-centre rows in sections: normal items in their cells (made from the cell's
// layout file when none is pooled), anything else as the base chooses.
class KestoPersonalDataSource : public QKSectionedDataSource {
public:
    using QKSectionedDataSource::QKSectionedDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, platform::IndexPath indexPath) override;
};
