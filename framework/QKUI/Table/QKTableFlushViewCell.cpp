#include "framework/QKUI/Table/QKTableFlushViewCell.h"

#include "framework/QKUI/Table/QKTableItem.h"
#include "framework/QKUI/Table/QKUICellBackgroundView.h"

QKTableFlushViewCell::QKTableFlushViewCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewBaseCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

std::shared_ptr<platform::Object> QKTableFlushViewCell::object() const
{
    if (item_) return item_;
    return view_;
}

void QKTableFlushViewCell::setObject(std::shared_ptr<platform::Object> object)
{
    if (object && (object == view_ || object == item_)) return;
    if (view_) view_->removeFromSuperview();
    if (auto view = std::dynamic_pointer_cast<platform::View>(object)) {
        view_ = view;
    } else if (auto item = std::dynamic_pointer_cast<QKTableViewItem>(object)) {
        item_ = item;
        view_ = item->view;
    }
    if (view_) contentView()->addSubview(view_);
}

void QKTableFlushViewCell::layoutSubviews()
{
    QKTableViewBaseCell::layoutSubviews();
    if (view_) view_->setFrame(contentView()->bounds());
}

QKTableFlushViewBorderCell::QKTableFlushViewBorderCell(
    MakeKey key, platform::TableViewCellStyle, std::string reuseIdentifier)
    : QKTableFlushViewCell(key, platform::TableViewCellStyle::Subtitle, std::move(reuseIdentifier))
{
    setBackgroundView(platform::makeShared<QKUICellBackgroundView>(platform::Rect::zero()));
}

std::shared_ptr<QKUICellBackgroundView> QKTableFlushViewBorderCell::cellBackgroundView() const
{
    return std::dynamic_pointer_cast<QKUICellBackgroundView>(backgroundView());
}

void QKTableFlushViewBorderCell::setPosition(int position)
{
    if (auto view = cellBackgroundView()) view->setPosition(position);
}
