/*
 * Builds a page with two boxes, one leading to the chat and one to a phone call, and runs the
 * steps behind them. loadView creates the views, viewDidLoad styles them and attaches the taps,
 * and each layout pass shows or hides the online box by the remote switch. A tap on that box
 * passes through IM login, then the stream connection unless a fitting one is up, then the chat
 * screen, with a failure in either step ending in the same tip. The steps hand the account over
 * through the shared QKIMManage, not through arguments, so their order matters.
 */
#include "Source/Personal/CustomerService/KestoCustomerServieVCL.h"

#include <cctype>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKSDK/QKIM/Common/Service/QKIMUserService.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMConnectResultVo.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Color;
using platform::Rect;

namespace {

constexpr const char* errorTip = "Yo，出错了～";

// The page's layout and texts, as the storyboard lays them out.
constexpr double titleHeight = 44;
constexpr double boxMargin = 10;
constexpr double boxHeight = 90;
// viewWillLayoutSubviews repeats this gap as a literal 10, so the two change together.
constexpr double boxGap = 10;

// A configuration that is absent, or has no tip part, counts as off, so the online box stays
// hidden until one says otherwise.
bool imSwitchOn()
{
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    return config && config->configTipBVO && config->configTipBVO->isDisplayIMSwitch;
}

// A bare JID is user and domain without the resource, so shopper@localhost/tok_iphone becomes
// shopper@localhost and two sessions of one shopper compare equal. A JID that is absent gives an
// empty string.
std::string bareOf(const std::optional<std::string>& jid)
{
    return QKIMUtils::getBareJIDStr(jid).value_or("");
}

// The frame is in the box's own coordinates. The box holds the label once it is added, so a caller
// with no later use for it may drop the result.
std::shared_ptr<platform::Label> addLabel(platform::View& box, Rect frame, const std::string& text, std::uint32_t color,
    double size)
{
    auto label = platform::Label::make(frame);
    label->setText(text);
    label->setTextColor(Color::fromRGB(color));
    label->setFont(platform::Font::systemFont(size));
    label->setBackgroundColor(Color::clear());
    box.addSubview(label);
    return label;
}

} // namespace

void KestoCustomerServieVCL::registerStoryboard()
{
    platform::Storyboard::registerFactory(
        storyboard, identifier, [] { return platform::makeShared<KestoCustomerServieVCL>(); });
    // Lets the page be opened by storyboard name alone, through instantiateInitialViewController.
    platform::Storyboard::registerInitialViewController(storyboard, identifier);
}

KestoCustomerServieVCL::KestoCustomerServieVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

KestoCustomerServieVCL::~KestoCustomerServieVCL()
{
    // The service is made in viewDidLoad, so a page that was never loaded has none to clear.
    if (userService_) userService_->removeAllRequestFromArray();
}

std::string KestoCustomerServieVCL::hotLineDisplayNumber()
{
    return QKHost(QKHostKey::CustomerServicePhone);
}

// Keeps the digits alone, so 400-000-0000 becomes 4000000000; spaces, hyphens or a plus sign are
// dropped.
std::string KestoCustomerServieVCL::hotLineDialNumber()
{
    std::string digits;
    // isdigit is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char c : hotLineDisplayNumber())
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits;
}

void KestoCustomerServieVCL::loadView()
{
    // Runs first because buildBoxes measures view() and adds to it.
    KestoTableVCL::loadView();
    buildBoxes();
}

void KestoCustomerServieVCL::buildBoxes()
{
    const auto size = view()->bounds().size;
    // Gives 64 or 44. In a view 568 high the scroll view is then 504 or 524 high, so its bottom
    // edge meets the view's.
    const double top = 44 + (NeedResetUIStyleLikeIOS7() ? 20 : 0);
    theScrollView_ = platform::ScrollView::make(Rect::make(0, top, size.width, size.height - top));
    theScrollView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    view()->addSubview(theScrollView_);
    // Added before the boxes so that it lies beneath them. No member keeps it; viewDidLoad finds
    // it again by its tag.
    auto background = platform::View::make(Rect::make(0, 0, size.width, size.height - top));
    background->setTag(backgroundTag);
    theScrollView_->addSubview(background);

    titleView_ = platform::View::make(Rect::make(0, 0, size.width, titleHeight));
    addLabel(*titleView_, Rect::make(15, 0, size.width - 30, titleHeight), "请选择您需要的服务方式", 0x848484, 13);
    theScrollView_->addSubview(titleView_);

    const double width = size.width - 2 * boxMargin;
    connectCustomerServiceView_ = platform::View::make(Rect::make(boxMargin, titleHeight + boxGap, width, boxHeight));
    connectCustomerServiceView_->setBackgroundColor(Color::white());
    contactUsTitle_ = addLabel(*connectCustomerServiceView_, Rect::make(15, 14, width - 30, 20), "在线客服", 0, 14);
    contactUsIntroLabel_ = addLabel(
        *connectCustomerServiceView_, Rect::make(15, 38, width - 30, 18), "订单、发货、退换货，客服在线为您解答", 0, 12);
    contactUsTime_
        = addLabel(*connectCustomerServiceView_, Rect::make(15, 58, width - 30, 18), "服务时间：每天 9:00-21:00", 0, 12);
    theScrollView_->addSubview(connectCustomerServiceView_);

    // Placed as if the online box were showing: that box starts at 44 + 10 = 54 and ends at 144,
    // so this one starts at 154.
    callUsView_ = platform::View::make(
        Rect::make(boxMargin, connectCustomerServiceView_->frame().maxY() + boxGap, width, boxHeight));
    callUsView_->setBackgroundColor(Color::white());
    callUsTitleLabel_ = addLabel(*callUsView_, Rect::make(15, 10, width - 30, 20), "客服热线", 0, 14);
    // The label takes the number once, here, while the alert and the dialled number read the host
    // table again on each use.
    callUsTelephoneLabel_ = addLabel(*callUsView_, Rect::make(15, 32, width - 30, 28), hotLineDisplayNumber(), 0, 21);
    callUsTimeLabel_ = addLabel(*callUsView_, Rect::make(15, 62, width - 30, 18), "服务时间：每天 9:00-18:00", 0, 12);
    theScrollView_->addSubview(callUsView_);
}

