/*
 * Runs the screen with the user's orders: it loads them page by page and carries out paying,
 * confirming receipt, deleting and opening one. make creates the screen with its model and
 * observers, viewDidLoad sets up the table and starts the first load, and loadItems puts each
 * reply into the table. A tapped button stores its row's item in itemSelectedToPayOrToDelete_,
 * which the later steps, such as an alert's answer or a finished payment, read back. payUnderWay_
 * admits one payment at a time and has to be cleared on each way out of the pay steps.
 * Notifications from the count-downs and about order changes either reload page 1 or update a row
 * in place.
 */
#include "Source/Personal/Order/OrderList/KestoOrderListVCL.h"

#include "Source/Personal/Order/KestoOrderNotifications.h"
#include "Source/Personal/Order/KestoOrderPayRoad.h"
#include "Source/Personal/Order/OrderList/KestoNormalOrderListCell.h"
#include "Source/Personal/Order/OrderList/KestoOrderListItem.h"
#include "Source/Personal/Order/OrderList/KestoOrderListModel.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderStates.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPaymentService.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr double kBarHeight = 44;
constexpr double kStatusHeight = 20;

// "user_id" and "access_token" of the current user, each only when set.
DictionaryPtr userParameters()
{
    auto params = makeDictionary();
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // Without a user the dictionary stays empty; loadItems checks for the user id itself before it
    // asks.
    if (user && user->userId) params->setObject("user_id", Value(*user->userId));
    if (user && user->token) params->setObject("access_token", Value(*user->token));
    return params;
}

} // namespace

std::shared_ptr<KestoOrderListVCL> KestoOrderListVCL::make()
{
    auto screen = makeShared<KestoOrderListVCL>();
    screen->setModel(std::make_shared<KestoOrderListModel>());
    screen->setPageNum(1);
    // Called here and not in the constructor, because observe takes a weak pointer to the screen,
    // which exists only once a shared pointer owns it.
    screen->observe();
    return screen;
}

void KestoOrderListVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    Storyboard::registerInitialViewController(storyboardName, identifier);
}

KestoOrderListVCL::KestoOrderListVCL(MakeKey key)
    : KestoDealListVCL(key)
    , orderService_(KestoPaymentService::make())
{
}

KestoOrderListVCL::~KestoOrderListVCL()
{
    // A recheck may still be waiting on the run loop. The three observers share one key, so a
    // single call removes them.
    RunLoop::main().cancel(paidRecheck_);
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

void KestoOrderListVCL::observe()
{
    // The blocks hold the screen weakly, so being registered does not keep it alive. The first two
    // notifications lead to a new request for page 1; the third carries the changed order and
    // needs no request.
    auto weak = weakAs<KestoOrderListVCL>();
    auto& centre = NotificationCenter::defaultCenter();
    centre.addObserver(
        observerKey_, KestoOrderDetailStatusDidChangeNotification, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->userDidRemoveOrderOnDetailPage();
        });
    centre.addObserver(observerKey_, KestoOrderListVCLTheTimeUserCanPayForTheOrderDidFinishNotification,
        nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->refreshOrdersListAfterTimeUserCanPayRunout();
        });
    centre.addObserver(observerKey_, KestoOrderDetailOrderBvoDidChangeNotification, nullptr,
        [weak](const Notification& note) {
            if (auto self = weak.lock()) self->reloadDataIfOrderStateDidChange(note);
        });
}

std::shared_ptr<KestoOrderListModel> KestoOrderListVCL::orderListModel() const
{
    // Null when the model is of another type or not set, which callers check for.
    return std::dynamic_pointer_cast<KestoOrderListModel>(model());
}

void KestoOrderListVCL::setParameters(const Value& params)
{
    KestoDealListVCL::setParameters(params);
}

