/*
 * Builds and refills the views that the deal rows have in common. The constructor creates the
 * views from a Layout and puts them in the content view, and showDeal then rewrites text, pictures
 * and frames for one deal. It may run many times on one cell, so it also clears what the previous
 * deal left behind. The sale-state and free-shipping pictures are created here but not filled by
 * showDeal, so a derived row has to set them itself.
 */
#include "Source/Personal/Favorite/KestoDealPriceRowCell.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

constexpr std::uint32_t red = 0xFF4E35;

} // namespace

ImagePtr KestoBundlePicture(const char* address)
{
    return QKURLCache::sharedCache()->imageForURL(address);
}

std::shared_ptr<Label> KestoRowLabel(const Rect& frame, double size, std::uint32_t colour)
{
    auto text = Label::make(frame);
    text->setFont(Font::systemFont(size));
    text->setTextColor(Color::fromRGB(colour));
    text->setBackgroundColor(Color::clear());
    return text;
}

KestoDealPriceRowCell::KestoDealPriceRowCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier, const Layout& layout)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
    , decimalY_(layout.decimalY)
{
    // The nib's views, as code.
    dealImageView_ = QKImageView::make(layout.picture);
    // The corner picture shares its origin with the deal picture, so it moves along with whatever
    // Layout a row kind passes.
    stateImageView_ = ImageView::make(Rect {layout.picture.origin.x, layout.picture.origin.y, 36, 36});
    titleLabel_ = KestoRowLabel(Rect {104, layout.picture.origin.y - 2, 206, 36}, 14, 0x242424);
    titleLabel_->setNumberOfLines(2);
    baoyouImageView_ = ImageView::make(Rect {121, 46, 33, 10});
    priceTagLabel_ = KestoRowLabel(Rect {112, layout.priceY + 8, 16, 18}, 12, red);
    priceTagLabel_->setText(std::string("￥"));
    priceLabel_ = KestoRowLabel(Rect {128, layout.priceY, 16, 26}, 20, red);
    priceDecimalLabel_ = KestoRowLabel(Rect {132, layout.decimalY, 36, 18}, 15, red);
    listPriceLabel_ = KestoRowLabel(layout.listPrice, 12, 0x767676);
    // Starts with no width, since the strike's length depends on the list price text and is set in
    // showDeal.
    deleteLineImageView_
        = ImageView::make(Rect {layout.listPrice.origin.x, layout.listPrice.origin.y + 10, 0, 1});
    zhuanxiangImageView_ = ImageView::make(Rect {265, 56, 45, 18});
    // The order is the stacking order: the state corner comes after the deal picture and the
    // strike after the list price, so that each is drawn on top of the other.
    for (const std::shared_ptr<View>& sub : std::initializer_list<std::shared_ptr<View>> {dealImageView_,
             stateImageView_, titleLabel_, baoyouImageView_, priceTagLabel_, priceLabel_, priceDecimalLabel_,
             listPriceLabel_, deleteLineImageView_, zhuanxiangImageView_})
        contentView()->addSubview(sub);
}

// The stock flag counts only once the sale has begun. A missing begin time gives the not-begun
// picture whatever oos says.
const char* KestoDealPriceRowCell::statePictureAddress(
    const std::optional<std::string>& beginTime, std::int32_t oos)
{
    if (beginTime && KestoUtil::isDayuCurrentDate(*beginTime, "yyyy-MM-dd HH:mm:ss"))
        return oos ? "bundle://deal_l_buyend@2x.png" : "bundle://deal_l_buying@2x.png";
    return "bundle://deal_l_nobuy@2x.png";
}

void KestoDealPriceRowCell::showDeal(const KestoDealVo& deal, const std::optional<std::string>& pictureUrl)
{
    // Setting a null image takes the badge off a reused row whose new deal is not exclusive.
    zhuanxiangImageView_->setImage(
        deal.isZhuanxiang ? KestoBundlePicture("bundle://deal_b_only@2x.png") : nullptr);

    // The old picture and address go before the new address comes in, so a reused row does not
    // keep the previous deal's picture.
    dealImageView_->setImage(nullptr, false);
    dealImageView_->setUrlPath(std::nullopt);
    dealImageView_->setDefaultImage(KestoBundlePicture("bundle://common_list_default@2x.png"));
    dealImageView_->setUrlPath(pictureUrl);

    titleLabel_->setTextColor(Color::fromRGB(0x242424));
    titleLabel_->setText(deal.title);

    priceTagLabel_->setTextColor(Color::fromRGB(red));
    // A price of 199 becomes "1.99": yuan "1" is 16 wide and ".99" starts at 132 + 12 = 144. A
    // price of 12850 becomes "128.5": yuan is 48 wide and ".5" starts at 168.
    const std::string price = FenToYuanFormat(deal.price);
    const auto dot = price.find('.');
    // Without a dot, find gives npos and substr returns the whole text, so a whole price lands
    // entirely in the yuan label.
    const std::string yuan = price.substr(0, dot);
    const auto yuanLength = double(utf16Length(yuan));
    priceLabel_->setTextColor(Color::fromRGB(red));
    priceLabel_->setText(yuan);
    Rect priceFrame = priceLabel_->frame();
    priceFrame.size.width = 16 * yuanLength;
    priceLabel_->setFrame(priceFrame);
    priceDecimalLabel_->setTextColor(Color::fromRGB(red));
    if (dot != std::string::npos) {
        priceDecimalLabel_->setText("." + price.substr(dot + 1));
        Rect decimalFrame = priceDecimalLabel_->frame();
        decimalFrame.origin = Point {132 + 12 * yuanLength, decimalY_};
        priceDecimalLabel_->setFrame(decimalFrame);
    } else {
        // Empties the decimals of the previous deal; the label's frame stays where it was.
        priceDecimalLabel_->setText(std::string());
    }

    const std::string listYuan = FenToYuanFormat(deal.listPrice);
    listPriceLabel_->setTextColor(Color::fromRGB(0x767676));
    listPriceLabel_->setText(stringWithFormat(
        "￥%@  %@折", listYuan, ComputeDiscount(float(deal.listPrice), float(deal.price))));

    const Rect listFrame = listPriceLabel_->frame();
    // Measured from the list price alone, so the discount behind it is not struck. "29.9" gives 4
    // * 8 + 7 = 39, and "399" gives 3 * 8 + 12 = 36.
    const double strike
        = 8 * double(utf16Length(listYuan)) + (listYuan.find('.') == std::string::npos ? 12 : 7);
    deleteLineImageView_->setFrame(Rect {listFrame.origin.x, listFrame.origin.y + 10, strike, 1});
    deleteLineImageView_->setBackgroundColor(Color::fromRGB(0xD1D1D1));

    setBackgroundColor(Color::white());
    contentView()->setBackgroundColor(Color::white());
    setAccessoryType(TableViewCellAccessoryType::None);
}
