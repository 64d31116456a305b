#include "Source/Point/Detail/KestoPointDetailExchangeCTL.h"

#include <algorithm>

#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "Source/Point/Detail/KestoPointDetailPages.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentCreateOrderItems.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {

constexpr double kBarHeight = 44;
constexpr const char* kRegionText
    = "公司业务暂不支持奖品寄送到港澳台、新疆、内蒙、西藏、甘肃、青海等偏远地区，请您选择其他收货地址";

KestoForwardDelegate& router()
{
    return KestoForwardSingleton::sharedInstance().forward();
}

template <class Item> bool is(const std::shared_ptr<Object>& object)
{
    return std::dynamic_pointer_cast<Item>(object) != nullptr;
}

bool isAddressRow(const std::shared_ptr<Object>& row)
{
    return is<KestoPaymentCreateOrderReceiverItem>(row) || is<KestoPaymentCreateOrderReceiverSetItem>(row)
        || is<KestoPaymentCreateOrderReceiverErrorItem>(row)
        || is<KestoPaymentCreateOrderReceiverBottomItem>(row);
}

std::shared_ptr<KestoPaymentCreateOrderReceiverItem> receiverRow(
    const char* title, std::optional<std::string> text)
{
    auto row = std::make_shared<KestoPaymentCreateOrderReceiverItem>();
    row->title = std::string(title);
    row->text = std::move(text);
    return row;
}

std::string blanks(int count)
{
    return std::string(static_cast<std::size_t>(count), ' ');
}

} // namespace

std::shared_ptr<KestoPointDetailExchangeCTL> KestoPointDetailExchangeCTL::make()
{
    return makeShared<KestoPointDetailExchangeCTL>();
}

void KestoPointDetailExchangeCTL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    KestoForwardController::registerPageClass(QKViewControllerClass {className, [] { return make(); }, true});
}

KestoPointDetailExchangeCTL::KestoPointDetailExchangeCTL(MakeKey key)
    : KestoTableVCL(key)
{
}

KestoPointDetailExchangeCTL::~KestoPointDetailExchangeCTL()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

std::shared_ptr<KestoPointDetailExchangeModel> KestoPointDetailExchangeCTL::exchangeModel() const
{
    return std::dynamic_pointer_cast<KestoPointDetailExchangeModel>(model());
}

void KestoPointDetailExchangeCTL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    dealVo_ = params["dealVo"].objectAs<KestoPointDetailExchangeDealVo>();
    setModel(std::make_shared<KestoPointDetailExchangeModel>());
    currentPropertyIndex_ = 0;
    getAddressError_ = false;
    auto weak = weakAs<KestoPointDetailExchangeCTL>();
    auto& center = NotificationCenter::defaultCenter();
    center.removeObserver(observerKey_.get());
    center.addObserver(
        observerKey_, SelectedDealPropertyChangedNotification, nullptr, [weak](const Notification& note) {
            if (auto self = weak.lock())
                self->currentPropertyIndex_ = note.userInfo["propertyIndex"].intValue();
        });
    center.addObserver(observerKey_, KeyboardWillShowNotification, nullptr, [weak](const Notification& note) {
        if (auto self = weak.lock()) self->keyboardWillShow(note);
    });
    center.addObserver(observerKey_, KeyboardWillHideNotification, nullptr, [weak](const Notification& note) {
        if (auto self = weak.lock()) self->keyboardWillHide(note);
    });
}