void KestoOrderListVCL::viewDidLoad()
{
    const auto size = view()->bounds().size;
    // The table leaves room for the bar at the bottom and, where needed, the status bar at the
    // top: a 568-point view gives 568 - 20 - 44 = 504.
    const double top = NeedResetUIStyleLikeIOS7() ? kStatusHeight : 0;
    auto table = TableView::make(Rect::make(0, top, size.width, size.height - top - kBarHeight));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    // The table has to be set before the base viewDidLoad and settingAppearance run, since the
    // latter styles whatever tableView returns.
    setTableView(table);
    KestoDealListVCL::viewDidLoad();
    settingAppearance();
    loadItems();
    // Done last, so that views added while the load starts do not end up over the bar.
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}

void KestoOrderListVCL::settingAppearance()
{
    const auto size = view()->bounds().size;
    const Color grey = Color::make(245 / 255.0, 245 / 255.0, 245 / 255.0);
    view()->setBackgroundColor(grey);
    if (auto table = tableView()) {
        table->setBackgroundColor(grey);
        table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    }
    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView()) {
        // The bar sits at the bottom edge; the flexible top margin keeps it there when the view's
        // height changes.
        bar->setFrame(Rect::make(0, size.height - kBarHeight, size.width, kBarHeight));
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        if (const auto& item = bar->navigatorItem()) item->setTitle(std::string("我的订单"));
    }
    addHeaderRefreshView();
}

void KestoOrderListVCL::loadItems()
{
    auto list = orderListModel();
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // Without a user id nothing is sent and no tip is shown.
    if (!list || !user || !user->userId) return;
    auto params = userParameters();
    params->setObject("order_state", Value("0"));
    // The request takes the screen's page number, while the model's own pageNumber decides whether
    // the rows are cleared first.
    params->setObject("page", Value(std::to_string(pageNum())));
    params->setObject("per_page", Value("20"));
    list->wrapperLoadMoreItem();
    list->setLoading(true);
    // The page-wide indicator is for a first page only; during a pull to refresh the table header
    // already shows the progress.
    if (list->pageNumber() == 1 && !tableHeaderIsRefreshing_) showPageLoading(*this, true);
    auto weak = weakAs<KestoOrderListVCL>();
    list->loadItems(
        *params,
        [weak](std::shared_ptr<Object> page) {
            auto self = weak.lock();
            if (!self) return;
            auto list = self->orderListModel();
            const auto reply = std::dynamic_pointer_cast<KestoOrderListPage>(page);
            list->wrapperLoadMoreItem();
            hidePageTip(*self);
            self->reloadSections();
            list->setLoading(false);
            list->setHasNext(true);
            // A reply without a usable page count counts as 0 pages, which shows the empty tip
            // below.
            self->pageCount_ = reply ? reply->reply["pageCount"].intValue() : 0;
            if (self->pageCount_ == 0) {
                showPageTip(*self, std::nullopt, std::nullopt, 5);
                if (auto bar = self->qkNavigatorView()) self->view()->bringSubviewToFront(bar.get());
            }
            // The number just loaded is compared, before it is raised. Of 3 pages, page 1 gives 1
            // < 3 and a load-more row; page 3 gives 3 < 3, false, and the list is closed.
            if (self->pageNum() < self->pageCount_) {
                list->wrapperLoadMoreItem();
                self->reloadSections();
            } else {
                self->endLoadMoreRows();
            }
            // From here on pageNum is the next page to ask for. After the last of 3 pages it is 4,
            // and reloadDataIfOrderStateDidChange relies on this to tell that the list is
            // complete.
            self->setPageNum(self->pageNum() + 1);
            showPageLoading(*self, false);
            if (self->tableHeaderIsRefreshing_) self->doneLoadingHeaderRefresh();
            self->tableHeaderIsRefreshing_ = false;
            // Runs after the new rows are in, because it looks through them for the paid order.
            self->recheckUntilPaidNoticeIsIn();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (!self) return;
            // On failure the page number is not raised, so the next load asks for the same page,
            // and the rows already loaded stay.
            if (auto list = self->orderListModel()) list->setLoading(false);
            showPageLoading(*self, false);
            self->dealError(error);
            if (self->tableHeaderIsRefreshing_) self->doneLoadingHeaderRefresh();
            self->tableHeaderIsRefreshing_ = false;
        });
}

