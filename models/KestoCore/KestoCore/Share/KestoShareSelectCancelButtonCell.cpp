/*
 * Shows the cancel item's text on a button that fills the row. The cell attaches no action itself;
 * the sheet does that each time the cell is about to be displayed.
 */
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCancelButtonCell.h"

#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "platform/ui/Button.h"

using namespace platform;

KestoShareSelectCancelButtonCell::KestoShareSelectCancelButtonCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
    , cancelButton_(Button::make())
{
    contentView()->addSubview(cancelButton_);
}

void KestoShareSelectCancelButtonCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const Rect bounds = this->bounds();
    // The button stops 2 points above the row's bottom edge: 45 high in the 47-point row.
    cancelButton_->setFrame({0, 0, bounds.size.width, bounds.size.height - 2});
}

void KestoShareSelectCancelButtonCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    removeLineLayer();
    auto item = std::dynamic_pointer_cast<KestoShareSelectCancelButtonItem>(object);
    // An object of another type keeps the earlier title, though its line is already removed.
    if (!item) return;
    cancelButton_->setTitleColor(Color::fromRGB(0x333333), ControlStateNormal);
    cancelButton_->setTitleColor(Color::fromRGB(0xFEE1E4), ControlStateHighlighted);
    cancelButton_->setTitle(item->text, ControlStateNormal);
}
