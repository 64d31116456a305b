/*
 * Runs a phone top-up screen: it settles on a mobile number and a face value, fetches the price
 * for that pair, and carries the purchase from order creation to wallet payment. The current
 * selection lives in model_->rechargeVo, which the labels, the requests and the address-book
 * callbacks share. viewDidLoad builds the input controls hidden, and a non-empty face-value reply
 * reveals them. Picked contacts and face-value taps both pass through manageAndcheckPhone, which
 * stores the number and asks for a new price. purchaseUnderWay_ stays set from order creation
 * until a failure or a payment result, so a second tap cannot start another order.
 */
#include "Source/Mobile/KestoMobileRechargeVCL.h"

#include "Source/Mobile/KestoMobileRechargeFaceValue.h"
#include "Source/Mobile/KestoMobileRechargeModel.h"
#include "framework/Core/QKURLCache.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKOrderV6Vo.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "platform/foundation/Decimal.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kBarHeight = 44;
constexpr const char* kPrompt = "请输入或选择手机号";

Color promptColor() { return Color {0.5, 0.5, 0.5, 0.52}; }

} // namespace

// Instances must be owned by a shared_ptr, because shared_from_this and weakAs are used for
// observers, delegates and callbacks.
std::shared_ptr<KestoMobileRechargeVCL> KestoMobileRechargeVCL::make() { return makeShared<KestoMobileRechargeVCL>(); }

KestoMobileRechargeVCL::KestoMobileRechargeVCL(MakeKey key)
    : KestoVCL(key)
{
}

// Both observers, from setParameters and viewDidLoad, are registered under this object, so one
// removal by pointer covers them.
KestoMobileRechargeVCL::~KestoMobileRechargeVCL() { NotificationCenter::defaultCenter().removeObserver(this); }

void KestoMobileRechargeVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

void KestoMobileRechargeVCL::setParameters(const Value& params)
{
    KestoVCL::setParameters(params);
    // The handler holds a weak reference, so the stored closure does not keep the screen alive and
    // does nothing once the screen is gone.
    auto weak = weakAs<KestoMobileRechargeVCL>();
    NotificationCenter::defaultCenter().addObserver(shared_from_this(), KestoSelectRechargeHistoryCellNotification,
        nullptr, [weak](const Notification& note) {
            if (auto self = weak.lock()) self->receiveSelectRechargeHistoryCellData(note);
        });
}

// Groups a number for display as 3-4-4: "13812345678" becomes "138 12345678", then "138 1234
// 5678". The second position, 8, already counts the first space. An unset number gives an empty
// string, which reloadPhone treats as "show the prompt".
std::string KestoMobileRechargeVCL::stringFormatter(const std::optional<std::string>& number)
{
    if (!number) return {};
    std::string text = *number;
    // Text that already has a space is taken as formatted, so a second pass cannot add more gaps.
    if (text.find(' ') != std::string::npos) return text;
    // Positions count characters, so a name typed into the field is never cut inside one.
    if (utf16Length(text) > 3) text.insert(utf8OffsetOfUtf16(text, 3), " ");
    // Seven digits become "138 1234", exactly 8 long, and get no trailing space; an eighth digit
    // is what triggers the second gap.
    if (utf16Length(text) > 8) text.insert(utf8OffsetOfUtf16(text, 8), " ");
    return text;
}

std::string KestoMobileRechargeVCL::reStringFormatter(const std::optional<std::string>& text)
{
    std::string out;
    for (char c : text.value_or(""))
        if (c != ' ' && c != '-') out += c;
    return out;
}

