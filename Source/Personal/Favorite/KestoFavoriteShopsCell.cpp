/*
 * Shows the shop of a favourite item's deal. The constructor creates the views without frames,
 * setObject fills them and decides which are hidden, and layoutSubviews gives them fixed places
 * that do not depend on the shop. Because cells are reused, setObject sets the hidden flags both
 * ways instead of only hiding.
 */
#include "Source/Personal/Favorite/KestoFavoriteShopsCell.h"

#include "Source/Personal/Favorite/KestoDealPriceRowCell.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteShopsItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// Null for an unknown credit name, which the caller takes as a sign to keep the present icons.
const char* creditPicture(std::int32_t creditName)
{
    switch (creditName) {
    case 0: return "bundle://redheart@2x.png";
    case 1: return "bundle://diamond@2x.png";
    case 2: return "bundle://bluecrown@2x.png";
    case 3: return "bundle://yellowcrown@2x.png";
    default: return nullptr;
    }
}

} // namespace

KestoFavoriteShopsCell::KestoFavoriteShopsCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    shopImageView_ = QKImageView::make(Rect {});
    shopNameLabel_ = KestoRowLabel(Rect {}, 14, 0x242424);
    goodsCountLabel_ = KestoRowLabel(Rect {}, 12, 0x767676);
    favorableRateLabel_ = KestoRowLabel(Rect {}, 12, 0x767676);
    tianmao_ = QKImageView::make(Rect {});
    contentView()->addSubview(shopImageView_);
    contentView()->addSubview(shopNameLabel_);
    contentView()->addSubview(goodsCountLabel_);
    contentView()->addSubview(favorableRateLabel_);
    contentView()->addSubview(tianmao_);
    // The icons are made once here; setObject later hides or shows them and never adds or removes
    // one.
    for (auto& grade : grades_) {
        grade = QKImageView::make(Rect {});
        contentView()->addSubview(grade);
    }
}

void KestoFavoriteShopsCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoFavoriteShopsItem>(object);
    // Each link may be missing: another item class, an item without a deal, or a deal without a
    // shop all end in null.
    const auto shop = item && item->dealVo ? item->dealVo->shopVo : nullptr;
    // Leaves before touching a view, so the cell keeps the contents it had.
    if (!shop) return;

    shopImageView_->setImage(nullptr, false);
    shopImageView_->setUrlPath(std::nullopt);
    shopImageView_->setDefaultImage(KestoBundlePicture("bundle://common_list_default@2x.png"));
    if (shop->picUrl && !shop->picUrl->empty())
        shopImageView_->setUrlPath(shop->picUrl);
    else
        shopImageView_->setImage(KestoBundlePicture("bundle://posts_list_default@2x.png"), false);

    shopNameLabel_->setText(shop->name);
    goodsCountLabel_->setText(stringWithFormat("宝贝数量：%d", shop->itemsCount));
    goodsCountLabel_->setHidden(shop->itemsCount == 0);
    favorableRateLabel_->setText(stringWithFormat("好评率：%@", shop->rate.value_or("")));
    favorableRateLabel_->setHidden(!shop->rate || shop->rate->empty());

    // The mark shows when both the goods count and the credit offset are zero. It stands where the
    // count label is, which is hidden at a count of zero.
    tianmao_->setHidden(!(shop->itemsCount == 0 && shop->shopCreditOffset == 0));
    if (!tianmao_->isHidden()) tianmao_->setImage(KestoBundlePicture("bundle://cat@2x.png"), false);

    // Offsets outside 0 to 5 and unknown credit names leave the icons as they were.
    const std::int32_t shown = shop->shopCreditOffset;
    // An offset of 3 shows icons 0 to 2 and hides 3 and 4; an offset of 0 hides all five.
    if (shown >= 0 && shown <= 5)
        for (int i = 0; i < 5; ++i)
            grades_[i]->setHidden(i >= shown);
    // The picture goes to all five icons, hidden ones included, so the count and the kind of icon
    // can be set independently.
    if (const char* picture = creditPicture(shop->shopCreditName))
        for (auto& grade : grades_)
            grade->setImage(KestoBundlePicture(picture), false);

    setBackgroundColor(Color::white());
    contentView()->setBackgroundColor(Color::white());
}

void KestoFavoriteShopsCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    shopImageView_->setFrame(Rect {8, 9, 103, 68});
    shopNameLabel_->setFrame(Rect {118, 9, 91, 21});
    goodsCountLabel_->setFrame(Rect {118, 32, 129, 23});
    tianmao_->setFrame(Rect {118, 40, 20, 20});
    favorableRateLabel_->setFrame(Rect {118, 56, 113, 23});
    // Icons run from right to left: index 0 is at x 294 and index 4 at 294 - 72 = 222. Fewer icons
    // therefore stay aligned to the right.
    for (int i = 0; i < 5; ++i)
        grades_[i]->setFrame(Rect {294.0 - 18 * i, 9, 16, 16});
}
