#include "Source/Personal/Password/KestoPersonalChangePasswordViewCTL.h"

#include "framework/MorvelAPI/Service/Passport/QKPassportService.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using platform::Value;

namespace {

enum Tag { phoneTag = 100, smsTag = 101, passwordTag = 102, confirmTag = 103 };

std::string textOf(const std::shared_ptr<platform::TextField>& field)
{
    return field ? field->text() : std::string();
}

} // namespace

void KestoPersonalChangePasswordViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(
        QKViewControllerClass::of<KestoPersonalChangePasswordViewCTL>(className));
}

KestoPersonalChangePasswordViewCTL::KestoPersonalChangePasswordViewCTL(MakeKey key)
    : KestoAccountFormVCL(key)
{
}

void KestoPersonalChangePasswordViewCTL::initWithParams(const Value& params)
{
    KestoAccountFormVCL::initWithParams(params);
    setTableViewStyle(static_cast<std::int32_t>(platform::TableViewStyle::Grouped));
    setEnableShowPageTip(false);
    userService_ = QKPassportService::make();
}

template <class Finish> auto KestoPersonalChangePasswordViewCTL::answer(Finish finish)
{
    std::weak_ptr<KestoPersonalChangePasswordViewCTL> weak = weakAs<KestoPersonalChangePasswordViewCTL>();
    return [weak, finish](const Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        if (reply.isDictionary() && reply["qk_error"])
            self->didNetworkError(reply["qk_error"].objectAs<QKErrorDescription>());
        ((*self).*finish)(reply);
    };
}

std::function<void(const QKErrorDescriptionPtr&)> KestoPersonalChangePasswordViewCTL::failed()
{
    // No answer at all: the refusal's handling, then the base screen's.
    std::weak_ptr<KestoPersonalChangePasswordViewCTL> weak = weakAs<KestoPersonalChangePasswordViewCTL>();
    return [weak](const QKErrorDescriptionPtr& error) {
        if (auto self = weak.lock()) {
            self->didNetworkError(error);
            self->dealError(error);
        }
    };
}

void KestoPersonalChangePasswordViewCTL::makeFields()
{
    const double width = view()->bounds().size.width;
    phoneField_ = field({10, 12, KestoPhoneFieldWidth(width), 22},
        {phoneTag, "请输入手机号", platform::KeyboardType::NumberPad});
    phoneCodeField_
        = field({10, 12, width - 30, 22}, {smsTag, "请输入验证码", platform::KeyboardType::NumberPad});
    passwordField_ = field(
        {10, 12, width - 30, 22}, {passwordTag, "请输入您的密码", platform::KeyboardType::Default, true});
    cpasswordField_ = field({10, 12, width - 30, 22},
        {confirmTag, "请再次输入密码", platform::KeyboardType::Default, true, 0xD1D1D1});
    setGetCodeButton(KestoVerifyCodeButton(width, 120, [weak = weakAs<KestoPersonalChangePasswordViewCTL>()] {
        if (auto self = weak.lock()) self->getShortMessage();
    }));
    setRows({{phoneField_, btnGetCode_}, {phoneCodeField_}, {passwordField_}, {cpasswordField_}});
}

void KestoPersonalChangePasswordViewCTL::viewDidLoad()
{
    if (!userService_) initWithParams(Value());
    auto table = KestoAddAccountTable(*this);
    const platform::Rect bounds = view()->bounds();
    KestoAccountFormVCL::viewDidLoad();
    KestoAddAccountBar(*this, *table, "修改密码");
    makeFields();
    auto footer = platform::View::make({0, 0, bounds.size.width, 60});
    std::weak_ptr<KestoPersonalChangePasswordViewCTL> weak = weakAs<KestoPersonalChangePasswordViewCTL>();
    submitButton_ = KestoRedButton(bounds.size.width, 10, "提交", [weak] {
        if (auto self = weak.lock()) self->modifyPasswdAction();
    });
    footer->addSubview(submitButton_);
    table->setTableFooterView(footer);
}

bool KestoPersonalChangePasswordViewCTL::textFieldShouldBeginEditing(platform::TextField& field)
{
    if (field.tag() == phoneTag || field.tag() == smsTag) return true;
    if (auto table = tableView()) table->setContentOffset({0, (field.tag() - 101) * 50.0}, true);
    return true;
}

void KestoPersonalChangePasswordViewCTL::resignFocus()
{
    if (auto table = tableView()) table->setContentOffset({0, 0}, false);
    KestoAccountFormVCL::hideKeyboard();
}

