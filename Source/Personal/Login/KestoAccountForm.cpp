#include "Source/Personal/Login/KestoAccountForm.h"

#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKASIFormDataRequest.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/Table/QKTableViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Toolbar.h"

using platform::Value;

namespace {

constexpr const char* getCodeTitle = "获取验证码";

std::shared_ptr<platform::Image> bundlePicture(const char* address)
{
    auto cache = QKURLCache::sharedCache();
    auto picture = cache ? cache->imageForURL(address) : nullptr;
    return picture ? picture->resizableImageWithCapInsets({1, 1, 1, 1}) : nullptr;
}

} // namespace

std::shared_ptr<platform::TextField> KestoAccountField(const platform::Rect& frame,
    const KestoAccountFieldStyle& style, std::weak_ptr<platform::TextFieldDelegate> delegate,
    const std::shared_ptr<platform::Toolbar>& toolbar)
{
    auto field = platform::TextField::make(frame);
    field->setTag(style.tag);
    field->setPlaceholder(style.placeholder);
    field->setTextColor(platform::Color::fromRGB(style.textColour));
    field->setFont(platform::Font::systemFont(12));
    field->setBorderStyle(platform::TextBorderStyle::None);
    field->setKeyboardType(style.keyboard);
    field->setSecureTextEntry(style.secure);
    field->setReturnKeyType(platform::ReturnKeyType::Done);
    field->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    field->setEnablesReturnKeyAutomatically(true);
    field->setInputAccessoryView(toolbar);
    field->setDelegate(std::move(delegate));
    return field;
}

double KestoPhoneFieldWidth(double screenWidth)
{
    if (screenWidth >= 414) return 245.8125;
    if (screenWidth >= 375) return 222.65625;
    return 190;
}

double KestoWideFieldWidth(double screenWidth)
{
    if (screenWidth >= 414) return 375.1875;
    if (screenWidth >= 375) return 339.84375;
    return 290;
}

std::shared_ptr<platform::Button> KestoVerifyCodeButton(
    double viewWidth, double rightInset, std::function<void()> action)
{
    auto button = platform::Button::make({viewWidth - rightInset, 1, 120, 42});
    button->titleLabel()->setFont(platform::Font::boldSystemFont(12));
    button->setTitleColor(platform::Color::fromRGB(0xA0A0A0), platform::ControlStateNormal);
    button->setTitle(getCodeTitle, platform::ControlStateNormal);
    button->setBackgroundImage(
        bundlePicture("bundle://common_button_verify@2x.png"), platform::ControlStateNormal);
    button->setBackgroundImage(
        bundlePicture("bundle://common_button_verify_click@2x.png"), platform::ControlStateHighlighted);
    KestoOnTap(*button, std::move(action));
    return button;
}

void KestoFillButtonBackground(platform::Button& button, std::uint32_t colour)
{
    button.setBackgroundImage(KestoUtil::imageWithColor(platform::Color::fromRGB(colour), {0, 0, 1, 1}),
        platform::ControlStateNormal);
}

std::shared_ptr<platform::TableView> KestoAddAccountTable(QKTableViewCTL& screen)
{
    auto root = screen.view();
    const platform::Rect bounds = root->bounds();
    auto table = platform::TableView::make(
        {0, 20, bounds.size.width, bounds.size.height - 20}, platform::TableViewStyle::Grouped);
    table->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    table->setBackgroundColor(platform::Color::fromRGB(0xFFFFFF));
    table->setDataSource(screen.weakAs<QKTableViewCTL>());
    table->setDelegate(screen.weakAs<QKTableViewCTL>());
    root->addSubview(table);
    screen.setTableView(table);
    return table;
}

void KestoAddAccountBar(QKBaseViewCTL& screen, platform::TableView& table, const std::string& title)
{
    addBackButton(screen);
    screen.setTitle(title);
    auto bar = screen.qkNavigatorView();
    if (!bar) return;
    bar->setTitleFont(platform::Font::boldSystemFont(16));
    bar->setTitleColor(platform::Color::fromRGB(0xFFFFFF));
    if (const auto& item = bar->navigatorItem()) item->setTitle(title);
    const double top = bar->frame().origin.y + bar->frame().size.height;
    platform::Rect frame = table.frame();
    frame.size.height -= top - frame.origin.y;
    frame.origin.y = top;
    table.setFrame(frame);
    screen.view()->bringSubviewToFront(bar.get());
}

void KestoOnTap(platform::Button& button, std::function<void()> action)
{
    button.addTarget(
        [action = std::move(action)](platform::Control&) { action(); }, platform::ControlEventTouchUpInside);
}

std::shared_ptr<platform::Button> KestoRedButton(
    double width, double y, const char* title, std::function<void()> action)
{
    auto button = platform::Button::make({(width - 300) / 2, y, 300, 40});
    button->setTitle(title, platform::ControlStateNormal);
    button->setTitleColor(platform::Color::fromRGB(0xFFFFFF), platform::ControlStateNormal);
    KestoFillButtonBackground(*button, 0xE63955);
    KestoOnTap(*button, std::move(action));
    return button;
}