// Accepts exactly 11 ASCII digits starting with 1. The display form "138 1234 5678" is 13 bytes
// and fails, so callers must pass the bare number.
bool KestoMobileRechargeVCL::checkPhoneFormat(const std::string& text)
{
    if (text.size() != 11 || text[0] != '1') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Keeps the name short enough for its narrow label. Ten UTF-16 units are shown whole; eleven or
// more are cut to the first nine plus "...". An unset or empty name gives an empty label.
std::string KestoMobileRechargeVCL::shownName(const std::optional<std::string>& name)
{
    if (!name || name->empty()) return {};
    if (utf16Length(*name) < 11) return *name;
    return utf16Substring(*name, 0, 9) + "...";
}

// The order matters: addPhoneInfo reads the model, writes to the controls and starts a name lookup
// through bookManager_, so all three must exist first, with the delegate already set in case the
// lookup answers at once.
void KestoMobileRechargeVCL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    auto weak = weakAs<KestoMobileRechargeVCL>();
    // This registration comes before model_ is created, which is why alipayCallBackNotify checks
    // model_ for null.
    NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), KestoAlipayDidFinishNotification, nullptr, [weak](const Notification& note) {
            if (auto self = weak.lock()) self->alipayCallBackNotify(note);
        });
    model_ = KestoMobileRechargeModel::make();
    bookManager_ = KestoMobileAddressBookManager::make();
    bookManager_->delegate = weakAs<KestoMobileRechargeVCL>();
    buildView();
    // The controls stay hidden until loadFaceValueView has face values to offer. phoneName_
    // follows editPhoneNumBtn_ in reloadPhone, so filling in a number below does not reveal it
    // early.
    editPhoneNumBtn_->setHidden(true);
    rechargeBtn_->setHidden(true);
    phoneName_->setHidden(true);
    addressBookBtn_->setHidden(true);
    addPhoneInfo();
    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView()) {
        const auto size = view()->bounds().size;
        bar->setFrame(Rect::make(0, size.height - kBarHeight, size.width, kBarHeight));
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        // The bar was added before this point, so it is raised above the content built by
        // buildView.
        view()->bringSubviewToFront(bar.get());
    }
    // No price has been fetched yet, so this clears the price labels and gives the recharge button
    // its look and its not-ready tag.
    reloadDetialView();
    loadFaceValues();
}

// Lays everything out from the view width and a running top offset. With the 20-point status strip
// the number field starts at 20 + 44 + 15 = 79, without it at 59. Positions below the field are
// provisional, because loadFaceValueView moves them once the grid height is known.
void KestoMobileRechargeVCL::buildView()
{
    const double width = view()->bounds().size.width;
    const double top = NeedResetUIStyleLikeIOS7() ? 20 : 0;
    view()->setBackgroundColor(Color::white());
    if (top > 0) {
        auto strip = View::make(Rect {0, 0, width, top});
        strip->setBackgroundColor(Color::fromRGB(0xF8F8F8));
        view()->addSubview(strip);
    }
    titleView_ = View::make(Rect {0, top, width, 44});
    titleView_->setBackgroundColor(Color::fromRGB(0xF8F8F8));
    auto title = Label::make(Rect {0, 0, width, 44});
    title->setText(std::string("手机充值"));
    title->setFont(Font::systemFont(17));
    title->setTextColor(Color::fromRGB(0x333333));
    title->setTextAlignment(TextAlignment::Center);
    titleView_->addSubview(title);
    const double hairline = MinimumLineHeight();
    auto line = View::make(Rect {0, 44 - hairline, width, hairline});
    line->setBackgroundColor(Color::fromRGB(0xE8E8E8));
    titleView_->addSubview(line);
    view()->addSubview(titleView_);

    const double y = top + 44 + 15;
    editPhoneNumBtn_ = Button::make(Rect {15, y, width - 30 - 60, 50});
    editPhoneNumBtn_->layer()->setCornerRadius(5);
    editPhoneNumBtn_->setBackgroundColor(Color::fromRGB(0xE5E5E5));
    editPhoneNumBtn_->titleLabel()->setFont(Font::systemFont(22));
    editPhoneNumBtn_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    editPhoneNumBtn_->setContentEdgeInsets(EdgeInsets {0, 12, 0, 0});
    auto weak = weakAs<KestoMobileRechargeVCL>();
    editPhoneNumBtn_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->handleEditPhoneNumberButton();
        },
        ControlEventTouchUpInside, this);
    view()->addSubview(editPhoneNumBtn_);
    // The name lies over the right end of the number button, so it must be added after it. At
    // width 320 the button spans 15 to 245 and the label 125 to 235, leaving a 10-point margin.
    phoneName_ = Label::make(Rect {width - 75 - 120, y, 110, 50});
    phoneName_->setFont(Font::systemFont(13));
    phoneName_->setTextColor(Color::fromRGB(0x848484));
    phoneName_->setTextAlignment(TextAlignment::Right);
    view()->addSubview(phoneName_);
    addressBookBtn_ = Button::make(Rect {width - 15 - 50, y, 50, 50});
    addressBookBtn_->setTitle(std::string("通讯录"), ControlStateNormal);
    addressBookBtn_->setTitleColor(Color::fromRGB(0xE63955), ControlStateNormal);
    addressBookBtn_->titleLabel()->setFont(Font::systemFont(14));
    addressBookBtn_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->handleAddressBookButton();
        },
        ControlEventTouchUpInside, this);
    view()->addSubview(addressBookBtn_);

    // Created with zero height and not yet added to the view; loadFaceValueView inserts it when
    // there is something to show.
    faceValueView_ = KestoMobileRechargeFaceValue::make(Rect {0, y + 60, width, 0});
    serviceSource_ = Label::make(Rect {15, y + 70, width / 2 - 15, 20});
    serviceSource_->setFont(Font::systemFont(14));
    serviceSource_->setTextColor(Color::fromRGB(0x848484));
    view()->addSubview(serviceSource_);
    // The caption ends at width - 95, exactly where the price label begins, so the two
    // right-aligned texts read as one line.
    descLabel_ = Label::make(Rect {width / 2, y + 70, width / 2 - 95, 20});
    descLabel_->setText(std::string("实付"));
    descLabel_->setFont(Font::systemFont(14));
    descLabel_->setTextColor(Color::fromRGB(0x848484));
    descLabel_->setTextAlignment(TextAlignment::Right);
    view()->addSubview(descLabel_);
    payPriceLabel_ = Label::make(Rect {width - 95, y + 70, 80, 20});
    payPriceLabel_->setFont(Font::systemFont(16));
    payPriceLabel_->setTextColor(Color::fromRGB(0xE63955));
    payPriceLabel_->setTextAlignment(TextAlignment::Right);
    view()->addSubview(payPriceLabel_);
    rechargeBtn_ = Button::make(Rect {15, y + 200, width - 30, 44});
    rechargeBtn_->layer()->setCornerRadius(5);
    rechargeBtn_->setClipsToBounds(true);
    rechargeBtn_->setTitle(std::string("立即充值"), ControlStateNormal);
    rechargeBtn_->setTitleColor(Color::white(), ControlStateNormal);
    rechargeBtn_->titleLabel()->setFont(Font::systemFont(17));
    rechargeBtn_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->handleRechargeButton();
        },
        ControlEventTouchUpInside, this);
    view()->addSubview(rechargeBtn_);
}