void KestoPointDetailExchangeCTL::viewDidLoad()
{
    auto root = view();
    const double b = NeedResetUIStyleLikeIOS7() ? 20 : 0;
    root->setBackgroundColor(Color::white());
    Rect frame = root->superview() ? root->superview()->bounds() : root->bounds();
    frame.origin.y += b;
    root->setFrame(frame);
    root->setClipsToBounds(true);
    const Rect bounds = root->bounds();
    auto table = TableView::make(Rect::make(0, b, bounds.size.width, bounds.size.height - (b + kBarHeight)));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    root->addSubview(table);
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);

    auto title = Label::make(Rect::make(0, 0, 120, 21));
    title->setTextAlignment(TextAlignment::Center);
    title->setTextColor(Color::white());
    title->setBackgroundColor(Color::clear());
    title->setText(std::string("0元换购-详情"));
    navigationItem().titleView = title;
    navigationItem().setLeftBarButtonItem(BarButtonItem::makeWithCustomView(View::make()));

    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView()) {
        bar->setFrame(Rect::make(0, bounds.size.height - kBarHeight, bounds.size.width, kBarHeight));
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        auto score = Label::make(Rect::make(44, 12, 200, 21));
        score->setBackgroundColor(Color::clear());
        score->setTextColor(Color::fromRGB(0xA0A0A0));
        score->setFont(Font::systemFont(14));
        score->setText(stringWithFormat("本商品需要消耗%d积分", dealVo_ ? dealVo_->needScore : 0));
        bar->addSubview(score);
        scoreLabel_ = score;
        auto button = Button::make(Rect::make(bounds.size.width - 108, 0, 108, kBarHeight));
        button->setTitle(std::string("确认兑换"), ControlStateNormal);
        button->setTitleColor(Color::white(), ControlStateNormal);
        button->titleLabel()->setFont(Font::systemFont(15));
        button->titleLabel()->setLineBreakMode(LineBreakMode::CharWrap);
        button->titleLabel()->setTextAlignment(TextAlignment::Center);
        KestoUtil::resetButton(
            *button, KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect::make(0, 0, 1, 1)));
        auto weak = weakAs<KestoPointDetailExchangeCTL>();
        button->addTarget(
            [weak](Control&) {
                if (auto self = weak.lock()) self->exchangeButtonClicked();
            },
            ControlEventTouchUpInside, this);
        bar->addSubview(button);
        exchangeButton_ = button;
        root->bringSubviewToFront(bar.get());
    }

    auto m = exchangeModel();
    if (!m) return;
    auto gift = std::make_shared<KestoPointDetailDealExchangeItem>();
    gift->dealVo = dealVo_;
    m->items().clear();
    m->items().push_back(gift);
    m->items().push_back(std::make_shared<KestoPointDetailDisclaimerItem>());
    const bool delivered = dealVo_ && !dealVo_->noAddr;
    if (delivered) {
        m->items().push_back(std::make_shared<KestoPaymentCreateOrderReceiverTitleItem>());
    } else {
        auto memo = std::make_shared<KestoPointExchangeMemoItem>();
        memo->dealVo = dealVo_;
        m->items().push_back(memo);
    }
    auto notes = std::make_shared<KestoPointDetailDealTextItem>();
    if (delivered) {
        notes->vo->title = std::string("支付及配送方式");
        notes->vo->content
            = std::string("0元包邮\n1.为了更好的回馈柯斯托会员，所有礼品不收取任何费用，我们包邮为您送到家\n"
                          "2.由于参与兑换的人数较多，工作人员会在兑换成功后3个工作日发货\n"
                          "3.兑换成功后您可以到 个人中心 > 我的礼品 中根据快递单号查看您的订单配送情况");
    } else {
        notes->vo->title = std::string("兑换说明");
        notes->vo->content = std::string("1.为了更好的回馈奎拉会员，所兑礼品不收取任何费用\n"
                                         "2.兑换成功后，可以到个人中心-我的礼品中查看订单状态");
    }
    m->items().push_back(notes);
    rebuildDataSource();
    if (delivered) getUserAddress();
}

void KestoPointDetailExchangeCTL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    // The framework's navigator bar at the bottom stands in for the platform's.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

Rect KestoPointDetailExchangeCTL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : view()->bounds();
}

void KestoPointDetailExchangeCTL::rebuildDataSource()
{
    if (auto m = exchangeModel())
        setDataSource(std::make_shared<KestoPointDetailExchangeDataSource>(m->items()));
}

