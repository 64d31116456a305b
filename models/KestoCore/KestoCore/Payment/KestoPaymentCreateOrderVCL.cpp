/*
 * Runs the order page from product to payment. The parameters create a payment model, the page
 * builds its rows and loads the addresses, and each change of count or receiver rebuilds the rows
 * and the total. Submitting creates the order, starts the wallet payment and then leaves for a web
 * page of orders. Replies can arrive after the page has gone, so the request and payment blocks
 * hold it weakly and do nothing once it is released. The model exists only after setParameters,
 * and most actions return at once without it.
 */
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderVCL.h"

#include <algorithm>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPaymentService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderFinishBVO.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentProductVo.h"
#include "platform/foundation/Decimal.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr double kBarHeight = 44;
constexpr double kPriceBarHeight = 49;
constexpr std::uint32_t kRed = 0xE63955;

KestoForwardDelegate& router()
{
    return KestoForwardSingleton::sharedInstance().forward();
}

} // namespace

std::shared_ptr<KestoPaymentCreateOrderVCL> KestoPaymentCreateOrderVCL::make()
{
    return makeShared<KestoPaymentCreateOrderVCL>();
}

void KestoPaymentCreateOrderVCL::registerClass()
{
    // Lets the storyboard create this page from its name and identifier, so this must run before
    // the page is first asked for by them.
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

KestoPaymentCreateOrderVCL::KestoPaymentCreateOrderVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

// Starts a fresh model, with a count of 1 and no receiver, and shares it with the base class. The
// limit is settled before the model gets the product: a limit of 5 with 3 in stock becomes 3, and
// a limit of 0 with 8 in stock becomes 8.
void KestoPaymentCreateOrderVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    model_ = KestoPaymentCreateOrderModel::make();
    auto product = params["productVo"].objectAs<KestoPaymentProductVo>();
    // The limit is the smaller of limit and stock when a positive limit is given, else the stock.
    if (product && (product->maxBuyLimit <= 0 || product->stockCount < product->maxBuyLimit))
        product->maxBuyLimit = product->stockCount;
    model_->setProductVo(product);
    setModel(model_);
}

void KestoPaymentCreateOrderVCL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    // The framework's navigator bar at the bottom stands in for the platform's.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

void KestoPaymentCreateOrderVCL::viewDidLoad()
{
    auto root = view();
    root->setBackgroundColor(Color::white());
    const Rect bounds = root->bounds();
    // The red strip fills the height of the status bar where the layout runs beneath it; otherwise
    // its height is zero and everything moves up.
    const double top = NeedResetUIStyleLikeIOS7() ? 20 : 0;
    auto strip = View::make(Rect::make(0, 0, bounds.size.width, top));
    strip->setBackgroundColor(Color::fromRGB(kRed));
    strip->setAutoresizingMask(AutoresizingFlexibleWidth);
    root->addSubview(strip);
    auto table
        = TableView::make(Rect::make(0, top, bounds.size.width, bounds.size.height - top - kBarHeight));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    table->setBackgroundColor(Color::fromRGB(0xF9F9F9));
    root->addSubview(table);
    // The table is handed over before the base class's viewDidLoad, so that it is already in place
    // when that code runs. The separator style is set afterwards, so this page's choice is the one
    // that stays.
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);

    setTitle(std::string(screenTitle));
    addBackButtonToNavigator(*this);
    if (auto navigator = qkNavigatorView(); navigator && navigator->navigatorItem()) {
        navigator->setTitleColor(Color::white());
        navigator->setTitleFont(Font::boldSystemFont(16));
        navigator->navigatorItem()->setTitle(std::string(screenTitle));
    }
    if (auto navigator = qkNavigatorView()) {
        navigator->setFrame(Rect::make(0, bounds.size.height - kBarHeight, bounds.size.width, kBarHeight));
        navigator->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        root->bringSubviewToFront(navigator.get());
    }
    // The totals and the submit button sit on a white bar above the navigator.
    const double navigatorHeight = qkNavigatorView() ? kBarHeight : 0;
    auto bar = View::make(Rect::make(
        0, bounds.size.height - navigatorHeight - kPriceBarHeight, bounds.size.width, kPriceBarHeight));
    bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    bar->setBackgroundColor(Color::white());
    auto line = View::make(Rect::make(0, 0, bounds.size.width, SuitOnePixelHeight()));
    line->setBackgroundColor(Color::fromRGB(0xE5E5E5));
    bar->addSubview(line);
    auto price = Label::make(Rect::make(10, 14, bounds.size.width - 130, 21));
    price->setBackgroundColor(Color::clear());
    price->setTextColor(Color::fromRGB(kRed));
    price->setFont(Font::systemFont(15));
    bar->addSubview(price);
    auto submit = Button::make(Rect::make(bounds.size.width - 110, 0, 110, kPriceBarHeight));
    submit->setTitle(std::string("提交订单"), ControlStateNormal);
    submit->setTitleColor(Color::white(), ControlStateNormal);
    submit->titleLabel()->setFont(Font::systemFont(16));
    submit->setBackgroundImage(
        KestoUtil::imageWithColor(Color::fromRGB(kRed), Rect::make(0, 0, 1, 1)), ControlStateNormal);
    // The button sits in this page's own view, so a strong capture would let the page keep itself
    // alive.
    auto weakSelf = weakAs<KestoPaymentCreateOrderVCL>();
    submit->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->submitAction();
        },
        ControlEventTouchUpInside, this);
    bar->addSubview(submit);
    root->addSubview(bar);
    bottomPriceLabel_ = price;
    submitButton_ = submit;
    // Replaces the first frame, which left room for the navigator only. On a view 568 high with
    // the strip shown, the table gets 568 - 20 - 44 - 49 = 455.
    table->setFrame(
        Rect::make(0, top, bounds.size.width, bounds.size.height - top - navigatorHeight - kPriceBarHeight));

    // The rows come first: the page has content while the addresses load, and a failed load needs
    // the set-address row there to turn it into the error row.
    rebuild();
    loadReceivers();
}

