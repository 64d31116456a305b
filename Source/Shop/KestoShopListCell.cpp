/*
 * Lays out a shop row once, at fixed frames in the constructor, and then refills the same views
 * for each item. setObject sets the texts and pictures and decides which labels show, while
 * resetMenuButton picks the heart from the favourite ids as they are at that call. prepareForReuse
 * clears pictures and texts but not the hidden flags or the stars, which the next setObject with a
 * shop sets again.
 */
#include "Source/Shop/KestoShopListCell.h"

#include "Source/Shop/KestoShopListItem.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/RatingView/KestoRatingView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListPictures.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Font;
using platform::Rect;
using platform::Value;

namespace {

platform::ImagePtr picture(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

std::shared_ptr<platform::Label> label(const Rect& frame, double size, unsigned rgb)
{
    auto l = platform::Label::make(frame);
    l->setFont(Font::systemFont(size));
    l->setTextColor(Color::fromRGB(rgb));
    return l;
}

} // namespace

KestoShopListCell::KestoShopListCell(MakeKey key, platform::TableViewCellStyle style, std::string id)
    : KestoMenuCell(key, style, std::move(id))
{
    auto content = contentView();
    // The row is opaque white over the sliding row's grey, which shows only beside a
    // row swiped open.
    auto backdrop = platform::View::make(Rect::make(0, 0, bounds().size.width, bounds().size.height));
    backdrop->setBackgroundColor(Color::white());
    // Lets the backdrop grow with the row, which may get its real size only after it is built.
    backdrop->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    content->addSubview(backdrop);
    shopImageView_ = QKImageView::make(Rect::make(10, 10, 68, 68));
    // Sits on the top left corner of the shop picture and is added after it, so it is drawn above.
    tianMaoImageView_ = QKImageView::make(Rect::make(10, 10, 10, 10));
    shopTitleLabel_ = label(Rect::make(88, 10, 220, 18), 14, 0x333333);
    rateView_ = KestoRatingView::make(Rect::make(88, 34, 70, 12));
    // The count and the rate share one line: 88 to 198 and 198 to 308, ending where the title
    // ends.
    countLabel_ = label(Rect::make(88, 54, 110, 14), 11, 0xA0A0A0);
    rateLabel_ = label(Rect::make(198, 54, 110, 14), 11, 0xA0A0A0);
    for (const std::shared_ptr<platform::View>& view :
        std::initializer_list<std::shared_ptr<platform::View>> {
            shopImageView_, tianMaoImageView_, shopTitleLabel_, rateView_, countLabel_, rateLabel_})
        content->addSubview(view);
}

std::shared_ptr<KestoShopListItem> KestoShopListCell::shopItem() const
{
    // Null for no item or one of another type; both users of it then leave the row's views alone.
    return std::dynamic_pointer_cast<KestoShopListItem>(item());
}

void KestoShopListCell::setObject(std::shared_ptr<platform::Object> object)
{
    // The base class goes first because shopItem() below reads the item through it.
    KestoMenuCell::setObject(object);
    auto row = shopItem();
    if (!row || !row->shopVo) return;
    const auto& shop = *row->shopVo;
    rateView_->setBackgroundColor(Color::clear());

    shopImageView_->setDefaultImage(picture(KestoDealListPictures::postsDefault));
    // An absent and an empty address are treated alike: both load the bundled default picture, so
    // a reused row does not keep the former shop's.
    const bool hasPicture = shop.picUrl && !shop.picUrl->empty();
    shopImageView_->setUrlPath(hasPicture ? *shop.picUrl : std::string(KestoDealListPictures::postsDefault));
    shopTitleLabel_->setText(shop.name);

    // Set both ways on each fill: a label hidden for a count of 0 has to come back when the row is
    // reused for a shop with 12.
    countLabel_->setHidden(shop.itemsCount <= 0);
    if (shop.itemsCount > 0)
        countLabel_->setText(platform::stringWithFormat("宝贝数量：%d", shop.itemsCount));
    const bool noRate = !shop.rate || shop.rate->empty();
    rateLabel_->setHidden(noRate);
    // The rate is text and goes in as it came, percent sign included: "99.5%" gives "好评率：99.5%".
    if (!noRate) rateLabel_->setText(platform::stringWithFormat("好评率：%@", *shop.rate));
    tianMaoImageView_->setHidden(true);

    if (auto stars = rateView_->foregroundImageView()) stars->setImage(picture(KestoDealListPictures::stars));
    // Five steps make one star: steps 0 to 4 give none.
    rateView_->setRating(static_cast<double>(shop.shopCreditOffset / 5));
}

void KestoShopListCell::resetMenuButton()
{
    auto row = shopItem();
    auto button = menuButton1();
    // Without a shop or a button the heart keeps its last image.
    if (!row || !row->shopVo || !button) return;
    button->setBackgroundColor(Color::clear());
    const auto& ids = KestoDataModelSingleton::sharedInstance().favoriteShopIds();
    // The id list can be null, which counts as not a favourite.
    const bool favorite = ids && ids->containsObject(row->shopVo->shopId);
    button->setImage(
        picture(favorite ? KestoDealListPictures::favorite : KestoDealListPictures::favoriteNever),
        platform::ControlStateNormal);
}

void KestoShopListCell::prepareForReuse()
{
    KestoMenuCell::prepareForReuse();
    shopImageView_->unsetImage();
    tianMaoImageView_->unsetImage();
    // Clears the texts, so a shop without a name does not show the former one's.
    for (const auto& l : {shopTitleLabel_, countLabel_, rateLabel_})
        l->setText(std::nullopt);
}
