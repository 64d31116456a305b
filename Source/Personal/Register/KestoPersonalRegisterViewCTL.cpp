/*
 * Signs up a new account by phone number, SMS code and password, then logs it in. registerUser
 * checks the form and, if an invite code was typed, first asks whether it is a campus code and is
 * called again with the answer. The reply to the sign-up stores the account and may report an
 * invitation; each successful path ends in an alert whose button starts the login, and the login
 * reply closes the flow. The text fields are read again at each stage, so they have to keep their
 * contents until the login is sent.
 */
#include "Source/Personal/Register/KestoPersonalRegisterViewCTL.h"

#include <cmath>

#include "framework/Core/QKLocalizedString.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCurrentCity.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoCampusService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using platform::Value;

namespace {

// Consecutive from the phone field down, because the scroll distance for the keyboard is
// calculated from the tag.
enum Tag { phoneTag = 100, smsTag = 101, passwordTag = 102, confirmTag = 103, inviteTag = 104 };

// A field that has not been made yet reads as empty text.
std::string textOf(const std::shared_ptr<platform::TextField>& field)
{
    return field ? field->text() : std::string();
}

// Gives null when there is no cache; callers must be able to do without the picture.
std::shared_ptr<platform::Image> bundleImage(const char* address)
{
    auto cache = QKURLCache::sharedCache();
    return cache ? cache->imageForURL(address) : nullptr;
}

// Absent text becomes a nil value, not an empty string.
Value optionalText(const std::optional<std::string>& text)
{
    return text ? Value(*text) : Value();
}

} // namespace

void KestoPersonalRegisterViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(
        QKViewControllerClass::of<KestoPersonalRegisterViewCTL>(className));
}

KestoPersonalRegisterViewCTL::KestoPersonalRegisterViewCTL(MakeKey key)
    : KestoAccountFormVCL(key)
{
}

void KestoPersonalRegisterViewCTL::initWithParams(const Value& params)
{
    KestoAccountFormVCL::initWithParams(params);
    setTableViewStyle(static_cast<std::int32_t>(platform::TableViewStyle::Grouped));
    // Needs a shared_ptr that already owns the page, so this cannot move to the constructor.
    auto self = weakAs<KestoPersonalRegisterViewCTL>().lock();
    userService_ = QKPassportApi::make();
    userService_->setDelegate(std::static_pointer_cast<QKPassportApiDelegate>(self));
    scoreService_ = QKScoreApi::make();
    scoreService_->setBaseUrl(UrlBase());
    scoreService_->setDelegate(std::static_pointer_cast<QKScoreApiDelegate>(self));
    campusService_ = KestoCampusService::make();
    setEnableShowPageTip(false);
}

// The member names do not match what the fields hold: codeField_ is the password, passwordField_
// its repetition and cpasswordField_ the invite code. The rest of the class relies on this
// mapping. Each frame is relative to its own row, which is why y is 12 in all of them.
void KestoPersonalRegisterViewCTL::makeFields()
{
    const double width = view()->bounds().size.width;
    const double wide = KestoWideFieldWidth(width);
    phoneField_ = field({10, 12, KestoPhoneFieldWidth(width), 22},
        {phoneTag, "请输入手机号", platform::KeyboardType::NumberPad});
    phoneCodeField_ = field({10, 12, wide, 22}, {smsTag, "请输入验证码", platform::KeyboardType::NumberPad});
    codeField_ = field({10, 12, wide, 28},
        {passwordTag, "请输入密码(6-24位字符,不能是纯数字,不能含空格)", platform::KeyboardType::Default,
            true});
    passwordField_
        = field({10, 12, wide, 22}, {confirmTag, "请再次输入密码", platform::KeyboardType::Default, true});
    cpasswordField_ = field({10, 12, wide, 22}, {inviteTag, "输入好友的邀请码,区分大小写(可选)"});
    // The page keeps this button, so a strong pointer in its callback would keep both alive for
    // ever.
    setGetCodeButton(KestoVerifyCodeButton(width, 110, [weak = weakAs<KestoPersonalRegisterViewCTL>()] {
        if (auto self = weak.lock()) self->getShortMessage();
    }));
    auto icon = platform::ImageView::make(bundleImage("bundle://iMess@2x.png"));
    icon->setFrame({15, 5, 15, 15});
    auto hint = platform::Label::make({35, 0, width - 50, 40});
    hint->setText("没收到短信？请检查是否被您的手机安全软件屏蔽，或点击“获取验证码”重新发送");
    hint->setFont(platform::Font::systemFont(12));
    hint->setTextColor(platform::Color::fromRGB(0x999999));
    hint->setNumberOfLines(2);
    // Each inner list is one table row; the phone field shares its row with the code button, and
    // the hint sits just below them.
    setRows({{phoneField_, btnGetCode_}, {icon, hint}, {phoneCodeField_}, {codeField_}, {passwordField_},
        {cpasswordField_}});
}

