#pragma once

#include <memory>

#include "framework/QKUI/Table/QKTableViewCell.h"

class QKActivityLabel;
class QKLoadingItem;

// The row shown while a page loads: a grey spinner and the item's text.
class QKLoadingCell : public QKTableViewCell {
public:
    explicit QKLoadingCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    const std::shared_ptr<QKActivityLabel>& activityLabel() const { return activityLabel_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<QKActivityLabel> activityLabel_;
};
