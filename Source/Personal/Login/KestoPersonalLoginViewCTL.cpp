#include "Source/Personal/Login/KestoPersonalLoginViewCTL.h"

#include "Source/Personal/Login/KestoAccountForm.h"

#include <mutex>

#include "framework/Core/QKCoreString.h"
#include "framework/Core/QKLocalizedString.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Service/Passport/QKPassportService.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoMyGradeService.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoHomeNavigationViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Toolbar.h"

using platform::Value;

namespace {

constexpr int phoneTag = 1002;
constexpr int passwordTag = 1003;
constexpr int captchaTag = 1004;
constexpr double tipWidth = 280;
const platform::Font tipFont = platform::Font::systemFont(12);

struct TipHolder {
    std::mutex mutex;
    std::optional<std::string> tip;
};

TipHolder& tipHolder()
{
    static TipHolder holder;
    return holder;
}

double fieldWidth(double screenWidth)
{
    if (screenWidth >= 414) return 362.25;
    if (screenWidth >= 375) return 328.125;
    return 280;
}

void post(const char* name)
{
    platform::NotificationCenter::defaultCenter().postNotificationName(name);
}

std::optional<std::string> nonEmpty(const std::optional<std::string>& text)
{
    return text && !text->empty() ? text : std::nullopt;
}

} // namespace

std::string PersonalLoginCapthcaTip()
{
    auto& holder = tipHolder();
    std::lock_guard lock(holder.mutex);
    if (holder.tip) return *holder.tip;
    return "提示：账号已锁。\n1、已绑定手机号用户请通过重置密码找回\n2、未绑定手机号用户，请拨打客服电话："
        + QKHost(QKHostKey::CustomerServicePhone);
}

void setPersonalLoginCapthcaTip(std::string tip)
{
    auto& holder = tipHolder();
    std::lock_guard lock(holder.mutex);
    holder.tip = std::move(tip);
}

void KestoPersonalLoginViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(
        QKViewControllerClass::of<KestoPersonalLoginViewCTL>(className));
}

KestoPersonalLoginViewCTL::KestoPersonalLoginViewCTL(MakeKey key)
    : KestoTableVCL(key)
{
}

void KestoPersonalLoginViewCTL::initWithParams(const Value& params)
{
    KestoTableVCL::initWithParams(params);
    setTableViewStyle(static_cast<std::int32_t>(platform::TableViewStyle::Grouped));
    userService_ = QKPassportApi::make();
    userService_->setDelegate(
        std::static_pointer_cast<QKPassportApiDelegate>(weakAs<KestoPersonalLoginViewCTL>().lock()));
    passportService_ = QKPassportService::make();
    const Value number = params["phoneNumber"];
    phoneNumber_ = number.isNilOrNull() ? std::nullopt : std::optional<std::string>(number.stringValue());
    setIsModelViewCTL(true);
}

std::vector<KestoPersonalLoginViewCTL::Row> KestoPersonalLoginViewCTL::rows() const
{
    std::vector<Row> rows = {Row::account, Row::password};
    if (captchaShown()) rows.push_back(Row::captcha);
    if (userLocked_) {
        rows.push_back(Row::lockTip);
    } else if (captchaShown() && residueRetryCount_ > 0) {
        rows.push_back(Row::retryTip);
    }
    return rows;
}

std::string KestoPersonalLoginViewCTL::tipText(Row row) const
{
    if (row == Row::lockTip) return PersonalLoginCapthcaTip();
    return platform::stringWithFormat("提示：你还有%d次机会", Value(residueRetryCount_));
}

std::shared_ptr<platform::TextField> KestoPersonalLoginViewCTL::makeField(int tag, const char* placeholder)
{
    const double width = view() ? view()->bounds().size.width : 320;
    KestoAccountFieldStyle style;
    style.tag = tag;
    style.placeholder = placeholder;
    return KestoAccountField({15, 12, tag == captchaTag ? 130 : fieldWidth(width), 22}, style,
        weakAs<KestoPersonalLoginViewCTL>(), toolbar());
}

std::shared_ptr<platform::Toolbar> KestoPersonalLoginViewCTL::toolbar()
{
    if (!toolbar_) {
        std::weak_ptr<KestoPersonalLoginViewCTL> weak = weakAs<KestoPersonalLoginViewCTL>();
        toolbar_ = KestoHideKeyboardToolbar([weak] {
            if (auto self = weak.lock()) self->hideKeyboard();
        });
    }
    return toolbar_;
}