void KestoPersonalRegisterViewCTL::viewDidLoad()
{
    // A page shown without parameters still needs its services. The test keeps a page that has
    // them from being set up twice.
    if (!userService_) initWithParams(Value());
    auto table = KestoAddAccountTable(*this);
    auto root = view();
    KestoAccountFormVCL::viewDidLoad();
    root->setBackgroundColor(platform::Color::fromRGB(0xE63955));
    KestoAddAccountBar(*this, *table, "注册");
    makeFields();
    addAgreementAndButton(*table);
}

// Places the controls at fixed positions inside the table, below the form rows, so they scroll
// with the fields when the keyboard lifts them.
void KestoPersonalRegisterViewCTL::addAgreementAndButton(platform::TableView& table)
{
    const double width = view()->bounds().size.width;
    auto weak = weakAs<KestoPersonalRegisterViewCTL>();
    agreementButton_ = platform::Button::make({10, 294, 18, 18});
    // Border and title colours only show when the tick box has no picture; they are set once here
    // and showAgreement turns the border and the tick on or off.
    agreementButton_->layer()->setBorderColor(platform::Color::fromRGB(0x848484));
    agreementButton_->setTitleColor(platform::Color::fromRGB(0xE63955), platform::ControlStateNormal);
    agreementButton_->titleLabel()->setFont(platform::Font::boldSystemFont(12));
    showAgreement();
    agreementButton_->addTarget(
        [weak](platform::Control&) {
            if (auto self = weak.lock()) self->changetheButtonImage();
        },
        platform::ControlEventTouchUpInside);
    table.addSubview(agreementButton_);
    auto label = platform::Label::make({30, 285, 150, 35});
    label->setText("已阅读并同意墨维");
    label->setFont(platform::Font::systemFont(12));
    label->setTextColor(platform::Color::fromRGB(0x848484));
    table.addSubview(label);
    auto protocol = platform::Button::make({118, 288, 80, 30});
    protocol->setTitle("注册协议", platform::ControlStateNormal);
    protocol->titleLabel()->setFont(platform::Font::systemFont(12));
    protocol->setTitleColor(platform::Color::fromRGB(0x848484), platform::ControlStateNormal);
    protocol->setTitleColor(platform::Color {0.2, 0.2, 0.2, 0.9}, platform::ControlStateHighlighted);
    protocol->addTarget(
        [weak](platform::Control&) {
            if (auto self = weak.lock()) self->userProtocol();
        },
        platform::ControlEventTouchUpInside);
    table.addSubview(protocol);
    // A one point high view that serves as the underline of the agreement link: the button's title
    // is centred at 118 + 40 = 158 and the line runs from 133 to 186.
    auto line = platform::View::make({133, 308, 53, 1});
    line->setBackgroundColor(platform::Color::fromRGB(0x848484));
    table.addSubview(line);
    auto submit = KestoRedButton(width, 330, "注册", [weak] {
        if (auto self = weak.lock()) self->registerUser();
    });
    table.addSubview(submit);
}