void KestoOrderListVCL::reloadSections()
{
    auto list = orderListModel();
    if (!list) return;
    // The data source gets the rows as they are at this moment, in one section with an empty
    // title. A change to the model's items therefore needs another call of this method before the
    // table shows it.
    setDataSource(std::make_shared<KestoOrderListDataSource>(
        std::vector<QKItems> {list->items()}, std::vector<std::string> {std::string()}));
}

// The last page is in: no load-more row, the end-of-list footer under the rows.
void KestoOrderListVCL::endLoadMoreRows()
{
    auto list = orderListModel();
    if (!list) return;
    list->setHasNext(false);
    // An empty list returns before the rebuild and gets no footer, so a caller that has just
    // emptied it must call reloadSections itself.
    if (list->items().empty()) return;
    std::erase_if(list->items(), [](const std::shared_ptr<Object>& row) {
        return std::dynamic_pointer_cast<KestoLoadMoreItem>(row) != nullptr;
    });
    reloadSections();
    addFinishFooterView();
}

void KestoOrderListVCL::addFinishFooterView()
{
    auto list = orderListModel();
    auto table = tableView();
    if (!list || !table || list->items().empty()) return;
    table->setTableFooterView(
        KestoLoadMoreFinishTipView::make(Rect::make(0, 0, view()->bounds().size.width, finishFooterHeight)));
}

void KestoOrderListVCL::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView& header)
{
    // Both page numbers go back to 1 and the flag is set before the base class acts, so that a
    // load started there asks for page 1, replaces the rows and leaves out the page-wide
    // indicator.
    setPageNum(1);
    if (auto list = orderListModel()) list->setPageNumber(1);
    tableHeaderIsRefreshing_ = true;
    KestoDealListVCL::refreshTableHeaderDidTriggerRefresh(header);
}

void KestoOrderListVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoDealListVCL::willDisplayCell(tableView, cell, indexPath);
    // Rows of other kinds, such as load-more, fail this cast and get no handlers.
    auto row = dynamic_cast<KestoNormalOrderListCell*>(&cell);
    if (!row) return;
    auto weak = weakAs<KestoOrderListVCL>();
    if (auto pay = row->toPayOrContfirmButton()) {
        // Cells are reused and come through here again. Without removing the handler registered
        // under this screen first, one tap would run receivedAction several times; the delete
        // button below needs the same.
        pay->removeTarget(this, ControlEventTouchUpInside);
        pay->addTarget(
            [weak](Control& sender) {
                auto self = weak.lock();
                if (auto button = dynamic_cast<KestoOrderListButton*>(&sender); self && button)
                    self->receivedAction(*button);
            },
            ControlEventTouchUpInside, this);
    }
    if (auto remove = row->deletingButton()) {
        remove->removeTarget(this, ControlEventTouchUpInside);
        remove->addTarget(
            [weak](Control& sender) {
                auto self = weak.lock();
                if (auto button = dynamic_cast<KestoOrderListButton*>(&sender); self && button)
                    self->deleteTheOrder(*button);
            },
            ControlEventTouchUpInside, this);
    }
}

void KestoOrderListVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    KestoDealListVCL::didSelectRowAtIndexPath(tableView, indexPath);
    auto list = orderListModel();
    // The index is checked against the current items, since they can have changed since the table
    // was last filled. A load-more row passes this check but fails the cast below, so it opens
    // nothing.
    if (!list || indexPath.row < 0 || indexPath.row >= static_cast<int>(list->items().size())) return;
    if (auto row = std::dynamic_pointer_cast<KestoOrderListItem>(list->items()[indexPath.row]))
        goToOrderDetailPage(row->orderBvo);
}

void KestoOrderListVCL::goToOrderDetailPage(const std::shared_ptr<KestoOrderBVO>& order)
{
    if (!order) return;
    // The detail page gets a pointer to the row's own order, not a copy of its fields.
    KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier", Value("KestoOrderDetailVCL")},
                                     {"orderBvo", Value(std::static_pointer_cast<Object>(order))}}),
        sharedAs<ViewController>());
}