void KestoMobileRechargeVCL::viewWillAppear(bool animated)
{
    KestoVCL::viewWillAppear(animated);
    Application::sharedApplication().setStatusBarStyle(StatusBarStyleDefault);
}

// Shortens the area from the bottom, since the origin is left unchanged.
Rect KestoMobileRechargeVCL::getLoadingRect()
{
    Rect rect = view()->bounds();
    rect.size.height -= 64;
    return rect;
}

// Prefills the number: the first history entry wins, then the signed-in user's phone. With
// neither, the choice is left alone and the prompt appears if it holds no number.
void KestoMobileRechargeVCL::addPhoneInfo()
{
    auto& choice = *model_->rechargeVo;
    const auto history = KestoMobileRechargeModel::history();
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    if (!history.empty() && history.front()->rechargPhone && !history.front()->rechargPhone->empty()) {
        choice.phone = history.front()->rechargPhone;
        choice.nick = history.front()->rechargeNick;
    } else if (user && user->phone && !user->phone->empty()) {
        choice.phone = user->phone;
    }
    reloadPhone();
    // The stored nick is only a starting value; this clears it and looks the name up again in the
    // address book.
    resetNick();
}

// Redraws the number button and name label from rechargeVo. It changes no model data, so it has to
// be called after each change of phone or nick.
void KestoMobileRechargeVCL::reloadPhone()
{
    const auto& choice = *model_->rechargeVo;
    const std::string number = stringFormatter(choice.phone);
    if (number.empty()) {
        phoneName_->setHidden(true);
        editPhoneNumBtn_->setTitle(std::string(kPrompt), ControlStateNormal);
        editPhoneNumBtn_->setTitleColor(promptColor(), ControlStateNormal);
        editPhoneNumBtn_->titleLabel()->setFont(Font::systemFont(17));
        return;
    }
    // The name may show only when the number button does, otherwise it would float alone while
    // face values are still loading.
    phoneName_->setHidden(editPhoneNumBtn_->isHidden());
    phoneName_->setText(shownName(choice.nick));
    editPhoneNumBtn_->setTitle(number, ControlStateNormal);
    editPhoneNumBtn_->setTitleColor(Color::fromRGB(0x444444), ControlStateNormal);
    editPhoneNumBtn_->titleLabel()->setFont(Font::systemFont(22));
}

