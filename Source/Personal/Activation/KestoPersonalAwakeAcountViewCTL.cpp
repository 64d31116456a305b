/*
 * Binds a phone number to the signed-in account, either as account activation or as a step before
 * check-in; the two differ in their wording. initWithParams must run before the form is used,
 * since it creates the service and makes this page its delegate. From there getShortMessage asks
 * for a code and awakeUsersAcount sends phone and code, while the Finish methods and
 * didNetworkError take the outcome. A successful bind updates and archives the shared user, then
 * leaves through btnCancel.
 */
#include "Source/Personal/Activation/KestoPersonalAwakeAcountViewCTL.h"

#include "Source/Personal/Login/KestoPersonalLoginViewCTL.h"
#include "framework/Core/QKLocalizedString.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using platform::Value;

namespace {

enum Tag { phoneTag = 100, smsTag = 101 };
// Compared with the "status" parameter as exact text. Any other value, or none, gives the
// activation title and header.
constexpr const char* bindForCheckIn = "绑定手机";

// A field that has not been created yet reads as empty, so the checks on phone and code also cover
// that case.
std::string textOf(const std::shared_ptr<platform::TextField>& field)
{
    return field ? field->text() : std::string();
}

} // namespace

void KestoPersonalAwakeAcountViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(
        QKViewControllerClass::of<KestoPersonalAwakeAcountViewCTL>(className));
}

KestoPersonalAwakeAcountViewCTL::KestoPersonalAwakeAcountViewCTL(MakeKey key)
    : KestoAccountFormVCL(key)
{
}

void KestoPersonalAwakeAcountViewCTL::initWithParams(const Value& params)
{
    KestoAccountFormVCL::initWithParams(params);
    setTableViewStyle(static_cast<std::int32_t>(platform::TableViewStyle::Grouped));
    status_ = params["status"].optionalString();
    userService_ = QKPassportApi::make();
    // Passes a shared pointer to this page, which exists only once the object is owned by one.
    // That is why the service is set up here and not in the constructor.
    userService_->setDelegate(
        std::static_pointer_cast<QKPassportApiDelegate>(weakAs<KestoPersonalAwakeAcountViewCTL>().lock()));
}

std::string KestoPersonalAwakeAcountViewCTL::titleText() const
{
    return status_ == bindForCheckIn ? "手机号码绑定" : "账号激活";
}

std::string KestoPersonalAwakeAcountViewCTL::headerText() const
{
    return status_ == bindForCheckIn ? "为了您的账户安全，需要绑定手机号码后，才能继续完成签到"
                                     : "为保护账号安全，您需要先通过手机验证";
}

void KestoPersonalAwakeAcountViewCTL::viewDidLoad()
{
    // A page opened without parameters has no service yet. Empty parameters create it and select
    // the activation wording. This has to come before the table is added, because initWithParams
    // also sets the table style.
    if (!userService_) initWithParams(Value());
    auto table = KestoAddAccountTable(*this);
    const double width = view()->bounds().size.width;
    table->setTableHeaderView(platform::View::make({0, 0, width, 5}));
    KestoAccountFormVCL::viewDidLoad();

    titleView_ = platform::Label::make({0, 0, 200, 44});
    titleView_->setText(titleText());
    titleView_->setFont(platform::Font::boldSystemFont(16));
    titleView_->setTextColor(platform::Color::fromRGB(0xFFFFFF));
    titleView_->setTextAlignment(platform::TextAlignment::Center);
    KestoAddAccountBar(*this, *table, titleText());

    auto weak = weakAs<KestoPersonalAwakeAcountViewCTL>();
    // Ends where the code button starts: 10 + (width - 120) = width - 110. On a width of 375 the
    // field covers 10 to 265 and the button 265 to 345.
    phoneField_
        = field({10, 12, width - 120, 22}, {phoneTag, "请输入手机号", platform::KeyboardType::NumberPad});
    phoneCodeField_
        = field({10, 12, width - 30, 22}, {smsTag, "请输入验证码", platform::KeyboardType::NumberPad});
    auto getCode = platform::Button::make({width - 110, 6, 80, 30});
    KestoFillButtonBackground(*getCode, 0xE63955);
    getCode->setTitleColor(platform::Color::fromRGB(0xFFFFFF), platform::ControlStateNormal);
    getCode->titleLabel()->setFont(platform::Font::systemFont(12));
    getCode->setTitle("获取验证码", platform::ControlStateNormal);
    // The page holds the button, so the handler keeps a weak reference and does nothing once the
    // page is gone.
    KestoOnTap(*getCode, [weak] {
        if (auto self = weak.lock()) self->getShortMessage();
    });
    // Hands the button to the form before setRows below puts btnGetCode_ beside the phone field.
    setGetCodeButton(getCode);
    auto hint = platform::Label::make({10, 0, width - 30, 42});
    hint->setText("没收到短信？请检查是否被您的手机安全软件屏蔽，或点击获取验证码按钮重新发送");
    hint->setFont(platform::Font::systemFont(14));
    hint->setNumberOfLines(2);
    // Three rows: the phone field with its button, the hint, and the code field.
    setRows({{phoneField_, btnGetCode_}, {hint}, {phoneCodeField_}});

    auto submit = KestoRedButton(width, 250, "提交", [weak] {
        if (auto self = weak.lock()) self->awakeUsersAcount();
    });
    // Added to the table and not to the page's view, so the button scrolls along with the rows.
    table->addSubview(submit);
}