void KestoPointDetailExchangeCTL::getUserAddress()
{
    auto m = exchangeModel();
    if (!m) return;
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    showPopupLoadingView(*this, std::string("载入数据..."), false);
    auto weak = weakAs<KestoPointDetailExchangeCTL>();
    m->addressManageService->getAddressList(
        makeDictionary({{"user_id", Value(user ? user->userId : std::nullopt)},
            {"access_token", Value(user ? user->token : std::nullopt)}, {"default", Value("1")}}),
        [weak](const Value& answer) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            self->addressVo_ = nullptr;
            int status = 0;
            if (const Array* list = answer["items"].array(); list && !list->empty()) {
                std::shared_ptr<KestoAddressListVo> pick;
                for (const auto& entry : *list) {
                    auto address = entry.objectAs<KestoAddressListVo>();
                    if (address && address->isDefault != 0) {
                        pick = address;
                        break;
                    }
                }
                if (!pick) pick = list->firstObject().objectAs<KestoAddressListVo>();
                self->addressVo_ = pick;
                if (pick) status = pick->isRemote ? 1 : 2;
            }
            self->getAddressFinish(status);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            self->dealError(error);
            showFailTip(*self, std::string("获取地址失败，请重新加载页面"));
        });
}

void KestoPointDetailExchangeCTL::getAddressFinish(int status)
{
    hidePopupLoadingView(*this);
    hideLoadingView(*this);
    auto m = exchangeModel();
    if (!m) return;
    auto& rows = m->items();
    std::erase_if(rows, [](const std::shared_ptr<Object>& row) {
        return isAddressRow(row) || is<KestoPointDealExchangeSeperatorItem>(row);
    });
    std::shared_ptr<KestoPaymentCreateOrderReceiverTitleItem> title;
    for (const auto& row : rows)
        if ((title = std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverTitleItem>(row))) break;
    if (status == 1 && addressVo_ && addressVo_->isRemote) showRegionTip();
    const auto at = [&rows](std::size_t index) {
        return rows.begin() + static_cast<long>(std::min(index, rows.size()));
    };
    if (status == 0 && !addressVo_) {
        std::shared_ptr<Object> row;
        if (getAddressError_)
            row = std::make_shared<KestoPaymentCreateOrderReceiverErrorItem>();
        else
            row = std::make_shared<KestoPaymentCreateOrderReceiverSetItem>();
        rows.insert(at(3), row);
        if (title) title->editButtonEnabled = false;
    }
    if (addressVo_) {
        getAddressError_ = false;
        if (title) title->editButtonEnabled = true;
        const auto& a = *addressVo_;
        std::vector<std::shared_ptr<Object>> block {receiverRow("收货人：", a.receiverName),
            receiverRow("收货地址：",
                stringWithFormat("%@%@%@%@", Value(a.provinceName), Value(a.cityName), Value(a.countyName),
                    Value(a.address))),
            receiverRow("手机号：", a.mobile), std::make_shared<KestoPaymentCreateOrderReceiverBottomItem>()};
        rows.insert(at(3), block.begin(), block.end());
        rows.insert(at(2), std::make_shared<KestoPointDealExchangeSeperatorItem>());
    }
    rebuildDataSource();
}

void KestoPointDetailExchangeCTL::scrollViewDidScroll(ScrollView& scrollView)
{
    KestoTableVCL::scrollViewDidScroll(scrollView);
    auto table = tableView();
    if (!table || &scrollView != table.get()) return;
    for (const auto& cell : table->visibleCells())
        if (auto gift = std::dynamic_pointer_cast<KestoPointDetailDealExchangeCell>(cell))
            gift->showValuesIn(gift->visibleRect());
}

void KestoPointDetailExchangeCTL::dealError(const QKErrorDescriptionPtr& error)
{
    KestoTableVCL::dealError(error);
    hidePopupLoadingView(*this);
    if (!dealVo_ || dealVo_->noAddr || addressVo_) return;
    getAddressError_ = true;
    auto m = exchangeModel();
    if (!m) return;
    auto& rows = m->items();
    std::erase_if(rows, isAddressRow);
    auto found = std::find_if(rows.begin(), rows.end(), is<KestoPaymentCreateOrderReceiverTitleItem>);
    if (found != rows.end()) {
        std::static_pointer_cast<KestoPaymentCreateOrderReceiverTitleItem>(*found)->editButtonEnabled = false;
        ++found;
    }
    rows.insert(found, std::make_shared<KestoPaymentCreateOrderReceiverErrorItem>());
    rebuildDataSource();
}

