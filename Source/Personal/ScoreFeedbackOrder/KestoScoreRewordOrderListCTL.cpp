/*
 * Shows the user's points-returning orders as a list that loads page by page. The screen asks its
 * model for a page, the model sends limit and offset to the point service, turns the reply into
 * row items and then renews the load-more row, and the screen answers by giving the table a new
 * data source. That data source picks the cell for each item, and the order cell fills itself from
 * the order and opens the posting page from its button. Page number, items and the has-next flag
 * live in the model and steer the request, the loading display and the table's footer. The model
 * must be set before the first load, because loading without it does nothing.
 */
#include "Source/Personal/ScoreFeedbackOrder/KestoScoreRewordOrderListCTL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL+Navigator.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoScoreFeedbackOrderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// Stands in the picture's place until the order's own image is there, and stays when the order has
// no image address.
constexpr const char* kDefaultPicture = "bundle://common_dealimg_default@2x.png";

// Makes a one-style label and adds it to the parent at once. The parent holds it, so a caller with
// a fixed text can ignore the returned pointer.
std::shared_ptr<Label> label(View& parent, Rect frame, double size, Color color)
{
    auto l = Label::make(frame);
    l->setFont(Font::systemFont(size));
    l->setTextColor(color);
    l->setBackgroundColor(Color::clear());
    parent.addSubview(l);
    return l;
}

} // namespace

// Model ------------------------------------------------------------------------------------

KestoScoreFeedbackOrderListModel::KestoScoreFeedbackOrderListModel()
    : pointService(KestoPointService::make())
{
    // Pages count from 1, and the offset formula relies on it: page 0 would ask for a negative
    // offset.
    setPageNumber(1);
}

// The entry point of the base class. It runs the same request and hides the reply from the caller,
// whose completion gets null on success.
void KestoScoreFeedbackOrderListModel::loadItems(const Dictionary& params, Completion completion, Failure failure)
{
    loadScoreFeedbackOrderListItems(
        params,
        [completion](const Value&) {
            if (completion) completion(nullptr);
        },
        std::move(failure));
}

// The passed parameters are not used; the page to fetch comes from the model's own page number and
// page size. The rows are already updated when the completion runs.
void KestoScoreFeedbackOrderListModel::loadScoreFeedbackOrderListItems(
    const Dictionary&, std::function<void(const Value&)> completion, Failure failure)
{
    const int size = static_cast<int>(pageSize());
    // With 20 a page, page 1 gives 1 * 20 - 20 = 0 and page 3 gives 40.
    auto query = makeDictionary({{"limit", Value(size)}, {"offset", Value(pageNumber() * size - size)}});
    // A reply that arrives after the model is gone is dropped, and then neither callback runs.
    auto weak = weakAs<KestoScoreFeedbackOrderListModel>();
    pointService->getScoreFeedbackOrderList(
        query,
        [weak, completion](const Value& result) {
            auto self = weak.lock();
            if (!self) return;
            // The orders go in first and the load-more row is renewed after them. On a further
            // page the new orders are at first appended behind the old load-more row, which the
            // second call removes.
            self->wrapperItems(result);
            self->wrapperLoadMoreItem(result);
            if (completion) completion(result);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (!weak.lock()) return;
            if (failure) failure(error);
        });
}

void KestoScoreFeedbackOrderListModel::wrapperItems(const Value& result)
{
    const Array* orders = result["items"].array();
    if (!orders) return;
    // Clearing waits until the reply has proved to hold an array, so a refresh with an unusable
    // reply leaves the old rows in place. The page number is read now and not at the time of the
    // request, so it must still be that of the page asked for.
    if (pageNumber() <= 1) items().clear();
    for (const Value& order : *orders) {
        auto item = std::make_shared<KestoScoreFeedbackOrderListItem>();
        item->orderVo = order.objectAs<KestoScoreFeedbackOrderVo>();
        // An entry that is no order object is skipped, so every order row added here has an order.
        if (item->orderVo) items().push_back(item);
    }
}

