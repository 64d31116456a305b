/*
 * Joins the order model, the pay countdown and the table of one order's rows. setParameters builds
 * the model, which viewDidLoad's first load depends on; a successful load then refreshes the
 * action button, the total bar and the table, in that order. The three question cards answer to
 * one delegate method, which tells them apart by pointer and picks the service call. A payment
 * runs from navyButtonClick through callPayApp to the wallet, with payUnderWay_ set until one of
 * the closing blocks clears it.
 */
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailVCL.h"

#include "Source/Personal/Order/KestoOrderNotifications.h"
#include "Source/Personal/Order/KestoOrderPayRoad.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailCells.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailItems.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailModel.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailTotalPriceView.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPaymentService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr double kBarHeight = 44;
constexpr double kStatusHeight = 20;

} // namespace

std::shared_ptr<KestoOrderDetailVCL> KestoOrderDetailVCL::make()
{
    return makeShared<KestoOrderDetailVCL>();
}

void KestoOrderDetailVCL::registerClass()
{
    // The screen can be made bare by its identifier or wrapped in a navigation controller, which
    // is also what the storyboard opens first. Either factory builds a new screen per call.
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    Storyboard::registerFactory(storyboardName, "KestoOrderDetailNavigationVCL",
        [] { return QKUINavigationController::make(make()); });
    Storyboard::registerInitialViewController(storyboardName, "KestoOrderDetailNavigationVCL");
}

KestoOrderDetailVCL::KestoOrderDetailVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

KestoOrderDetailVCL::~KestoOrderDetailVCL() = default;

std::shared_ptr<KestoOrderDetailModel> KestoOrderDetailVCL::detailModel() const
{
    // Null while no model is set or when the model is of another type, which is why callers test
    // the result before using it.
    return std::dynamic_pointer_cast<KestoOrderDetailModel>(model());
}

void KestoOrderDetailVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    auto detail = std::make_shared<KestoOrderDetailModel>();
    // The screen owns the model, so the model gets only a weak reference back; a strong one would
    // keep both alive for good.
    detail->setOrderVcl(weakAs<KestoOrderDetailVCL>());
    const auto order = params["orderBvo"].objectAs<KestoOrderBVO>();
    detail->setOrderBvo(order);
    setModel(detail);
    orderNo_ = params["orderNO"].optionalString();
    // Only a passed record brings a cancel time here. Opened by number alone, the screen has none
    // yet, and the countdown begins after the first load has brought one.
    if (order) countdown_.startTime = order->cancelTime.optionalString();
    countdown_.timeCalculate();
    if (countdown_.totalSeconds > 0 && !countdown_.isRunning()) startCountdown();
}

void KestoOrderDetailVCL::startCountdown()
{
    // The countdown is a member of the screen, so its block must not own the screen: a strong
    // pointer would form a cycle for as long as the block is kept.
    auto weak = weakAs<KestoOrderDetailVCL>();
    countdown_.start([weak] {
        if (auto self = weak.lock()) self->countDown();
    });
}

