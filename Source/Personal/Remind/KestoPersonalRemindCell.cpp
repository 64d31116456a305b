/*
 * Shows one reminder row: picture, title, prices, sale state and a checkbox that appears in edit
 * mode. setObject takes the row item, resets the styling and lets resetDealView fill in the deal;
 * layoutSubviews then places everything from the current size. The item's leftMargin drives edit
 * mode: above 1, the content is shifted right and the checkbox beneath it is uncovered. An edit
 * notification makes showAnimation slide the content to that margin, so the item must hold its new
 * margin before the notification is posted.
 */
#include "Source/Personal/Remind/KestoPersonalRemindCell.h"

#include "Source/Personal/Remind/KestoPersonalRemindModel.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// Used for both the picture and the mask on top of it, so the two start with the same size.
constexpr double pictureSide = 79;

ImagePtr bundlePicture(const char* address)
{
    return QKURLCache::sharedCache()->imageForURL(address);
}

std::shared_ptr<Label> label(double size, std::uint32_t colour)
{
    auto text = Label::make();
    text->setFont(Font::systemFont(size));
    text->setTextColor(Color::fromRGB(colour));
    text->setBackgroundColor(Color::clear());
    return text;
}

std::string two(int number)
{
    return stringWithFormat("%02d", number);
}

} // namespace

KestoPersonalRemindCell::KestoPersonalRemindCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    // The nib's views, as code.
    const Rect bounds {0, 0, 320, rowHeight};
    checkboxButton_ = Button::make(Rect {0, 0, 50, rowHeight});
    animationBackgroundView_ = View::make(bounds);
    leftImageView_ = QKImageView::make(Rect {10, 10, pictureSide, pictureSide});
    titleLabel_ = label(14, 0x333333);
    postLabel_ = label(11, 0xA0A0A0);
    soldCountLabel_ = label(11, 0xA0A0A0);
    soldCountLabel_->setTextAlignment(TextAlignment::Right);
    marketPriceLabel_ = KestoDeleteLineLabel::make();
    priceLabel_ = label(16, 0xE63B53);
    mallImageView_ = QKImageView::make(Rect {0, 0, 37, 16});
    maskView2_ = KestoDealListItemMaskView::make(Rect {10, 10, pictureSide, pictureSide});
    privilegeImageView_ = QKImageView::make(Rect {0, 13, 45, 18});
    tipPrivilegeLabel_ = label(10, 0xFF7E00);
    // The checkbox goes in first and therefore lies under the content view, whose white background
    // hides it until the content slides aside. The mask likewise follows the picture in the list
    // below so that it covers it.
    contentView()->addSubview(checkboxButton_);
    contentView()->addSubview(animationBackgroundView_);
    for (const std::shared_ptr<View>& sub : std::initializer_list<std::shared_ptr<View>> {leftImageView_,
             titleLabel_, postLabel_, soldCountLabel_, marketPriceLabel_, priceLabel_, mallImageView_,
             maskView2_, privilegeImageView_, tipPrivilegeLabel_})
        animationBackgroundView_->addSubview(sub);
    // The callback holds a plain this pointer, so the observer must be removed before the cell is
    // gone; the destructor does that with the same key.
    NotificationCenter::defaultCenter().addObserver(observerKey(), KestoPersonalRemindVCLDidEditNotification,
        nullptr, [this](const Notification& notification) { showAnimation(notification); });
}

KestoPersonalRemindCell::~KestoPersonalRemindCell()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey().get());
}

// Gives each cell its own identity in the notification center. The pointer is what counts, not the
// number behind it, which is 0 in every cell.
const std::shared_ptr<int>& KestoPersonalRemindCell::observerKey()
{
    if (!observerKey_) observerKey_ = std::make_shared<int>(0);
    return observerKey_;
}

// Gives null when the cell has no object or one of another type; the callers check for that.
std::shared_ptr<KestoPersonalRemindItem> KestoPersonalRemindCell::remindItem() const
{
    return std::dynamic_pointer_cast<KestoPersonalRemindItem>(object());
}