void KestoScoreFeedbackOrderListModel::wrapperLoadMoreItem(const Value& result)
{
    const Array* orders = result["items"].array();
    // Counts the entries of the reply and not the rows made from them, so a skipped entry does not
    // end the list early. With 20 a page, 13 entries end it. Exactly 40 orders take a third
    // request, whose empty array ends it. A reply without an array ends it as well.
    isNoMoreData = !orders || orders->count() < static_cast<std::size_t>(pageSize());
    // Must be set before the base call below, which goes by it when it decides on a new load-more
    // row.
    setHasNext(!isNoMoreData);
    // The base drops the old load-more row and adds a loading one while there is more.
    KestoDealListModel::wrapperLoadMoreItem();
    if (hasNext()) setLoading(true);
}

// Row --------------------------------------------------------------------------------------

KestoScoreFeedbackOrderListCell::KestoScoreFeedbackOrderListCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clear());
    const double width = screenBounds().size.width;
    // The white box is 132 high in a row of 142. The clear 10 points left at the bottom form the
    // gap between two orders.
    containerView_ = View::make(Rect::make(0, 0, width, rowHeight - 10));
    containerView_->setBackgroundColor(Color::white());
    containerView_->setAutoresizingMask(AutoresizingFlexibleWidth);
    contentView()->addSubview(containerView_);
    auto& box = *containerView_;
    orderImageView_ = QKImageView::make(Rect::make(10, 10, 110, 73));
    box.addSubview(orderImageView_);
    // The picture ends at 120, so the text column starts at 130 and keeps 10 free on the right:
    // 235 wide on a screen of 375.
    title_ = label(box, Rect::make(130, 8, width - 140, 36), 13, Color::fromRGB(0x333333));
    title_->setNumberOfLines(2);
    price_ = label(box, Rect::make(130, 48, 80, 18), 15, Color::fromRGB(0xE63955));
    originPrice_ = label(box, Rect::make(210, 49, 90, 16), 11, Color::fromRGB(0x999999));
    discount_ = label(box, Rect::make(130, 67, 80, 16), 11, Color::fromRGB(0x999999));
    auto line = View::make(Rect::make(10, 93, width - 20, 1));
    line->setBackgroundColor(Color::fromRGB(0xEEEEEE));
    line->setAutoresizingMask(AutoresizingFlexibleWidth);
    box.addSubview(line);
    // For texts that are the same in every row; they are set here once and need no member.
    auto caption = [&](Rect frame, const char* text) {
        auto l = label(box, frame, 11, Color::fromRGB(0x999999));
        l->setText(std::string(text));
    };
    caption(Rect::make(10, 99, 44, 14), "订单号：");
    orderId_ = label(box, Rect::make(54, 99, 130, 14), 11, Color::fromRGB(0x666666));
    caption(Rect::make(10, 115, 44, 14), "返积分：");
    earnScore_ = label(box, Rect::make(54, 115, 60, 14), 11, Color::fromRGB(0xFF3600));
    dayTime_ = label(box, Rect::make(114, 115, 120, 14), 11, Color::fromRGB(0x999999));
    // Keeps 12 points free on the right. On a screen 320 wide it starts at 240, just clear of the
    // date, which ends at 234.
    showOrder_ = Button::make(Rect::make(width - 80, 101, 68, 26));
    showOrder_->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    showOrder_->setTitle("晒单", ControlStateNormal);
    showOrder_->setTitleColor(Color::fromRGB(0xE63955), ControlStateNormal);
    showOrder_->titleLabel()->setFont(Font::systemFont(13));
    showOrder_->layer()->setBorderWidth(1);
    showOrder_->layer()->setBorderColor(Color::fromRGB(0xE63955));
    showOrder_->layer()->setCornerRadius(3);
    // The handler holds a plain pointer to the cell. A shared one would make the cell and its own
    // button keep each other alive.
    showOrder_->addTarget(
        [this](Control&) { publishButtonClicked(); }, ControlEventTouchUpInside, this);
    box.addSubview(showOrder_);
}