void KestoOrderListVCL::deleteTheOrder(KestoOrderListButton& button)
{
    // The alert's answer comes later and brings just the alert and an index, so the item is stored
    // here and the tag tells which question was asked.
    itemSelectedToPayOrToDelete_ = button.orderSelectedByButton;
    auto alert = EFAlertView::make(std::string("提示"), std::string("确定删除该订单吗?"),
        weakAs<EFAlertViewDelegate>(), 0, {"确认", "取消"});
    alert->setTag(deleteAlertTag);
    alert->show();
}

void KestoOrderListVCL::receivedAction(KestoOrderListButton& button)
{
    // A tap during a payment is dropped before the selection is touched, because the success step
    // reads the paid order's id from it.
    if (payUnderWay_) return;
    itemSelectedToPayOrToDelete_ = button.orderSelectedByButton;
    const auto order = itemSelectedToPayOrToDelete_ ? itemSelectedToPayOrToDelete_->orderBvo : nullptr;
    if (!order) return;
    // The order's state at the time of the tap decides, not the button's title. A shipped order
    // asks the user first, an unpaid one goes straight to paying, and other states do nothing.
    switch (KestoOrderStateNumber(*order)) {
    case KestoOrderStateShipped: {
        auto alert = EFAlertView::make(std::string("提示"), std::string("亲，确认你已收到该商品了吗?"),
            weakAs<EFAlertViewDelegate>(), 0, {"确认", "取消"});
        alert->setTag(confirmAlertTag);
        alert->show();
        return;
    }
    case KestoOrderStateAwaitingPayment:
        toPayForTheOrder(order);
        return;
    default:
        return;
    }
}

void KestoOrderListVCL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index)
{
    alert.close();
    // Index 0 is "确认" and 1 is "取消", in the order of the titles given to the alerts.
    if (index == 1) return;
    if (alert.tag() == deleteAlertTag) sendChange(false);
    if (alert.tag() == confirmAlertTag) sendChange(true);
}

// The delete or confirm request of the selected row. The service's refusal reaches the
// failure block: the row stays as it was and the service's message shows.
void KestoOrderListVCL::sendChange(bool confirm)
{
    // The blocks below capture this copy, so the reply acts on the row that was asked about even
    // if the selection has moved on. Without an order id no request goes out.
    const auto selected = itemSelectedToPayOrToDelete_;
    const auto order = selected ? selected->orderBvo : nullptr;
    const auto id = order ? order->orderIdText() : std::nullopt;
    if (!id) return;
    auto params = userParameters();
    params->setObject("order_id", Value(*id));
    showLoadingView(std::string(confirm ? "正在确认收货..." : "正在删除订单..."));
    auto weak = weakAs<KestoOrderListVCL>();
    auto done = [weak, selected, confirm](const Value&) {
        auto self = weak.lock();
        if (!self) return;
        ::hideLoadingView(static_cast<ViewController&>(*self));
        auto list = self->orderListModel();
        if (confirm) {
            // The new state is written into the order that the row shares, so rebuilding the table
            // shows it without asking for the list again.
            selected->orderBvo->orderState = Value("5");
            selected->orderBvo->stateDesc = Value("交易成功");
            self->reloadSections();
        } else if (list) {
            // Rows are compared by pointer, so this removes that very item and not another one
            // with the same order id.
            std::erase(list->items(), std::static_pointer_cast<Object>(selected));
            self->reloadSections();
            // A load-more row may be left over, so the list counts as empty when no order row
            // remains, not when items is empty.
            if (std::none_of(
                    list->items().begin(), list->items().end(), [](const std::shared_ptr<Object>& row) {
                        return std::dynamic_pointer_cast<KestoOrderListItem>(row) != nullptr;
                    }))
                self->showNoData();
        }
        self->itemSelectedToPayOrToDelete_.reset();
    };
    auto failed = [weak](const QKErrorDescriptionPtr& error) {
        auto self = weak.lock();
        if (!self) return;
        ::hideLoadingView(static_cast<ViewController&>(*self));
        self->itemSelectedToPayOrToDelete_.reset();
        if (const auto message = KestoPaymentService::refusalMessage(error))
            ::showFailTip(static_cast<ViewController&>(*self), message);
        else
            self->dealError(error);
    };
    if (confirm)
        orderService_->confirmOrder(params, done, failed);
    else
        orderService_->deleteOrder(params, done, failed);
}

