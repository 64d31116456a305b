/*
 * Runs the feedback form from typing to the server's answer. viewDidLoad builds the inputs in a
 * scroll view, and the text delegates limit the suggestion's length and move the form up or down
 * as the focus changes. The submit button and the contact field's return key both lead to
 * submitFeedback, which trims and checks the texts, shows a loading popup and posts through
 * feedbackApi_. The outcome comes back in feedbackV2Finish or didNetworkError, and each of them
 * takes the popup down.
 */
#include "Source/Personal/PerSet/KestoSettingsFeedbackViewCTL.h"

#include "Source/Personal/Login/KestoAccountForm.h"
#include "Source/Personal/PerSet/KestoPersonalBars.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/TextView/QKUIPlaceHolderTextView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"

using namespace platform;

void KestoSettingsFeedbackViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(QKViewControllerClass::of<KestoSettingsFeedbackViewCTL>(className));
}

KestoSettingsFeedbackViewCTL::KestoSettingsFeedbackViewCTL(MakeKey key)
    : KestoVCL(key)
    , feedbackApi_(std::make_shared<QKFeedBackApi>())
{
    // The application API host, on the scheme its setting gives, like every other request.
    feedbackApi_->setBaseUrlFeedBackV2(UrlBase() + "/user/feedback");
}

// The order decides which message is shown when several apply: a missing suggestion, then a
// missing contact, then the length. Nothing is trimmed here, so the caller passes trimmed texts; a
// lone space would count as content. The limit is in UTF-16 units, so an emoji of two units uses
// two of the 200: 100 of them pass and 101 are refused.
std::optional<std::string> KestoSettingsFeedbackViewCTL::checkForm(const std::string& content, const std::string& contact)
{
    if (content.empty() || content == placeholderText) return "您还未输入任何意见呢";
    if (contact.empty()) return "您的联系方式为空哦";
    if (utf16Length(content) > contentLimit) return "字数不能超过200字";
    return std::nullopt;
}

