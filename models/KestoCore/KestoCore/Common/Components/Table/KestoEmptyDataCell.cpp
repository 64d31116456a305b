/*
 * Builds a one-label table row whose text comes from a KestoEmptyDataItem; the base cell runs
 * first in both overrides, and the label is then filled or fitted to the content view.
 */
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoEmptyDataCell.h"

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoEmptyDataItem.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

KestoEmptyDataCell::KestoEmptyDataCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    // The row's own layout: one centred grey line.
    auto label = Label::make();
    label->setFont(Font::systemFont(14));
    label->setTextColor(Color::fromRGB(0x848484));
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    contentView()->addSubview(label);
    // The content view owns the label; the member is weak, hence the null checks on
    // contentLabel().
    contentLabel_ = label;
}

void KestoEmptyDataCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoEmptyDataItem>(object);
    if (!item) return;
    // An item without content clears the label, so a reused row shows no old text.
    if (auto label = contentLabel()) label->setText(item->content);
    setBackgroundColor(Color::white());
    setAccessoryType(TableViewCellAccessoryType::None);
    setAccessoryView(nullptr);
}

void KestoEmptyDataCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const Size size = contentView()->bounds().size;
    // A 320-point content view gives a label from x 15, 290 wide.
    if (auto label = contentLabel()) label->setFrame(Rect::make(15, 0, size.width - 30, size.height));
}
