/*
 * Shows a favourite goods item as a shared deal row with two more badges. setObject fills the
 * shared views through showDeal and asks for layout; layoutSubviews then reads the deal again from
 * the held object to set the badge pictures and their places.
 */
#include "Source/Personal/Favorite/KestoFavoriteGoodCell.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteGoodsItem.h"
#include "platform/ui/ImageView.h"

using namespace platform;

namespace {

// Null when the object is null, of another class, or has no deal; callers must check.
std::shared_ptr<KestoDealVo> dealOf(const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoFavoriteGoodsItem>(object);
    return item ? item->dealVo : nullptr;
}

} // namespace

KestoFavoriteGoodCell::KestoFavoriteGoodCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoDealPriceRowCell(
        key, style, std::move(reuseIdentifier), Layout {Rect {10, 8, 84, 70}, 57, 61, Rect {210, 62, 100, 16}})
{
    fanjifenImageView_ = ImageView::make(Rect {121, 46, 43, 10});
    huiyuangouImageView_ = ImageView::make(Rect {121, 46, 43, 10});
    contentView()->addSubview(fanjifenImageView_);
    contentView()->addSubview(huiyuangouImageView_);
}

void KestoFavoriteGoodCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    if (auto deal = dealOf(object)) showDeal(*deal, deal->normalImageUrl);
    // Needed because the badges are filled in layoutSubviews and would otherwise still show the
    // previous deal's.
    setNeedsLayout();
}

void KestoFavoriteGoodCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const auto deal = dealOf(object());
    const bool points = deal && deal->isFanjifen;
    const bool member = deal && deal->isHuiyuangou;
    const bool shipping = deal && deal->isBaoyou;
    fanjifenImageView_->setImage(points ? KestoBundlePicture("bundle://deal_l_integral@2x.png") : nullptr);
    huiyuangouImageView_->setImage(member ? KestoBundlePicture("bundle://deal_l_member@2x.png") : nullptr);
    huiyuangouImageView_->setFrame(Rect {points ? 172.0 : 121.0, 46, 43, 10});
    baoyouImageView_->setImage(shipping ? KestoBundlePicture("bundle://deal_l_baoyou.png") : nullptr);
    // Counts the badges to the left of free shipping: none puts it at 121, one at 172, both at
    // 222.
    const int before = int(points) + int(member);
    baoyouImageView_->setFrame(Rect {before == 0 ? 121.0 : before == 1 ? 172.0 : 222.0, 46, 33, 10});
}
