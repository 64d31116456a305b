#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}
class QKImageView;
class QKVFilterListItem;

// The cell of a drop-down row: its own title and count labels over a clear background.
class QKVFilterListItemCell : public platform::TableViewCell {
public:
    explicit QKVFilterListItemCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    const std::shared_ptr<QKVFilterListItem>& item() const { return item_; }
    virtual void setObject(std::shared_ptr<QKVFilterListItem> item) { item_ = std::move(item); }
    const std::shared_ptr<platform::Label>& itemTextLabel() const { return itemTextLabel_; }
    const std::shared_ptr<platform::Label>& numTextLabel() const { return numTextLabel_; }
    const std::shared_ptr<QKImageView>& leftImg() const { return leftImg_; }

    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;

private:
    void lightLabels();

    std::shared_ptr<QKVFilterListItem> item_;
    std::shared_ptr<platform::Label> itemTextLabel_;
    std::shared_ptr<platform::Label> numTextLabel_;
    std::shared_ptr<QKImageView> leftImg_;
};

// A sort option: its name centred, white on the red pill while selected.
class QKVFilterListSubSortItemCell : public QKVFilterListItemCell {
public:
    using QKVFilterListItemCell::QKVFilterListItemCell;

    void layoutSubviews() override;
};