void KestoPersonalLoginViewCTL::viewDidLoad()
{
    if (!userService_) initWithParams(Value());
    auto root = view();
    root->setBackgroundColor(platform::Color::fromRGB(0xE63955));
    auto table = KestoAddAccountTable(*this);
    table->setTableHeaderView(platform::View::make({0, 0, root->bounds().size.width, 5}));
    KestoTableVCL::viewDidLoad();
    KestoAddAccountBar(*this, *table, "登录");
    footerView_ = makeFooter();
}

std::shared_ptr<platform::View> KestoPersonalLoginViewCTL::makeFooter()
{
    const double width = view()->bounds().size.width;
    auto footer = platform::View::make({0, 0, width, 275});
    std::weak_ptr<KestoPersonalLoginViewCTL> weak = weakAs<KestoPersonalLoginViewCTL>();
    const auto button = [&](platform::Rect frame, const char* title, double size, std::uint32_t colour,
                            std::function<void(KestoPersonalLoginViewCTL&)> action) {
        auto b = platform::Button::make(frame);
        b->setTitle(title, platform::ControlStateNormal);
        b->setTitleColor(platform::Color::fromRGB(colour), platform::ControlStateNormal);
        b->titleLabel()->setFont(platform::Font::systemFont(size));
        b->addTarget(
            [weak, action](platform::Control&) {
                if (auto self = weak.lock()) action(*self);
            },
            platform::ControlEventTouchUpInside);
        footer->addSubview(b);
        return b;
    };
    auto login = button({(width - 300) / 2, 40, 300, 40}, "登录", 16, 0xFFFFFF,
        [](KestoPersonalLoginViewCTL& self) { self.userLoginCheckInput(); });
    login->setBackgroundColor(platform::Color::fromRGB(0xE63955));
    button({5, 0, 120, 20}, "使用其他账号登录", 12, 0x848484,
        [](KestoPersonalLoginViewCTL& self) { self.thirdLoginButtonEvent(); });
    button({width - 85, 0, 80, 20}, "忘记密码", 12, 0x848484,
        [](KestoPersonalLoginViewCTL& self) { self.forwardToFetchPassword(); });
    button({(width - 155) / 2, 85, 155, 40}, "没有账号，3秒完成注册!", 14, 0xE63B53,
        [](KestoPersonalLoginViewCTL& self) { self.userReg(); });
    return footer;
}

void KestoPersonalLoginViewCTL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    // The framework's navigator bar stands in for the platform's. The base's appearance has
    // just shown the bar's view again, whatever the controller's flag says: hidden here, or it
    // slides in above the screen with the presentation.
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, false);
        navigation->navigationBar()->setHidden(true);
    }
    if (auto table = tableView()) {
        table->reloadData();
        table->setTableFooterView(footerView_);
    }
}

void KestoPersonalLoginViewCTL::viewDidAppear(bool animated)
{
    KestoTableVCL::viewDidAppear(animated);
    // Every return to this screen starts without captcha, lock or tries, and no password.
    captchaKey_.reset();
    captchaURL_.reset();
    userLocked_ = false;
    residueRetryCount_ = 0;
    password_.reset();
    if (auto table = tableView()) table->reloadData();
}

int KestoPersonalLoginViewCTL::numberOfRowsInSection(platform::TableView&, int)
{
    return static_cast<int>(rows().size());
}

std::optional<double> KestoPersonalLoginViewCTL::heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath indexPath)
{
    const auto all = rows();
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(all.size())) return 44;
    const Row row = all[indexPath.row];
    if (row != Row::lockTip && row != Row::retryTip) return 44;
    const std::string text = row == Row::lockTip ? tipText(row) : "提示：你还有X次机会";
    return platform::sizeWithFont(text, tipFont, {tipWidth, platform::kUnbounded}).height + 10;
}

