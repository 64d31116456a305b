/*
 * Shows the user's addresses, either to manage them or to let a caller choose one. With
 * addressListCallBack_ set, a tapped row is handed back and the screen pops; without it, the row
 * opens in the detail screen. Each appearance starts a load, which ends in reloadTableData or
 * dealError and then in any tip that arrived meanwhile. addressVo_ is the current choice: it goes
 * into the model when the view loads and is read back after each successful load.
 */
#include "Source/Personal/Address/KestoAddressListVCL.h"

#include "Source/Personal/Address/KestoAddressListCell.h"
#include "Source/Personal/Address/KestoAddressListDataSource.h"
#include "Source/Personal/Address/KestoAddressListModel.h"
#include "Source/Personal/PerSet/KestoPersonalBars.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

// Makes the screen available by two routes: from the storyboard, where it is also the initial
// controller, and by class through the forward controller.
void KestoAddressListVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, className, [] { return makeShared<KestoAddressListVCL>(); });
    Storyboard::registerInitialViewController(storyboardName, className);
    KestoForwardController::registerPageClass(QKViewControllerClass::of<KestoAddressListVCL>(className));
}

KestoAddressListVCL::KestoAddressListVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

KestoAddressListVCL::~KestoAddressListVCL()
{
    // Uses the key the observer was added under in viewDidLoad.
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

// Null until viewDidLoad has set the model.
std::shared_ptr<KestoAddressListModel> KestoAddressListVCL::addressModel() const
{
    return std::dynamic_pointer_cast<KestoAddressListModel>(model());
}

void KestoAddressListVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    // The web page flag is read only together with an address; parameters without one leave both
    // fields as they were.
    if (auto vo = params["addressVo"].objectAs<KestoAddressListVo>()) {
        addressVo_ = vo;
        isH5Page_ = params["isH5Page"].boolValue();
    }
}

void KestoAddressListVCL::viewDidLoad()
{
    // The callbacks below hold the screen weakly, so neither the observer nor the button keeps it
    // alive.
    std::weak_ptr<KestoAddressListVCL> weakSelf = weakAs<KestoAddressListVCL>();
    NotificationCenter::defaultCenter().addObserver(observerKey_, KestoPersonalAddressViewCTLWillListTipNotification,
        nullptr, [weakSelf](const Notification& n) {
            if (auto self = weakSelf.lock()) self->willListTip(n);
        });
    resetStyleForIOS7(*this);
    const double top = 20;
    const Rect bounds = view()->bounds();
    // Leaves 20 points above and 44 below for the bottom bar: a 480-point view gets a table 416
    // high.
    auto table = TableView::make(Rect {0, top, bounds.size.width, bounds.size.height - top - 44});
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::white());
    view()->addSubview(table);
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    auto model = std::make_shared<KestoAddressListModel>();
    // Must happen before the first load, since takeAddresses ticks a row only when the model has a
    // choice.
    if (addressVo_) model->setAddressVo(addressVo_);
    setModel(model);

    if (auto bar = KestoBottomNavigator(*this, std::string("收货地址"))) {
        const double height = 44;
        auto button = Button::make(Rect {bar->bounds().size.width - 108, 0, 108, height});
        button->setBackgroundImage(KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect {0, 0, 1, 1}),
            ControlStateNormal);
        button->setTitleColor(Color::white(), ControlStateNormal);
        button->titleLabel()->setFont(Font::systemFont(15));
        // Settled once, here, by whether a choice was passed in. A later load may change
        // addressVo_, but the button keeps its title and its action.
        const bool picker = addressVo_ != nullptr;
        button->setTitle(std::string(picker ? "管理地址" : "添加地址"), ControlStateNormal);
        button->setTag(picker ? manageTag : addTag);
        button->addTarget(
            [weakSelf, picker](Control&) {
                auto self = weakSelf.lock();
                if (!self) return;
                if (picker)
                    self->manageAddress();
                else
                    self->addAddress();
            },
            ControlEventTouchUpInside, this);
        // Off until the first load ends, in reloadTableData or in the failure callback. Before
        // that the model has no rows for addAddress to count against its limit.
        button->setUserInteractionEnabled(false);
        bar->addSubview(button);
        actionButton_ = button;
    }
}

