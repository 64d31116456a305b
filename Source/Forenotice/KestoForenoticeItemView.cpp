/*
 * Builds and runs one deal tile: a clipped picture with a reminder panel inside it, and a white
 * strip of texts below. The panel's x position shows the reminder's state, and
 * resetRemindTimeLayout works it out afresh from the alert setting, the current time and the
 * reminder store. A tap repeats that check, then either calls the screen's block at once, slides
 * the panel and calls the block when the slide ends, or does nothing. The tile never writes to the
 * reminder store itself; that is left to the block.
 */
#include "Source/Forenotice/KestoForenoticeItemView.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Color;
using platform::Font;
using platform::Rect;

namespace {

// The panel: the clock, then the text on the red strip.
constexpr double kClockWidth = 30;
// The text gets what the clock leaves: 96 - 30 = 66 points, starting at x = 30.
constexpr double kPanelWidth = 96;
constexpr double kPanelHeight = 30;

std::shared_ptr<platform::Label> label(const Font& font, Color colour)
{
    auto l = platform::Label::make();
    l->setFont(font);
    l->setTextColor(colour);
    l->setBackgroundColor(Color::clear());
    return l;
}

} // namespace

std::shared_ptr<KestoForenoticeItemView> KestoForenoticeItemView::make(const Rect& frame)
{
    auto tile = platform::makeShared<KestoForenoticeItemView>(frame);
    // Runs after construction because build() takes a weak pointer to the tile, which needs a
    // shared owner. A tile made without this call has null subviews, and layoutSubviews would
    // dereference them.
    tile->build();
    return tile;
}

double KestoForenoticeItemView::scale()
{
    // The factors are 375 / 320 and 414 / 320, so the base sizes are those of a 320-point width.
    // There the pictures cover 6 to 157 and 163 to 314, which leaves 6 points free at the right
    // edge.
    if (QKIsIPhone6Plus()) return 1.29375;
    if (QKIsIPhone6()) return 1.171875;
    return 1;
}

void KestoForenoticeItemView::build()
{
    const double f = scale();
    ownerView_ = platform::View::make(Rect::make(0, 0, 157 * f, 176 * f + 47));
    ownerView_->setBackgroundColor(Color::clear());
    addSubview(ownerView_);
    setBackgroundColor(Color::fromRGB(0xF0F0F0));

    centerImageView_ = QKImageView::make();
    // Clipping is what hides the reminder panel: it is a child of the picture, and any part of it
    // beyond the right edge is not drawn.
    centerImageView_->setClipsToBounds(true);
    centerImageView_->setDefaultImage(
        QKURLCache::sharedCache()->imageForURL("bundle://common_grid_default@2x.png"));
    ownerView_->addSubview(centerImageView_);
    tiaomaoImageView_ = QKImageView::make(Rect::make(0, 0, 10, 10));
    tiaomaoImageView_->setBackgroundColor(Color::clear());
    tiaomaoImageView_->setHidden(true);
    centerImageView_->addSubview(tiaomaoImageView_);

    timeBackgroundView_ = platform::View::make();
    timeBackgroundView_->setBackgroundColor(Color::black().withAlpha(0.5));
    timeBackgroundView_->setHidden(true);
    centerImageView_->addSubview(timeBackgroundView_);
    timeLabel_ = label(Font::systemFont(11), Color::white());
    timeBackgroundView_->addSubview(timeLabel_);

    remindBackgroundView_ = platform::View::make(Rect::make(0, 0, kPanelWidth, kPanelHeight));
    remindBackgroundView_->setBackgroundColor(Color::clear());
    remindBackgroundView_->setHidden(true);
    alarmLabelBGView_ = platform::View::make(Rect::make(0, 0, kPanelWidth, kPanelHeight));
    alarmLabelBGView_->setBackgroundColor(Color::fromRGB(0xE63955));
    // The red strip goes in before the clock and the text so that it lies behind them.
    remindBackgroundView_->addSubview(alarmLabelBGView_);
    remindImageView_ = QKImageView::make(Rect::make(0, 0, kClockWidth, kPanelHeight));
    remindImageView_->setBackgroundColor(Color::clear());
    remindImageView_->setDefaultImage(QKURLCache::sharedCache()->imageForURL(alarmClock));
    remindBackgroundView_->addSubview(remindImageView_);
    remindLabel_ = label(Font::systemFont(13), Color::white());
    remindLabel_->setFrame(Rect::make(kClockWidth, 0, kPanelWidth - kClockWidth, kPanelHeight));
    remindBackgroundView_->addSubview(remindLabel_);
    centerImageView_->addSubview(remindBackgroundView_);

    bottomView_ = platform::View::make();
    bottomView_->setBackgroundColor(Color::white());
    ownerView_->addSubview(bottomView_);
    titleLabel_ = label(Font::systemFont(13), Color::fromRGB(0x444444));
    priceLabel_ = label(Font::systemFont(15), Color::fromRGB(0xE63B53));
    listPriceLabel_ = KestoDeleteLineLabel::make();
    listPriceLabel_->setFont(Font::systemFont(11));
    listPriceLabel_->setTextColor(Color::fromRGB(0xA0A0A0));
    listPriceLabel_->setBackgroundColor(Color::clear());
    discountLabel_ = label(Font::systemFont(11), Color::fromRGB(0xA0A0A0));
    discountLabel_->setTextAlignment(platform::TextAlignment::Right);
    for (const std::shared_ptr<platform::View>& v : {std::shared_ptr<platform::View>(titleLabel_),
             std::shared_ptr<platform::View>(priceLabel_), std::shared_ptr<platform::View>(listPriceLabel_),
             std::shared_ptr<platform::View>(discountLabel_)})
        bottomView_->addSubview(v);

    // The recognizer belongs to the tile, so a strong pointer in its handler would keep the tile
    // alive for good.
    auto weakSelf = weakAs<KestoForenoticeItemView>();
    addGestureRecognizer(platform::TapGestureRecognizer::make([weakSelf](platform::GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->handleTap();
    }));
}

