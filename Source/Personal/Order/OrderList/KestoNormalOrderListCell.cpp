/*
 * Builds, fills and lays out one row of the order list. The constructor creates the subviews once,
 * setObject fills them from an item's order and starts the pay count-down when the order's state
 * asks for one, and layoutSubviews places them for the current size. The timer comes back through
 * calulatingTimeStart, which writes the remaining time into the heading until the time is up;
 * timeRanOut then changes the row and posts a notification. The cell holds most subviews weakly,
 * so their accessors can return null and the code checks them before use.
 */
#include "Source/Personal/Order/OrderList/KestoNormalOrderListCell.h"

#include "Source/Personal/Order/OrderList/KestoOrderListItem.h"
#include "framework/Core/ImageHelper.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {

// kInset serves both around the panel and inside it. kButtonY counts from the panel's top: in a
// 167-point row the panel is 157 high, so a 30-point button at 119 ends at 149, 8 above the
// panel's edge.
constexpr double kInset = 10;
constexpr double kHeadingHeight = 36;
constexpr double kButtonY = 119;

std::shared_ptr<Label> addLabel(View& panel, double size, std::uint32_t colour)
{
    auto label = Label::make();
    label->setFont(Font::systemFont(size));
    label->setTextColor(Color::fromRGB(colour));
    label->setBackgroundColor(Color::clear());
    panel.addSubview(label);
    return label;
}

// "%@积分+¥%g" for a points-plus-cash order, else "¥%g"; the fen read as a double.
std::string priceText(const Value& points, const Value& fen, bool withPoints)
{
    // With 300 points and 1250 fen this gives "300积分+¥12.5"; without points, "¥12.5". %g drops
    // trailing zeros, so 1200 fen reads "¥12".
    if (withPoints) return stringWithFormat("%@积分+¥%g", points, fen.doubleValue() / 100);
    return stringWithFormat("¥%g", fen.doubleValue() / 100);
}

} // namespace

KestoNormalOrderListCell::KestoNormalOrderListCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    build();
}

KestoNormalOrderListCell::~KestoNormalOrderListCell() = default;

void KestoNormalOrderListCell::build()
{
    removeLineLayer();
    auto panel = View::make();
    panel->setBackgroundColor(Color::white());
    contentView()->addSubview(panel);
    // The members are weak pointers: once build returns, it is the view hierarchy that keeps these
    // subviews alive, so each must be added to its parent here.
    orderListBackground_ = panel;
    orderListItemTitle_ = addLabel(*panel, 14, 0x444444);
    auto title = addLabel(*panel, 14, 0x333333);
    title->setNumberOfLines(2);
    productTitleLabel_ = title;
    pricePerProductLabel_ = addLabel(*panel, 13, 0xE63955);
    auto count = addLabel(*panel, 13, 0xE63955);
    count->setTextAlignment(TextAlignment::Right);
    goodsNumberLabel_ = count;
    auto paid = addLabel(*panel, 14, 0x444444);
    // productPriceLabel_ carries this fixed caption; the amount beside it goes into
    // totalPriceLabel_.
    paid->setText(std::string("实付:"));
    productPriceLabel_ = paid;
    auto total = addLabel(*panel, 14, 0xE63955);
    totalPriceLabel_ = total;
    auto picture = QKImageView::make();
    picture->setClipsToBounds(true);
    panel->addSubview(picture);
    orderImageView_ = picture;
    auto pay = KestoOrderListButton::make();
    panel->addSubview(pay);
    toPayOrContfirmButton_ = pay;
    auto remove = KestoOrderListButton::make();
    panel->addSubview(remove);
    deletingButton_ = remove;
}

std::shared_ptr<Object> KestoNormalOrderListCell::object() const
{
    return item_;
}

