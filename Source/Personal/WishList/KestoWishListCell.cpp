/*
 * Shows one wish word in a swipeable table row and styles the row's menu button for deleting. The
 * table hands over an object through setObject, which lets the base store it, reads it back as a
 * wish row and refreshes both label and button.
 */
#include "Source/Personal/WishList/KestoWishListCell.h"

#include "Source/Personal/WishList/KestoWishListItem.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

// The label's frame here is provisional; layoutSubviews fits it to the real content size.
KestoWishListCell::KestoWishListCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoMenuCell(key, style, std::move(reuseIdentifier))
{
    setAccessoryType(TableViewCellAccessoryType::None);
    wishWordLabel_ = Label::make(Rect {15, 0, 280, rowHeight});
    wishWordLabel_->setFont(Font::systemFont(15));
    wishWordLabel_->setTextColor(Color::fromRGB(0x333333));
    contentView()->addSubview(wishWordLabel_);
}

// Null when the cell holds no object or one of another type.
std::shared_ptr<KestoWishListItem> KestoWishListCell::wishItem() const
{
    return std::dynamic_pointer_cast<KestoWishListItem>(item());
}

void KestoWishListCell::setObject(std::shared_ptr<Object> object)
{
    KestoMenuCell::setObject(std::move(object));
    auto row = wishItem();
    // A row without a wish sets no text, which clears the word a reused cell showed before.
    wishWordLabel_->setText(row && row->wishVo ? row->wishVo->displayWord : std::nullopt);
    resetMenuButton();
}

void KestoWishListCell::resetMenuButton()
{
    auto button = menuButton1();
    // The base may have no menu button to style, so this can be called at any time.
    if (!button) return;
    button->setTitle(std::string("删除"), ControlStateNormal);
    button->titleLabel()->setFont(Font::boldSystemFont(13));
    button->setTitleColor(Color::white(), ControlStateNormal);
    button->setBackgroundColor(Color::make(0.87, 0.14, 0.26, 1));
}

void KestoWishListCell::layoutSubviews()
{
    KestoMenuCell::layoutSubviews();
    const Size size = contentView()->bounds().size;
    wishWordLabel_->setFrame(Rect {15, 0, size.width - 30, size.height});
}
