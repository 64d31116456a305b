/*
 * Builds and fills a brand card: a top bar with logo, title, discount and price above a picture
 * with a time box and a strip for the sale's rule. The nib supplies the fixed views, which the
 * card holds weakly since their parents own them. setItem() makes the picture, strip, logo and tap
 * button anew at each fill, using the rects it is given, and then asks for a layout.
 * layoutSubviews() places the texts by their measured widths, so the texts must be set before it
 * runs.
 */
#include "Source/Brand/KestoBrandView.h"

#include <algorithm>
#include <cmath>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/UILabel+Category.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using namespace platform;

namespace {

// The card is a 40-point top bar over a picture area of the remaining 153 points.
constexpr double kWidth = 306;
constexpr double kHeight = 193;
constexpr double kTopHeight = 40;
// With margins and sizes all flexible, a view keeps its proportions when its parent is resized.
constexpr unsigned kFlexible = AutoresizingFlexibleLeftMargin | AutoresizingFlexibleWidth
    | AutoresizingFlexibleRightMargin | AutoresizingFlexibleTopMargin | AutoresizingFlexibleHeight
    | AutoresizingFlexibleBottomMargin;

ImagePtr picture(const char* name)
{
    return QKImage(name);
}

// From here on the parent owns the view, which is why the card can keep weak pointers to most of
// what this returns.
template <typename T> std::shared_ptr<T> placed(const std::shared_ptr<View>& parent, std::shared_ptr<T> view)
{
    view->setAutoresizingMask(kFlexible);
    parent->addSubview(view);
    return view;
}

// The width limit of 100000 is there so that it never cuts or wraps the text. A missing label or
// text measures zero, which leaves its frame empty.
Size textSize(const std::shared_ptr<Label>& label, double height)
{
    if (!label || !label->hasText()) return {};
    return sizeWithFont(*label->text(), label->font(), {100000, height});
}

std::vector<ObjectPtr> makeCard()
{
    auto card = KestoBrandView::make(Rect::make(0, 0, kWidth, kHeight));
    auto top = placed(card, ImageView::make(nullptr));
    top->setFrame(Rect::make(0, 0, kWidth, kTopHeight));
    top->setBackgroundColor(Color::white());
    top->setUserInteractionEnabled(false);
    auto title = placed(top, Label::make(Rect::make(70, 12, 150, 16)));
    auto price = placed(top, Label::make(Rect::make(250, 14, 50, 14)));
    price->setTextColor(Color::fromRGB(0x848484));
    auto discount = placed(top, Label::make(Rect::make(200, 7.5, 40, 22)));
    auto left = placed(card, View::make(Rect::make(0, kTopHeight, kWidth, kHeight - kTopHeight)));
    left->setClipsToBounds(true);
    auto box = placed(left, View::make(Rect::make(226, 6, 74, 18)));
    box->setBackgroundColor(Color::black().withAlpha(0.5));
    // Half the box's height of 18, giving it round ends.
    box->layer()->setCornerRadius(9);
    auto clock = placed(left, ImageView::make(nullptr));
    clock->setFrame(Rect::make(232, 8, 14, 14));
    auto time = placed(left, Label::make(Rect::make(250, 6, 46, 18)));
    card->topBarView = top;
    card->titleLabel = title;
    card->price1 = price;
    card->discount1 = discount;
    card->leftMainView = left;
    card->timeBackView = box;
    card->timeImageView = clock;
    card->timeLabel = time;
    // Where the cell reads the picture, the strip and the logo.
    card->dealImageView1 = QKImageView::make(Rect::make(0, 0, kWidth, kHeight - kTopHeight));
    card->bottomView1 = QKImageView::make(
        Rect::make(0, kHeight - kTopHeight - KestoBrandView::ruleHeight, kWidth, KestoBrandView::ruleHeight));
    card->iconImageView = QKImageView::make(Rect::make(6, 5, 58, 30));
    // The list needs one element type, so the image views are cast to their common base.
    for (const auto& view : {std::static_pointer_cast<View>(card->dealImageView1),
             std::static_pointer_cast<View>(card->bottomView1),
             std::static_pointer_cast<View>(card->iconImageView)})
        view->setAutoresizingMask(kFlexible);
    // Added after the time box and so lying over it for now; setItem() puts the box back on top at
    // the first fill.
    left->addSubview(card->dealImageView1);
    card->dealImageView1->addSubview(card->bottomView1);
    top->addSubview(card->iconImageView);
    return {card};
}

} // namespace