std::shared_ptr<platform::TableViewCell> KestoPersonalLoginViewCTL::cellForRowAtIndexPath(
    platform::TableView&, platform::IndexPath indexPath)
{
    auto cell = platform::TableViewCell::make(platform::TableViewCellStyle::Default, "LoginCell");
    const auto all = rows();
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(all.size())) return cell;
    auto content = cell->contentView();
    const double width = view()->bounds().size.width;
    switch (all[indexPath.row]) {
    case Row::account:
        phoneField_ = makeField(phoneTag, "手机号码/用户名/邮箱");
        if (auto name = nonEmpty(userName_)) {
            phoneField_->setText(name);
        } else if (auto number = nonEmpty(phoneNumber_)) {
            phoneField_->setText(number);
        }
        content->addSubview(phoneField_);
        break;
    case Row::password:
        passwordField_ = makeField(passwordTag, "密码");
        passwordField_->setSecureTextEntry(true);
        if (auto typed = nonEmpty(password_)) passwordField_->setText(typed);
        content->addSubview(passwordField_);
        break;
    case Row::captcha: {
        captchaField_ = makeField(captchaTag, "请输入验证码");
        content->addSubview(captchaField_);
        auto picture = QKImageView::make({width - 175, 10, 70, 24});
        picture->setBackgroundColor(platform::Color::fromRGB(0xCCCCCC));
        picture->setDelegate(weakAs<KestoPersonalLoginViewCTL>());
        content->addSubview(picture);
        auto spinner = platform::ActivityIndicatorView::make(platform::ActivityIndicatorViewStyle::White);
        spinner->setCenter({35, 12});
        spinner->setHidden(true);
        picture->addSubview(spinner);
        captchaImageView_ = picture;
        activityIndicatorView_ = spinner;
        picture->setUrlPath(captchaURL_);
        auto change = platform::Button::make({width - 105, 0, 100, 44});
        change->setTitle("看不清，换一张", platform::ControlStateNormal);
        change->setTitleColor(platform::Color::fromRGB(0x0000FF), platform::ControlStateNormal);
        change->setTitleColor(platform::Color::fromRGB(0x333333), platform::ControlStateHighlighted);
        change->titleLabel()->setFont(platform::Font::systemFont(12));
        std::weak_ptr<KestoPersonalLoginViewCTL> weak = weakAs<KestoPersonalLoginViewCTL>();
        change->addTarget(
            [weak](platform::Control&) {
                if (auto self = weak.lock()) self->reloadCapthcaImage();
            },
            platform::ControlEventTouchUpInside);
        content->addSubview(change);
        break;
    }
    case Row::lockTip:
    case Row::retryTip: {
        cell->setBackgroundColor(platform::Color::fromRGB(0xFFFFFF));
        const std::string text = tipText(all[indexPath.row]);
        auto label = platform::Label::make({15, 5, tipWidth,
            platform::sizeWithFont(text, tipFont, {tipWidth, platform::kUnbounded}).height});
        label->setText(text);
        label->setFont(tipFont);
        label->setTextColor(platform::Color::fromRGB(0xE63B53));
        label->setNumberOfLines(0);
        content->addSubview(label);
        break;
    }
    }
    return cell;
}

void KestoPersonalLoginViewCTL::didSelectRowAtIndexPath(
    platform::TableView& tableView, platform::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

bool KestoPersonalLoginViewCTL::textFieldShouldReturn(platform::TextField& field)
{
    if (field.tag() == phoneTag) return false;
    if (field.tag() == passwordTag && captchaShown()) return false;
    hideKeyboard();
    userLoginCheckInput();
    return true;
}

void KestoPersonalLoginViewCTL::hideKeyboard()
{
    // Editing ends in whichever field it runs, the captcha's too.
    if (captchaField_) captchaField_->resignFirstResponder();
    if (phoneField_) phoneField_->resignFirstResponder();
    if (passwordField_) passwordField_->resignFirstResponder();
}

void KestoPersonalLoginViewCTL::userLoginCheckInput()
{
    hideKeyboard();
    userName_ = phoneField_ ? phoneField_->text() : std::string();
    password_ = passwordField_ ? passwordField_->text() : std::string();
    const char* problem = nullptr;
    if (platform::utf16Length(*userName_) < 3) {
        problem = "用户名不能少于3位!";
    } else if (const auto n = platform::utf16Length(*password_); n < 6 || n > 24) {
        problem = "密码只能为6-24位";
    }
    if (problem) {
        platform::AlertView::make(problem, std::nullopt, {}, QKMainLocalizedString("OK"))->show();
        return;
    }
    auto params = KestoPassportClientParams(true);
    params->setObject("phone", Value(*userName_));
    params->setObject("password", Value(*password_));
    if (captchaKey_ && captchaURL_) {
        const std::string typed = trim(captchaField_ ? captchaField_->text() : std::string());
        if (typed.empty()) {
            showTextTip(*this, "请输入验证码");
            return;
        }
        params->setObject("captcha_key", Value(*captchaKey_));
        params->setObject("captcha", Value(typed));
    }
    showLoadingView(*this, "正在登录...");
    // A user still logged in sends their unsent favourite changes first (bounded: what stays
    // unsent waits in the queue), then the login goes.
    auto sendLogin = [self = std::static_pointer_cast<KestoPersonalLoginViewCTL>(shared_from_this()), params] {
        self->userService_->setBaseURLPath(KestoPassportSessionURLPath());
        self->userService_->login(params);
    };
    if (auto queue = KestoDataModelSingleton::sharedInstance().currentFavoriteModel())
        queue->synchronizeThen(sendLogin);
    else
        sendLogin();
}

void KestoPersonalLoginViewCTL::loginSuccessFinish(const Value& reply)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setMyGradeVo(Value(std::make_shared<KestoMyGradeVo>()));
    auto user = KestoUtil::convertJSONToUser(reply);
    const std::string typed = passwordField_ ? passwordField_->text() : password_.value_or("");
    user->password = typed;
    model.setUser(user);
    model.setUserPassword(typed);
    model.reloadFavoriteModel();
    auto& background = KestoBackgroundServiceManage::sharedInstance();
    background.addLocalFavoriteDeals();
    background.addLocalFavoriteShops();
    model.resetFavorites();
    model.archive();
    KestoMyGradeService::refreshStoredGrade();
    hideLoadingView(*this);
    post(KestoSettingLoginCTLDidCheckLoginNotifyCation);
    post(KestoHeartWishListVCLWillBackNotification);
    dismissSelfAfterLoginSuccessfully();
}