void KestoOrderDetailVCL::viewDidLoad()
{
    const Size size = view()->bounds().size;
    const double top = NeedResetUIStyleLikeIOS7() ? kStatusHeight : 0;
    // The bar sits at the bottom, so the table gives up its 44 points there and, where needed, 20
    // at the top. A view 568 high with the inset leaves 568 - 20 - 44 = 504.
    auto table = TableView::make(Rect::make(0, top, size.width, size.height - top - kBarHeight));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(table);
    // The table is handed over before the base's viewDidLoad runs, so the base already finds it
    // there.
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    addBackButtonToNavigator(*this);
    auto bar = qkNavigatorView();
    if (bar) {
        bar->setFrame(Rect::make(0, size.height - kBarHeight, size.width, kBarHeight));
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        if (const auto& item = bar->navigatorItem()) item->setTitle(std::string("订单详情"));
    }
    table->setBackgroundColor(Color::clear());
    view()->setBackgroundColor(Color::fromRGB(0xF9F9F9));
    navyButton_ = Button::make(Rect::make(size.width - navyButtonWidth, 0, navyButtonWidth, kBarHeight));
    // A single pixel of colour is enough, since a background image is stretched over the button.
    navyButton_->setBackgroundImage(
        KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect::make(0, 0, 1, 1)), ControlStateNormal);
    navyButton_->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    auto weak = weakAs<KestoOrderDetailVCL>();
    navyButton_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->navyButtonClick();
        },
        ControlEventTouchUpInside, this);
    if (bar) bar->addSubview(navyButton_);
    resetNavyButtonStyle();
    // The total bar rests on the bottom bar and covers the table's last 32 points instead of
    // shortening it: in a view 568 high it starts at 568 - 44 - 32 = 492. It stays hidden until a
    // load succeeds, so no total shows before there is one.
    totalPriceView_ = KestoOrderDetailTotalPriceView::make(
        Rect::make(0, size.height - kBarHeight - totalBarHeight, size.width, totalBarHeight));
    totalPriceView_->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    totalPriceView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    totalPriceView_->setHidden(true);
    view()->addSubview(totalPriceView_);
    // Subviews added later lie on top, so the bottom bar has to be raised again after the table
    // and the total bar went in.
    if (bar) view()->bringSubviewToFront(bar.get());
    // Comes last because the reply's blocks use the button, the total bar and the table made
    // above.
    loadItems();
}

void KestoOrderDetailVCL::viewWillDisappear(bool animated)
{
    KestoTableVCL::viewWillDisappear(animated);
    // Once stopped here, the clock runs again only through setParameters or restartTimer.
    countdown_.stop();
}

void KestoOrderDetailVCL::loadItems()
{
    auto detail = detailModel();
    // Without a model there is nothing to fill, so neither the loading sign nor a request starts.
    if (!detail) return;
    showPageLoading(*this, true);
    hidePageTip(*this);
    Dictionary params;
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    if (user && user->userId) params.setObject("user_id", Value(*user->userId));
    if (user && user->token) params.setObject("access_token", Value(*user->token));
    // The record's own number wins over the one the screen was opened with; orderNo_ serves while
    // no record, or none with a number, is there.
    const auto id = detail->orderBvo() ? detail->orderBvo()->orderIdText() : std::nullopt;
    if (id)
        params.setObject("order_id", Value(*id));
    else if (orderNo_)
        params.setObject("order_id", Value(*orderNo_));
    // The screen owns the model and its service, so the blocks hold it weakly.
    auto weak = weakAs<KestoOrderDetailVCL>();
    detail->loadItems(
        params,
        [weak](std::shared_ptr<Object>) {
            auto self = weak.lock();
            if (!self) return;
            // The button and total bar are set first; reloadTableData then swaps the rows, posts
            // the record and takes the loading sign away.
            self->resetNavyButtonStyle();
            self->fillTotalBar();
            self->reloadTableData();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (!self) return;
            self->dealError(error);
            // A failed load hides the total; the next successful one shows it again through
            // fillTotalBar.
            if (self->totalPriceView_) self->totalPriceView_->setHidden(true);
        });
}

void KestoOrderDetailVCL::fillTotalBar()
{
    auto detail = detailModel();
    if (!totalPriceView_ || !detail) return;
    totalPriceView_->resetFrame(detail->orderBvo());
    totalPriceView_->setHidden(false);
    // The bar overlaps the table's lower edge, so it must be in front of it to be seen.
    view()->bringSubviewToFront(totalPriceView_.get());
}

void KestoOrderDetailVCL::reloadTableData()
{
    auto detail = detailModel();
    if (!detail) return;
    setDataSource(std::make_shared<KestoOrderDetailDataSource>(detail->items()));
    // Sent after each load that has a record, and also when the pay time runs out. A reply without
    // a record still redraws the rows but posts nothing.
    if (const auto& order = detail->orderBvo())
        NotificationCenter::defaultCenter().postNotificationName(
            KestoOrderDetailOrderBvoDidChangeNotification, nullptr,
            Value::dictionary({{"orderBvo", Value(std::static_pointer_cast<Object>(order))}}));
    hidePageTip(*this);
    showPageLoading(*this, false);
}