// Runs when the page loads and again after the address editor closes. Both outcomes must hide the
// loading view, or it would stay over the page.
void KestoPaymentCreateOrderVCL::loadReceivers()
{
    if (!model_) return;
    showPopupLoadingView(*this, std::string("正在加载"), false);
    auto weak = weakAs<KestoPaymentCreateOrderVCL>();
    model_->getReceivers(
        Value(),
        [weak](const Value&) {
            auto self = weak.lock();
            if (!self) return;
            self->rebuild();
            hidePopupLoadingView(*self);
        },
        [weak](const QKErrorDescriptionPtr&) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            // The model has put the error row in place of the set-address row.
            if (self->model_)
                self->setDataSource(
                    std::make_shared<KestoPaymentCreateOrderDataSource>(self->model_->items()));
        });
}

// Brings the page in line with the model and must follow every change of count or receiver, as the
// model's setters do not touch the rows. The total is text in fen with the postage included, for
// example 99 + 500 = "599"; text that is not a number is shown as zero.
void KestoPaymentCreateOrderVCL::rebuild()
{
    if (!model_) return;
    model_->wrapperItems();
    setDataSource(std::make_shared<KestoPaymentCreateOrderDataSource>(model_->items()));
    if (auto label = bottomPriceLabel()) {
        const std::int64_t fen = Decimal::fromStringOrZero(model_->totalPrice()).integerValue();
        label->setText(
            stringWithFormat("%@积分+%@元", Value(model_->totalScore()), Value(FenToYuanFormat(fen))));
    }
}

void KestoPaymentCreateOrderVCL::handleMinusBtnAction()
{
    if (!model_) return;
    // The count never falls below one. The rebuild runs even then, so the count row shows the
    // model's number again.
    if (model_->productCount() > 1) model_->setProductCount(model_->productCount() - 1);
    rebuild();
}

void KestoPaymentCreateOrderVCL::handlePlusBtnAction()
{
    if (!model_) return;
    model_->setProductCount(model_->productCount() + 1);
    rebuild();
}

void KestoPaymentCreateOrderVCL::receiverAction()
{
    if (!model_) return;
    auto weak = weakAs<KestoPaymentCreateOrderVCL>();
    // An empty list (loaded) goes to the editor; a chosen address or a failed load to the list.
    if (!model_->receiver() && !model_->getAddressError()) {
        router().openAddressDetailPage(
            Value::dictionary({{"addressStyle", Value(2)},
                {"addressListVCL", Value(std::static_pointer_cast<Object>(shared_from_this()))}}),
            [weak](const Value&) {
                // The editor's answer is not used; loading again lets the model choose the default
                // from the stored addresses.
                if (auto self = weak.lock()) self->loadReceivers();
            });
        return;
    }
    // After a failed load there is no receiver, so the list gets an empty record in place of a
    // null one.
    auto shown = model_->receiver() ? model_->receiver() : KestoAddressListVo::emptyRecord();
    router().openAddressPage(
        Value::dictionary({{"addressVo", Value(std::static_pointer_cast<Object>(shown))}}),
        [weak](const Value& answer) {
            auto self = weak.lock();
            if (!self || !self->model_) return;
            // The list's answer is the receiver from now on; none when it carries no address.
            auto chosen = answer["addressListVo"].objectAs<KestoAddressListVo>();
            // Clearing the receiver brings the page back to having no address, and the next submit
            // asks for one.
            self->model_->setReceiver(KestoAddressListVo::isAddress(chosen) ? chosen : nullptr);
            self->rebuild();
        });
}

// Keeps the alert in alert_, so that a click can be matched to it; a newer alert takes the place
// of the older one.
void KestoPaymentCreateOrderVCL::showAlert(
    int tag, const std::string& title, const std::string& text, std::vector<std::string> buttons)
{
    alert_ = AlertView::make(title, text, weakAs<AlertViewDelegate>(), std::nullopt, std::move(buttons));
    alert_->setTag(tag);
    alert_->show();
}