// Turns the begin time into a short sale notice, or nothing if the text does not parse. A time of
// 10:00 today gives 今日10:00开抢, and "2099-03-01 10:00:00" gives 03/01 10:00开抢 when that day is
// neither today nor tomorrow.
std::optional<std::string> KestoPersonalRemindCell::beginTimeText(const std::string& beginTime)
{
    const auto begin = KestoUtil::dateFromString(beginTime, "yyyy-MM-dd HH:mm:ss");
    if (!begin) return std::nullopt;
    const DateComponents at = dateComponents(*begin);
    const DateComponents today = dateComponents(Date::now());
    const std::string clock = two(at.hour) + ":" + two(at.minute);
    if (at.year == today.year && at.month == today.month && at.day == today.day)
        return "今日" + clock + "开抢";
    if (at.year == today.year && at.month == today.month && at.day == today.day + 1)
        return "明日" + clock + "开抢";
    return two(at.month) + "/" + two(at.day) + " " + clock + "开抢";
}

void KestoPersonalRemindCell::setObject(std::shared_ptr<Object> object)
{
    // Must come first, because remindItem reads the object that the base class stores.
    KestoBaseCell::setObject(object);
    auto item = remindItem();
    if (!item) return;
    maskView2_->setBackgroundColor(Color::clear());
    if (auto title = maskView2_->titleLabel()) title->setText(std::string("未开始"));
    // Hidden is the starting state; resetDealView shows the mask again for a deal that needs one.
    maskView2_->setHidden(true);
    priceLabel_->setTextColor(Color::fromRGB(0xE63B53));
    priceLabel_->setFont(Font::systemFont(16));
    marketPriceLabel_->setTextColor(Color::fromRGB(0xD1D1D1));
    marketPriceLabel_->setFont(Font::systemFont(11));
    postLabel_->setTextColor(Color::fromRGB(0xA0A0A0));
    soldCountLabel_->setTextColor(Color::fromRGB(0xA0A0A0));
    titleLabel_->setTextColor(Color::fromRGB(0x333333));
    titleLabel_->setNumberOfLines(1);
    leftImageView_->setDefaultImage(bundlePicture("bundle://common_list_default@2x.png"));
    mallImageView_->setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::white());
    animationBackgroundView_->setBackgroundColor(Color::white());
    // A cell that has not been sized yet has height 0, so the standard row height stands in for
    // it.
    checkboxButton_->setFrame(Rect {0, 0, 50, bounds().size.height > 0 ? bounds().size.height : rowHeight});
    applyMargin(*item);
    checkboxButton_->setImage(bundlePicture(item->selected ? "bundle://personal_remind_checked.png"
                                                           : "bundle://personal_remind_uncheck.png"),
        ControlStateNormal);
    // The tag carries the deal id, so the button can be matched to its deal; 0 means the row has
    // no deal.
    checkboxButton_->setTag(item->dealVo ? item->dealVo->dealId : 0);
    resetDealView(*item);
}

// Puts a newly filled row directly into the right mode, without animation. With a content width of
// 320 and a margin of 50, the content starts at 50 and is 270 wide.
void KestoPersonalRemindCell::applyMargin(const KestoPersonalRemindItem& item)
{
    const Rect content = contentView()->bounds();
    if (item.leftMargin > 1) {
        setSelectionStyle(TableViewCellSelectionStyle::None);
        Rect frame = animationBackgroundView_->frame();
        // Content that is already shifted keeps its frame; only a row still at the left edge is
        // moved.
        if (frame.origin.x < 1) {
            frame.origin.x = item.leftMargin;
            frame.size.width = content.size.width - item.leftMargin;
            animationBackgroundView_->setFrame(frame);
        }
    } else {
        setSelectionStyle(TableViewCellSelectionStyle::Gray);
        animationBackgroundView_->setFrame(content);
    }
}