void KestoAddressListVCL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    // Loading on each appearance picks up changes made on a screen opened from here.
    loadItems();
}

void KestoAddressListVCL::loadItems()
{
    const auto m = addressModel();
    if (!m) return;
    // Rows already on show stay visible under a popup; with none, the whole page shows as loading.
    if (!m->items().empty())
        showPopupLoadingView(*this, std::string("请求中..."), false);
    else
        showPageLoading(*this, true);
    auto weakSelf = weakAs<KestoAddressListVCL>();
    m->loadAddressListItems(
        Value(),
        [weakSelf](const Value&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The load may have replaced or cleared the choice, and reloadTableData works from
            // this copy, so it is taken over first.
            self->addressVo_ = self->addressModel()->addressVo();
            self->reloadTableData();
            // Comes after the reload, so that a tip that scrolls to the top does so on the new
            // rows.
            self->showPendingTip();
        },
        [weakSelf](std::shared_ptr<QKErrorDescription> error) {
            auto self = weakSelf.lock();
            if (!self) return;
            // reloadTableData does not run on this path, so the button is released here.
            if (self->actionButton_) self->actionButton_->setUserInteractionEnabled(true);
            hidePopupLoadingView(*self);
            self->dealError(error);
            self->showPendingTip();
        });
}

void KestoAddressListVCL::dealError(const QKErrorDescriptionPtr& error)
{
    KestoTableVCL::dealError(error);
}

// The callback's calls go through here. A null address is passed on as null, meaning no choice,
// and without a callback nothing happens.
void KestoAddressListVCL::handBack(const std::shared_ptr<KestoAddressListVo>& vo)
{
    if (!addressListCallBack_) return;
    // Native callers take the placeholder for a real receiver; only a web page expects it back.
    if (!isH5Page_ && vo && !KestoAddressListVo::isAddress(vo)) {
        addressListCallBack_(nullptr);
        return;
    }
    addressListCallBack_(vo);
}

// Brings the screen in line with the model after a load: waiting views go, the list or the empty
// picture shows, and a caller waiting for a choice is told the current one without any tap.
void KestoAddressListVCL::reloadTableData()
{
    const auto m = addressModel();
    auto table = tableView();
    if (!m || !table) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    hidePopupLoadingView(*this);
    resetLoadState();
    if (!m->items().empty()) {
        showEmptyView(false);
        view()->bringSubviewToFront(table.get());
        if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
        if (addressListCallBack_) {
            // With no choice yet, the first default address is reported, or else the first row: of
            // A, B (default) and C it is B. It is not stored in addressVo_, so the screen itself
            // still has no choice.
            if (!addressVo_) {
                std::shared_ptr<KestoAddressListVo> chosen;
                for (const auto& item : m->items())
                    if (auto row = std::dynamic_pointer_cast<KestoAddressListItems>(item); row && row->vo->isDefault) {
                        chosen = row->vo;
                        break;
                    }
                if (!chosen) chosen = std::dynamic_pointer_cast<KestoAddressListItems>(m->items().front())->vo;
                handBack(chosen);
            } else {
                // Points the choice at the object in the current rows, so that later hand-backs
                // carry the reloaded data. Should several rows share the id, the last one wins.
                for (const auto& item : m->items())
                    if (auto row = std::dynamic_pointer_cast<KestoAddressListItems>(item);
                        row && row->vo->idStr == addressVo_->idStr)
                        addressVo_ = row->vo;
                // A web page with a choice is not told at each load; it gets its answer when a row
                // is tapped or on goBack.
                if (!isH5Page_) handBack(addressVo_);
            }
        }
    } else {
        showEmptyView(true);
        // An empty reply has already cleared the choice in the model, so after a load this tells a
        // native caller that no address is left.
        if (!isH5Page_ && addressListCallBack_) handBack(addressVo_);
    }
    setDataSource(std::make_shared<KestoAddressListDataSource>(m->items()));
    table->setDelegate(weakAs<TableViewDelegate>());
    table->reloadData();
    if (actionButton_) actionButton_->setUserInteractionEnabled(true);
}