void KestoMobileRechargeVCL::userInteractionEnabled(bool enabled)
{
    editPhoneNumBtn_->setUserInteractionEnabled(enabled);
    addressBookBtn_->setUserInteractionEnabled(enabled);
    rechargeBtn_->setUserInteractionEnabled(enabled);
}

// Fetches the face values under a popup. On success a default is chosen first, because the grid
// highlights it and the price request started by manageAndcheckPhone sends its price. On failure
// the controls are disabled before the error is reported.
void KestoMobileRechargeVCL::loadFaceValues()
{
    showPopupLoadingView(*this, std::string("请求中..."), false);
    auto weak = weakAs<KestoMobileRechargeVCL>();
    model_->loadItems(
        {},
        [weak](std::shared_ptr<Object>) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            self->chooseDefaultFaceValue();
            self->loadFaceValueView();
            self->manageAndcheckPhone(self->model_->rechargeVo->phone, self->model_->rechargeVo->nick);
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (!self) return;
            self->userInteractionEnabled(false);
            hidePopupLoadingView(*self);
            self->dealError(error);
        });
}

// Prefers the value priced 50, even over an earlier selection: with 30, 50 and 100 it takes 50.
// Without a 50, a selection that has a price is kept, and otherwise the first value is used. An
// empty list changes nothing.
void KestoMobileRechargeVCL::chooseDefaultFaceValue()
{
    const auto values = model_->faceValues();
    for (const auto& value : values)
        if (Value(value->price).intValue() == 50) {
            model_->rechargeVo->faceVo = value;
            return;
        }
    if (!values.empty() && (!model_->rechargeVo->faceVo || !model_->rechargeVo->faceVo->price))
        model_->rechargeVo->faceVo = values.front();
}

// Turns the loaded values into a visible grid and stacks the labels and the button beneath it.
// With no values the input controls are hidden and the layout is left untouched.
void KestoMobileRechargeVCL::loadFaceValueView()
{
    if (model_->faceValues().empty()) {
        for (const auto& control : {rechargeBtn_, editPhoneNumBtn_, addressBookBtn_})
            control->setHidden(true);
        phoneName_->setHidden(true);
        return;
    }
    const double width = view()->bounds().size.width;
    const Rect number = editPhoneNumBtn_->frame();
    faceValueView_->setFrame(Rect {0, number.origin.y + number.size.height + 10, width, 0});
    // The superview check keeps a repeated load from inserting the grid again.
    if (!faceValueView_->superview()) view()->insertSubviewBelow(faceValueView_, editPhoneNumBtn_.get());
    loadReady_ = faceValueView_->settingView(model_);
    userInteractionEnabled(loadReady_);
    for (const auto& control : {rechargeBtn_, editPhoneNumBtn_, addressBookBtn_})
        control->setHidden(false);
    reloadPhone();
    // Read the frame back only after settingView: it went in with zero height, and what follows is
    // placed under its resulting bottom edge.
    const Rect grid = faceValueView_->frame();
    const double labelsTop = grid.origin.y + grid.size.height + 10;
    for (const auto& label : {serviceSource_, descLabel_, payPriceLabel_}) {
        Rect frame = label->frame();
        frame.origin.y = labelsTop;
        label->setFrame(frame);
    }
    Rect button = rechargeBtn_->frame();
    const Rect screen = QKScreenBounds();
    const double longer = std::max(screen.size.width, screen.size.height);
    // The longer screen side is compared, so orientation does not matter. For labels at 249 the
    // button lands at 249 + 20 + 55 = 324, or at 379 when that side is 667.
    button.origin.y = labelsTop + 20 + (longer == 667 ? 110 : 55);
    rechargeBtn_->setFrame(button);
    faceValueView_->settingButtonStatus(model_->rechargeVo->faceVo);
    auto weak = weakAs<KestoMobileRechargeVCL>();
    // The grid belongs to this screen and stores this closure, so a strong capture would form a
    // cycle.
    faceValueView_->callBack = [weak](std::int32_t index) {
        auto self = weak.lock();
        if (!self) return;
        // The list is read again at tap time, and the index is checked against that list rather
        // than the one used to build the grid.
        const auto values = self->model_->faceValues();
        if (index < 0 || index >= static_cast<std::int32_t>(values.size())) return;
        // Stored before the phone check, so the chosen value is kept even when the number is still
        // missing or malformed.
        self->model_->rechargeVo->faceVo = values[index];
        if (!self->manageAndcheckPhone(self->model_->rechargeVo->phone, self->model_->rechargeVo->nick)) return;
        if (self->rechargeBtn_->tag() != notReadyTag) self->rechargeBtn_->setUserInteractionEnabled(true);
        if (auto bar = self->qkNavigatorView()) bar->setUserInteractionEnabled(true);
    };
}