void KestoCustomerServieVCL::viewDidLoad()
{
    KestoTableVCL::viewDidLoad();
    addBackButtonToNavigator(*this);
    setTitle(std::string("联系客服"));
    if (auto bar = qkNavigatorView()) {
        bar->setTitleColor(Color::white());
        if (const auto& item = bar->navigatorItem()) item->setTitle(std::string("联系客服"));
    }
    const auto bounds = theScrollView_->bounds().size;
    // Half a point more than the visible height makes the page scroll and bounce although its
    // content fits.
    theScrollView_->setContentSize({bounds.width, bounds.height + 0.5});
    const Color background = Color::fromRGB(0xF0F0F0);
    theScrollView_->setBackgroundColor(background);
    titleView_->setBackgroundColor(background);
    // Covers the last half point of the title strip, from 43.5 to 44, which is one pixel on a
    // double-scale screen.
    auto line = platform::View::make(Rect::make(0, titleView_->bounds().size.height - 0.5, bounds.width, 0.5));
    line->setBackgroundColor(Color::fromRGB(0xD3D3D3));
    line->layer()->setCornerRadius(0.5);
    titleView_->addSubview(line);

    // The page owns the boxes and they own their recognizers, so a strong capture would form a
    // cycle and the destructor, which clears pending requests, would not run.
    std::weak_ptr<KestoCustomerServieVCL> weak = weakAs<KestoCustomerServieVCL>();
    connectCustomerServiceView_->addGestureRecognizer(platform::TapGestureRecognizer::make([weak](auto&) {
        if (auto self = weak.lock()) self->connectCustomerService();
    }));
    callUsView_->addGestureRecognizer(platform::TapGestureRecognizer::make([weak](auto&) {
        if (auto self = weak.lock()) self->callUs();
    }));
    // getIMToken uses the service without a null check, so it has to exist before a tap can
    // arrive.
    userService_ = QKIMUserService::make();

    // These values replace the colours and sizes given in buildBoxes, so a label's look is changed
    // here. The raw pointers are good because the members hold the labels.
    const struct {
        platform::Label* label;
        std::uint32_t color;
        double size;
    } styles[] = {{contactUsTitle_.get(), 0x444444, 14}, {contactUsIntroLabel_.get(), 0x848484, 12},
        {contactUsTime_.get(), 0x848484, 12}, {callUsTitleLabel_.get(), 0x444444, 14},
        {callUsTelephoneLabel_.get(), 0x848484, 21}, {callUsTimeLabel_.get(), 0x848484, 12}};
    for (const auto& s : styles) {
        s.label->setTextColor(Color::fromRGB(s.color));
        s.label->setFont(platform::Font::systemFont(s.size));
    }
    if (auto tagged = view()->viewWithTag(backgroundTag)) tagged->setBackgroundColor(background);
}

void KestoCustomerServieVCL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    // The status bar style belongs to the whole application, so viewWillDisappear sets light
    // content again.
    platform::Application::sharedApplication().setStatusBarStyle(platform::StatusBarStyleDefault);
    QKIMManage::sharedInstance().setEnableShowStatusBarTip(false);
}

void KestoCustomerServieVCL::viewWillDisappear(bool animated)
{
    KestoTableVCL::viewWillDisappear(animated);
    platform::Application::sharedApplication().setStatusBarStyle(platform::StatusBarStyleLightContent);
}