// Fills the row in two passes: first the order's own texts, with both buttons hidden and the
// count-down stopped, then whatever the order's state overrides. A reused row therefore cannot
// keep the buttons or timer of the order it showed before.
void KestoNormalOrderListCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    // An object of another type gives a null item_, and the code below then treats the row as
    // having no order.
    item_ = std::dynamic_pointer_cast<KestoOrderListItem>(object);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto pay = toPayOrContfirmButton();
    auto remove = deletingButton();
    auto heading = orderListItemTitle();
    if (remove) {
        remove->setImage(ImageHelper::imageNamed("orderdetail_list_delete_btn@2x.png"), ControlStateNormal);
        remove->setImage(
            QKURLCache::sharedCache()->imageForURL("bundle://orderdetail_list_delete_selected_btn@2x.png"),
            ControlStateHighlighted);
    }
    const auto order = item_ ? item_->orderBvo : nullptr;
    if (auto title = productTitleLabel()) {
        title->setText(order ? order->productName.optionalString() : std::nullopt);
        title->setNumberOfLines(0);
    }
    if (auto label = productPriceLabel()) {
        label->setFont(Font::boldSystemFont(14));
        label->setLineBreakMode(LineBreakMode::WordWrap);
    }
    if (auto picture = orderImageView()) {
        picture->setDefaultImage(
            QKURLCache::sharedCache()->imageForURL("bundle://common_list_default@2x.png"));
        picture->setUrlPath(order ? order->imagesUrl.optionalString() : std::nullopt);
    }
    if (heading) heading->setText(order ? order->stateDesc.optionalString() : std::nullopt);
    if (auto count = goodsNumberLabel())
        count->setText(stringWithFormat("×%@", order ? order->count : Value()));
    if (order) {
        // The unit points decide the form of both prices, so the two labels match: with curScore 0
        // the total is plain cash too, whatever score holds.
        const bool withPoints = order->curScore.doubleValue() != 0;
        if (auto unit = pricePerProductLabel())
            unit->setText(priceText(order->curScore, order->curPrice, withPoints));
        if (auto total = totalPriceLabel())
            total->setText(priceText(order->score, order->amount, withPoints));
    }
    if (pay) {
        pay->setTitle(std::string("去付款"), ControlStateNormal);
        pay->titleLabel()->setFont(Font::boldSystemFont(14));
        pay->setTitleColor(Color::white(), ControlStateNormal);
        pay->setHidden(true);
        // The button carries its row's item, so a tap handler gets the order directly and needs no
        // index path, which could have shifted since.
        pay->orderSelectedByButton = item_;
    }
    if (remove) {
        remove->setHidden(true);
        remove->orderSelectedByButton = item_;
    }
    // Must come before the returns below: a row given a new item may still be counting for the
    // former one, and those ticks would write into this heading.
    countdown_.stop();
    if (!order) return;
    // A null heading in the look leaves the stateDesc set above, and a null actionTitle leaves the
    // pay button hidden.
    const auto look = KestoOrderListRowLookForState(KestoOrderStateNumber(*order));
    if (look.heading && heading) heading->setText(look.heading);
    if (look.actionTitle && pay) {
        pay->setTitle(look.actionTitle, ControlStateNormal);
        pay->setHidden(false);
    }
    if (remove) remove->setHidden(!look.deleteButton);
    if (!look.countsDown) return;
    // The order's cancelTime is handed over as startTime before the two steps that follow. If
    // nothing is counting after them, no timer starts and the heading stays as set above.
    countdown_.startTime = order->cancelTime.optionalString();
    countdown_.timeCalculate();
    countdown_.timeDisplay();
    if (!countdown_.counting()) return;
    // The cell owns countdown_, which keeps this block; a strong pointer here would be a cycle and
    // the cell would never be freed.
    auto weak = weakAs<KestoNormalOrderListCell>();
    countdown_.start([weak] {
        if (auto self = weak.lock()) self->calulatingTimeStart();
    });
}

// One tick of the timer. A false tick means the time is up and goes to timeRanOut; otherwise the
// heading takes the new text, unless that is missing or empty, in which case the former heading
// stays.
void KestoNormalOrderListCell::calulatingTimeStart()
{
    if (!countdown_.tick()) {
        timeRanOut();
        return;
    }
    if (auto heading = orderListItemTitle();
        heading && countdown_.displayTime && !countdown_.displayTime->empty())
        heading->setText(countdown_.displayTime);
}