// Common gate for numbers from the model, a contact or an action sheet. A missing number returns
// false silently, while a malformed one also shows a tip. On success the number is stored, its
// name looked up and a price request started, so calling this is more than a check.
bool KestoMobileRechargeVCL::manageAndcheckPhone(
    const std::optional<std::string>& phone, const std::optional<std::string>& name)
{
    if (!phone || phone->empty()) return false;
    // Work on a copy, because callers pass rechargeVo's own phone by reference and that field is
    // overwritten below.
    std::string number = *phone;
    // The prefix is dropped only when enough follows it: "+8613812345678" has 14 units and becomes
    // "13812345678", while a short "+86138" keeps its prefix and fails the check.
    if (utf16Length(number) > 13 && hasPrefix(number, "+86")) number = number.substr(3);
    number = trimWhitespaceAndNewlines(number);
    if (!checkPhoneFormat(number)) {
        hideLoadingView(*this);
        showErrorTip(*this, std::string("手机号码不正确"));
        return false;
    }
    auto& choice = *model_->rechargeVo;
    choice.phone = reStringFormatter(number);
    if (name) choice.nick = std::string();
    reloadPhone();
    resetNick();
    requestFaceDetail();
    return true;
}

// Asks for the offer matching the current phone and face value, then puts it in
// rechargeVo->detailVo. Without a selected face value an empty price is sent.
void KestoMobileRechargeVCL::requestFaceDetail()
{
    const auto& choice = *model_->rechargeVo;
    const std::string face = choice.faceVo ? choice.faceVo->price.value_or("") : "";
    showPopupLoadingView(*this, std::string("请求中..."), false);
    auto weak = weakAs<KestoMobileRechargeVCL>();
    // The face price is captured by value, so the reply is looked up under the price that was
    // requested even if the selection has changed since.
    model_->loadDealDetail(
        makeDictionary({{"faceValue", Value(face)}, {"mobile", Value(choice.phone)}}),
        [weak, face](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            const auto found = self->model_->detialDic.find(face);
            // A price missing from detialDic clears the offer, which empties the labels instead of
            // leaving the previous price on screen.
            self->model_->rechargeVo->detailVo = found == self->model_->detialDic.end() ? nullptr : found->second;
            self->reloadDetialView();
            if (!reply.isDictionary() || reply.count() == 0) showErrorTip(*self, std::string("暂不支持此号码充值"));
        },
        [weak, face](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            // Drop both the stored entry and the current offer, so a failed request does not leave
            // an older price on display.
            self->model_->detialDic.erase(face);
            self->model_->rechargeVo->detailVo = nullptr;
            self->reloadDetialView();
            self->dealError(error);
        });
}

// Redraws the price line and the button state from the current offer. It must run after each
// change to detailVo, since the button's tag is derived here.
void KestoMobileRechargeVCL::reloadDetialView()
{
    const auto& choice = *model_->rechargeVo;
    const auto& offer = choice.detailVo;
    // The line is shown as a whole or not at all: it needs an 11-byte phone, a current price and
    // an operator.
    const bool complete = choice.phone && choice.phone->size() == 11 && offer && offer->curPrice && offer->operatorr;
    if (complete) {
        payPriceLabel_->setText(*offer->curPrice + "元");
        serviceSource_->setText(*offer->operatorr);
        descLabel_->setHidden(false);
    } else {
        payPriceLabel_->setText(std::string());
        serviceSource_->setText(std::string());
        descLabel_->setHidden(true);
    }
    if (auto bar = QKImage("bundle://scoremall_seg_bar@2x.png"))
        rechargeBtn_->setBackgroundImage(bar, ControlStateNormal);
    else
        rechargeBtn_->setBackgroundColor(Color::fromRGB(0xE63955));
    // Readiness is looser than the condition for the labels: it needs a phone and a non-empty
    // operator but does not look at the price.
    const bool ready = choice.phone && !choice.phone->empty() && offer && offer->operatorr && !offer->operatorr->empty();
    rechargeBtn_->setTag(ready ? readyTag : notReadyTag);
    // The button stays tappable when not ready; handleRechargeButton makes its own checks and
    // answers with a tip.
    rechargeBtn_->setUserInteractionEnabled(true);
}