void KestoSettingsFeedbackViewCTL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    feedbackApi_->setDelegate(std::static_pointer_cast<QKFeedBackApiDelegate>(sharedAs<KestoSettingsFeedbackViewCTL>()));
    view()->setBackgroundColor(Color::white());
    view()->setClipsToBounds(true);
    const double top = 20;
    const double width = view()->bounds().size.width;
    const double height = view()->bounds().size.height;
    // The 20 points above are left for the status strip and the 44 below for the navigator: a view
    // 568 high gives a scroll view of 504.
    scrollView_ = ScrollView::make(Rect {0, top, width, height - top - 44});
    scrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    scrollView_->setBackgroundColor(Color::white());
    // A starting height only; the first scrollTop call replaces it with one derived from the
    // scroll view's frame.
    scrollView_->setContentSize(Size {width, 500});
    view()->addSubview(scrollView_);
    if (auto bar = KestoBottomNavigator(*this, std::string("意见反馈")))
        if (const auto& item = bar->navigatorItem()) {
            // The page's own bar carries the title (the system bar is not seen here); the bar
            // stretches a title view over its width, so the 160-point label is centred in a
            // clear holder, as a navigation bar centres it.
            const double barWidth = bar->bounds().size.width;
            auto holder = View::make(Rect {0, 0, barWidth, 44});
            holder->setBackgroundColor(Color::clear());
            auto title = Label::make(Rect {(barWidth - 160) / 2, 0, 160, 44});
            // Equal flexible margins keep the label in the middle when the bar stretches the
            // holder. In a bar of 320 it starts at 80.
            title->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin);
            title->setText(std::string("意见反馈"));
            title->setFont(Font::boldSystemFont(16));
            title->setTextColor(Color::white());
            title->setBackgroundColor(Color::green());
            title->setTextAlignment(TextAlignment::Center);
            holder->addSubview(title);
            item->setTitleView(holder);
        }
    // The closures below are kept by views that this screen owns. A strong pointer in them would
    // form a cycle and keep the screen alive after it is closed.
    auto weakSelf = weakAs<KestoSettingsFeedbackViewCTL>();
    const auto hide = [weakSelf] {
        if (auto self = weakSelf.lock()) self->hideKeyboard();
    };
    // Captures by reference, so it may be called only inside viewDidLoad, while width is still
    // there.
    const auto caption = [&](const char* text, double y) {
        auto l = Label::make(Rect {20, y, width - 40, 14});
        l->setText(std::string(text));
        l->setFont(Font::systemFont(14));
        l->setTextColor(Color::black());
        l->setBackgroundColor(Color::clear());
        scrollView_->addSubview(l);
    };
    caption("您的建议和不满就是让我们做的更好的动力！", 14);
    feedbackTextView_ = QKUIPlaceHolderTextView::make(Rect {20, 38, width - 40, 95});
    feedbackTextView_->setPlaceholder(placeholderText);
    feedbackTextView_->setTag(111);
    feedbackTextView_->setFont(Font::systemFont(12));
    feedbackTextView_->setTextColor(Color::black());
    feedbackTextView_->setBackgroundColor(Color::white());
    feedbackTextView_->layer()->setBorderWidth(1);
    feedbackTextView_->layer()->setBorderColor(Color::fromRGB(0xD1D1D1));
    feedbackTextView_->layer()->setCornerRadius(2);
    feedbackTextView_->setClipsToBounds(true);
    feedbackTextView_->setInputAccessoryView(KestoHideKeyboardToolbar(hide));
    // The return key does nothing while the box is empty, so a suggestion cannot begin with a line
    // break typed into an empty box.
    feedbackTextView_->setEnablesReturnKeyAutomatically(true);
    feedbackTextView_->setDelegate(weakAs<TextViewDelegate>());
    scrollView_->addSubview(feedbackTextView_);
    caption("留下您的联系方式", 143);
    contactTextField_ = TextField::make(Rect {20, 167, width - 40, 44});
    contactTextField_->setFont(Font::systemFont(12));
    contactTextField_->layer()->setCornerRadius(2);
    contactTextField_->layer()->setBorderWidth(1);
    contactTextField_->layer()->setBorderColor(Color::fromRGB(0xD1D1D1));
    contactTextField_->setPlaceholder(std::string("手机号或者QQ号"));
    contactTextField_->setBackgroundColor(Color::white());
    contactTextField_->setReturnKeyType(ReturnKeyType::Done);
    contactTextField_->setEnablesReturnKeyAutomatically(true);
    contactTextField_->setTag(222);
    contactTextField_->setInputAccessoryView(KestoHideKeyboardToolbar(hide));
    // An empty view 8 points wide keeps the text off the border; the mode set next makes it show
    // whether or not the field is being edited.
    contactTextField_->setLeftView(View::make(Rect {0, 0, 8, 10}));
    contactTextField_->setLeftViewMode(TextFieldViewMode::Always);
    contactTextField_->setDelegate(weakAs<TextFieldDelegate>());
    scrollView_->addSubview(contactTextField_);
    submitButton_ = Button::make(Rect {20, 266, width - 40, 40});
    // A one-point image of the colour, stretched over the button, serves as its background in the
    // normal state.
    submitButton_->setBackgroundImage(
        KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect {0, 0, 1, 1}), ControlStateNormal);
    submitButton_->setTitle(std::string("提交"), ControlStateNormal);
    submitButton_->setTitleColor(Color::white(), ControlStateNormal);
    submitButton_->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->submitFeedback();
        },
        ControlEventTouchUpInside, this);
    scrollView_->addSubview(submitButton_);
}

void KestoSettingsFeedbackViewCTL::viewWillAppear(bool animated)
{
    KestoVCL::viewWillAppear(animated);
    viewWillAppearDeal(*this, animated);
}

// Moves the form up by 90 points or back to the top. The rectangle asked for is as high as the
// scroll view, so its top becomes the scroll position. The content is made 120 points higher than
// the frame to leave room for that: with a frame of 504 the content is 624, and the rectangle from
// 90 to 594 fits. Before viewDidLoad there is no scroll view and the call does nothing.
void KestoSettingsFeedbackViewCTL::scrollTop(bool up)
{
    if (!scrollView_) return;
    const double width = view()->bounds().size.width;
    const double height = scrollView_->frame().size.height;
    scrollView_->setContentSize(Size {width, height + 120});
    scrollView_->scrollRectToVisible(Rect {0, up ? 90.0 : 0.0, width, height}, true);
}

// Giving up the contact field also runs textFieldShouldEndEditing, which asks for the same top
// position once more.
void KestoSettingsFeedbackViewCTL::hideKeyboard()
{
    scrollTop(false);
    contactTextField_->resignFirstResponder();
    feedbackTextView_->resignFirstResponder();
}

void KestoSettingsFeedbackViewCTL::showAlert(const std::string& title)
{
    AlertView::make(title, std::nullopt, {}, std::string("确定"))->show();
}