std::shared_ptr<KestoBrandView> KestoBrandView::make(const Rect& frame)
{
    return makeShared<KestoBrandView>(frame);
}

void KestoBrandView::registerNib()
{
    if (!Nib::hasNib(nibName)) Nib::registerNib(nibName, makeCard);
}

// The values follow the screen widths of 375, 414 and 320 points: 8 × 414 / 375 is 8.832, and 8 ×
// 320 / 375 is 6.826667.
double KestoBrandView::margin()
{
    if (QKIsIPhone6()) return 8;
    if (QKIsIPhone6Plus()) return 8.832;
    return 6.826667;
}

// The start is tested first, so a sale that has not begun says so whatever its end. An end that is
// missing, past or unreadable gives an empty string and leaves the clock's picture as it was. The
// clock may be null when just the text is wanted.
std::string KestoBrandView::expairDateString(
    const std::optional<std::string>& endTime, const std::optional<std::string>& beginTime, ImageView* clock)
{
    const auto setClock = [clock](const char* name) {
        if (clock) clock->setImage(picture(name));
    };
    if (beginTime && CompareNowDate(*beginTime) == 1) {
        setClock("bundle://muying_tomorrow_clock@2x.png");
        return "未开始";
    }
    if (!endTime || CompareNowDate(*endTime) != 1) return {};
    const auto end = DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(*endTime);
    if (!end) return {};
    const long long s = static_cast<long long>(end->timeIntervalSinceNow());
    // Each limit is one second past the full unit, so an exact unit is told in the smaller one:
    // 86400 seconds read "剩24小时" and 3600 read "剩60分". Above the limit the division rounds down,
    // so 90000 seconds read "剩1天".
    if (s >= 86401) {
        setClock("bundle://muying_day_clock@2x.png");
        return stringWithFormat("剩%i天", static_cast<int>(s / 86400));
    }
    setClock("bundle://muying_hour_clock@2x.png");
    if (s >= 3601) return stringWithFormat("剩%i小时", static_cast<int>(s / 3600));
    if (s >= 61) return stringWithFormat("剩%i分", static_cast<int>(s / 60));
    return "即将下架";
}

// False as well when there is no item, vo or deadline. setItem() uses it for the time text and
// layoutSubviews() for the clock and box, so it depends on brandItem_ being current.
bool KestoBrandView::endAhead() const
{
    const auto& vo = brandItem_ ? brandItem_->brandVo : nullptr;
    return vo && vo->deadline && DeadLine(*vo->deadline).has_value();
}

// Undoes a fill: the picture and logo are taken out and dropped, and the strip and rule label
// leave the screen with the picture they lie in. The fixed views stay and lose just their content.
// The brand and the button are kept until the next setItem() replaces them.
void KestoBrandView::prepareForReuse()
{
    for (const auto& view : {dealImageView1, iconImageView, bottomView1})
        if (view) view->unsetImage();
    if (auto clock = timeImageView.lock()) clock->setImage(nullptr);
    if (dealImageView1) dealImageView1->removeFromSuperview();
    if (iconImageView) iconImageView->removeFromSuperview();
    dealImageView1.reset();
    iconImageView.reset();
    for (const auto& label :
        {titleLabel.lock(), price1.lock(), discount1.lock(), timeLabel.lock(), limitLabel})
        if (label) {
            // Both kinds of text are cleared, because the discount is filled with styled text and
            // the other labels with plain text.
            label->setText(std::nullopt);
            label->setAttributedText(std::nullopt);
        }
}

void KestoBrandView::setStyle()
{
    if (auto title = titleLabel.lock()) {
        title->setFont(Font::systemFont(13));
        title->setTextColor(Color::fromRGB(0x848484));
    }
    if (auto price = price1.lock()) price->setFont(Font::systemFont(12));
    if (auto discount = discount1.lock()) {
        discount->setFont(Font::systemFont(18));
        discount->setTextColor(Color::fromRGB(0xE63955));
        discount->setTextAlignment(TextAlignment::Right);
    }
    if (auto time = timeLabel.lock()) {
        time->setFont(Font::systemFont(11));
        time->setTextColor(Color::white());
    }
    setBackgroundColor(Color::clear());
}