// Applies a number picked from the recharge history. The operator saved with the entry is shown at
// once as a placeholder until requestFaceDetail brings the real offer.
void KestoMobileRechargeVCL::receiveSelectRechargeHistoryCellData(const Notification& note)
{
    const auto chosen = std::dynamic_pointer_cast<KestoMobileRechargeHistoryVo>(note.object);
    auto& choice = *model_->rechargeVo;
    // Choosing the number already in use, or a notification carrying another object type, triggers
    // no request.
    if (!chosen || chosen->rechargPhone == choice.phone) return;
    choice.phone = chosen->rechargPhone;
    resetNick();
    if (!choice.detailVo) choice.detailVo = std::make_shared<KestoFaceValueDetailVo>();
    choice.detailVo->operatorr = chosen->rechargeOpertor;
    // The old price belonged to the previous number, so it is blanked before the redraw.
    choice.detailVo->curPrice = std::string();
    reloadPhone();
    reloadDetialView();
    requestFaceDetail();
}

void KestoMobileRechargeVCL::handleEditPhoneNumberButton()
{
    NotificationCenter::defaultCenter().postNotificationName(KestoPromotionGifWillRemoveNotification);
    QKForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", Value("KestoMobileRecharge@KestoMobileEditVCL")},
            {"PhoneShowInfo", Value(model_->rechargeVo)}}),
        weakAs<KestoMobileRechargeVCL>().lock(), false);
}

// The picker opens here only on result 1. Otherwise it waits for askAccessOfAddressBook, which
// opens it on a grant and shows the settings hint on a refusal.
void KestoMobileRechargeVCL::handleAddressBookButton()
{
    if (bookManager_->askAddressBookAccess() == 1) openPeopleMobileAddressBook();
}

// Clears the name and starts a lookup for the current phone. The result comes back through
// finishFindNameOfAddressBook, which reads it from the single entry built here.
void KestoMobileRechargeVCL::resetNick()
{
    auto& choice = *model_->rechargeVo;
    choice.nick = std::string();
    auto entry = std::make_shared<KestoMobileRechargeHistoryVo>();
    entry->rechargPhone = choice.phone;
    entry->rechargeNick = std::string();
    // Replace the array before asking, so the callback reads the entry for this number; an entry
    // from an earlier lookup is no longer consulted.
    rechageVoArray_ = {entry};
    bookManager_->confirmAccessOfAddressBookWithArray(rechageVoArray_);
}

void KestoMobileRechargeVCL::finishFindNameOfAddressBook()
{
    if (rechageVoArray_.empty()) return;
    model_->rechargeVo->nick = rechageVoArray_.front()->rechargeNick;
    reloadPhone();
}

void KestoMobileRechargeVCL::tipAccessOfAddressBook()
{
    AlertView::make(std::string("拒绝访问通讯录"), std::string("请到“设置-隐私-通讯录”中打开奎拉应用的通讯录访问权限"), {},
        std::string("返回"))
        ->show();
}

void KestoMobileRechargeVCL::askAccessOfAddressBook(bool granted)
{
    if (granted)
        openPeopleMobileAddressBook();
    else
        tipAccessOfAddressBook();
}

// Builds a fresh picker for each opening and presents it from the navigation controller if there
// is one, otherwise from this screen.
void KestoMobileRechargeVCL::openPeopleMobileAddressBook()
{
    peoplePicker_ = PeoplePickerNavigationController::make();
    peoplePicker_->setPeoplePickerDelegate(weakAs<KestoMobileRechargeVCL>());
    if (auto bar = peoplePicker_->navigationBar()) {
        bar->setBarTintColor(Color::fromRGB(0xE63955));
        bar->setTintColor(Color::white());
        bar->setTitleColor(Color::white());
        if (!NeedResetUIStyleLikeIOS7()) bar->setBackgroundColor(Color::fromRGB(0xE63955));
    }
    auto nav = navigationController();
    ViewController& from = nav ? static_cast<ViewController&>(*nav) : *this;
    from.presentViewController(peoplePicker_, true);
}

