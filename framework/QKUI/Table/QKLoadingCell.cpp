#include "framework/QKUI/Table/QKLoadingCell.h"

#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/Label/QKActivityLabel.h"
#include "framework/QKUI/Table/QKTableItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

QKLoadingCell::QKLoadingCell(MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    activityLabel_ = QKActivityLabel::make(platform::Rect::zero(), 2, std::string());
    contentView()->addSubview(activityLabel_);
    setBackgroundView(platform::makeShared<platform::View>());
    activityLabel_->layer()->setBorderWidth(1.0);
    activityLabel_->layer()->setBorderColor(platform::Color::make(2.0 / 3, 2.0 / 3, 2.0 / 3, 1));
    activityLabel_->setBackgroundColor(platform::Color::white());
}

void QKLoadingCell::setObject(std::shared_ptr<platform::Object> object)
{
    QKTableViewCell::setObject(object);
    if (auto loading = std::dynamic_pointer_cast<QKLoadingItem>(item_))
        activityLabel_->label()->setText(loading->text);
}

void QKLoadingCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    auto loading = std::dynamic_pointer_cast<QKLoadingItem>(item_);
    if (!loading) return;
    double inset = QKGroupedTableCellInset();
    auto b = bounds();
    activityLabel_->setFrame(platform::Rect::make(
        loading->isGroupTable ? 0 : inset, 3, b.size.width - 2 * inset, b.size.height - 6));
}