void KestoCustomerServieVCL::viewWillLayoutSubviews()
{
    KestoTableVCL::viewWillLayoutSubviews();
    // A layout pass may come before buildBoxes has run, when there is nothing to place yet.
    if (!connectCustomerServiceView_) return;
    const Rect im = connectCustomerServiceView_->frame();
    Rect call = callUsView_->frame();
    const bool on = imSwitchOn();
    connectCustomerServiceView_->setHidden(!on);
    // With the online box at 54 to 144, the hot line goes to 154 when the switch is on and to 54
    // when it is off. The online box itself is never moved, only hidden, so repeated passes give
    // the same result.
    call.origin.y = on ? im.maxY() + 10 : im.origin.y;
    callUsView_->setFrame(call);
}

void KestoCustomerServieVCL::connectCustomerService()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // A user object alone does not count as logged in: its id has to be present and not empty.
    if (user && user->userId && !user->userId->empty())
        getIMToken();
    else
        openLoginPage();
}

void KestoCustomerServieVCL::openLoginPage()
{
    KestoForwardSingleton::sharedInstance().openLoginPage(platform::Value());
}

void KestoCustomerServieVCL::getIMToken()
{
    std::weak_ptr<KestoCustomerServieVCL> weak = weakAs<KestoCustomerServieVCL>();
    // Closing the loader drops the login request. That ends through the failure handler below,
    // which shows the tip and removes the loader.
    showPopupLoadingView(*this, std::string("加载中..."), true, [weak] {
        if (auto self = weak.lock()) self->userService_->removeAllRequestFromArray();
    });
    // The success value is ignored because loginIM reads the JID, token and password from
    // QKIMManage, which has to hold them by then.
    userService_->login(
        platform::Value::dictionary({{"type", "1"}}).dictionaryPtr(),
        [weak](const platform::Value&) {
            if (auto self = weak.lock()) self->loginIM();
        },
        [weak](const QKErrorDescriptionPtr&) {
            if (auto self = weak.lock()) self->failed();
        });
}

// Common end of a refused, broken off or cancelled login and of a connection that did not
// authenticate. The page stays open, so the shopper can tap again.
void KestoCustomerServieVCL::failed()
{
    showErrorTip(*this, std::string(errorTip));
    hidePopupLoadingView(*this);
}

void KestoCustomerServieVCL::loginIM()
{
    auto& manager = QKIMManage::sharedInstance();
    auto& unread = QKIMUserUnreadStorage::shareInstance();
    // An open connection is reused only when it was made for the same shopper; without the JID
    // comparison, a second shopper on this device would chat over the first one's connection.
    if (manager.isConnected() && unread.lastUserJid() == bareOf(manager.fromJidString())) {
        openIMList();
        return;
    }
    // The token becomes part of the resource: shopper@localhost with token tok gives
    // shopper@localhost/tok_iphone.
    const std::string userId = manager.fromJidString().value_or("") + "/" + manager.token().value_or("") + "_iphone";
    std::weak_ptr<KestoCustomerServieVCL> weak = weakAs<KestoCustomerServieVCL>();
    manager.connectWithUserId(userId, manager.password().value_or(""), [weak](std::shared_ptr<QKIMConnectResultVo> r) {
        auto self = weak.lock();
        // The page may be gone before the stream answers; then neither the chat opens nor the JID
        // is recorded.
        if (!self) return;
        // No result at all counts as a failure, like one that did not authenticate.
        if (r && r->authenticateSuccessful) {
            // Written only after authentication, and this is the value the reuse check compares on
            // the next tap.
            QKIMUserUnreadStorage::shareInstance().setLastUserJid(bareOf(QKIMManage::sharedInstance().fromJidString()));
            self->openIMList();
        } else {
            self->failed();
        }
    });
}

// Reached with a new connection and with a reused one, so the loader from getIMToken is removed
// here for both.
void KestoCustomerServieVCL::openIMList()
{
    showPageLoading(*this, false);
    hidePopupLoadingView(*this);
    hideTip(*this);
    // The target reads as storyboard, at sign, identifier. The chat gets a newly made user object
    // with nothing filled in.
    KestoForwardSegue::ForwardTo(
        platform::Value::dictionary({{"_standard_identifier", chatScreen},
            {"userVo", platform::Value(std::make_shared<QKIMUserVO>())}}),
        sharedAs<platform::ViewController>());
}

void KestoCustomerServieVCL::callUs()
{
    auto alert = platform::AlertView::make(
        hotLineDisplayNumber(), std::nullopt, weakAs<platform::AlertViewDelegate>(), std::string("取消"), {"呼叫"});
    alert->show();
}

void KestoCustomerServieVCL::alertViewClickedButtonAtIndex(platform::AlertView&, int buttonIndex)
{
    // Index 0 is the cancel button; the one other button, 呼叫, has index 1.
    if (buttonIndex == 0) return;
    platform::Application::sharedApplication().openURL("tel://" + hotLineDialNumber());
}