void KestoPersonalRegisterViewCTL::viewWillAppear(bool animated)
{
    KestoAccountFormVCL::viewWillAppear(animated);
    if (auto table = tableView()) table->reloadData();
}

void KestoPersonalRegisterViewCTL::viewWillDisappear(bool animated)
{
    KestoAccountFormVCL::viewWillDisappear(animated);
    hideKeyboard();
    // Back on this screen the SMS button is free again rather than stuck mid-count.
    countdown_.reset();
}

// Editing is never refused; the method is used for its side effect of scrolling the field up.
bool KestoPersonalRegisterViewCTL::textFieldShouldBeginEditing(platform::TextField& field)
{
    const int tag = field.tag();
    // The phone field is not lifted; the formula below would give it 50 * 100 - 5010 = -10.
    if (tag == phoneTag) return true;
    if (auto table = tableView()) {
        // One 50 point step per field: tag 101 gives 40, 102 gives 90, 103 gives 140 and 104 gives
        // 190.
        const double lift = 50.0 * tag - 5010;
        platform::Size size = table->contentSize();
        // The content is made exactly as much taller than the frame as the table is to scroll, so
        // that the offset set below lies within the content.
        size.height = table->frame().size.height + lift;
        table->setContentSize(size);
        table->setContentOffset({0, lift}, true);
    }
    return true;
}

void KestoPersonalRegisterViewCTL::hideKeyboard()
{
    // Undoes the lift made when editing began.
    if (auto table = tableView()) table->setContentOffset({0, 0}, true);
    KestoAccountFormVCL::hideKeyboard();
}

void KestoPersonalRegisterViewCTL::changetheButtonImage()
{
    // The flag has the opposite sense of a tick: true means that the user does not agree, and
    // registerUser then refuses.
    isPressed_ = !isPressed_;
    showAgreement();
}

// Draws the box from isPressed_ alone, so it has to follow each change of the flag, and the button
// must exist by then.
void KestoPersonalRegisterViewCTL::showAgreement()
{
    auto picture
        = bundleImage(isPressed_ ? "bundle://common_disagree@2x.png" : "bundle://common_agree@2x.png");
    agreementButton_->setImage(picture, platform::ControlStateNormal);
    // Without the bundle's pictures a framed box with a tick stands in.
    agreementButton_->layer()->setBorderWidth(picture ? 0 : 1);
    // Clears the title when a picture is there or the user does not agree, so that an old tick
    // does not remain.
    agreementButton_->setTitle(
        picture || isPressed_ ? std::nullopt : std::optional<std::string>("✓"), platform::ControlStateNormal);
}

void KestoPersonalRegisterViewCTL::userProtocol()
{
    const auto path = platform::Bundle::main().pathForResource("userProtocal", "html");
    // Without the page in the bundle the tap does nothing.
    if (!path) return;
    KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier", "QKVWebViewCTL@KestoWebVCL"},
                                     {"QKNavigationCTLIsModelKey", "YES"}, {"url", "file://" + *path}}),
        weakAs<KestoPersonalRegisterViewCTL>().lock());
}

// ---- SMS code ----

void KestoPersonalRegisterViewCTL::getShortMessage()
{
    hideKeyboard();
    const std::string phone = textOf(phoneField_);
    // When the helper says no, because the request may not start, nothing is sent.
    if (!KestoBeginSmsRequest(*this, countdown_, phone)) return;
    // The values travel as text, "false" included.
    userService_->sendShortMessage(platform::makeDictionary({{"phone", phone}, {"registered", "false"}}));
}

void KestoPersonalRegisterViewCTL::sendShortMessageFinish(const Value& reply)
{
    KestoShowSmsReply(*this, reply);
}