void KestoOrderListVCL::showNoData()
{
    // The end-of-list footer goes first, as it would otherwise stay under a table without orders.
    if (auto table = tableView()) table->setTableFooterView(nullptr);
    showPageTip(*this, std::nullopt, std::nullopt, 5);
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}

void KestoOrderListVCL::toPayForTheOrder(const std::shared_ptr<KestoOrderBVO>& order)
{
    const auto id = order ? order->orderIdText() : std::nullopt;
    auto list = orderListModel();
    if (!id || !list || payUnderWay_) return;
    // Set before the parameters are asked for, so a second tap in the meantime finds it. The ended
    // block handed to the pay steps clears it again; it gets the screen as its base type and has
    // to cast it back.
    payUnderWay_ = true;
    const auto ended = [](KestoTableVCL& self) {
        if (auto screen = std::dynamic_pointer_cast<KestoOrderListVCL>(self.shared_from_this()))
            screen->payUnderWay_ = false;
    };
    KestoOrderAskPayParameters(
        *this,
        [list, id](KestoOrderPayAnswer answer, KestoOrderPayFailure failure) {
            list->detailPay(Value::dictionary({{"order_id", Value(*id)}}), answer, failure);
        },
        [](KestoTableVCL& self, const std::optional<std::string>& message) { showErrorTip(self, message); },
        [](KestoTableVCL& self) {
            if (auto screen = std::dynamic_pointer_cast<KestoOrderListVCL>(self.shared_from_this()))
                screen->callPayApp();
        },
        ended);
}

void KestoOrderListVCL::callPayApp()
{
    auto list = orderListModel();
    if (list && list->paymentModel()->payChannel() == KestoPaycChannelAlixPay)
        callAlixPayApp();
    else
        payUnderWay_ = false;
}

void KestoOrderListVCL::callAlixPayApp()
{
    auto list = orderListModel();
    if (!list) {
        payUnderWay_ = false;
        return;
    }
    const auto ended = [](KestoTableVCL& self) {
        if (auto screen = std::dynamic_pointer_cast<KestoOrderListVCL>(self.shared_from_this()))
            screen->payUnderWay_ = false;
    };
    KestoOrderWalletPay(*this, *list->paymentModel(), [](KestoTableVCL& self) {
        auto screen = std::dynamic_pointer_cast<KestoOrderListVCL>(self.shared_from_this());
        if (!screen) return;
        screen->payUnderWay_ = false;
        const auto& paid = screen->itemSelectedToPayOrToDelete_;
        // The id and the number of rechecks are stored before the reload, because the end of that
        // load calls recheckUntilPaidNoticeIsIn, which reads them.
        screen->paidAwaitingNotice_ = paid && paid->orderBvo ? paid->orderBvo->orderIdText() : std::nullopt;
        screen->paidRechecksLeft_ = paidNoticeRechecks;
        screen->paySuccessAlert();
        screen->reloadFromFirstPage();
    }, ended);
}