void KestoPersonalLoginViewCTL::dismissSelfAfterLoginSuccessfully()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    if (!user || user->userStatus != 2) {
        KestoForwardSingleton::sharedInstance().forward().openAwakeAcountPage(Value());
        return;
    }
    leaveWithLoginOK();
}

void KestoPersonalLoginViewCTL::leaveWithLoginOK()
{
    if (goBackBlock()) {
        auto params = goBackParams() ? std::make_shared<platform::Dictionary>(*goBackParams())
                                     : platform::makeDictionary();
        params->setObject("loginOK", Value(""));
        setGoBackParams(params);
        goBack(true);
    } else if (auto navigation = navigationController()) {
        navigation->dismissViewController(true);
    } else {
        dismissViewController(true);
    }
}

void KestoPersonalLoginViewCTL::backOperation()
{
    leaveWithLoginOK();
}

void KestoPersonalLoginViewCTL::goBackFromNavigator()
{
    post(KestoSettingLoginCTLDidCanceledNotifyCation);
    goBack(true);
}

void KestoPersonalLoginViewCTL::didNetworkError(const platform::DictionaryPtr& info)
{
    hideLoadingView(*this);
    post(KestoSettingLoginCTLDidCanceledNotifyCation);
    const auto request = info ? info->objectForKey("request").objectAs<QKASIFormDataRequest>() : nullptr;
    const int flag = info ? info->objectForKey("serviceMethod").intValue() : 0;
    if (!request || flag != QKPassportFlag::login || request->responseStatusCode() != 401) {
        showErrorTip(*this, "登录失败，网络连接失败");
        return;
    }
    Value body = platform::jsonDecode(request->responseString());
    if (!body.isDictionary()) body = Value(platform::makeDictionary());
    userLocked_ = QKConvertNSNullClass(body["locked"]).boolValue();
    const Value alert = QKConvertNSNullClass(body["alert"]);
    if (userLocked_ && alert.isString() && !alert.string()->empty())
        setPersonalLoginCapthcaTip(std::string(*alert.string()));
    const Value needCaptcha = QKConvertNSNullClass(body["need_captcha"]);
    if (needCaptcha.boolValue()) {
        const Value result = QKConvertNSNullClass(body["error_result"]);
        const auto text = [&](const char* key) -> std::optional<std::string> {
            const Value v = result.isDictionary() ? QKConvertNSNullClass(result[key]) : Value();
            return v.isNil() ? std::nullopt : std::optional<std::string>(v.stringValue());
        };
        captchaURL_ = text("captcha_url");
        captchaKey_ = text("captcha_key");
        residueRetryCount_
            = result.isDictionary() ? QKConvertNSNullClass(result["residue_retry_count"]).intValue() : 0;
        if (auto table = tableView()) table->reloadData();
    } else if (userLocked_) {
        if (auto table = tableView()) table->reloadData();
    }
    const Value message = QKConvertNSNullClass(body["message"]);
    showFailTip(*this, message.isNil() ? std::nullopt : std::optional<std::string>(message.stringValue()));
}

std::string KestoPersonalLoginViewCTL::getTimeStringUrl(const std::string& url)
{
    static const auto pattern = platform::RegularExpression::make("time=(\\d+)", true);
    if (!pattern) return url;
    const auto seconds = static_cast<long long>(platform::Date::now().timeIntervalSince1970);
    return pattern->replaceAll(url, "time=" + std::to_string(seconds));
}