void KestoPersonalChangePasswordViewCTL::hideKeyboard()
{
    resignFocus();
}

// ---- SMS code ----

void KestoPersonalChangePasswordViewCTL::getShortMessage()
{
    resignFocus();
    const std::string phone = textOf(phoneField_);
    if (!KestoBeginSmsRequest(*this, countdown_, phone)) return;
    userService_->getSecurityCode(platform::makeDictionary({{"phone_number", phone}, {"registered", "true"}}),
        answer(&KestoPersonalChangePasswordViewCTL::sendShortMessageFinish), failed());
}

void KestoPersonalChangePasswordViewCTL::sendShortMessageFinish(const Value& reply)
{
    KestoShowSmsReply(*this, reply);
}

// ---- the new password ----

void KestoPersonalChangePasswordViewCTL::modifyPasswdAction()
{
    resignFocus();
    const std::string phone = textOf(phoneField_);
    const std::string code = textOf(phoneCodeField_);
    const std::string password = textOf(passwordField_);
    const std::string again = textOf(cpasswordField_);
    if (auto problem = KestoCheckPasswordForm(phone, code, password, again)) {
        showErrorTip(*this, problem);
        return;
    }
    showPopupLoadingView(*this, "正在修改密码...", true);
    userService_->updatePassword(
        platform::makeDictionary({{"phone_number", phone}, {"phone_confirmation", code},
            {"password", password}, {"cpassword", again}}),
        answer(&KestoPersonalChangePasswordViewCTL::modifyPasswdFinish), failed());
}

void KestoPersonalChangePasswordViewCTL::modifyPasswdFinish(const Value& reply)
{
    hideLoadingView(*this);
    if (reply["status"].intValue() != 201) {
        showErrorTip(*this, "修改密码失败!");
        return;
    }
    auto alert = platform::AlertView::make("修改密码成功", "稍后请用新密码重新登录！！",
        std::static_pointer_cast<platform::AlertViewDelegate>(
            weakAs<KestoPersonalChangePasswordViewCTL>().lock()),
        "确定");
    alert->setTag(successAlertTag);
    alert->show();
}

void KestoPersonalChangePasswordViewCTL::didNetworkError(const QKErrorDescriptionPtr& error)
{
    countdown_.reset();
    hideLoadingView(*this);
    const Value body = error ? error->userInfo() : Value();
    showErrorTip(*this, KestoReplyMessage(body).value_or("网络连接错误"));
}

void KestoPersonalChangePasswordViewCTL::alertViewClickedButtonAtIndex(platform::AlertView& alert, int)
{
    if (alert.tag() != successAlertTag) return;
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    if (user && user->userId && !user->userId->empty()) {
        logout();
    } else if (auto navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

// ---- the forced logout ----

void KestoPersonalChangePasswordViewCTL::logout()
{
    showPopupLoadingView(*this, "正在登出...", true);
    // The user's unsent favourite changes go first (bounded: what stays unsent waits in the
    // queue for the next start), then the logout.
    std::weak_ptr<KestoPersonalChangePasswordViewCTL> weak = weakAs<KestoPersonalChangePasswordViewCTL>();
    auto sendLogout = [weak] {
        if (auto self = weak.lock()) self->sendLogout();
    };
    if (auto queue = KestoDataModelSingleton::sharedInstance().currentFavoriteModel())
        queue->synchronizeThen(sendLogout);
    else
        sendLogout();
}

void KestoPersonalChangePasswordViewCTL::sendLogout()
{
    auto params = KestoPassportClientParams(false);
    userService_->setBaseUrlString(KestoPassportSessionURLPath());
    std::weak_ptr<KestoPersonalChangePasswordViewCTL> weak = weakAs<KestoPersonalChangePasswordViewCTL>();
    userService_->logout(
        params,
        [weak](const Value& reply) {
            // A refused logout completes with nothing.
            if (auto self = weak.lock()) self->logoutFinish(!reply.isDictionary());
        },
        [weak](const QKErrorDescriptionPtr& error) {
            if (auto self = weak.lock()) {
                hideLoadingView(*self);
                self->dealError(error);
            }
        });
}

void KestoPersonalChangePasswordViewCTL::logoutFinish(bool failed)
{
    hideLoadingView(*this);
    KestoLogoutLocally();
    // The user is logged out here all the same; the tip says the server did not confirm it.
    if (failed) {
        showFailTip(*this, "服务器退出失败，本机已退出");
    } else {
        showSuccessTip(*this, "退出成功");
    }
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(false);
    KestoForwardSingleton::sharedInstance().forward().openLoginPage(Value());
}