// Checks in two steps. An empty input is reported while the keyboard is still up, so the person
// can go on typing; only a form with both inputs filled puts the keyboard away and goes on to the
// length check.
void KestoSettingsFeedbackViewCTL::submitFeedback()
{
    scrollTop(false);
    const std::string content = trimWhitespaceAndNewlines(feedbackTextView_->text());
    const std::string contact = trimWhitespaceAndNewlines(contactTextField_->text());
    // This condition repeats the first two refusals of checkForm exactly, which is why its result
    // can be dereferenced without a test. A condition added here but not there would dereference
    // an empty optional.
    if (content.empty() || content == placeholderText || contact.empty()) {
        showAlert(*checkForm(content, contact));
        return;
    }
    contactTextField_->resignFirstResponder();
    feedbackTextView_->resignFirstResponder();
    // Only the length can still be refused at this point, for instance a trimmed text of 201 units
    // that did not come in through the typing check.
    if (auto refused = checkForm(content, contact)) {
        showAlert(*refused);
        return;
    }
    // Stays up until one of the two reply methods hides it, so each way a request can end has to
    // reach one of them.
    showPopupLoadingView(*this, std::string("提交中..."), false);
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto header = model.getHeaderVo();
    auto params = Value::dictionary({{"contact", Value(contact)}, {"content", Value(content)}});
    // Points into params, so what is set through it becomes part of the value posted below; params
    // has to stay alive while it is used.
    auto* dict = params.dictionary();
    // Details that are not known are left out of the form instead of being sent empty. The same
    // goes for the user name when nobody is signed in or the id is empty.
    if (header && header->phoneModel) dict->setObject("platform", Value(*header->phoneModel));
    if (model.currentVersion()) dict->setObject("version", Value(*model.currentVersion()));
    if (header && header->appName) dict->setObject("product", Value(*header->appName));
    if (header) dict->setObject("headervo", Value(header));
    if (const auto& user = model.user(); user && user->userId && !user->userId->empty())
        dict->setObject("username", Value(*user->userId));
    feedbackApi_->feedbackV2(params);
}

// Text equal to the placeholder counts as no text, as in checkForm, and is removed before typing
// starts. The box is near the top of the form, so the form goes back down in case the contact
// field had lifted it.
bool KestoSettingsFeedbackViewCTL::textViewShouldBeginEditing(TextView& view)
{
    if (view.text() == placeholderText) view.setText(std::string());
    scrollTop(false);
    return true;
}

bool KestoSettingsFeedbackViewCTL::textViewShouldChangeTextInRange(TextView& view, Range range, std::string_view replacement)
{
    // The length the text would have after the change. With 199 units, typing two more gives 201
    // and the whole insertion is refused; with 200 units, replacing two selected ones by a
    // two-unit emoji gives 200 and passes. Adding before subtracting keeps the unsigned value from
    // wrapping for a range inside the text.
    const std::size_t length = utf16Length(view.text()) + utf16Length(replacement) - range.length;
    if (length <= contentLimit) {
        view.setTextColor(Color::black());
        return true;
    }
    // Here the words are the alert's message and it has no title, unlike the alerts of showAlert,
    // which have only a title.
    AlertView::make(std::nullopt, std::string("字数不能超过200字"), {}, std::string("确定"))->show();
    return false;
}

bool KestoSettingsFeedbackViewCTL::textFieldShouldBeginEditing(TextField&)
{
    // The contact field lies at 167 in the form; lifted, it shows 77 points below the top of the
    // scroll view.
    scrollTop(true);
    return true;
}

// Runs whenever the field gives up the focus, so the lift is undone however editing ends. It never
// refuses.
bool KestoSettingsFeedbackViewCTL::textFieldShouldEndEditing(TextField&)
{
    scrollTop(false);
    return true;
}

// The field lets go before the form is checked, so after a refusal by this route it is no longer
// being edited, while a refusal from the button leaves the focus where it was.
bool KestoSettingsFeedbackViewCTL::textFieldShouldReturn(TextField& field)
{
    field.resignFirstResponder();
    scrollTop(false);
    submitFeedback();
    return true;
}

// Any status other than 0 is a refusal by the server. The inputs are emptied only on success, but
// the screen is popped after either answer.
void KestoSettingsFeedbackViewCTL::feedbackV2Finish(const Value& reply)
{
    hidePopupLoadingView(*this);
    if (reply["status"].intValue() != 0) {
        showFailTip(*this, std::string("提交失败，请重试"));
    } else {
        feedbackTextView_->setText(std::string());
        contactTextField_->setText(std::string());
        showSuccessTip(*this, std::string("提交成功"));
    }
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// The screen is not popped and the inputs are not touched, so the same text can be submitted
// again.
void KestoSettingsFeedbackViewCTL::didNetworkError(const DictionaryPtr& info)
{
    KestoVCL::didNetworkError(info);
    hidePopupLoadingView(*this);
}