void KestoPointDetailExchangeCTL::receiverAction()
{
    auto weak = weakAs<KestoPointDetailExchangeCTL>();
    if (addressVo_ || getAddressError_) {
        auto shown = addressVo_ ? addressVo_ : KestoAddressListVo::emptyRecord();
        router().openAddressPage(
            Value::dictionary({{"addressVo", Value(std::static_pointer_cast<Object>(shown))}}),
            [weak](const Value& answer) {
                auto self = weak.lock();
                if (!self) return;
                self->addressVo_ = answer["addressListVo"].objectAs<KestoAddressListVo>();
                self->getAddressFinish(self->addressVo_ ? 2 : 0);
            });
        return;
    }
    router().openAddressDetailPage(
        Value::dictionary({{"addressStyle", Value(2)},
            {"addressListVCL", Value(std::static_pointer_cast<Object>(shared_from_this()))}}),
        [weak](const Value&) {
            if (auto self = weak.lock()) self->getUserAddress();
        });
}

void KestoPointDetailExchangeCTL::showTip(
    int tag, const std::string& text, const std::vector<std::string>& buttons)
{
    tips_ = EFAlertView::make(std::string("温馨提示"), text, weakAs<EFAlertViewDelegate>(), 0, buttons);
    tips_->setTag(tag);
    tips_->show();
}

void KestoPointDetailExchangeCTL::showRegionTip()
{
    showTip(tipReceiver, kRegionText, {"取消", "修改地址"});
}

void KestoPointDetailExchangeCTL::exchangeButtonClicked()
{
    if (isLoading() || !dealVo_) return;
    if (dealVo_->noAddr) {
        if (dealVo_->mustMemo && dealVo_->memoContent.value_or("").empty()) {
            showTip(0, blanks(22) + "请填写备注信息", {"确定"});
            return;
        }
        const auto& user = KestoDataModelSingleton::sharedInstance().user();
        if (!user || user->phone.value_or("").empty()) {
            showTip(tipNoPhone, blanks(12) + "绑定手机后才能进行积分消费", {"取消", "确定"});
            return;
        }
    } else {
        if (!addressVo_ || addressVo_->address.value_or("").empty()) {
            showTip(tipReceiver, "请设置收货人信息，以便将商品邮寄给你", {"取消", "确定"});
            return;
        }
        if (addressVo_->isRemote) {
            showRegionTip();
            return;
        }
    }
    showTip(tipConfirm, blanks(13) + stringWithFormat("兑换该商品您将减少%d积分", dealVo_->needScore),
        {"取消", "确定参与"});
}