void KestoOrderDetailVCL::restartTimer(const std::optional<std::string>& cancelTime)
{
    // Stopping comes first: a clock still running would fail the isRunning test below, and the new
    // cancel time would not get a fresh start.
    countdown_.stop();
    countdown_.startTime = cancelTime;
    countdown_.timeCalculate();
    if (countdown_.totalSeconds > 0 && !countdown_.isRunning()) startCountdown();
}

void KestoOrderDetailVCL::countDown()
{
    auto detail = detailModel();
    // A false tick means the time is used up. This is checked before the order's state, so
    // payTimeRanOut makes its own check of it.
    if (!countdown_.tick()) {
        payTimeRanOut();
        return;
    }
    // The countdown text replaces the heading only while payment is awaited; in other states a
    // tick leaves the row as it is.
    if (!detail || detail->orderStatus() != KestoOrderStateAwaitingPayment) return;
    const auto& text = countdown_.displayTime;
    if (!text || text->empty()) return;
    // The cell is held weakly and may not exist, for instance before the rows are first shown; the
    // tick then changes no label.
    if (auto cell = statusCell())
        if (auto label = cell->statusLabel()) label->setText(text);
}

// The pay time is up on the phone: the order shows as closed and the list hears of it.
void KestoOrderDetailVCL::payTimeRanOut()
{
    auto detail = detailModel();
    // An order that has left the awaiting state, say because it was paid meanwhile, is not turned
    // into a closed one by a late clock.
    if (!detail || detail->orderStatus() != KestoOrderStateAwaitingPayment) return;
    // The old rows go before wrapperItemsByOrderBvo builds those of the closed state.
    detail->items().clear();
    detail->setOrderStatus(KestoOrderStateClosed);
    const auto order = detail->orderBvo();
    // The state lives in two places: the model's status decides the button, and the record's own
    // field travels with the notification. Both change before the rows are rebuilt, so they agree.
    if (order) order->orderState = Value("7");
    detail->wrapperItemsByOrderBvo(order);
    resetNavyButtonStyle();
    fillTotalBar();
    setDataSource(nullptr);
    // Nothing is requested here; this call shows the rebuilt rows and posts the changed record,
    // which is how the list learns of the closing.
    reloadTableData();
}

void KestoOrderDetailVCL::resetNavyButtonStyle()
{
    if (!navyButton_) return;
    // Hidden first, so a state without an action title can simply return and leave no stale button
    // from the state before.
    navyButton_->setHidden(true);
    auto detail = detailModel();
    const auto look = KestoOrderDetailLookForStatus(detail ? detail->orderStatus() : 0);
    if (!look.actionTitle) return;
    navyButton_->setTitle(look.actionTitle, ControlStateNormal);
    navyButton_->setHidden(false);
}

void KestoOrderDetailVCL::willDisplayCell(TableView&, TableViewCell& cell, IndexPath)
{
    auto weak = weakAs<KestoOrderDetailVCL>();
    if (auto status = dynamic_cast<KestoOrderDetailOrderStatusCell*>(&cell)) {
        // Remembered so that countDown can write into the heading between reloads; the table stays
        // the owner.
        statusCell_ = std::static_pointer_cast<KestoOrderDetailOrderStatusCell>(status->shared_from_this());
        if (auto clear = status->clearButton()) {
            // A cell can be displayed many times. Dropping this screen's earlier target first
            // keeps one touch from opening several question cards.
            clear->removeTarget(this, ControlEventTouchUpInside);
            clear->addTarget(
                [weak](Control&) {
                    if (auto self = weak.lock()) self->clearButtonClick();
                },
                ControlEventTouchUpInside, this);
        }
    }
    if (auto goods = dynamic_cast<KestoOrderDetailDealContentCell*>(&cell))
        if (auto cancel = goods->cancelButton()) {
            // As with the status row, the old target goes before the new one is added.
            cancel->removeTarget(this, ControlEventTouchUpInside);
            cancel->addTarget(
                [weak](Control&) {
                    if (auto self = weak.lock()) self->cancelButtonClick();
                },
                ControlEventTouchUpInside, this);
        }
}

void KestoOrderDetailVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto detail = detailModel();
    // Rows outside 0 to size - 1 are ignored: with 10 items, row 99 ends here instead of reading
    // past the list.
    if (!detail || indexPath.row < 0 || indexPath.row >= static_cast<int>(detail->items().size())) return;
    if (!std::dynamic_pointer_cast<KestoOrderDetailDealContentItem>(detail->items()[indexPath.row])) return;
    auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
    const auto& order = detail->orderBvo();
    // A record without a product id leaves zId unset, so the text form of a null value is not
    // passed on as an id.
    deal->zId = order && !order->productId.isNilOrNull() ? std::optional(order->productId.description())
                                                         : std::nullopt;
    deal->dealType = 1;
    KestoForwardSingleton::sharedInstance().forward().openScoreRewardDetailPage(Value::dictionary(
        {{"dealVo", Value(std::static_pointer_cast<Object>(deal))}, {"fromOrderDetail", Value("")}}));
}

std::shared_ptr<EFAlertView> KestoOrderDetailVCL::confirmation(const char* detail)
{
    // 确定 is button 0 and 取消 button 1, an order the delegate method relies on. Callers must keep
    // the returned card in the member for its question, because the answer is matched by pointer.
    auto alert = EFAlertView::make(
        std::string("提示"), std::string(detail), weakAs<EFAlertViewDelegate>(), 0, {"确定", "取消"});
    alert->show();
    return alert;
}

void KestoOrderDetailVCL::navyButtonClick()
{
    auto detail = detailModel();
    if (!detail) return;
    // One button serves two states: a shipped order asks for confirmation of receipt, an unpaid
    // one starts the payment. Touches in other states do nothing.
    if (detail->orderStatus() == KestoOrderStateShipped) {
        confirmAlertView_ = confirmation("亲，确认你已收到该商品了吗？");
        return;
    }
    if (detail->orderStatus() != KestoOrderStateAwaitingPayment) return;
    // Without an order number there is nothing to pay.
    if (!detail->orderBvo() || !detail->orderBvo()->orderIdText() || payUnderWay_) return;
    // Set before the request goes out, so a second touch during the wait is turned away by the
    // check above.
    payUnderWay_ = true;
    // The first block holds the model strongly, so it lives until the answer. The others get the
    // screen as its base type and cast it back: one shows a message, one goes on to the wallet,
    // and the last frees the button.
    KestoOrderAskPayParameters(
        *this,
        [detail](KestoOrderPayAnswer answer, KestoOrderPayFailure failure) {
            detail->detailPay(Value(), answer, failure);
        },
        [](KestoTableVCL& self, const std::optional<std::string>& message) {
            if (auto screen = std::dynamic_pointer_cast<KestoOrderDetailVCL>(self.shared_from_this()))
                screen->showErrorAlert(std::string("提示"), message);
        },
        [](KestoTableVCL& self) {
            if (auto screen = std::dynamic_pointer_cast<KestoOrderDetailVCL>(self.shared_from_this()))
                screen->callPayApp();
        },
        [](KestoTableVCL& self) {
            if (auto screen = std::dynamic_pointer_cast<KestoOrderDetailVCL>(self.shared_from_this()))
                screen->payUnderWay_ = false;
        });
}

void KestoOrderDetailVCL::clearButtonClick()
{
    deleteAlertView_ = confirmation("确定删除该订单吗？");
}

void KestoOrderDetailVCL::cancelButtonClick()
{
    cancelAlertView_ = confirmation("取消订单后将不能继续支付，确定要取消吗？");
}