// ---- sign-up ----

std::string KestoPersonalRegisterViewCTL::trans36to10(const std::string& text)
{
    // Reads the text as a base 36 number, leftmost character highest, and returns it in decimal
    // without leading zeros: "1Z" is 1 * 36 + 35, so "71".
    const std::size_t n = text.size();
    long long sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A character outside 0-9 and A-Z counts as 0 but still takes up its place. Small letters
        // belong to these, so the caller has to change them to capitals first.
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'Z') {
            digit = c - 'A' + 10;
        }
        sum += static_cast<long long>(digit * std::pow(36.0, static_cast<double>(n - 1 - i)));
    }
    return std::to_string(sum);
}

// Asks the campus service about the code and then takes up registerUser again, whatever the
// answer. Neither callback keeps the page alive; if it has gone, the answer is dropped.
void KestoPersonalRegisterViewCTL::checkIfTheCodeIsCampusPromotionCode(const std::string& code)
{
    campusCheckRunning_ = true;
    auto weak = weakAs<KestoPersonalRegisterViewCTL>();
    campusService_->checkCampusPromotionCode(
        platform::makeDictionary({{"campusSpreadCode", code}}),
        [weak](const platform::DictionaryPtr& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Both flags are set before registerUser is called again; with
            // finishCheckCampusPromotionCode_ still false it would stop at the check instead of
            // signing up.
            self->campusCheckRunning_ = false;
            self->finishCheckCampusPromotionCode_ = true;
            // Only the text "true" marks a campus code; a null reply or any other value makes it
            // an ordinary invite code.
            self->isCampusPromotionCode_
                = reply && reply->objectForKey("CampusPromotionCode").optionalString() == "true";
            self->registerUser();
        },
        [weak](const Value&) {
            auto self = weak.lock();
            if (!self) return;
            self->campusCheckRunning_ = false;
            // A failed check counts as finished, so it does not block the sign-up; the code is
            // then sent as an ordinary invite code.
            self->finishCheckCampusPromotionCode_ = true;
            self->isCampusPromotionCode_ = false;
            self->registerUser();
        });
}

// Runs once for a form without an invite code and twice for one with it: the first run starts the
// check and returns, the second comes from the check's callback. Both runs read and test the whole
// form, so changes made while the check was out are seen.
void KestoPersonalRegisterViewCTL::registerUser()
{
    hideKeyboard();
    promotionCode_ = textOf(cpasswordField_);
    const std::string phone = textOf(phoneField_);
    std::optional<std::string> problem
        = KestoCheckPasswordForm(phone, textOf(phoneCodeField_), textOf(codeField_), textOf(passwordField_));
    // Only looked at when the form itself is in order, so its problems are reported first.
    if (!problem && isPressed_) problem = "未同意用户协议";
    if (problem) {
        showErrorTip(*this, problem);
        return;
    }
    if (!promotionCode_->empty() && !finishCheckCampusPromotionCode_) {
        // A second tap while the check is out would start a second one.
        if (!campusCheckRunning_) checkIfTheCodeIsCampusPromotionCode(*promotionCode_);
        return;
    }
    showPopupLoadingView(*this, "正在注册...", true);
    // domain, version (when known), app, platform, channel and deviceId.
    auto params = KestoPassportClientParams(true);
    params->setObject("phone", Value(phone));
    params->setObject("code", Value(textOf(phoneCodeField_)));
    // By the mapping made in makeFields, codeField_ holds the password and passwordField_ the
    // repetition.
    params->setObject("password", Value(textOf(codeField_)));
    params->setObject("cpassword", Value(textOf(passwordField_)));
    // A code goes out under one of two names, never both: campus codes in the school field, others
    // as the wireless invite code. Without a code neither is sent.
    if (isCampusPromotionCode_ && !promotionCode_->empty()) {
        params->setObject("school_spread_info[school_special_code]", Value(*promotionCode_));
    } else if (finishCheckCampusPromotionCode_ && !promotionCode_->empty()) {
        params->setObject("wirelessInviteCode", Value(*promotionCode_));
    }
    userService_->signUp(params);
}