void KestoPersonalLoginViewCTL::reloadCapthcaImage()
{
    if (!captchaURL_) return;
    QKURLCache::sharedCache()->removeURL(*captchaURL_, true);
    captchaURL_ = getTimeStringUrl(*captchaURL_);
    if (auto picture = captchaImageView_.lock()) picture->unsetImage();
    std::weak_ptr<KestoPersonalLoginViewCTL> weak = weakAs<KestoPersonalLoginViewCTL>();
    passportService_->captchaImg(
        nullptr,
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            if (!reply.isDictionary() || reply.count() <= 1) {
                showTextTip(*self, "网络错误");
                return;
            }
            self->captchaKey_ = reply["captcha_key"].optionalString();
            self->captchaURL_ = reply["url"].optionalString();
            if (auto picture = self->captchaImageView_.lock()) picture->setUrlPath(self->captchaURL_);
        },
        [weak](const QKErrorDescriptionPtr&) {
            if (auto self = weak.lock()) showTextTip(*self, "网络错误");
        });
}

void KestoPersonalLoginViewCTL::imageViewDidStartLoad(QKImageView&)
{
    if (auto spinner = activityIndicatorView_.lock()) {
        spinner->setHidden(false);
        if (!spinner->isAnimating()) spinner->startAnimating();
    }
}

void KestoPersonalLoginViewCTL::imageViewDidLoadImage(QKImageView&, const platform::ImagePtr&)
{
    if (auto spinner = activityIndicatorView_.lock()) {
        spinner->setHidden(true);
        spinner->stopAnimating();
    }
}

void KestoPersonalLoginViewCTL::imageViewDidFailLoadWithError(QKImageView&, const platform::HttpResponse*)
{
    if (auto spinner = activityIndicatorView_.lock()) {
        spinner->setHidden(true);
        spinner->stopAnimating();
    }
    showTextTip(*this, "验证码获取失败");
}

std::shared_ptr<KestoThirdLoginVCL> KestoPersonalLoginViewCTL::thirdLoginButtonEvent()
{
    hideKeyboard();
    auto panel = platform::makeShared<KestoThirdLoginVCL>();
    auto panelView = panel->view();
    platform::Rect frame = panelView->frame();
    frame.origin.y = view()->bounds().size.height;
    panelView->setFrame(frame);
    addChildViewController(panel);
    view()->addSubview(panelView);
    std::weak_ptr<KestoPersonalLoginViewCTL> weak = weakAs<KestoPersonalLoginViewCTL>();
    panel->setThirdLoginBlock([weak](std::int32_t tag, KestoThirdLoginVCL& tapped) {
        tapped.dismissView();
        tapped.view()->removeFromSuperview();
        tapped.removeFromParentViewController();
        auto self = weak.lock();
        if (!self) return;
        if (tag == KestoThirdLoginVCL::taobaoTag) self->loginWithTaobaoAcount();
        if (tag == KestoThirdLoginVCL::qqTag) self->loginWithQQAcount();
        if (tag == KestoThirdLoginVCL::sinaTag) self->loginWithSinaAcount();
    });
    panel->show();
    return panel;
}

void KestoPersonalLoginViewCTL::openPartnerLogin(const char* accountType)
{
    KestoForwardSingleton::sharedInstance().forward().openLoginWithThirdAcountPage(Value::dictionary(
        {{"AccountType", accountType}, {"myself", Value(weakAs<KestoPersonalLoginViewCTL>().lock())}}));
}

void KestoPersonalLoginViewCTL::loginWithTaobaoAcount()
{
    // When the configuration names a page about the closed marketplace login, that page
    // shows instead.
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    const auto closed
        = config && config->configTipBVO ? config->configTipBVO->kestoCloseLoginUrl : std::nullopt;
    if (closed && !closed->empty()) {
        KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier", "QKVWebViewCTL@KestoWebVCL"},
                                         {"QKNavigationCTLIsModelKey", "YES"}, {"url", *closed}}),
            weakAs<KestoPersonalLoginViewCTL>().lock());
        return;
    }
    openPartnerLogin("taobaoAcount");
}

void KestoPersonalLoginViewCTL::loginWithQQAcount()
{
    openPartnerLogin("QQAcount");
}

void KestoPersonalLoginViewCTL::loginWithSinaAcount()
{
    openPartnerLogin("SinaAcount");
}

void KestoPersonalLoginViewCTL::userReg()
{
    KestoForwardSingleton::sharedInstance().forward().openUserRegistPage(Value());
}

void KestoPersonalLoginViewCTL::forwardToFetchPassword()
{
    KestoForwardSingleton::sharedInstance().forward().openFetchPasswordPage(Value());
}