void KestoBrandView::setItem(const std::shared_ptr<KestoBrandItem>& item, const Rect& dealImageViewRect,
    const Rect& iconImageViewRect, const Rect& bottomViewRect, const Rect&)
{
    // Has to come before the new views are made: it removes the old picture and logo through the
    // same members that are overwritten below.
    prepareForReuse();
    dealImageRect_ = dealImageViewRect;
    setStyle();
    if (maskButton_) maskButton_->removeFromSuperview();
    // A new button for each fill starts without targets, so taps set up for the previous brand
    // cannot fire. Whoever handles taps has to add a target again after a fill and reads the brand
    // from the user data.
    maskButton_ = KestoTabButton::make(bounds());
    maskButton_->setBackgroundColor(Color::clear());
    maskButton_->setUserData(Value(item));
    addSubview(maskButton_);
    // Set before the time text is chosen further down, since endAhead() looks at this member and
    // would otherwise judge the previous brand.
    brandItem_ = item;
    const auto vo = item && item->brandVo ? item->brandVo : std::make_shared<KestoBrandVo>();

    auto left = leftMainView.lock();
    dealImageView1 = QKImageView::make(dealImageViewRect);
    if (left) {
        left->addSubview(dealImageView1);
        // The time box lies over the picture.
        for (const auto& view : {timeBackView.lock(), std::static_pointer_cast<View>(timeImageView.lock()),
                 std::static_pointer_cast<View>(timeLabel.lock())})
            if (view) left->addSubview(view);
    }
    bottomView1 = QKImageView::make(bottomViewRect);
    // The caps of half a point keep the picture's outer edge as it is while the middle stretches
    // to the strip's size.
    if (auto strip = picture("bundle://brand_bottom@2x.png"))
        bottomView1->setDefaultImage(strip->resizableImageWithCapInsets({0.5, 0.5, 0.5, 0.5}));
    bottomView1->setBackgroundColor(Color::clear());
    dealImageView1->addSubview(bottomView1);
    // A first place within the strip's rect; once the picture's rect is known, layoutSubviews()
    // gives the label its lasting frame.
    limitLabel = Label::make(
        Rect::make(0, bottomViewRect.size.height - ruleHeight, bounds().size.width - 20, ruleHeight));
    limitLabel->setFont(Font::systemFont(12));
    limitLabel->setTextColor(Color::white());
    limitLabel->setBackgroundColor(Color::clear());
    dealImageView1->addSubview(limitLabel);
    iconImageView = QKImageView::make(iconImageViewRect);
    if (auto top = topBarView.lock()) top->addSubview(iconImageView);

    // Without a rule text both the strip and its label are hidden, so no empty band lies over the
    // picture.
    const bool rules = vo->descriString && !vo->descriString->empty();
    if (rules) limitLabel->setText(*vo->descriString);
    bottomView1->setHidden(!rules);
    limitLabel->setHidden(!rules);

    dealImageView1->setDefaultImage(picture("bundle://brand_default@2x.png"));
    dealImageView1->setUrlPath(vo->dealImageURL1);
    if (auto price = price1.lock()) price->setText(stringWithFormat("¥%@起", Value(vo->price1.value_or(""))));
    if (auto discount = discount1.lock()) {
        // A discount that is missing, empty or "0.0" hides the label. Otherwise "3.5" is set at
        // size 18 and the "折" after it at size 12.
        const bool shown = vo->discount1 && !vo->discount1->empty() && *vo->discount1 != "0.0";
        if (shown)
            styleAttributedText(*discount,
                stringWithFormat(
                    "<font size=18 color='#E63955'>%@</font><font size=12 color='#E63955'>%@</font>",
                    Value(*vo->discount1), Value("折")));
        discount->setHidden(!shown);
    }
    if (vo->iconImageURL && !vo->iconImageURL->empty()) {
        iconImageView->setDefaultImage(nullptr);
        iconImageView->setUrlPath(vo->iconImageURL);
    } else {
        iconImageView->setDefaultImage(picture("bundle://common_brand_default@2x.png"));
        iconImageView->setUrlPath(std::nullopt);
    }
    iconImageView->setBackgroundColor(Color::white());
    auto clock = timeImageView.lock();
    // A starting picture, set before the time text because expairDateString() may replace it with
    // the clock that suits the time left.
    if (clock) clock->setImage(picture("bundle://brand_time@2x.png"));
    if (auto time = timeLabel.lock())
        time->setText(
            endAhead() ? expairDateString(vo->deadline, vo->beginTime, clock.get()) : std::string());
    // The sale's title comes first, and the brand's name takes its place when the title is missing
    // or empty.
    if (auto title = titleLabel.lock())
        title->setText(vo->title && !vo->title->empty() ? vo->title : vo->name);
    // The button has to lie over everything else in the card to receive a tap anywhere on it.
    bringSubviewToFront(maskButton_.get());
    setNeedsLayout();
}