// Stores the new account, then decides whether an invitation has to be reported. Only an ordinary
// code of at least four units whose decimal form ends in the current month is reported; all other
// sign-ups go straight to the success alert.
void KestoPersonalRegisterViewCTL::signUpFinish(const Value& reply)
{
    const Value id = QKConvertNSNullClass(reply["id"]);
    if (id.isNil() || id.stringValue().empty()) {
        // Without an id no account can be stored; telling success would be wrong.
        hideLoadingView(*this);
        showErrorTip(*this, "网络连接错误");
        return;
    }
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto user = std::make_shared<QKUserVo>();
    user->name = textOf(phoneField_);
    user->password = textOf(passwordField_);
    user->userId = id.stringValue();
    user->phone = QKConvertNSNullClass(reply["phone_number"]).optionalString();
    user->token = QKConvertNSNullClass(reply["access_token"]).optionalString();
    user->inviteCode = QKConvertNSNullClass(reply["invite_code"]).optionalString();
    // The account is stored before the award and the login are tried, so it is kept even when one
    // of these fails.
    model.setUser(user);
    model.archive();

    const std::string code = textOf(cpasswordField_);
    if (finishCheckCampusPromotionCode_ && !isCampusPromotionCode_ && platform::utf16Length(code) >= 4) {
        std::string upper = code;
        // Only a to z are changed, which gives trans36to10 the capitals it can read.
        for (auto& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const std::string decimal = trans36to10(upper);
        // A value below 10 has no two digits for the month.
        if (decimal.size() >= 2) {
            // The last two digits are the month and the rest is the inviter. "00xh" becomes
            // "00XH", 33 * 36 + 17 = 1205, so month 5 and inviter "12". A leading zero is fine:
            // "05" reads as 5.
            const int month = std::stoi(decimal.substr(decimal.size() - 2));
            if (month == platform::dateComponents(platform::Date::now()).month) {
                auto params = platform::makeDictionary();
                params->setObject("format", Value("json"));
                params->setObject("product", optionalText(model.product()));
                params->setObject("trackId", optionalText(model.partner()));
                params->setObject("platform", Value("iphone"));
                const auto city = KestoCurrentCityId();
                params->setObject("cityId", city ? Value(*city) : Value());
                params->setObject("inviterId", Value(decimal.substr(0, decimal.size() - 2)));
                params->setObject("deviceId", KestoPassportClientParams(true)->objectForKey("deviceId"));
                params->setObject("inviteeId", Value(id.stringValue()));
                scoreService_->inviteAward(params);
                hideLoadingView(*this);
                // No alert on this path yet: inviteAwardFinish shows it, or didNetworkError if the
                // award request fails.
                return;
            }
        }
    }
    KestoUGCSingleton::sharedInstance().uploadRegisterLog();
    hideLoadingView(*this);
    showSuccessAlert("恭喜您注册成功！", "确定");
}

void KestoPersonalRegisterViewCTL::inviteAwardFinish(const Value& result)
{
    hideLoadingView(*this);
    const Value reply = result["result"];
    // The award counts as given only for a dictionary with status 1. Any other answer still
    // reports a successful sign-up, just without the invitation.
    const bool accepted = reply.isDictionary() && reply["status"] && reply["status"].intValue() == 1;
    showSuccessAlert(accepted ? "您已成功接受邀请,恭喜您注册成功,请用您注册的用户名和密码登录~"
                              : "恭喜您注册成功,请用您注册的用户名和密码登录~",
        QKMainLocalizedString("OK"));
}

void KestoPersonalRegisterViewCTL::showSuccessAlert(const std::string& message, const std::string& button)
{
    auto alert = platform::AlertView::make(std::nullopt, message,
        std::static_pointer_cast<platform::AlertViewDelegate>(weakAs<KestoPersonalRegisterViewCTL>().lock()),
        button);
    // The tag lets the click handler tell this alert from others; without it the login would not
    // start.
    alert->setTag(successAlertTag);
    alert->show();
}

// The button index is ignored, so closing the success alert always leads to the login.
void KestoPersonalRegisterViewCTL::alertViewClickedButtonAtIndex(platform::AlertView& alert, int)
{
    if (alert.tag() != successAlertTag) return;
    showPopupLoadingView(*this, "正在登录...", true);
    auto params = KestoPassportClientParams(true);
    // Name and password come from the form again, which is still filled in because the page has
    // stayed open since the sign-up.
    params->setObject("phone", Value(textOf(phoneField_)));
    params->setObject("password", Value(textOf(passwordField_)));
    // The same service did the sign-up, so it is pointed at the session path before the login is
    // sent.
    userService_->setBaseURLPath(KestoPassportSessionURLPath());
    userService_->login(params);
}

// Replaces the user stored at sign-up with the one from the login reply. Phone number and password
// are added from the form, and the model is archived only after both are set.
void KestoPersonalRegisterViewCTL::loginSuccessFinish(const Value& reply)
{
    hideLoadingView(*this);
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto user = KestoUtil::convertJSONToUser(reply);
    const std::string password = textOf(passwordField_);
    user->name = textOf(phoneField_);
    user->password = password;
    user->lastLoginTime = platform::Date::now();
    model.setUser(user);
    model.setUserPassword(password);
    model.archive();
    // Comes after the new user is in place, so that the favourites are loaded with that user set.
    model.reloadFavoriteModel();
    leave();
}

void KestoPersonalRegisterViewCTL::leave()
{
    auto navigation = navigationController();
    if (!navigation) return;
    // Opened from a screen the tab stack holds (the personal centre): back to its root;
    // from the modal login: the whole login flow closes.
    if (navigation->presentingViewController()) {
        navigation->dismissViewController(true);
    } else {
        navigation->popToRootViewControllerAnimated(true);
    }
}

// Takes the failures of the passport and score services and tells them apart by the
// "serviceMethod" number. A missing info or request gives 0 and an empty body, which ends in the
// general network tip.
void KestoPersonalRegisterViewCTL::didNetworkError(const platform::DictionaryPtr& info)
{
    hideLoadingView(*this);
    const auto request = info ? info->objectForKey("request").objectAs<QKASIFormDataRequest>() : nullptr;
    const int flag = info ? info->objectForKey("serviceMethod").intValue() : 0;
    const int status = request ? request->responseStatusCode() : 0;
    const Value body = request ? KestoReplyBody(*request) : Value(platform::makeDictionary());
    const auto message = body["message"].optionalString();
    // Tested before any status code, because no failure of the award may look like a failed
    // sign-up. The alert also keeps the way to the login open.
    if (flag == QKScoreFlag::inviteAward) {
        // The account exists and is stored: say so, and that the award was not given.
        showSuccessAlert(
            "恭喜您注册成功！邀请奖励暂未发放,请用您注册的用户名和密码登录~", QKMainLocalizedString("OK"));
        return;
    }
    // These answers mean that the server turned down what was typed, so its own message is shown.
    // A 401 is treated this way for the login only; for a sign-up it falls through to the general
    // tip.
    if ((flag == QKPassportFlag::login && (status == 400 || status == 401))
        || (flag == QKPassportFlag::signUp && status == 400)) {
        showFailTip(*this, message);
    } else if (flag == QKPassportFlag::sendShortMessage && status == 400) {
        platform::AlertView::make("温馨提示", message, {}, QKMainLocalizedString("OK"))->show();
    } else {
        showErrorTip(*this, "网络连接错误");
    }
}
