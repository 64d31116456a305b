#include "Source/Personal/Remind/KestoOpenGroupRemindCell.h"

#include "Source/Personal/Remind/KestoOpenGroupRemindItem.h"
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

ImagePtr bundlePicture(const char* address)
{
    return QKURLCache::sharedCache()->imageForURL(address);
}

std::shared_ptr<Label> label(const Rect& frame, double size, std::uint32_t colour)
{
    auto text = Label::make(frame);
    text->setFont(Font::systemFont(size));
    text->setTextColor(Color::fromRGB(colour));
    text->setBackgroundColor(Color::clear());
    return text;
}

} // namespace

KestoOpenGroupRemindCell::KestoOpenGroupRemindCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    // The nib's views, as code.
    dealImageView_ = QKImageView::make(Rect {10, 10, 84, 84});
    stateImageView_ = ImageView::make(Rect {10, 10, 36, 36});
    titleLabel_ = label(Rect {104, 8, 206, 36}, 14, 0x242424);
    titleLabel_->setNumberOfLines(2);
    baoyouImageView_ = ImageView::make(Rect {121, 46, 33, 10});
    priceTagLabel_ = label(Rect {112, 60, 16, 18}, 12, red);
    priceTagLabel_->setText(std::string("￥"));
    priceLabel_ = label(Rect {128, 52, 16, 26}, 20, red);
    priceDecimalLabel_ = label(Rect {132, 59, 36, 18}, 15, red);
    listPriceLabel_ = label(Rect {104, 80, 150, 16}, 12, 0x767676);
    deleteLineImageView_ = ImageView::make(Rect {104, 90, 0, 1});
    zhuanxiangImageView_ = ImageView::make(Rect {265, 56, 45, 18});
    fanjifenImageView_ = ImageView::make(Rect {265, 32, 45, 18});
    huiyuangouImageView_ = ImageView::make(Rect {215, 32, 45, 18});
    startTimeLabel_ = label(Rect {200, 80, 110, 16}, 12, red);
    startTimeLabel_->setTextAlignment(TextAlignment::Right);
    for (const std::shared_ptr<View>& sub : std::initializer_list<std::shared_ptr<View>> {dealImageView_,
             stateImageView_, titleLabel_, baoyouImageView_, priceTagLabel_, priceLabel_, priceDecimalLabel_,
             listPriceLabel_, deleteLineImageView_, zhuanxiangImageView_, fanjifenImageView_,
             huiyuangouImageView_, startTimeLabel_})
        contentView()->addSubview(sub);
}

const char* KestoOpenGroupRemindCell::statePictureAddress(
    const std::optional<std::string>& beginTime, std::int32_t oos)
{
    if (beginTime && KestoUtil::isDayuCurrentDate(*beginTime, "yyyy-MM-dd HH:mm:ss"))
        return oos ? "bundle://deal_l_buyend@2x.png" : "bundle://deal_l_buying@2x.png";
    return "bundle://deal_l_nobuy@2x.png";
}

void KestoOpenGroupRemindCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoOpenGroupRemindItem>(object);
    const auto deal = item ? item->dealVo : nullptr;
    if (!deal) return;

    zhuanxiangImageView_->setImage(
        deal->isZhuanxiang ? bundlePicture("bundle://deal_b_only@2x.png") : nullptr);

    startTimeLabel_->setTextColor(Color::fromRGB(red));
    startTimeLabel_->setText(
        deal->beginTime ? std::optional(utf16Substring(*deal->beginTime, 0, 16)) : std::nullopt);

    stateImageView_->setImage(bundlePicture(statePictureAddress(deal->beginTime, deal->oos)));

    dealImageView_->setImage(nullptr, false);
    dealImageView_->setUrlPath(std::nullopt);
    dealImageView_->setDefaultImage(bundlePicture("bundle://common_list_default@2x.png"));
    dealImageView_->setUrlPath(deal->hd4ImageUrl);

    titleLabel_->setTextColor(Color::fromRGB(0x242424));
    titleLabel_->setText(deal->title);

    priceTagLabel_->setTextColor(Color::fromRGB(red));
    const std::string price = FenToYuanFormat(deal->price);
    const auto dot = price.find('.');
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
        decimalFrame.origin = Point {132 + 12 * yuanLength, 59};
        priceDecimalLabel_->setFrame(decimalFrame);
    } else {
        priceDecimalLabel_->setText(std::string());
    }

    const std::string listYuan = FenToYuanFormat(deal->listPrice);
    listPriceLabel_->setTextColor(Color::fromRGB(0x767676));
    listPriceLabel_->setText(stringWithFormat(
        "￥%@  %@折", listYuan, ComputeDiscount(float(deal->listPrice), float(deal->price))));

    const Rect listFrame = listPriceLabel_->frame();
    const double strike
        = 8 * double(utf16Length(listYuan)) + (listYuan.find('.') == std::string::npos ? 12 : 7);
    deleteLineImageView_->setFrame(Rect {listFrame.origin.x, listFrame.origin.y + 10, strike, 1});
    deleteLineImageView_->setBackgroundColor(Color::fromRGB(0xD1D1D1));

    setBackgroundColor(Color::white());
    contentView()->setBackgroundColor(Color::white());
    setAccessoryType(TableViewCellAccessoryType::None);
}

void KestoOpenGroupRemindCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    auto item = std::dynamic_pointer_cast<KestoOpenGroupRemindItem>(object());
    if (item && item->dealVo && item->dealVo->isBaoyou) {
        baoyouImageView_->setImage(bundlePicture("bundle://deal_l_baoyou.png"));
        baoyouImageView_->setFrame(Rect {121, 46, 33, 10});
    } else {
        baoyouImageView_->setImage(nullptr);
    }
}
