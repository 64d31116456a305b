#pragma once

#include <memory>

#include "framework/QKUI/Table/QKTableViewCell.h"

class QKTableViewItem;

// A cell whose content is a whole view, given directly or through a QKTableViewItem.
class QKTableFlushViewCell : public QKTableViewBaseCell {
public:
    explicit QKTableFlushViewCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    const std::shared_ptr<platform::View>& view() const { return view_; }
    const std::shared_ptr<QKTableViewItem>& item() const { return item_; }
    // The item when set, else the view.
    std::shared_ptr<platform::Object> object() const override;
    // Anything that is neither a view nor an item leaves the shown view as it is.
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::View> view_;
    std::shared_ptr<QKTableViewItem> item_;
};

// A flush cell of a grouped list, with the drawn background. Always the subtitle style.
class QKTableFlushViewBorderCell : public QKTableFlushViewCell {
public:
    explicit QKTableFlushViewBorderCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    void setPosition(int position);
    std::shared_ptr<QKUICellBackgroundView> cellBackgroundView() const;
};