void KestoNormalOrderListCell::timeRanOut()
{
    // The state is read again because the screen can change this shared order while the timer
    // runs. Once it no longer awaits payment, the row stays as it is and no notification goes out.
    const auto order = item_ ? item_->orderBvo : nullptr;
    if (!order || KestoOrderStateNumber(*order) != KestoOrderStateAwaitingPayment) return;
    // Both buttons end at the same right inset and overlap, so pay is hidden before delete is
    // shown.
    if (auto pay = toPayOrContfirmButton()) pay->setHidden(true);
    if (auto heading = orderListItemTitle()) heading->setText(std::string("等待用户付款"));
    if (auto remove = deletingButton()) remove->setHidden(false);
    NotificationCenter::defaultCenter().postNotificationName(
        KestoOrderListVCLTheTimeUserCanPayForTheOrderDidFinishNotification, nullptr, Value());
}

void KestoNormalOrderListCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    // A cell waiting for reuse must not go on ticking, or it could announce the end of pay time
    // for a row that is no longer shown.
    countdown_.stop();
}

void KestoNormalOrderListCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    setBackgroundColor(Color::make(245 / 255.0, 245 / 255.0, 245 / 255.0));
    contentView()->setBackgroundColor(Color::make(245 / 255.0, 245 / 255.0, 245 / 255.0));
    const Size size = contentView()->bounds().size;
    auto panel = orderListBackground();
    if (!panel) return;
    // For a 320 by 167 content view the panel is 300 by 157 at (10, 10). It reaches the bottom
    // edge, so the gap between two rows is the top inset of the lower one.
    const double width = size.width - 2 * kInset;
    panel->setFrame(Rect::make(kInset, kInset, width, size.height - kInset));
    panel->layer()->setCornerRadius(1);
    panel->layer()->setBorderWidth(1);
    panel->layer()->setBorderColor(Color::make(223 / 255.0, 223 / 255.0, 223 / 255.0));
    auto heading = orderListItemTitle();
    if (heading) heading->setFrame(Rect::make(kInset, 0, width - 2 * kInset, kHeadingHeight));
    // The line is made on the first pass that has a heading, since its place comes from the
    // heading's frame: 36 + 3.5 = 39.5. Later passes find it set and do not add another.
    if (!breakingLineView_ && heading) {
        breakingLineView_
            = ImageView::make(Rect::make(0, heading->frame().maxY() + 3.5, heading->frame().size.width, 1));
        breakingLineView_->setImage(ImageHelper::imageNamed("personal_order_list_seprating_line@2x.png"));
        panel->addSubview(breakingLineView_);
    }
    // With a 300-point panel, the picture spans 46 to 110 and the texts start at 84 with a width
    // of 206. The unit price is 156 wide and ends at 240, just where the 50-point count begins, so
    // a change to one width needs the same change in the other.
    const double top = kHeadingHeight + 10;
    if (auto picture = orderImageView()) picture->setFrame(Rect::make(kInset, top, 64, 64));
    const double textX = kInset + 64 + 10;
    const double textWidth = width - textX - kInset;
    if (auto title = productTitleLabel()) title->setFrame(Rect::make(textX, top - 2, textWidth, 40));
    if (auto unit = pricePerProductLabel()) unit->setFrame(Rect::make(textX, top + 44, textWidth - 50, 18));
    if (auto count = goodsNumberLabel()) count->setFrame(Rect::make(width - kInset - 50, top + 44, 50, 18));
    if (auto paid = productPriceLabel()) paid->setFrame(Rect::make(kInset, kButtonY + 4, 40, 22));
    if (auto total = totalPriceLabel()) total->setFrame(Rect::make(kInset + 40, kButtonY + 4, width / 2, 22));
    if (auto pay = toPayOrContfirmButton()) {
        pay->setFrame(Rect::make(width - kInset - 80, kButtonY, 80, 30));
        pay->setBackgroundImage(
            KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect::make(0, 0, 1, 1)), ControlStateNormal);
    }
    if (auto remove = deletingButton())
        remove->setFrame(Rect::make(width - kInset - 60, kButtonY + 1, 60, 28));
}
