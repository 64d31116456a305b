/*
 * Builds the views of a lottery detail screen: a zoomable picture carousel, a header with title
 * and prices, a countdown row with its buttons, a tip row, a receiver block and the data source
 * that matches items to cell classes. Data enters through loadInfo for the header and setObject
 * for the confirm and receiver rows. These fill the views and pick what is visible, while the
 * layoutSubviews methods work out positions from the current width. Taps leave through
 * clickCallBack on the carousel or through the confirm row's weakly held delegate. The countdown
 * label drives the confirm row twice: its text decides which buttons show, and each text change
 * asks for a new layout.
 */
#include "Source/Lottery/Detail/KestoLotteryDetailViews.h"

#include <algorithm>

#include "Source/Lottery/Detail/KestoLotteryDetailItems.h"
#include "Source/Lottery/Detail/KestoTimeLabel.h"
#include "Source/Point/Detail/KestoPointDetailCells.h"
#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapCell.h"
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankItem.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentCreateOrderItems.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

ImagePtr bundleImage(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

// The text's size in the label's font, at most `height` high.
Size textSize(const Label& label, double height = kUnbounded)
{
    // The width is unbounded, so the text is measured without wrapping. A label that has no text
    // is measured as an empty string.
    return sizeWithFont(label.text().value_or(""), label.font(), Size {kUnbounded, height});
}

std::shared_ptr<Label> addLabel(View& parent, const Rect& frame, double fontSize, std::uint32_t rgb)
{
    auto label = Label::make(frame);
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(Color::fromRGB(rgb));
    label->setBackgroundColor(Color::clear());
    parent.addSubview(label);
    return label;
}

std::shared_ptr<Button> addButton(
    View& parent, const Rect& frame, std::function<void()> action, const void* owner)
{
    auto button = Button::make(frame);
    // The closure stays with the button's target, so a raw pointer captured in `action` must
    // remain valid for as long as the button can be tapped.
    button->addTarget([action = std::move(action)](Control&) { action(); }, ControlEventTouchUpInside, owner);
    parent.addSubview(button);
    return button;
}

// Converts a length designed for a 320-point-wide screen to the two larger phone sizes tested
// here. Other devices get the value back unchanged, so 160 stays 160 there.
double scaled320(double value)
{
    if (QKIsIPhone6Plus()) return QKGetIphone6PlusHeightByScaleWidth320Height(static_cast<float>(value));
    if (QKIsIPhone6()) return QKGetIphone6HeightByScaleWidth320Height(static_cast<float>(value));
    return value;
}

// A null object gives false. Objects of classes derived from Item match too, which makes the order
// of the tests in cellClassForObject matter.
template <class Item> bool is(const std::shared_ptr<Object>& object)
{
    return std::dynamic_pointer_cast<Item>(object) != nullptr;
}

} // namespace

// Changes only the table's y: a bar at y 20 with height 44 puts the table at 64. The height is
// kept, so the bottom edge moves by the same distance. Without a bar the table stays where it is.
void placeTableBelowNavigator(QKBaseViewCTL& screen, TableView& table)
{
    auto bar = screen.qkNavigatorView();
    if (!bar) return;
    Rect frame = table.frame();
    frame.origin.y = bar->frame().origin.y + bar->frame().size.height;
    table.setFrame(frame);
}

// Banner ---------------------------------------------------------------------------------

std::shared_ptr<KestoLotteryDetailBannerItemView> KestoLotteryDetailBannerItemView::make(
    const Rect& frame, double pageSpacing)
{
    auto page = makeShared<KestoLotteryDetailBannerItemView>(frame, pageSpacing);
    // The delegate is set here and not in the constructor because a weak pointer to the page can
    // be taken only once a shared pointer owns it.
    page->itemScrollView_->setDelegate(page->weakAs<KestoLotteryDetailBannerItemView>());
    return page;
}