void KestoOrderDetailVCL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index)
{
    // The card closes whatever the answer, even when nothing is sent or the login page follows.
    alert.close();
    using Send = void (KestoPaymentService::*)(
        const DictionaryPtr&, KestoPaymentService::Completion, KestoPaymentService::Failure);
    // The three service calls share one signature, so the card picks a member pointer and the
    // request is built in one place below.
    Send send = nullptr;
    if (&alert == cancelAlertView_.get())
        send = &KestoPaymentService::cancelOrder;
    else if (&alert == deleteAlertView_.get())
        send = &KestoPaymentService::deleteOrder;
    else if (&alert == confirmAlertView_.get())
        send = &KestoPaymentService::confirmOrder;
    // Only 确定 on one of the three known cards goes further; 取消, or a card since replaced in its
    // member, sends nothing.
    if (!send || index != 0) return;
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    if (!user || !user->userId) {
        toLoginPage();
        return;
    }
    auto detail = detailModel();
    if (!detail) return;
    auto params = makeDictionary({{"user_id", Value(*user->userId)}});
    if (user->token) params->setObject("access_token", Value(*user->token));
    if (const auto id = detail->orderBvo() ? detail->orderBvo()->orderIdText() : std::nullopt)
        params->setObject("order_id", Value(*id));
    auto weak = weakAs<KestoOrderDetailVCL>();
    // A refusal of the service reaches the failure block: nothing is posted, the screen stays
    // and shows the service's message.
    ((*detail->paymentService()).*send)(
        params,
        [weak](const Value& reply) {
            // Posted before the weak pointer is tested, so the list hears of the change even if
            // the screen has gone by then. An empty reply goes out as a null value.
            NotificationCenter::defaultCenter().postNotificationName(
                KestoOrderDetailStatusDidChangeNotification, nullptr, reply.count() > 0 ? reply : Value());
            auto self = weak.lock();
            if (!self) return;
            if (auto navigation = self->navigationController()) navigation->popViewControllerAnimated(true);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto screen = weak.lock();
            if (!screen) return;
            if (const auto message = KestoPaymentService::refusalMessage(error))
                ::showFailTip(static_cast<ViewController&>(*screen), message);
            else
                screen->dealError(error);
        });
}

void KestoOrderDetailVCL::callPayApp()
{
    auto detail = detailModel();
    // Any other channel, or a missing model, ends the attempt here, and the flag must be cleared
    // or the pay button would stay dead.
    if (detail && detail->paymentModel()->payChannel() == KestoPaycChannelAlixPay)
        callAlixPayApp();
    else
        payUnderWay_ = false;
}

void KestoOrderDetailVCL::callAlixPayApp()
{
    auto detail = detailModel();
    if (!detail) {
        payUnderWay_ = false;
        return;
    }
    const auto ended = [](KestoTableVCL& self) {
        if (auto screen = std::dynamic_pointer_cast<KestoOrderDetailVCL>(self.shared_from_this()))
            screen->payUnderWay_ = false;
    };
    // The ending block is used twice: alone when the payment does not succeed, and as the first
    // step on success, where a notice follows and a fresh load fetches the order's new state.
    KestoOrderWalletPay(
        *this, *detail->paymentModel(),
        [ended](KestoTableVCL& self) {
            ended(self);
            EFAlertView::make(std::string("付款成功"), std::nullopt, {}, 0, {"确定"})->show();
            self.loadItems();
        },
        ended);
}

void KestoOrderDetailVCL::showErrorAlert(
    const std::optional<std::string>& title, const std::optional<std::string>& message)
{
    // It has no delegate, so its answer does not reach the method that sends order requests.
    auto alert = EFAlertView::make(title, message, {}, 0, {"确定"});
    alert->show();
}

void KestoOrderDetailVCL::toLoginPage()
{
    auto& forward = KestoForwardSingleton::sharedInstance();
    // The forward object is shared by the whole app, so it is given this screen's navigation
    // controller before it opens a page.
    forward.setNavigationController(navigationController());
    forward.openLoginPage(Value());
}

Rect KestoOrderDetailVCL::getLoadingRect()
{
    auto table = tableView();
    // The loading sign covers just the table, so the bottom bar stays uncovered; before there is a
    // table the area is empty.
    return table ? table->frame() : Rect();
}