// Does nothing when no picker is on screen, so callers need not check.
void KestoMobileRechargeVCL::dismissPeoplePicker()
{
    if (peoplePicker_ && peoplePicker_->presentingViewController()) peoplePicker_->dismissViewController(true);
}

// Returning true lets the picker go on to the contact's details, false ends its handling here. One
// valid number is taken at once and closes the picker; one malformed number shows the tip and
// leaves the details open to browse.
bool KestoMobileRechargeVCL::peoplePickerShouldContinueAfterSelectingPerson(
    PeoplePickerNavigationController&, const Contact& contact)
{
    const auto numbers = KestoMobileAddressBookManager::numbersOf(contact);
    const std::string name = contact.compositeName();
    if (numbers.empty()) return true;
    if (numbers.size() == 1) {
        if (!manageAndcheckPhone(numbers.front(), name)) return true;
        dismissPeoplePicker();
        return false;
    }
    // Several numbers become one sheet button each. The name is the sheet's title, from which
    // actionSheetClickedButtonAtIndex takes it back, and the picker stays open behind the sheet.
    sheet_ = ActionSheet::make(name, weakAs<KestoMobileRechargeVCL>(), std::string("取消"), std::nullopt, numbers);
    auto window = Application::sharedApplication().keyWindow();
    sheet_->showInView(window ? std::static_pointer_cast<View>(window) : view());
    return false;
}

bool KestoMobileRechargeVCL::peoplePickerShouldContinueAfterSelectingPersonProperty(
    PeoplePickerNavigationController& picker, const Contact&, PersonProperty, int)
{
    picker.setDisplayedProperties({PersonProperty::Email});
    // False stops the picker from running its default action for the tapped property, such as
    // placing a call.
    return false;
}

void KestoMobileRechargeVCL::peoplePickerNavigationControllerDidCancel(PeoplePickerNavigationController&)
{
    dismissPeoplePicker();
}

// The button's title is itself the phone number. Cancelling or choosing a malformed number leaves
// the picker open for another try.
void KestoMobileRechargeVCL::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index)
{
    if (index == sheet.cancelButtonIndex()) return;
    const auto title = sheet.buttonTitleAtIndex(index);
    if (title && manageAndcheckPhone(*title, sheet.title())) dismissPeoplePicker();
}

// Checks in turn for a running purchase, a signed-in user, a valid number and a usable offer, then
// creates the order. Each step returns early, and purchaseUnderWay_ is set only once all have
// passed.
void KestoMobileRechargeVCL::handleRechargeButton()
{
    if (purchaseUnderWay_) return;
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    if (!user || !user->userId || user->userId->empty()) {
        KestoForwardSingleton::sharedInstance().openLoginPage(Value());
        return;
    }
    auto& choice = *model_->rechargeVo;
    // manageAndcheckPhone shows its own tip for a malformed number but stays silent for a missing
    // one. Remembering which case it was gives the user exactly one tip.
    const bool present = choice.phone && !choice.phone->empty();
    if (!manageAndcheckPhone(choice.phone, choice.nick)) {
        if (!present) showErrorTip(*this, std::string("手机号码不正确"));
        return;
    }
    const auto& offer = choice.detailVo;
    // The current price must also parse as a decimal, so a blank or non-numeric text is stopped
    // before an order exists.
    if (!choice.faceVo || !choice.faceVo->price || !choice.phone || !offer || !offer->price || !offer->curPrice
        || !Decimal::fromString(*offer->curPrice)) {
        showErrorTip(*this, std::string("暂不支持此号码充值"));
        return;
    }
    showPopupLoadingView(*this, std::string("正在创建订单..."), true);
    // Set before the request goes out. Success leaves it set, because getPayParams continues the
    // same purchase; the failure branch clears it.
    purchaseUnderWay_ = true;
    auto weak = weakAs<KestoMobileRechargeVCL>();
    model_->createOrder(
        makeDictionary({{"buyCount", Value(1)}, {"mobile", Value(choice.phone)}}),
        [weak] {
            if (auto self = weak.lock()) {
                hidePopupLoadingView(*self);
                self->getPayParams();
            }
        },
        [weak](const QKErrorDescriptionPtr& error) {
            if (auto self = weak.lock()) {
                hidePopupLoadingView(*self);
                self->purchaseUnderWay_ = false;
                self->dealError(error);
            }
        });
}