// The empty view is found by its tag, not kept in a field, so showing it twice reuses the same
// view and hiding it when absent does nothing.
void KestoAddressListVCL::showEmptyView(bool show)
{
    auto table = tableView();
    auto empty = view()->viewWithTag(emptyViewTag);
    if (!show) {
        if (empty) empty->removeFromSuperview();
        return;
    }
    if (!table) return;
    if (!empty) {
        empty = View::make(table->frame());
        empty->setTag(emptyViewTag);
        empty->setBackgroundColor(Color::white());
        auto picture = ImageView::make(QKImage("bundle://message_no_address@2x.png"));
        const Size size = picture->frame().size;
        // Centres the picture at its own size: 100 points wide in a 320-point table puts it at x =
        // 110.
        picture->setFrame(Rect {(table->frame().size.width - size.width) / 2,
            (table->frame().size.height - size.height) / 2, size.width, size.height});
        empty->addSubview(picture);
    }
    view()->addSubview(empty);
    // Adding the empty view puts it on top of its siblings, so the bar is raised again to stay in
    // reach.
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}

void KestoAddressListVCL::addAddress()
{
    const auto m = addressModel();
    // The test is on the rows loaded so far, and reaching the limit already refuses another
    // address.
    if (m && m->items().size() >= addressLimit) {
        showTextTip(*this, std::string("最多只能设置20个地址哦"));
        return;
    }
    // The screen passes itself along, so the detail screen knows which list it was opened from.
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoAddress@KestoAddressDetailCTL")},
            {"addressStyle", Value(2)}, {"addressListVCL", Value(sharedAs<ViewController>())}}),
        sharedAs<ViewController>());
}

void KestoAddressListVCL::manageAddress()
{
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoAddress")}}), sharedAs<ViewController>());
}

void KestoAddressListVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    KestoTableVCL::didSelectRowAtIndexPath(tableView, indexPath);
    const auto m = addressModel();
    // The index is checked against the model as it is now, which need not match what the table
    // last drew.
    if (!m || indexPath.row < 0 || indexPath.row >= static_cast<int>(m->items().size())) return;
    auto row = std::dynamic_pointer_cast<KestoAddressListItems>(m->items()[indexPath.row]);
    if (!row) return;
    if (addressListCallBack_) {
        handBack(row->vo);
        // Pops directly instead of using goBack, which would call the callback a second time with
        // addressVo_ and so override the tapped row.
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return;
    }
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoAddress@KestoAddressDetailCTL")},
            {"addressVo", Value(row->vo)}, {"edit", Value(false)},
            {"addressListVCL", Value(sharedAs<ViewController>())}}),
        sharedAs<ViewController>());
}

std::shared_ptr<ViewController> KestoAddressListVCL::goBack(bool animated)
{
    if (addressListCallBack_) {
        // A web page gets an object even when nothing is chosen: a placeholder with id "-1", which
        // handBack lets through for it. A native caller gets null in the same case.
        if (isH5Page_ && !addressVo_) {
            addressVo_ = std::make_shared<KestoAddressListVo>();
            addressVo_->idStr = "-1";
        }
        handBack(addressVo_);
    }
    return KestoTableVCL::goBack(animated);
}

void KestoAddressListVCL::willListTip(const Notification& notification)
{
    // While there is a current choice, tips are ignored. Otherwise the number is only stored, and
    // the next load to end shows it; if two arrive before that, the later one counts.
    if (addressVo_) return;
    if (auto code = std::dynamic_pointer_cast<KestoAddressTipNumber>(notification.object)) pendingTip_ = code->value;
}

void KestoAddressListVCL::showPendingTip()
{
    auto table = tableView();
    // Creating and updating also scroll the list to the top; the two codes in between show their
    // tip and leave the position alone.
    switch (pendingTip_) {
    case 2268:
        showSuccessTip(*this, std::string("新建用户地址成功"));
        if (table) table->setContentOffset(Point {0, 0}, false);
        break;
    case 2270:
    case 2271:
        showSuccessTip(*this, std::string("操作成功"));
        break;
    case 2272:
        showSuccessTip(*this, std::string("更新地址成功"));
        if (table) table->setContentOffset(Point {0, 0}, false);
        break;
    default:
        break;
    }
    // Zero matches no case, so each tip shows once and later loads stay silent.
    pendingTip_ = 0;
}