// Works from right to left: the price sits at the right edge, the discount ends at the price, and
// the title takes what is left, so the order of these steps matters. With a width of 306, a margin
// of 6.83 and a 40-point price, the price starts at 257.17, a 40-point discount at 210.35, and a
// title at 70 is 136.93 wide.
void KestoBrandView::layoutSubviews()
{
    View::layoutSubviews();
    const double m = margin();
    const double width = bounds().size.width;
    auto price = price1.lock();
    auto discount = discount1.lock();
    auto time = timeLabel.lock();
    auto title = titleLabel.lock();
    auto top = topBarView.lock();
    if (price) {
        const Size text = textSize(price, bottomView1 ? bottomView1->frame().size.height : ruleHeight);
        price->setFrame(
            Rect::make(width - text.width - m - 2, price->frame().origin.y, text.width, text.height));
    }
    if (discount && price) {
        // 40 points on the 320-point design; a wider discount ("13.5折") keeps its width.
        const Size text = discount->sizeThatFits({100000, 100000});
        const double w = std::max(40.0, std::ceil(text.width));
        discount->setFrame(
            Rect::make(price->frame().origin.x - w - m, price->frame().origin.y - 6.5, w, text.height));
    }
    if (time && top) {
        const Size text = textSize(time, time->frame().size.height);
        // Ends 5 points from the right edge, so a longer text grows to the left; the clock and box
        // below are placed from its left edge and need this frame first.
        time->setFrame(Rect::make(
            top->frame().size.width - text.width - 5, time->frame().origin.y, text.width, text.height));
    }
    if (title && discount) {
        Rect frame = title->frame();
        frame.size.width = discount->frame().origin.x - frame.origin.x - m / 2;
        title->setFrame(frame);
    }
    auto clock = timeImageView.lock();
    auto box = timeBackView.lock();
    if (clock && box && time) {
        // An ended sale's card gives both no room; the next fill finds their places again.
        if (!clock->frame().isEmpty()) clockFrame_ = clock->frame();
        if (!box->frame().isEmpty()) boxFrame_ = box->frame();
        if (endAhead()) {
            const Size icon = clockFrame_.size;
            clock->setFrame(Rect::make(
                time->frame().origin.x - icon.width - 2, clockFrame_.origin.y, icon.width, icon.height));
            // The box starts 2 points left of the clock and reaches past the text. With a 14-point
            // clock and a 40-point text starting at 261, the clock is at 245 and the box runs from
            // 243 to 304.5.
            box->setFrame(Rect::make(time->frame().origin.x - icon.width - 4, boxFrame_.origin.y,
                icon.width + time->frame().size.width + 7.5, boxFrame_.size.height));
        } else {
            clock->setFrame(Rect());
            box->setFrame(Rect());
        }
    }
    // Before the first fill the picture keeps the nib's place, which the cell reads.
    if (dealImageRect_.isEmpty()) return;
    // Sets the picture back to the rect of the last fill, whatever resizing did to it. The rule
    // label then lies along its bottom edge, in the picture's own coordinates.
    if (dealImageView1) dealImageView1->setFrame(dealImageRect_);
    if (limitLabel)
        limitLabel->setFrame(Rect::make(7, dealImageRect_.size.height - ruleHeight, 298, ruleHeight));
}