void KestoScoreFeedbackOrderListCell::setObject(std::shared_ptr<Object> object)
{
    // Setting the same item again does nothing, so a change inside an order already shown, such as
    // its posted flag, does not reach the views this way.
    if (object && object == item()) return;
    QKTableViewCell::setObject(std::move(object));
    // Read back from the base class, because the argument has been moved from.
    auto row = std::dynamic_pointer_cast<KestoScoreFeedbackOrderListItem>(item());
    if (!row || !row->orderVo) return;
    const KestoScoreFeedbackOrderVo& order = *row->orderVo;
    title_->setText(order.title.value_or(""));
    // A reused cell still has the previous order's picture. Address and image are cleared and the
    // default is set before the new address, so the old picture does not show under the new title.
    orderImageView_->setUrlPath(std::nullopt);
    orderImageView_->unsetImage();
    orderImageView_->setDefaultImage(QKImage(kDefaultPicture));
    orderImageView_->setUrlPath(order.imgUrl);
    // Prices come in hundredths: 990 is shown as ￥9.90. The conversion to double comes before the
    // division, which would otherwise cut a whole number down to 9.
    price_->setText(stringWithFormat("￥%0.2f", static_cast<double>(order.price) / 100));
    originPrice_->setText(stringWithFormat("原价%0.2f", static_cast<double>(order.originPrice) / 100));
    discount_->setText(stringWithFormat("%@折", Value(order.discount.value_or(""))));
    orderId_->setText(order.orderId.value_or(""));
    earnScore_->setText(order.earnScore.value_or(""));
    dayTime_->setText(order.createTime.value_or(""));
    // An order that has been posted offers no second posting.
    showOrder_->setHidden(order.hasPosted);
}

// Repeats the constructor's numbers for the views that depend on the width, so the two places have
// to be changed together. In a row 414 wide the title becomes 274 wide and the button moves to
// 334.
void KestoScoreFeedbackOrderListCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    // Built before the row knows its width: the right-hand views follow the row.
    const double width = bounds().size.width;
    containerView_->setFrame(Rect::make(0, 0, width, rowHeight - 10));
    title_->setFrame(Rect::make(130, 8, width - 140, 36));
    showOrder_->setFrame(Rect::make(width - 80, 101, 68, 26));
}

// Takes the order from the item the cell holds at the moment of the tap, so a reused cell opens
// the posting page for the order it shows now.
void KestoScoreFeedbackOrderListCell::publishButtonClicked()
{
    auto row = std::dynamic_pointer_cast<KestoScoreFeedbackOrderListItem>(item());
    if (!row || !row->orderVo) return;
    const KestoScoreFeedbackOrderVo& order = *row->orderVo;
    // An order may come without a topic, and a topic without the address. Both end up as an empty
    // string below, so the key is present in either case.
    const Value createUrl = order.topic ? order.topic->objectForKey("create_url") : Value();
    KestoForwardSingleton::sharedInstance().forward().openPublishPostsPage(
        Value::dictionary({{"create_url", createUrl.isNilOrNull() ? Value("") : createUrl},
            {"dealName", Value(order.title.value_or(""))}, {"no", Value(order.orderId.value_or(""))}}));
}

QKCellClass KestoScoreFeedbackDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    // Tested first, so the load-more row gets its own cell here; order rows and all others are
    // left to the base class.
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    return KestoPersonalScoreDataSource::cellClassForObject(tableView, object);
}

// Screen -----------------------------------------------------------------------------------

std::shared_ptr<KestoScoreRewordOrderListCTL> KestoScoreRewordOrderListCTL::make()
{
    return makeShared<KestoScoreRewordOrderListCTL>();
}

// Registers the class name with a factory, so the page can be opened by name. Each call of the
// factory makes a new screen.
void KestoScoreRewordOrderListCTL::registerClass()
{
    KestoForwardController::registerPageClass(QKViewControllerClass {className, [] { return make(); }, true});
}

KestoScoreRewordOrderListCTL::KestoScoreRewordOrderListCTL(MakeKey key)
    : KestoDealListVCL(key)
{
}