KestoLotteryDetailBannerItemView::KestoLotteryDetailBannerItemView(
    MakeKey key, const Rect& frame, double pageSpacing)
    : KestoHomeBannerItemView(key, frame, pageSpacing)
{
    itemScrollView_ = ScrollView::make(Rect::make(0, 0, frame.size.width, frame.size.height));
    itemScrollView_->setBounces(false);
    itemScrollView_->setMinimumZoomScale(1);
    itemScrollView_->setMaximumZoomScale(3);
    itemScrollView_->setZoomScale(0.5, false);
    itemScrollView_->setBackgroundColor(Color::clear());
    itemScrollView_->setShowsHorizontalScrollIndicator(false);
    itemScrollView_->setShowsVerticalScrollIndicator(false);
    // Nothing to drag at 1x: the carousel's own drag turns the pages.
    itemScrollView_->setScrollEnabled(false);
    addSubview(itemScrollView_);
    // The base class's picture moves from the page into the scroll view, since a scroll view zooms
    // one of its own subviews. The tag is how viewForZoomingInScrollView finds it again.
    auto picture = imageView();
    picture->removeFromSuperview();
    picture->setTag(imageViewTag);
    itemScrollView_->addSubview(picture);
}

void KestoLotteryDetailBannerItemView::layoutSubviews()
{
    const Rect b = bounds();
    // The scroll view follows the page's size even while zoomed. The picture's frame and the
    // content size are refreshed only at scale 1.
    itemScrollView_->setFrame(Rect::make(0, 0, b.size.width, b.size.height));
    // A zoomed picture keeps the frame its zoom gave it.
    if (itemScrollView_->zoomScale() != 1) return;
    KestoHomeBannerItemView::layoutSubviews();
    // Content as large as the viewport leaves no distance to scroll at 1x.
    itemScrollView_->setContentSize(b.size);
}

// The search runs inside the scroll view, so it relies on the constructor having tagged the
// picture and moved it there.
std::shared_ptr<View> KestoLotteryDetailBannerItemView::viewForZoomingInScrollView(ScrollView& scrollView)
{
    return scrollView.viewWithTag(imageViewTag);
}

void KestoLotteryDetailBannerItemView::scrollViewDidEndZooming(ScrollView& scrollView, View*, double scale)
{
    scrollView.setZoomScale(scale, false);
    // The scale is read back from the scroll view, so the decision rests on the value it really
    // holds. At 2 a drag pans the picture; back at 1 scrolling is off and a drag turns the
    // carousel's pages again.
    scrollView.setScrollEnabled(scrollView.zoomScale() > 1);
}

std::shared_ptr<KestoLotteryDetailBannerView> KestoLotteryDetailBannerView::make(const Rect& frame)
{
    auto view = makeShared<KestoLotteryDetailBannerView>(frame);
    // Runs after construction, so that any virtual call made by initData reaches this class's
    // overrides, such as makePage.
    view->initData();
    return view;
}

// The hook that puts zoomable pages in the carousel in place of the base class's own kind. The
// carousel's spacing is handed on so that page and carousel agree.
std::shared_ptr<KestoBannerItemView> KestoLotteryDetailBannerView::makePage(const Rect& frame)
{
    return KestoLotteryDetailBannerItemView::make(frame, pageSpacing());
}

// The index is ignored: a tap on whichever picture runs the same callback. An empty carousel or an
// unset callback makes the tap do nothing.
void KestoLotteryDetailBannerView::cycleScrollView(QKUICycleScrollView&, int)
{
    if (!bannerArray().empty() && clickCallBack) clickCallBack();
}

// Header ---------------------------------------------------------------------------------

std::shared_ptr<KestoLotteryDetailHeaderView> KestoLotteryDetailHeaderView::make(const Rect& frame)
{
    return makeShared<KestoLotteryDetailHeaderView>(frame);
}

// Read by both the constructor and layoutSubviews, so that the banner's lower edge and the labels
// placed under it stay in step.
double KestoLotteryDetailHeaderView::bannerHeight()
{
    return scaled320(160);
}