// Ignores the section, so every section that asks gets the same text. headerText() picks the
// wording from status_.
std::shared_ptr<platform::View> KestoPersonalAwakeAcountViewCTL::viewForHeaderInSection(
    platform::TableView&, int)
{
    auto header = platform::View::make({0, 0, 320, 36});
    header->setBackgroundColor(platform::Color::clear());
    auto label = platform::Label::make({10, 5, 280, 32});
    label->setText(headerText());
    label->setFont(platform::Font::systemFont(14));
    label->setNumberOfLines(2);
    label->setBackgroundColor(platform::Color::clear());
    header->addSubview(label);
    return header;
}

void KestoPersonalAwakeAcountViewCTL::getShortMessage()
{
    hideKeyboard();
    const std::string phone = textOf(phoneField_);
    // When this returns false the request stops here and no message is ordered. The countdown is
    // passed along with the phone number.
    if (!KestoBeginSmsRequest(*this, countdown_, phone)) return;
    // "registered" is sent as the text "false", not as a boolean.
    userService_->sendShortMessage(platform::makeDictionary({{"phone", phone}, {"registered", "false"}}));
}

void KestoPersonalAwakeAcountViewCTL::sendShortMessageFinish(const Value& reply)
{
    KestoShowSmsReply(*this, reply);
}

// Checks the phone before the code, so with both fields empty the user hears about the phone
// first. Nothing is sent while a problem stands. The code is tested just for being present;
// whether it is right shows in the reply.
void KestoPersonalAwakeAcountViewCTL::awakeUsersAcount()
{
    hideKeyboard();
    const std::string phone = textOf(phoneField_);
    const std::string code = textOf(phoneCodeField_);
    std::optional<std::string> problem = KestoCheckPhone(phone);
    if (!problem && code.empty()) problem = "请输入验证码";
    if (problem) {
        showErrorTip(*this, problem);
        return;
    }
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    showPopupLoadingView(*this, "正在绑定...", true);
    // Without a signed-in user, user_id goes out as an empty value and the request is still made.
    userService_->bindPhone(platform::makeDictionary({{"user_id", user ? Value(user->userId) : Value()},
        {"phone_number", phone}, {"phone_confirmation", code}}));
}

void KestoPersonalAwakeAcountViewCTL::bindPhoneFinish(const Value& reply)
{
    // Comes before any tip, so the loading view is gone whichever way the reply turns out.
    hideLoadingView(*this);
    const Value status = QKConvertNSNullClass(reply["status"]);
    // A status that is present and not 0 is a failure. The page then stays open with the service's
    // message, and the stored user is left as it was.
    if (status && status.intValue() != 0) {
        showFailTip(*this, reply["message"].optionalString());
        return;
    }
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (const auto& user = model.user()) {
        user->phone = textOf(phoneField_);
        user->userStatus = 2;
    }
    // Must follow the changes to the user above, or the archive would keep the old phone and
    // status.
    model.archive();
    showSuccessTip(*this, "绑定成功");
    btnCancel();
}

// Leaves the page, and is also the last step of a successful bind. With the stack [login, this
// page] the whole flow is dismissed; with any other page below, just this one is popped. Outside a
// navigation controller it does nothing.
void KestoPersonalAwakeAcountViewCTL::btnCancel()
{
    auto navigation = navigationController();
    if (!navigation) return;
    const auto& stack = navigation->viewControllers();
    // Right after a login the whole modal login flow closes.
    if (stack.size() >= 2 && stack[stack.size() - 1].get() == this
        && std::dynamic_pointer_cast<KestoPersonalLoginViewCTL>(stack[stack.size() - 2])) {
        navigation->dismissViewController(true);
        return;
    }
    navigation->popViewControllerAnimated(true);
}

void KestoPersonalAwakeAcountViewCTL::didNetworkError(const platform::DictionaryPtr& info)
{
    hideLoadingView(*this);
    // Without info the request is null and the flag 0, so the handling falls through to the
    // general network message.
    const auto request = info ? info->objectForKey("request").objectAs<QKASIFormDataRequest>() : nullptr;
    const int flag = info ? info->objectForKey("serviceMethod").intValue() : 0;
    // A 400 for the code request carries a message for the user in its body, so that text is shown
    // in an alert. A 400 for the bind request does not match and gets the general tip.
    if (request && flag == QKPassportFlag::sendShortMessage && request->responseStatusCode() == 400) {
        platform::AlertView::make(
            "温馨提示", KestoReplyBody(*request)["message"].optionalString(), {}, "确定")
            ->show();
        return;
    }
    showErrorTip(*this, "网络连接错误");
}