bool KestoBeginSmsRequest(QKBaseViewCTL& screen, KestoSmsCountdown& countdown, const std::string& phone)
{
    if (auto problem = KestoCheckPhone(phone)) {
        showErrorTip(screen, problem);
        return false;
    }
    if (countdown.running()) return false;
    countdown.start();
    showPopupLoadingView(screen, "正在发送验证码...", true);
    return true;
}

void KestoShowSmsReply(QKBaseViewCTL& screen, const Value& reply)
{
    hideLoadingView(screen);
    if (reply["status"].intValue() == 201) {
        showSuccessTip(screen, reply["message"].optionalString());
    } else {
        showFailTip(screen, "验证码发送失败");
    }
}

std::optional<std::string> KestoCheckPhone(const std::string& phone)
{
    if (platform::utf16Length(phone) != 11) return "手机号码只能为11位数字";
    return std::nullopt;
}

std::optional<std::string> KestoCheckPasswordForm(const std::string& phone, const std::string& code,
    const std::string& password, const std::string& confirmation)
{
    if (auto problem = KestoCheckPhone(phone)) return problem;
    if (code.empty()) return "请输入验证码";
    if (const auto n = platform::utf16Length(password); n < 6 || n > 24) return "密码只能为6-24位";
    if (platform::utf16Length(confirmation) < 6 || confirmation != password) return "密码不一致";
    return std::nullopt;
}

Value KestoReplyBody(const QKASIFormDataRequest& request)
{
    Value body = platform::jsonDecode(request.responseString());
    return body.isDictionary() ? body : Value(platform::makeDictionary());
}

std::optional<std::string> KestoReplyMessage(const Value& body)
{
    const Value message = body.isDictionary() ? body["message"] : Value();
    if (!message.isString() || message.string()->empty()) return std::nullopt;
    return std::string(*message.string());
}

KestoSmsCountdown::KestoSmsCountdown(std::weak_ptr<platform::Button> button)
    : button_(std::move(button))
{
}

KestoSmsCountdown::~KestoSmsCountdown()
{
    stopTimer();
}

bool KestoSmsCountdown::timerScheduled() const
{
    return timer_ && platform::RunLoop::main().isScheduled(timer_);
}

void KestoSmsCountdown::start()
{
    stopTimer();
    std::weak_ptr<int> alive = alive_;
    timer_ = platform::RunLoop::main().scheduleTimer(1.0, true, [this, alive] {
        if (alive.lock()) refresh();
    });
    refresh();
    if (auto button = button_.lock()) button->setEnabled(false);
}

void KestoSmsCountdown::refresh()
{
    if (countdown_ <= 0) {
        reset();
        return;
    }
    if (auto button = button_.lock())
        button->setTitle(platform::stringWithFormat("%ds", Value(countdown_)), platform::ControlStateNormal);
    --countdown_;
}

void KestoSmsCountdown::reset()
{
    if (auto button = button_.lock()) {
        button->setTitle(getCodeTitle, platform::ControlStateNormal);
        button->setEnabled(true);
    }
    countdown_ = idle;
    stopTimer();
}

void KestoSmsCountdown::stopTimer()
{
    if (timer_) platform::RunLoop::main().cancel(timer_);
    timer_ = {};
}

KestoAccountFormVCL::KestoAccountFormVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

std::shared_ptr<platform::TableViewCell> KestoAccountFormVCL::cellForRowAtIndexPath(
    platform::TableView&, platform::IndexPath indexPath)
{
    auto cell = platform::TableViewCell::make(platform::TableViewCellStyle::Default, "AccountFormCell");
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows_.size())) return cell;
    for (const auto& view : rows_[indexPath.row])
        if (view) cell->contentView()->addSubview(view);
    return cell;
}

void KestoAccountFormVCL::didSelectRowAtIndexPath(
    platform::TableView& tableView, platform::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

bool KestoAccountFormVCL::textFieldShouldReturn(platform::TextField&)
{
    hideKeyboard();
    return true;
}

void KestoAccountFormVCL::hideKeyboard()
{
    for (const auto& row : rows_)
        for (const auto& view : row)
            if (auto field = std::dynamic_pointer_cast<platform::TextField>(view))
                field->resignFirstResponder();
}

std::shared_ptr<platform::Toolbar> KestoAccountFormVCL::keyboardBar()
{
    if (!keyboardBar_) {
        keyboardBar_ = KestoHideKeyboardToolbar([weak = weakAs<KestoAccountFormVCL>()] {
            if (auto self = weak.lock()) self->hideKeyboard();
        });
    }
    return keyboardBar_;
}

std::shared_ptr<platform::TextField> KestoAccountFormVCL::field(
    const platform::Rect& frame, const KestoAccountFieldStyle& style)
{
    return KestoAccountField(frame, style, weakAs<KestoAccountFormVCL>(), keyboardBar());
}

void KestoAccountFormVCL::setGetCodeButton(std::shared_ptr<platform::Button> button)
{
    btnGetCode_ = std::move(button);
    countdown_.setButton(btnGetCode_);
}