KestoLotteryDetailHeaderView::KestoLotteryDetailHeaderView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(Color::white());
    const double width = frame.size.width;
    // The labels are placed downwards from the banner's lower edge. With an unscaled banner of
    // 160, the title spans 168 to 208 and the price starts at 214.
    const double top = bannerHeight();
    setDealImageView(KestoLotteryDetailBannerView::make(Rect::make(0, 0, width, top)));
    auto title = addLabel(*this, Rect::make(10, top + 8, width - 20, 40), 15, 0x3E4346);
    title->setNumberOfLines(2);
    dealTitleLabel_ = title;
    dealPriceLabel_ = addLabel(*this, Rect::make(10, top + 54, 80, 22), 18, 0xE63B53);
    auto list = KestoDeleteLineLabel::make(Rect::make(90, top + 58, 80, 16));
    list->setFont(Font::systemFont(12));
    list->setTextColor(Color::fromRGB(0xACACAC));
    list->setBackgroundColor(Color::clear());
    addSubview(list);
    originalPriceLabel_ = list;
    // Ends 10 points from the right edge, matching the left margin: at width 320 it spans 190 to
    // 310.
    auto sales = addLabel(*this, Rect::make(width - 130, top + 58, 120, 16), 12, 0x999999);
    sales->setTextAlignment(TextAlignment::Right);
    salesVolumeLabel_ = sales;
}

// Only a weak pointer is kept, so the view tree is what keeps the banner alive. The previous
// banner leaves the tree before the new one enters, and null simply removes it.
void KestoLotteryDetailHeaderView::setDealImageView(
    const std::shared_ptr<KestoLotteryDetailBannerView>& banner)
{
    if (auto old = dealImageView_.lock()) old->removeFromSuperview();
    dealImageView_ = banner;
    if (banner) addSubview(banner);
}

void KestoLotteryDetailHeaderView::loadInfo(const std::shared_ptr<KestoLotteryDetailHeaderItem>& item)
{
    if (!item || !item->vo) return;
    auto& vo = *item->vo;
    if (auto title = dealTitleLabel()) {
        title->setText(vo.title);
        title->setTextColor(Color::fromRGB(0x3E4346));
    }
    // The price must be filled and measured before the list price, which starts 10 points after
    // its right edge. A price at x 10 that measures 46 wide puts the list price at 66.
    auto price = dealPriceLabel();
    if (price) {
        price->setText(stringWithFormat("￥%@", Value(FenToYuanFormat(vo.price))));
        Rect frame = price->frame();
        frame.size = textSize(*price, frame.size.height);
        price->setFrame(frame);
    }
    if (auto list = originalPriceLabel()) {
        list->setText(stringWithFormat("￥%@", Value(FenToYuanFormat(vo.listPrice))));
        Rect frame = list->frame();
        if (price) frame.origin.x = price->frame().origin.x + price->frame().size.width + 10;
        frame.size = textSize(*list, frame.size.height);
        list->setFrame(frame);
    }
    // `vo` is a reference, so the "0" is written into the item's own data and not just into the
    // label. Later readers of the same object see it as well.
    if (!vo.stock) vo.stock = "0";
    if (auto sales = salesVolumeLabel()) sales->setText(stringWithFormat("共%@件", Value(vo.stock)));
}

void KestoLotteryDetailHeaderView::layoutSubviews()
{
    View::layoutSubviews();
    const double width = bounds().size.width;
    // Only the banner is refitted here; the labels keep the frames given by the constructor and
    // loadInfo.
    if (auto banner = dealImageView()) banner->setFrame(Rect::make(0, 0, width, bannerHeight()));
}

// Confirm row ------------------------------------------------------------------------------