// Null while no order model is set, which is the case until viewDidLoad has done so; callers check
// for it.
std::shared_ptr<KestoScoreFeedbackOrderListModel> KestoScoreRewordOrderListCTL::orderModel() const
{
    return std::dynamic_pointer_cast<KestoScoreFeedbackOrderListModel>(model());
}

void KestoScoreRewordOrderListCTL::viewDidLoad()
{
    setTitle(std::string("返积分订单"));
    resetStyleForIOS7(*this);
    // The custom bar sits on top of the view: the list starts under it.
    auto table = addTableUnderNavigator(*this);
    KestoDealListVCL::viewDidLoad();
    titleView_ = Label::make(Rect::make(0, 0, 150, 44));
    titleView_->setTextColor(Color::white());
    titleView_->setFont(Font::boldSystemFont(16));
    titleView_->setBackgroundColor(Color::clear());
    titleView_->setTextAlignment(TextAlignment::Center);
    titleView_->setText(std::string("返积分订单"));
    // The label is the title: on the screen's own bar and as the navigation item's title view.
    navigationItem().titleView = titleView_;
    // The screen's own bar or its item may be absent; the title then stands only in the navigation
    // item.
    if (auto bar = qkNavigatorView(); bar && bar->navigatorItem())
        bar->navigatorItem()->setTitleView(titleView_);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->setBackgroundColor(Color::fromRGB(0xE63955));
    view()->layer()->setMasksToBounds(true);
    table->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    addHeaderRefreshView();
    addBackButton(*this);
    // Model first, then automatic loading, then the first request: loadItems returns at once when
    // it finds no order model.
    setModel(std::make_shared<KestoScoreFeedbackOrderListModel>());
    setEnableAutoLoadItems(true);
    loadItems();
}

// Fetches the page the model's page number points to. The number is only read here, so whoever
// wants another page has to set it first.
void KestoScoreRewordOrderListCTL::loadItems()
{
    auto m = orderModel();
    if (!m) return;
    // Three cases: an empty list gets the loading display for the whole page, a reload of page 1
    // over existing rows the header's, and a further page neither, since its load-more row already
    // shows the wait.
    if (m->items().empty())
        showPageLoading(*this, true);
    else if (m->pageNumber() == 1)
        startRefreshHeaderLoading();
    // The callbacks do not keep the screen alive, so a reply that comes after it was closed is
    // ignored.
    auto weak = weakAs<KestoScoreRewordOrderListCTL>();
    m->loadScoreFeedbackOrderListItems(
        Dictionary(),
        [weak](const Value& result) {
            if (auto self = weak.lock()) self->getScoreFeedbackOrderListFinish(result);
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

// Runs after the model has taken in the reply, which is why the reply itself is not looked at. The
// old tip is removed before the empty case can show a new one.
void KestoScoreRewordOrderListCTL::getScoreFeedbackOrderListFinish(const Value&)
{
    auto m = orderModel();
    if (!m) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    // No rows at all means that the first page brought no order and there is no load-more row
    // either.
    if (m->items().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
    setDataSource(std::make_shared<KestoScoreFeedbackDataSource>(m->items()));
}

// Decides on the footer anew after each load. The end-of-list view appears only when nothing more
// is to come and the first row is an order; otherwise the footer is removed, as when a refresh of
// a finished list finds further pages again.
void KestoScoreRewordOrderListCTL::resetLoadState()
{
    resetLoadStateSupper();
    auto table = tableView();
    auto m = orderModel();
    if (!table) return;
    if (m && !m->hasNext() && !m->items().empty()
        && std::dynamic_pointer_cast<KestoScoreFeedbackOrderListItem>(m->items().front()))
        table->setTableFooterView(
            KestoLoadMoreFinishTipView::make(Rect::make(0, 0, view()->bounds().size.width, 60)));
    else
        table->setTableFooterView(nullptr);
}

// Limits the loading display to the table's area, which leaves the custom bar above it free;
// without a table it covers the whole view.
Rect KestoScoreRewordOrderListCTL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : view()->bounds();
}

void KestoScoreRewordOrderListCTL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    // Only the load-more row answers a tap.
    KestoDealListVCL::didSelectRowAtIndexPath(tableView, indexPath);
}