void KestoForenoticeItemView::layoutSubviews()
{
    View::layoutSubviews();
    const double f = scale();
    const double P = 151 * f;
    centerImageView_->setFrame(Rect::make(6, 6, P, 170 * f));
    bottomView_->setFrame(Rect::make(6, 6 + 170 * f, P, 47));
    titleLabel_->setFrame(Rect::make(5, 4, P - 10, 18));

    const auto fit = [](platform::Label& l) {
        return platform::sizeWithFont(l.text().value_or(""), l.font(), {1200, 100});
    };
    const platform::Size price = fit(*priceLabel_);
    Rect priceFrame = priceLabel_->frame();
    // An origin of (0, 0) means the label has not been placed yet. Later passes keep the origin
    // they find and renew only the size, so the price grows to the right from x = 5.
    if (priceFrame.origin == platform::Point()) priceFrame.origin = {5, 24};
    priceFrame.size = price;
    priceLabel_->setFrame(priceFrame);
    const platform::Size list = fit(*listPriceLabel_);
    // The list price follows the price after a gap of 10 and shares its bottom edge. A price of 40
    // × 18 at (5, 24) and a list price 13 high put the list price at x = 55, y = 42 - 13 = 29.
    listPriceLabel_->setFrame(
        Rect::make(priceFrame.maxX() + 10, priceFrame.maxY() - list.height, list.width, list.height));
    // Right-aligned in a 60-point box that ends 5 points before the strip's edge: with f = 1 it
    // spans 86 to 146. It takes its height from the list price, so the two stay on one line.
    discountLabel_->setFrame(Rect::make(P - 5 - 60, priceFrame.maxY() - list.height, 60, list.height));
    timeBackgroundView_->setFrame(Rect::make(0, 170 * f - 20, P, 20));
    timeLabel_->setFrame(Rect::make(5, 0, P - 10, 20));
}

void KestoForenoticeItemView::prepareForReuse()
{
    // The reminder text is cleared too. resetRemindTimeLayout writes it again only when no
    // reminder is set, because with one set the text lies beyond the picture's edge.
    for (const std::shared_ptr<platform::Label>& l : {titleLabel_, priceLabel_,
             std::shared_ptr<platform::Label>(listPriceLabel_), discountLabel_, remindLabel_, timeLabel_})
        l->setText(std::nullopt);
    tiaomaoImageView_->setUrlPath(std::nullopt);
    remindImageView_->setUrlPath(std::nullopt);
    centerImageView_->setUrlPath(std::nullopt);
}