KestoLotteryDetailConfirmCell::KestoLotteryDetailConfirmCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto& content = *contentView();
    content.setBackgroundColor(Color::white());
    auto clock = ImageView::make(Rect::make(0, 14, 14, 14));
    clock->setImage(bundleImage("bundle://lottery_time@2x.png"));
    content.addSubview(clock);
    t1ImageView_ = clock;
    auto time = KestoTimeLabel::make(Rect::make(0, 11, 200, 20));
    time->setFont(Font::systemFont(14));
    time->setTextColor(Color::fromRGB(0x444444));
    time->setBackgroundColor(Color::clear());
    content.addSubview(time);
    timeLabel_ = time;
    // The clock sits just before the centred text, whose width changes as it counts.
    time->setTextChanged([this] { setNeedsLayout(); });
    // The buttons live in the cell's own tree.
    const auto call
        = [this](void (KestoLotteryDetailConfirmCell::*step)()) { return [this, step] { (this->*step)(); }; };
    // The confirm button shares one band of the row with the view and share buttons, so setObject
    // shows either the one or the pair. The zero x values are provisional: layoutSubviews sets the
    // real ones.
    confirmBtn_ = addButton(
        content, Rect::make(0, 38, 200, 44), call(&KestoLotteryDetailConfirmCell::confirmClick), this);
    viewButton_ = addButton(
        content, Rect::make(0, 40, 110, 36), call(&KestoLotteryDetailConfirmCell::viewClick), this);
    shareButton_ = addButton(
        content, Rect::make(0, 40, 110, 36), call(&KestoLotteryDetailConfirmCell::shareAction), this);
    if (auto view = viewButton()) {
        view->setBackgroundImage(bundleImage("bundle://luckyDraw_view@2x.png"), ControlStateNormal);
        view->setTitle(std::string("查看我的抽奖码"), ControlStateNormal);
        view->setTitleColor(Color::white(), ControlStateNormal);
        view->titleLabel()->setFont(Font::systemFont(14));
        view->setBackgroundColor(Color::fromRGB(0xF4A531));
        view->layer()->setCornerRadius(4);
    }
    auto seller = addLabel(content, Rect::make(0, 90, 200, 18), 12, 0x999999);
    seller->setTextAlignment(TextAlignment::Center);
    sellerLabel_ = seller;
    auto hint = addLabel(content, Rect::make(0, 110, 320, 16), 12, 0xE63B53);
    hint->setTextAlignment(TextAlignment::Center);
    hint->setHidden(true);
    isShareLabel_ = hint;
}

void KestoLotteryDetailConfirmCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoLotteryDetailConfirmItem>(object);
    // An object of another type, or an item without `vo`, gets no further than the base class's
    // handling.
    if (!item || !item->vo) return;
    setUserInteractionEnabled(true);
    const auto& vo = *item->vo;
    auto time = timeLabel();
    if (time) {
        time->setHidden(false);
        // Must come before `ended` is worked out, because that is judged by the label's text.
        time->startTimerBeginTime(vo.serverTimeString, vo.endTimeString);
    }
    // An empty text means the time has run out. A label with no text at all counts as still
    // running, since "x" stands in for it, while a missing label counts as ended.
    const bool ended = !time || time->text().value_or("x").empty();
    if (auto clock = t1ImageView()) clock->setHidden(ended);
    if (time) time->setTextColor(Color::fromRGB(0x444444));
    if (auto seller = sellerLabel()) seller->setText(stringWithFormat("%d人参与", vo.sellerNumber));
    auto confirm = confirmBtn();
    auto view = viewButton();
    auto share = shareButton();
    auto hint = isShareLabel();
    // The lambdas below use all four views without checking them again.
    if (!confirm || !view || !share || !hint) return;
    confirm->setBackgroundColor(Color::clear());
    // Sets the visibility of all four views, because a reused row still carries the state of the
    // item it showed before.
    const auto showConfirm = [&](const char* picture, bool enabled) {
        confirm->setHidden(false);
        confirm->setUserInteractionEnabled(enabled);
        confirm->setTitle(std::string(), ControlStateNormal);
        confirm->setBackgroundImage(bundleImage(picture), ControlStateNormal);
        view->setHidden(true);
        share->setHidden(true);
        hint->setHidden(true);
    };
    // Leaves the hint alone: the branches below decide about it.
    const auto showViewAndShare = [&] {
        confirm->setHidden(true);
        view->setHidden(false);
        share->setHidden(false);
        view->setUserInteractionEnabled(true);
        share->setUserInteractionEnabled(true);
        share->setBackgroundImage(bundleImage("bundle://luckyDraw_share@2x.png"), ControlStateNormal);
    };
    // A missing order list counts as zero codes.
    const std::size_t codes = vo.orders ? vo.orders->count() : 0;
    // Status and clock decide together. Status -2 with time left gives the enabled confirm button;
    // any other status after the end gives view and share without the hint; -1 with time left
    // gives view and share, with the hint shown for exactly one code. What remains gets the
    // disabled end picture: -2 after the end, or for example 0 with time left.
    if (vo.lotteryStatus == -2 && !ended) {
        showConfirm("bundle://lottery_comfirm@2x.png", true);
    } else if (vo.lotteryStatus != -2 && ended) {
        showViewAndShare();
        hint->setHidden(true);
    } else if (vo.lotteryStatus == -1 && !ended) {
        showViewAndShare();
        if (codes == 1) {
            hint->setHidden(false);
            hint->setText(std::string("分享后再获一个抽奖码"));
        } else if (codes == 2) {
            hint->setHidden(true);
        }
    } else {
        showConfirm("bundle://lottery_end@2x.png", false);
    }
    // The new texts have new widths, and the centring in layoutSubviews depends on them.
    setNeedsLayout();
}

void KestoLotteryDetailConfirmCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    const double centre = width / 2;
    auto clock = t1ImageView();
    auto time = timeLabel();
    if (clock && time) {
        // The text is centred; the clock sits 1 point before it. A label never started has
        // no text yet: the count it will show measures the same.
        time->setTextAlignment(TextAlignment::Center);
        time->setFrame(Rect::make(20, time->frame().origin.y, width - 40, time->frame().size.height));
        const std::string shown
            = time->text() ? *time->text() : KestoTimeLabel::textForSeconds(time->totalSeconds());
        // Capped at the label's own width, so an overlong text cannot push the clock off the left
        // side.
        const double textWidth = std::min(sizeWithFont(shown, time->font()).width, width - 40);
        Rect clockFrame = clock->frame();
        // Clock, 1-point gap and text are centred as one group. At width 320 with a text 100 wide
        // and a 14-point clock, the group is 115 wide and the clock starts at 160 - 57.5 = 102.5.
        clockFrame.origin.x = centre - (clockFrame.size.width + 1 + textWidth) / 2;
        clock->setFrame(clockFrame);
        // With the label at x 20 its centred text would start at centre - textWidth / 2, so the
        // label is shifted by the distance from there to the wanted start. Continuing the example:
        // 117.5 - 110 + 20 = 27.5, which makes the text begin at 117.5, one point after the clock
        // ends at 116.5.
        time->setFrame(
            Rect::make(clockFrame.origin.x + clockFrame.size.width + 1 - (centre - textWidth / 2) + 20,
                time->frame().origin.y, width - 40, time->frame().size.height));
    }
    if (auto confirm = confirmBtn()) {
        Rect frame = confirm->frame();
        frame.origin.x = centre - frame.size.width / 2;
        confirm->setFrame(frame);
    }
    if (auto seller = sellerLabel()) {
        Rect frame = seller->frame();
        // The text wraps at 200 points, and the frame shrinks to what it measures so that it can
        // be centred by its own width.
        frame.size = sizeWithFont(seller->text().value_or(""), seller->font(), Size {200, kUnbounded});
        frame.origin.x = centre - frame.size.width / 2;
        seller->setFrame(frame);
    }
    // The two buttons stand 12 points either side of the centre. Unscaled at width 320 they span
    // 38 to 148 and 172 to 282. Only their width is scaled; the hint sits below the share button
    // and takes the same width.
    const double buttonWidth = scaled320(110);
    if (auto view = viewButton()) view->setFrame(Rect::make(centre - 12 - buttonWidth, 40, buttonWidth, 36));
    if (auto share = shareButton()) share->setFrame(Rect::make(centre + 12, 40, buttonWidth, 36));
    if (auto hint = isShareLabel()) hint->setFrame(Rect::make(centre + 12, 80, buttonWidth, 16));
}

