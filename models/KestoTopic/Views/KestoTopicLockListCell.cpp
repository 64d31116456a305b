/*
 * Measures, fills and lays out a deal cell that a lock may cover. The static height function needs
 * no cell and repeats the font, wrapping and gaps of the layout, so a change to one needs the same
 * change in the other. Filling stores texts and pictures and asks for layout, which sizes the
 * price badge from its text and judges the sale state again. Layout then chooses between lock and
 * mask button by the cell's tag and the page found through the waterfall, so both must be set
 * before it runs.
 */
#include "models/KestoTopic/Views/KestoTopicLockListCell.h"

#include <algorithm>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoTopic/Views/KestoImageView.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"

using namespace platform;

namespace {

ImagePtr picture(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

// Font size and wrapping must match titleLabel_, or the measured cell would not fit the drawn
// text. A missing or empty text counts as 0, not as one blank line.
double textHeight(const std::optional<std::string>& text, double width)
{
    if (!text || text->empty()) return 0;
    return sizeWithFont(*text, Font::systemFont(12), {width, kUnbounded}, LineBreakMode::CharWrap).height;
}

} // namespace

// The first match wins: a sold-out deal keeps that badge even if it has also expired. A missing or
// empty beginTime skips the start check, and nullptr means no badge.
const char* KestoTopicSaleStatePicture(const KestoDealVo& deal)
{
    if (deal.oos == 1) return "bundle://topic_list_sold_out@2x.png";
    if (deal.beginTime && !deal.beginTime->empty() && KestoUtil::isBeginStarted(deal))
        return "bundle://topic_list_no_start@2x.png";
    if (KestoUtil::isDealExpired(deal)) return "bundle://topic_list_expire@2x.png";
    return nullptr;
}

KestoTopicLockListCell::KestoTopicLockListCell(MakeKey key, const Rect& frame)
    : QKWaterfallViewCell(key, frame)
{
    // Later subviews lie above earlier ones, so the mask button starts at the bottom;
    // layoutSubviews lifts it or the lock button to the front.
    maskButton_ = KestoTabButton::make();
    addSubview(maskButton_);
    titleLabel_ = Label::make();
    titleLabel_->setTextColor(Color::fromRGB(0x848484));
    titleLabel_->setFont(Font::systemFont(12));
    titleLabel_->setLineBreakMode(LineBreakMode::CharWrap);
    titleLabel_->setNumberOfLines(0);
    addSubview(titleLabel_);
    defaultImageView_ = QKImageView::make();
    defaultImageView_->setDefaultImage(picture("bundle://common_saunter_default@2x.png"));
    defaultImageView_->setUserInteractionEnabled(false);
    addSubview(defaultImageView_);
    for (auto* view : {&imageView_, &saleStatus_}) {
        *view = QKImageView::make();
        (*view)->setBackgroundColor(Color::clear());
        (*view)->setUserInteractionEnabled(false);
        addSubview(*view);
    }
    priceMaskView_ = makeWithLayerClass<MaskedLayer, View>(Rect {});
    priceMaskView_->setBackgroundColor(Color::clear());
    priceImageView_ = KestoPriceImageView::make();
    priceImageView_->setClipsToBounds(true);
    priceImageView_->setBackgroundColor(Color::clear());
    priceMaskView_->addSubview(priceImageView_);
    addSubview(priceMaskView_);
    lockButton_ = Button::make();
    lockButton_->setBackgroundColor(Color::fromRGB(0x333333).withAlpha(0.4));
    lockButton_->setImage(picture("bundle://topic_list_lock@2x.png"), ControlStateNormal);
    lockButton_->setHidden(true);
    addSubview(lockButton_);
    maskLayer_ = ShapeLayer::make();
    if (auto masked = std::dynamic_pointer_cast<MaskedLayer>(priceMaskView_->layer()))
        masked->setMask(maskLayer_);
}

double KestoTopicLockListCell::pictureWidth()
{
    if (QKIsIPhone6()) return 152.0 * 375 / 320 + 2;
    if (QKIsIPhone6Plus()) return 152.0 * 414 / 320 + 2;
    return 152;
}

// Adds the picture, the text wrapped 11 points in from both sides, 8 points above it and 14 below.
// At w = 152 that is 177.33 + 22 plus the text. An object that is no deal gets a flat 200.
double KestoTopicLockListCell::heightForObject(const std::shared_ptr<Object>& object, double)
{
    auto deal = std::dynamic_pointer_cast<KestoDealVo>(object);
    if (!deal) return 200;
    double w = 152;
    if (QKIsIPhone6()) w = 152.0 * 375 / 320;
    if (QKIsIPhone6Plus()) w = 152.0 * 414 / 320;
    return w * 3.5 / 3 + textHeight(deal->recommendReason, w - 22) + 8 + 14;
}

// Null without a waterfall, or when its owner is no KestoTopicLockOwner; the cell then counts as
// unlocked.
std::shared_ptr<KestoTopicLockOwner> KestoTopicLockListCell::owner() const
{
    auto waterfall = waterfallView();
    return waterfall ? std::dynamic_pointer_cast<KestoTopicLockOwner>(waterfall->owner()) : nullptr;
}

void KestoTopicLockListCell::fill(QKWaterfallView& waterfall, std::shared_ptr<Object> object, int index)
{
    QKWaterfallViewCell::fill(waterfall, object, index);
    prepareForReuse();
    setBackgroundColor(Color::white());
    auto deal = std::dynamic_pointer_cast<KestoDealVo>(object);
    if (!deal) return;
    titleLabel_->setText(deal->recommendReason);
    imageView_->setUrlPath(deal->hd1ImageUrl);
    if (auto page = owner()) priceImageView_->setDefaultImage(page->priceImage());
    priceImageView_->priceLabel()->setText("¥ " + FenToYuanFormat(deal->price));
    soldOutCal(*deal);
    setNeedsLayout();
}

void KestoTopicLockListCell::soldOutCal(const KestoDealVo& deal)
{
    // Hidden before the choice, so a reused cell whose new deal has no badge does not keep showing
    // the old one.
    saleStatus_->setHidden(true);
    if (const char* badge = KestoTopicSaleStatePicture(deal)) {
        saleStatus_->setDefaultImage(picture(badge));
        saleStatus_->setHidden(false);
    }
}

void KestoTopicLockListCell::layoutSubviews()
{
    QKWaterfallViewCell::layoutSubviews();
    const Rect own = bounds();
    maskButton_->setFrame(own);
    const double W = pictureWidth();
    const double H = W * 3.5 / 3;
    imageView_->setFrame(Rect::make(0, 0, W, H));
    defaultImageView_->setFrame(Rect::make((W - 64) / 2, (H - 23) / 2, 64, 23));
    saleStatus_->setFrame(Rect::make(W / 2 - 34, H / 2 - 34, 68, 68));
    auto deal = std::dynamic_pointer_cast<KestoDealVo>(object());
    if (deal) soldOutCal(*deal);
    const Size price = sizeWithFont(priceImageView_->priceLabel()->text().value_or(""),
        priceImageView_->priceLabel()->font(), {kUnbounded, 29});
    // A price text under 24 points wide gets a fixed badge of 43, a wider one its width plus 15:
    // 40 gives 55.
    const double badge = price.width < 24 ? 43 : price.width + 15;
    // Flush with the cell's right edge and 15 points above the picture's bottom: H = 177.33 puts
    // the badge from 132.33 to 162.33. The mask below is rebuilt with it, because its path has to
    // follow the width of the current price.
    priceMaskView_->setFrame(Rect::make(own.size.width - badge, H - 30 - 15, badge, 30));
    priceImageView_->setFrame(Rect::make(0, 0, badge, 30));
    maskLayer_->setFrame(Rect::make(0, 0, badge, 30));
    maskLayer_->setPath(
        RoundedRectPath {Rect::make(0, 0, badge, 30), RectCornerTopLeft | RectCornerBottomLeft, {24, 24}});
    priceImageView_->baoyouLabel()->setText(
        deal && deal->isBaoyou ? std::optional<std::string>("包邮") : std::nullopt);
    const auto text = titleLabel_->text().value_or("");
    const Size title = text.empty()
        ? Size {}
        : sizeWithFont(text, titleLabel_->font(), {W - 22, kUnbounded}, LineBreakMode::CharWrap);
    titleLabel_->setFrame(Rect::make(11, H + 8, title.width, title.height));
    auto page = owner();
    // Tags 0 to 2 stay open and 3 is the first that can lock. This comes after soldOutCal, which
    // may have shown the sale badge that a locked cell hides. The button brought to the front is
    // the one that gets the taps.
    if (tag() >= lockedFrom && page && page->lockFlag()) {
        lockButton_->setHidden(false);
        bringSubviewToFront(lockButton_.get());
        saleStatus_->setHidden(true);
    } else {
        lockButton_->setHidden(true);
        bringSubviewToFront(maskButton_.get());
    }
    lockButton_->setFrame(own);
}

void KestoTopicLockListCell::prepareForReuse()
{
    QKWaterfallViewCell::prepareForReuse();
    imageView_->setImage(nullptr, false);
    saleStatus_->setDefaultImage(nullptr);
}