void KestoPointDetailExchangeCTL::dealExchange()
{
    auto m = exchangeModel();
    if (!m || !dealVo_) return;
    showPopupLoadingView(*this, std::string("兑换中..."), true);
    const std::string memo = dealVo_->noAddr && !dealVo_->memoContent.value_or("").empty()
        ? *dealVo_->memoContent
        : std::string("memo");
    std::string joinId;
    const ArrayPtr values
        = dealVo_->dealProperty ? dealVo_->dealProperty->objectForKey("items").arrayPtr() : nullptr;
    if (values && !values->empty()) {
        const std::size_t index
            = currentPropertyIndex_ >= 0 && static_cast<std::size_t>(currentPropertyIndex_) < values->count()
            ? static_cast<std::size_t>(currentPropertyIndex_)
            : 0;
        const Value entry = values->objectAtIndex(index);
        const Value id = entry.isDictionary() ? entry["id"] : Value();
        joinId = stringWithFormat("%@", id);
    }
    auto params = makeDictionary({{"dealId", Value(std::to_string(dealVo_->dealId))}, {"memo", Value(memo)},
        {"join_id", Value(joinId)}});
    if (!dealVo_->noAddr) params->setObject("addr_id", Value(addressVo_ ? addressVo_->idStr : std::nullopt));
    auto weak = weakAs<KestoPointDetailExchangeCTL>();
    m->pointService->startExchange(
        params,
        [weak](const Value& reply) {
            if (auto self = weak.lock()) self->startExchangeFinish(reply);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

void KestoPointDetailExchangeCTL::startExchangeFinish(const Value& reply)
{
    hidePopupLoadingView(*this);
    KestoPointDetailPages::showSpendReply(*this, reply, [this](int status) {
        switch (status) {
        case 1:
            showTip(tipSuccess,
                "恭喜您，兑换成功！我们会尽快安排给您进行发货，请随时关注个人中心>>"
                "我的礼品，查看您的订单配送情况",
                {"知道了", "查看订单"});
            break;
        case 5:
            showTip(tipNoScore, "您当前积分不足，赚取足够的积分再来参加活动吧！", {"取消", "积分攻略"});
            break;
        case 7:
            showTip(tipShowOrder,
                "您有超过30天未晒单的礼品，请完成晒单后再来参与积分活动！ 您可以到个人中心 我的礼品 "
                "中查看您兑换的所有礼品信息！",
                {"取消", "马上去晒"});
            break;
        case 8:
            showTip(tipReceiver, "您的收货信息待完善，请先填写地址信息，否则获得的礼品无法进行配送",
                {"取消", "马上设置"});
            break;
        }
    });
}

void KestoPointDetailExchangeCTL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index)
{
    if (&alert != tips_.get()) return;
    const int tag = alert.tag();
    if (tag == 0) return;
    if (tag == tipNoPhone) {
        if (index != 1) return;
        if (auto memo = firstVisibleMemoCell())
            if (auto field = memo->memoContent()) field->resignFirstResponder();
        router().openAwakeAcountPage(Value());
        return;
    }
    alert.close();
    if (index != 1) return;
    switch (tag) {
    case tipReceiver:
        receiverAction();
        break;
    case tipConfirm:
        dealExchange();
        break;
    case tipSuccess:
        router().openMyRewardPage(Value());
        break;
    case tipNoScore:
        router().openPointRulePage(Value());
        break;
    case tipShowOrder:
        router().openPublishPostsPage(Value());
        break;
    default:
        break;
    }
}

void KestoPointDetailExchangeCTL::willDisplayCell(
    TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoTableVCL::willDisplayCell(tableView, cell, indexPath);
    KestoPaymentCreateOrderAdoptReceiverRow(cell, sharedAs<KestoPointDetailExchangeCTL>());
}

std::shared_ptr<KestoPointExchangeMemoCell> KestoPointDetailExchangeCTL::firstVisibleMemoCell() const
{
    auto table = tableView();
    if (!table) return nullptr;
    for (const auto& cell : table->visibleCells())
        if (auto memo = std::dynamic_pointer_cast<KestoPointExchangeMemoCell>(cell)) return memo;
    return nullptr;
}

void KestoPointDetailExchangeCTL::keyboardWillShow(const Notification& note)
{
    auto table = tableView();
    const auto end = rectFromValue(note.userInfo[KeyboardFrameEndUserInfoKey]);
    if (!table || !end) return;
    const double duration = note.userInfo[KeyboardAnimationDurationUserInfoKey].doubleValue();
    auto weak = weakAs<KestoPointDetailExchangeCTL>();
    View::animate(
        duration,
        [&] {
            Rect frame = table->frame();
            frame.size.height = end->origin.y - 20;
            table->setFrame(frame);
        },
        [weak](bool) {
            auto self = weak.lock();
            auto t = self ? self->tableView() : nullptr;
            if (!t || t->visibleCells().size() <= 1) return;
            if (auto memo = self->firstVisibleMemoCell())
                if (auto path = t->indexPathForCell(*memo))
                    t->scrollToRowAtIndexPath(*path, TableViewScrollPosition::Bottom, false);
        });
}

void KestoPointDetailExchangeCTL::keyboardWillHide(const Notification& note)
{
    auto table = tableView();
    const auto end = rectFromValue(note.userInfo[KeyboardFrameEndUserInfoKey]);
    if (!table || !end) return;
    const double duration = note.userInfo[KeyboardAnimationDurationUserInfoKey].doubleValue();
    View::animate(duration, [&] {
        Rect frame = table->frame();
        frame.size.height += end->size.height - 44;
        table->setFrame(frame);
    });
}