// The delegate is held weakly, so once it is gone a tap does nothing.
void KestoLotteryDetailConfirmCell::confirmClick()
{
    if (auto delegate = delegate_.lock()) delegate->clickConfirmLottery();
}

void KestoLotteryDetailConfirmCell::viewClick()
{
    // Takes the same route as the confirm button, so the delegate cannot tell from the call which
    // of the two was tapped and must go by its own state.
    confirmClick();
}

void KestoLotteryDetailConfirmCell::shareAction()
{
    if (auto delegate = delegate_.lock()) delegate->shareAction();
}

// Tip row ---------------------------------------------------------------------------------

KestoLotteryTipCell::KestoLotteryTipCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    // Picture and text are fixed at construction, so this class fills in nothing from its item.
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto picture = ImageView::make(Rect::make(10, 14, 15, 15));
    picture->setImage(bundleImage("bundle://lottery_tip@2x.png"));
    contentView()->addSubview(picture);
    tipImageVeiw_ = picture;
    auto label = addLabel(*contentView(), Rect::make(30, 12, 280, 19), 13, 0x666666);
    label->setText(std::string("分享给好友，再得一次抽奖机会，中奖率翻倍！"));
    tipLabel_ = label;
}

void KestoLotteryTipCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    if (auto label = tipLabel())
        label->setFrame(Rect::make(30, 12, contentView()->bounds().size.width - 40, 19));
}

// Receiver block --------------------------------------------------------------------------

void KestoLotteryReceiverCell::setObject(std::shared_ptr<Object> object)
{
    // The base class goes first so that the fonts and colours below override what it sets.
    // `object` is moved away by this call, which is why the type check further down reads item_.
    KestoPaymentCreateOrderReceiverCell::setObject(std::move(object));
    removeLineLayer();
    if (!std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverItem>(item_)) return;
    setSelectionStyle(TableViewCellSelectionStyle::None);
    // Either label may be missing, so each is checked on its own.
    for (const auto& label : {titleLabel(), contentLabel()}) {
        if (!label) continue;
        label->setFont(Font::systemFont(12));
        label->setTextColor(Color::fromRGB(0x333333));
    }
    contentView()->setBackgroundColor(Color::white());
}

// Data source -----------------------------------------------------------------------------

QKCellClass KestoLotteryDetailDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    // The first match wins, so an item class derived from another one listed here has to be tested
    // before its base. A null object matches none of the `is` tests.
    if (is<KestoLotteryDetailConfirmItem>(object))
        return QKCellClass::of<KestoLotteryDetailConfirmCell>("KestoLotteryDetailConfirmCell");
    if (is<KestoPointDetailDealTextItem>(object))
        return QKCellClass::of<KestoPointDetailDealTextCell>("KestoPointDetailDealTextCell");
    // Tested ahead of the box helper below, so receiver items get this screen's restyled cell
    // whatever the helper would answer for them.
    if (is<KestoPaymentCreateOrderReceiverItem>(object))
        return QKCellClass::of<KestoLotteryReceiverCell>("KestoLotteryReceiverCell");
    // The helper may return nothing, in which case the search goes on with the remaining types.
    if (auto box = KestoPaymentCreateOrderReceiverBoxCellClass(object)) return *box;
    if (is<QKVEmbeddedWapItem>(object)) return QKCellClass::of<QKVEmbeddedWapCell>("QKVEmbeddedWapCell");
    if (is<KestoBlankItem>(object)) return QKCellClass::of<KestoBlankCell>("KestoBlankCell");
    if (is<KestoLotteryTipItem>(object)) return QKCellClass::of<KestoLotteryTipCell>("KestoLotteryTipCell");
    // Item types not handled above are left to the base data source.
    return QKSectionedDataSource::cellClassForObject(tableView, object);
}
