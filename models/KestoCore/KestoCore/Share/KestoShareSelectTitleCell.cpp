/*
 * Shows the title item's text as a centred grey label across the whole row.
 */
#include "models/KestoCore/KestoCore/Share/KestoShareSelectTitleCell.h"

#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "platform/ui/Label.h"

using namespace platform;

KestoShareSelectTitleCell::KestoShareSelectTitleCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
    , tipLabel_(Label::make())
{
    tipLabel_->setFont(Font::systemFont(14));
    tipLabel_->setTextAlignment(TextAlignment::Center);
    contentView()->addSubview(tipLabel_);
}

void KestoShareSelectTitleCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    removeLineLayer();
    auto item = std::dynamic_pointer_cast<KestoShareSelectTitleItem>(object);
    // An object of another type leaves the label's earlier text in place; the line is gone either
    // way.
    if (!item) return;
    tipLabel_->setTextColor(Color::fromRGB(0xBBBBBB));
    tipLabel_->setText(item->text);
}

void KestoShareSelectTitleCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    // The label is sized here, not in the constructor, so it follows the content view whenever the
    // row's width changes.
    tipLabel_->setFrame(contentView()->bounds());
}