void KestoForenoticeItemView::resetRemindTimeLayout()
{
    // Cleared before the early returns, so a tile without a panel does not keep the answer of an
    // earlier deal or moment.
    onSaleSoon_ = false;
    // The cell calls this while filling the tile, possibly before the first layout. The picture
    // then has no width yet, and the width that layoutSubviews will give it is used instead.
    const double P
        = centerImageView_->frame().size.width > 0 ? centerImageView_->frame().size.width : 151 * scale();
    const double C = remindImageView_->frame().size.width;
    if (!KestoDataModelSingleton::sharedInstance().isAcceptAlertWhenSaleBeginNotification() || !dealVo) {
        remindBackgroundView_->setHidden(true);
        return;
    }
    const std::string begin = dealVo->beginTime.value_or("");
    if (CompareNowDate(begin) != 1) {
        remindBackgroundView_->setHidden(true);
        return;
    }
    remindBackgroundView_->setHidden(false);
    // Close to the start the panel is hidden but the flag is raised, and handleTap uses the flag
    // to tell this case from the other hidden ones, where a tap does nothing.
    if (CompareDateIn5Minutes(begin)) {
        remindBackgroundView_->setHidden(true);
        onSaleSoon_ = true;
    }
    remindImageView_->setDefaultImage(QKURLCache::sharedCache()->imageForURL(alarmClock));
    Rect panel = remindBackgroundView_->frame();
    // The stored reminder decides, not the tile's former state, so a tile that now shows another
    // deal gets the right panel. With f = 1 the panel stands at x = 151 - 30 = 121 with its clock
    // in view, or at 151, just outside the picture.
    if (KestoStartSellSingleton::sharedInstance().getStartSellByDealId(dealVo->dealId)) {
        panel.origin.x = P - C;
        isAlarmAppeared_ = true;
    } else {
        remindLabel_->setText(std::string("设置提醒"));
        panel.origin.x = P;
        isAlarmAppeared_ = false;
    }
    remindBackgroundView_->setFrame(panel);
}

void KestoForenoticeItemView::handleTap()
{
    if (!itemViewClickBlock) return;
    // Time may have passed since the tile was filled, so the panel is worked out again before the
    // tap is judged. This also brings back the text that prepareForReuse cleared.
    resetRemindTimeLayout();
    if (onSaleSoon_) {
        // A copy: the screen may replace the block while it runs.
        auto block = itemViewClickBlock;
        block(*this);
    } else if (!remindBackgroundView_->isHidden()) {
        animateRemind(slideIn);
    }
}

void KestoForenoticeItemView::animateRemind(double duration)
{
    if (remindBackgroundView_->isHidden()) return;
    // Touches stay off until the last completion, so a second tap cannot start a slide on top of
    // this one.
    setUserInteractionEnabled(false);
    const double P = centerImageView_->frame().size.width;
    const double C = remindImageView_->frame().size.width;
    // The state at the start fixes the direction for the whole run. With f = 1, cancelling moves x
    // from 121 to 151; setting moves it from 151 to 55, where all 96 points show, and then back to
    // 121.
    const bool wasSet = isAlarmAppeared_;
    auto self = sharedAs<KestoForenoticeItemView>();
    platform::View::animate(
        duration,
        [self, P, wasSet] {
            Rect panel = self->remindBackgroundView_->frame();
            panel.origin.x = wasSet ? P : P - panel.size.width;
            self->remindBackgroundView_->setFrame(panel);
        },
        [self, P, C, wasSet](bool) {
            // The completions ignore their argument, so touches come back even when an animation
            // is cut short. The flag is updated before the block runs, so the screen sees the new
            // state.
            if (wasSet) {
                self->isAlarmAppeared_ = false;
                self->setUserInteractionEnabled(true);
                if (auto block = self->itemViewClickBlock) block(*self);
                return;
            }
            platform::View::animate(
                settle,
                [self, P, C] {
                    Rect panel = self->remindBackgroundView_->frame();
                    panel.origin.x = P - C;
                    self->remindBackgroundView_->setFrame(panel);
                },
                [self](bool) {
                    self->isAlarmAppeared_ = true;
                    self->setUserInteractionEnabled(true);
                    if (auto block = self->itemViewClickBlock) block(*self);
                });
        });
}
