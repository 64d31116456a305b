#pragma once

#include <memory>

#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoTag/Model/KestoTagItems.h"

// The data source of the three tables of the category tab.
class KestoTagDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;

    std::weak_ptr<KestoTagRightTarget> tagVcl;

    QKCellClass cellClassForObject(
        platform::TableView&, const std::shared_ptr<platform::Object>& object) override;
    void willAppearAtIndexPath(
        platform::TableView&, platform::TableViewCell& cell, platform::IndexPath) override;
};