// Second stage, after the order was created: record the history, fetch the wallet parameters, then
// hand over to the wallet. Each way out has to clear purchaseUnderWay_, or the recharge button
// would stay dead.
void KestoMobileRechargeVCL::getPayParams()
{
    model_->updateHistory();
    if (!model_->orderVo) {
        purchaseUnderWay_ = false;
        return;
    }
    showPopupLoadingView(*this, std::string("正在创建订单..."), true);
    auto weak = weakAs<KestoMobileRechargeVCL>();
    // Shared by the parameter request and the wallet call, so both release the purchase in the
    // same way. An error without a message ends it quietly.
    const auto failed = [weak](const QKErrorDescriptionPtr& error) {
        auto self = weak.lock();
        if (!self) return;
        hidePopupLoadingView(*self);
        self->purchaseUnderWay_ = false;
        if (error && error->errorMessage() && !error->errorMessage()->empty()) showTextTip(*self, error->errorMessage());
    };
    model_->orderPay(
        [weak, failed] {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            // Without the wallet's parameters the wallet is never asked, and never answers.
            if (!self->model_->paymentParamResultVo) {
                self->purchaseUnderWay_ = false;
                return;
            }
            self->model_->simpleAlixPay(
                [weak] {
                    auto again = weak.lock();
                    if (!again) return;
                    // Release the purchase before the alert, so the button works again as soon as
                    // the alert closes.
                    again->purchaseUnderWay_ = false;
                    again->paySuccessAlert();
                },
                failed);
        },
        failed);
}

// Handles the wallet's answer when it arrives as a notification rather than through the
// simpleAlixPay callbacks. A status other than 9000 releases the purchase without any message.
void KestoMobileRechargeVCL::alipayCallBackNotify(const Notification& note)
{
    // Only this screen's own waiting payment: a payment made elsewhere is not a top-up.
    if (!model_ || !model_->takeWalletReturn()) return;
    purchaseUnderWay_ = false;
    if (note.userInfo["resultStatus"].intValue() == 9000) paySuccessAlert();
}

void KestoMobileRechargeVCL::paySuccessAlert()
{
    tip_ = EFAlertView::make(std::string("付款成功"), std::string("我们将在一分钟内为您完成充值\n请注意查收短信！"),
        weakAs<KestoMobileRechargeVCL>(), 0, {"确定"});
    if (auto title = tip_->titleLabel()) {
        title->setTextColor(Color::fromRGB(0xE63955));
        title->setFont(Font::systemFont(16));
    }
    if (auto detail = tip_->detailLabel()) {
        detail->setFont(Font::systemFont(13));
        detail->setTextColor(Color::fromRGB(0x333333));
        detail->setTextAlignment(TextAlignment::Center);
    }
    // The tag tells the shared alert delegate which alert was answered; this one needs no action
    // when its button is pressed.
    tip_->setTag(successAlertTag);
    tip_->show();
    ++successAlerts_;
}

// Acts only on the second button of the hotline alert, and dials only if a service number is
// configured. Other alerts simply close.
void KestoMobileRechargeVCL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index)
{
    if (alert.tag() == hotlineAlertTag && index == 1) {
        const std::string phone = QKHost(QKHostKey::CustomerServicePhone);
        if (!phone.empty()) Application::sharedApplication().openURL("tel://" + phone);
    }
}

// Shows one reaction per error. Offline takes precedence over the error's code; otherwise 503 or
// 404 gives the maintenance tip, 401 opens the login page, and anything else, including a null
// error read as code 0, gives the network tip.
void KestoMobileRechargeVCL::dealError(const QKErrorDescriptionPtr& error)
{
    const bool reachable = QKNetworkApiAdapter::sharedInstance().networkStatus() != 0;
    if (!reachable)
        KestoNetworkNotReachableTipView::initWithTitle("当前处于无网络连接，请检查设置", {}, 3, 1, true)->show();
    // Done before the offline return, so the page loader is removed and the error kept in both
    // cases.
    showPageLoading(*this, false);
    netError_ = error;
    if (!reachable) return;
    const int code = error ? error->errorCode() : 0;
    if (code >= 500 || code == 404)
        showErrorTip(*this, std::string("工程师们正在抢修，请稍后再试"));
    else if (code == 401)
        KestoForwardSingleton::sharedInstance().openLoginPage(Value());
    else
        showErrorTip(*this, std::string("网络不稳定，请检查网络配置"));
}