// Fills the views from the deal. The mask's title doubles as the record of the sale state: sold
// out replaces not begun, while ended and the sold count apply only if no state has been set. A
// deal that has not begun and is sold out therefore shows 已抢光, with its begin time still in the
// count label.
void KestoPersonalRemindCell::resetDealView(const KestoPersonalRemindItem& item)
{
    const auto& deal = item.dealVo;
    if (!deal) return;
    titleLabel_->setText(deal->shortTitle && !deal->shortTitle->empty() ? deal->shortTitle : deal->title);
    priceLabel_->setText("¥" + FenToYuanFormat(deal->price));
    marketPriceLabel_->setText("¥" + FenToYuanFormat(deal->listPrice));
    marketPriceLabel_->setTextColor(Color::fromRGB(0xD1D1D1));
    postLabel_->setText(deal->isBaoyou ? std::string("包邮") : std::string());
    if (deal->sourceType == 1) {
        mallImageView_->setDefaultImage(bundlePicture("bundle://common_ourshop.png"));
        mallImageView_->setHidden(false);
    } else {
        mallImageView_->setHidden(true);
    }
    auto maskTitle = maskView2_->titleLabel();
    // Shows the mask and records the state in its title, which maskHasTitle reads later. The title
    // label may be null, in which case only the mask's visibility and circle change.
    const auto setMask = [&](const char* text, bool circle) {
        maskView2_->setHidden(false);
        maskView2_->setShowCircle(circle);
        if (maskTitle) maskTitle->setText(std::string(text));
    };
    const auto maskHasTitle = [&] { return maskTitle && maskTitle->text() && !maskTitle->text()->empty(); };
    // Clears the text that setObject put there. Left in place, it would count as a state and
    // suppress both the ended mask and the sold count.
    if (maskTitle) maskTitle->setText(std::string());
    soldCountLabel_->setText(std::string());
    // Layout reads this flag to decide whether the title has to leave room for the badge, so it is
    // reset for each deal.
    privilegeImageView_->setHidden(true);
    // A true value selects the 未开始 mask and the begin time text. Testing beginTime first keeps the
    // dereference below valid.
    const bool notBegun = deal->beginTime && KestoUtil::isBeginStarted(*deal);
    if (notBegun) {
        setMask("未开始", true);
        soldCountLabel_->setHidden(false);
        soldCountLabel_->setText(beginTimeText(*deal->beginTime));
    }
    if (deal->isZhuanxiang) {
        privilegeImageView_->setHidden(false);
        privilegeImageView_->setDefaultImage(bundlePicture("bundle://common_mobile_privilege@2x.png"));
    }
    if (deal->oos == 1) setMask("已抢光", false);
    if (!maskHasTitle() && KestoUtil::isDealExpired(*deal)) setMask("已结束", false);
    if (deal->soldCount >= 0 && !maskHasTitle()) {
        if (KestoUtil::enableDisplaySaleCount(*deal)) {
            soldCountLabel_->setHidden(false);
            soldCountLabel_->setText(stringWithFormat("已售%d件", deal->soldCount));
        } else {
            soldCountLabel_->setHidden(true);
        }
        if (notBegun) soldCountLabel_->setText(std::string());
    }
    const std::string referrer = KestoUGCSingleton::sharedInstance().getExposureStringByDealId(
        deal->dealId, item.sortId, item.dealDetailFrom, Value(item.cId));
    // Prefers the larger picture and falls back to the small one. The exposure string built from
    // the deal and the row's origin goes along as the referrer.
    leftImageView_->setUrlPath(deal->hd4ImageUrl ? deal->hd4ImageUrl : deal->smallImageUrl, referrer);
    // Lets touches on the picture pass through the mask to the views behind it.
    maskView2_->setUserInteractionEnabled(false);
    maskView2_->setNeedsLayout();
    maskView2_->setNeedsDisplay();
}

// Sets the final width at once and animates only the x position. A row without a reminder item
// does not move.
void KestoPersonalRemindCell::showAnimation(const Notification&)
{
    auto item = remindItem();
    if (!item) return;
    const Rect content = contentView()->bounds();
    Rect frame = animationBackgroundView_->frame();
    const double margin = item->leftMargin;
    frame.size.width = margin > 1 ? content.size.width - margin : content.size.width;
    animationBackgroundView_->setFrame(frame);
    // Carries out pending layout now, so that it does not become part of the animation.
    layoutIfNeeded();
    // The animation blocks may run after the cell is gone, so they hold it weakly and do nothing
    // in that case.
    std::weak_ptr<KestoPersonalRemindCell> weak = weakAs<KestoPersonalRemindCell>();
    View::animate(
        0.2,
        [weak, margin] {
            auto self = weak.lock();
            if (!self) return;
            Rect moved = self->animationBackgroundView_->frame();
            moved.origin.x = margin;
            self->animationBackgroundView_->setFrame(moved);
        },
        [weak](bool) {
            // The layout pass afterwards brings the selection style and the checkbox picture in
            // line with the item.
            if (auto self = weak.lock()) self->setNeedsLayout();
        });
}