// A page that still lists the paid order as unpaid was read before the paid notice was in:
// page 1 is asked again a little later, so the row comes to show what the person just paid.
void KestoOrderListVCL::recheckUntilPaidNoticeIsIn()
{
    // Does nothing unless a payment has just succeeded, so ordinary loads pass straight through.
    if (!paidAwaitingNotice_) return;
    bool unpaid = false;
    if (auto list = orderListModel())
        for (const auto& row : list->items())
            if (auto item = std::dynamic_pointer_cast<KestoOrderListItem>(row); item && item->orderBvo
                && item->orderBvo->orderIdText() == paidAwaitingNotice_
                && KestoOrderStateNumber(*item->orderBvo) == KestoOrderStateAwaitingPayment)
                unpaid = true;
    // The wait ends when the order is listed in another state, is not among the rows, or no
    // rechecks are left. With 2 left, two more reloads follow; if the third look still finds it
    // unpaid, the id is dropped.
    if (!unpaid || paidRechecksLeft_ <= 0) {
        paidAwaitingNotice_.reset();
        return;
    }
    --paidRechecksLeft_;
    // A recheck still pending from an earlier load is cancelled, so at most one is waiting.
    RunLoop::main().cancel(paidRecheck_);
    auto weak = weakAs<KestoOrderListVCL>();
    paidRecheck_ = RunLoop::main().postDelayed(paidNoticeRecheckSeconds, [weak] {
        if (auto self = weak.lock()) self->reloadFromFirstPage();
    });
}

void KestoOrderListVCL::paySuccessAlert()
{
    EFAlertView::make(std::string("付款成功"), std::nullopt, {}, 0, {"确定"})->show();
}

void KestoOrderListVCL::showLoadingView(const std::optional<std::string>& text)
{
    auto table = tableView();
    if (!table) return;
    // An indicator already in the view is found by its tag and reused with the new text, so
    // repeated calls do not stack several.
    auto hud = std::dynamic_pointer_cast<ProgressHUD>(view()->viewWithTag(kQKLoadingViewTag));
    if (!hud) {
        hud = ProgressHUD::makeWithView(table);
        hud->setMode(ProgressHUDMode::Indeterminate);
        hud->setTag(kQKLoadingViewTag);
        table->addSubview(hud);
    }
    hud->setLabelText(text);
    hud->show(true);
    hud->setFrame(view()->bounds());
    if (auto parent = hud->superview()) parent->bringSubviewToFront(hud.get());
}

Rect KestoOrderListVCL::getLoadingRect()
{
    auto table = tableView();
    // The table's frame leaves out the bar at the bottom; without a table the rectangle is empty.
    return table ? table->frame() : Rect();
}

void KestoOrderListVCL::reloadFromFirstPage()
{
    // Both numbers must be reset: the screen's goes into the request, the model's makes the reply
    // clear the rows. With the second left at 3, the orders of page 1 would be appended to those
    // already listed.
    setPageNum(1);
    if (auto list = orderListModel()) list->setPageNumber(1);
    loadItems();
}

void KestoOrderListVCL::userDidRemoveOrderOnDetailPage()
{
    reloadFromFirstPage();
}

void KestoOrderListVCL::refreshOrdersListAfterTimeUserCanPayRunout()
{
    startRefreshHeaderLoading();
    // Set before loadItems runs, so the header alone shows the progress and is closed when the
    // reply or the error comes in.
    tableHeaderIsRefreshing_ = true;
    reloadFromFirstPage();
}

void KestoOrderListVCL::reloadDataIfOrderStateDidChange(const Notification& note)
{
    auto list = orderListModel();
    if (!list) return;
    const auto changed = note.userInfo["orderBvo"].objectAs<KestoOrderBVO>();
    const auto id = changed ? changed->orderIdText() : std::nullopt;
    // Without an id no row is changed, but the table is still rebuilt below. Otherwise the first
    // row with that id takes over the new state and its text, and the search stops.
    if (id)
        for (const auto& row : list->items())
            if (auto item = std::dynamic_pointer_cast<KestoOrderListItem>(row);
                item && item->orderBvo && item->orderBvo->orderIdText() == id) {
                item->orderBvo->orderState = changed->orderState;
                item->orderBvo->stateDesc = changed->stateDesc;
                break;
            }
    // pageNum is the next page to ask for: with 3 pages all loaded, 3 < 4 closes the list, while
    // after page 2 it is 3 < 3 and the load-more row stays.
    if (pageCount_ < pageNum()) {
        endLoadMoreRows();
        // endLoadMoreRows returns early on an empty list, so the rebuild is done here.
        if (list->items().empty()) reloadSections();
    } else {
        list->wrapperLoadMoreItem();
        reloadSections();
    }
}