void KestoPaymentCreateOrderVCL::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex)
{
    // A click on an alert that has since been replaced is ignored. Index 0 is "确定", the first
    // title given by submitAction; the plain messages use tag 0 and so lead nowhere.
    if (&alert != alert_.get()) return;
    if (alert.tag() == setAddressAlertTag && buttonIndex == 0) receiverAction();
}

void KestoPaymentCreateOrderVCL::submitAction()
{
    // The flag covers creating the order and paying for it, so a second tap in that time cannot
    // create another order. Each way out, whether refusal, failed request, success or failed
    // payment, has to clear it, or the button would stay dead.
    if (!model_ || orderUnderWay_) return;
    // Only a stored address can take the order.
    if (!KestoAddressListVo::isAddress(model_->receiver())) {
        showAlert(setAddressAlertTag, "提示", "请设置收货人信息，以便将商品邮寄给你", {"确定", "取消"});
        return;
    }
    showPopupLoadingView(*this, std::string("正在加载"), true);
    orderUnderWay_ = true;
    auto weak = weakAs<KestoPaymentCreateOrderVCL>();
    model_->createOrder(
        Value(),
        [weak](const Value& result) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            // A nil result means the order exists and its pay parameters have arrived. A
            // dictionary with errorMessage is a refusal: the page stays and the user may submit
            // again.
            const Value message = result.isDictionary() ? result["errorMessage"] : Value();
            if (!message.isNil()) {
                self->orderUnderWay_ = false;
                self->showAlert(0, "提示", message.stringValue(), {"确定"});
                return;
            }
            // The flag stays set here; the payment's own blocks clear it.
            self->startPay();
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            self->orderUnderWay_ = false;
            self->dealError(error);
        });
}

// Needs the model and its pay record, so it is called only after a successful create. Without a
// usable record the failure block runs inside this very call, which is why nothing here depends on
// the payment still being open afterwards.
void KestoPaymentCreateOrderVCL::startPay()
{
    auto weak = weakAs<KestoPaymentCreateOrderVCL>();
    model_->simpleAlixPay(
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->orderUnderWay_ = false;
            self->showAlert(0, std::string(), "付款成功", {"确定"});
            self->forwardToPage(true);
        },
        [weak](const std::shared_ptr<QKErrorDescription>& error) {
            auto self = weak.lock();
            if (!self) return;
            self->orderUnderWay_ = false;
            showTextTip(*self, error ? error->errorMessage() : std::optional<std::string>("支付失败"));
            // The order already exists although it is unpaid, so the page moves on to its detail;
            // staying would let another submit create a second order.
            self->forwardToPage(false);
        });
}

// A paid order leads to the order list, an unpaid one to its own detail page. A missing order
// number is sent as an empty value.
void KestoPaymentCreateOrderVCL::forwardToPage(bool paid)
{
    std::string url = QKHost(QKHostKey::H5Host);
    if (paid) {
        url += "/orders/h5/get_order_list";
    } else {
        const auto& record = model_ ? model_->orderFinishBVO() : nullptr;
        const std::string order = record && record->orderNo ? *record->orderNo : std::string();
        // The order number goes into the query escaped, as every query value does.
        url = model_->paymentService()->wrapperUrlForRequestMethodGet(
            url + "/orders/h5/get_order_detail", makeDictionary({{"order_id", Value(order)}}));
    }
    // This strong reference keeps the page alive while it is taken off the stack below.
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    auto navigation = navigationController();
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", Value("QKVWebViewCTL@KestoInteractionWapWebVCL")},
            {"url", Value(url)}}),
        self);
    // The page is removed from the stack after the web page opens, so going back does not return
    // to a form already submitted. Outside a navigation controller there is no stack to change.
    if (!navigation) return;
    auto stack = navigation->viewControllers();
    std::erase(stack, self);
    navigation->setViewControllers(stack, false);
}

void KestoPaymentCreateOrderVCL::willDisplayCell(
    TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoTableVCL::willDisplayCell(tableView, cell, indexPath);
    KestoPaymentCreateOrderAdoptReceiverRow(cell, sharedAs<KestoPaymentCreateOrderVCL>());
    if (auto* count = dynamic_cast<KestoPaymentCreateOrderDealCountCell*>(&cell)) {
        auto weak = weakAs<KestoPaymentCreateOrderVCL>();
        // Set at each display, so the cell on screen reports to this page. The cell keeps the
        // block, hence the weak reference. A negative step lowers the count by one, any other
        // raises it by one, whatever its size.
        count->setCountAction([weak](int step) {
            auto self = weak.lock();
            if (!self) return;
            if (step < 0)
                self->handleMinusBtnAction();
            else
                self->handlePlusBtnAction();
        });
    }
}