// Empties texts and picture addresses so that an old deal does not show in a reused row. Colours,
// visibility and the checkbox are left to the next setObject.
void KestoPersonalRemindCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    titleLabel_->setText(std::nullopt);
    priceLabel_->setText(std::nullopt);
    postLabel_->setText(std::nullopt);
    marketPriceLabel_->setText(std::nullopt);
    soldCountLabel_->setText(std::nullopt);
    leftImageView_->setUrlPath(std::nullopt);
    mallImageView_->setUrlPath(std::nullopt);
}

void KestoPersonalRemindCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    // The row's content fills the cell's height and what the margin leaves of its width;
    // its x belongs to the edit mode's slide.
    const Rect cell = contentView()->bounds();
    const auto shown = remindItem();
    const double margin = shown && shown->leftMargin > 1 ? shown->leftMargin : 0;
    Rect frame = animationBackgroundView_->frame();
    frame.size = Size {cell.size.width - margin, cell.size.height};
    animationBackgroundView_->setFrame(frame);
    checkboxButton_->setFrame(Rect {0, 0, 50, cell.size.height});
    const Rect content = animationBackgroundView_->bounds();
    const double width = content.size.width;
    const double height = content.size.height > 0 ? content.size.height : rowHeight;
    Rect picture = leftImageView_->frame();
    // Centres the picture vertically: in a row 99 high, a 79 point picture starts at 10.
    picture.origin = Point {10, (height - picture.size.height) / 2};
    leftImageView_->setFrame(picture);
    maskView2_->setFrame(picture);
    // With a 79 point picture this is 10 + 79 + 7 = 96, the left edge shared by the title, postage
    // and price. At width 320 the title gets 320 - 96 - 10 = 214.
    const double titleX = picture.origin.x + picture.size.width + 7;
    double titleWidth = width - titleX - 10;
    if (!privilegeImageView_->isHidden()) {
        Rect badge = privilegeImageView_->frame();
        badge.origin = Point {width - 7 - badge.size.width, 13};
        privilegeImageView_->setFrame(badge);
        // A 45 point badge takes 57 from the title, which then ends at 253, while the badge starts
        // at 320 - 7 - 45 = 268.
        titleWidth -= badge.size.width + 12;
    }
    titleLabel_->setFrame(Rect {titleX, picture.origin.y - 1, titleWidth, 17});
    postLabel_->setFrame(Rect {titleX, height - 10 - 14, 60, 14});
    soldCountLabel_->setFrame(Rect {width - 10 - 140, height - 10 - 14, 140, 14});
    const double titleBottom = picture.origin.y - 1 + 17;
    const double priceHeight = 20;
    // Centres the price between the title and the bottom line of text. At height 99 the title ends
    // at 26 and the bottom line starts at 75, so the price starts at 26 + (75 - 26 - 20) / 2 =
    // 40.5.
    const double priceY = titleBottom + ((height - 10 - 14) - titleBottom - priceHeight) / 2;
    const Size priceSize = priceLabel_->sizeThatFits(Size {width, priceHeight});
    priceLabel_->setFrame(Rect {titleX, priceY, priceSize.width, priceHeight});
    const Size listSize = marketPriceLabel_->sizeThatFits(Size {width, 14});
    // The list price follows 10 points after the price, and its bottom edge lies one point above
    // the price label's.
    marketPriceLabel_->setFrame(Rect {titleX + priceSize.width + 10,
        priceY + priceHeight - 1 - listSize.height, listSize.width, listSize.height});
    Rect shop = mallImageView_->frame();
    // Starts 2 points after the 60 point postage label and shares its bottom edge, 10 points above
    // the end of the row.
    shop.origin = Point {titleX + 62, height - 10 - shop.size.height};
    mallImageView_->setFrame(shop);
    // Repeated here because margin and selection can change on the item without a new setObject;
    // requesting layout is then enough to show them.
    if (auto item = remindItem()) {
        setSelectionStyle(
            item->leftMargin > 1 ? TableViewCellSelectionStyle::None : TableViewCellSelectionStyle::Gray);
        checkboxButton_->setImage(bundlePicture(item->selected ? "bundle://personal_remind_checked.png"
                                                               : "bundle://personal_remind_uncheck.png"),
            ControlStateNormal);
    }
}
