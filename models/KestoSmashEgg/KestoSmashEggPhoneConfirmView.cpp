/*
 * Builds the phone number form and switches it between its states. showLoading() and hideLoading()
 * block and free the input, while showError() and hideError() change the card's height together
 * with two lines of text; the two pairs are independent. A tap on the button only tells the
 * delegate: nothing here checks the number or sends it.
 */
#include "models/KestoSmashEgg/KestoSmashEggPhoneConfirmView.h"

#include "framework/QKUI/Button/QKVLoadingButton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoSmashEgg/KestoSmashEggDialogs.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"

using namespace platform;

std::shared_ptr<KestoSmashEggPhoneConfirmView> KestoSmashEggPhoneConfirmView::make()
{
    auto view = makeShared<KestoSmashEggPhoneConfirmView>();
    KestoSmashEggDialog::onTap(*view->submitBtn(), view, &KestoSmashEggPhoneConfirmView::submitPhoneClicked);
    return view;
}

KestoSmashEggPhoneConfirmView::KestoSmashEggPhoneConfirmView(MakeKey key)
    : View(key, Rect::make(0, 0, 270, normalHeight))
{
    KestoSmashEggDialog::paintCard(*this);
    KestoSmashEggDialog::label(
        *this, Rect::make(0, 14, 270, 22), 16, 0x333333, std::string("请留下手机号，方便我们联系您"));
    auto field = TextField::make(Rect::make(25, 50, 220, 36));
    field->setPlaceholder(std::string("请输入11位手机号码"));
    field->setKeyboardType(KeyboardType::NumberPad);
    field->layer()->setBorderWidth(1);
    field->layer()->setBorderColor(Color::fromRGB(0xE5E5E5));
    // A left inset, so the text and the placeholder keep off the border.
    field->setLeftView(View::make(Rect::make(0, 0, 8, 10)));
    field->setLeftViewMode(TextFieldViewMode::Always);
    addSubview(field);
    phoneField_ = field;
    auto button = QKVLoadingButton::make(Rect::make(25, 110, 220, 40));
    button->setTitle(std::string("提交"), ControlStateNormal);
    button->setTitleColor(Color::white(), ControlStateNormal);
    KestoUtil::resetButton(
        *button, KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect::make(0, 0, 1, 1)));
    addSubview(button);
    submitBtn_ = button;
    // This line spans 160 to 178 and the next one 182 to 200, both reaching past the normal height
    // of 176, so they are shown only on the taller card.
    statusLabel_ = KestoSmashEggDialog::label(
        *this, Rect::make(0, 160, 270, 18), 12, 0xE63955, std::string("提交失败，请稍后再试"));
    serviceCallLabel_ = KestoSmashEggDialog::label(
        *this, Rect::make(0, 182, 270, 18), 12, 0x999999, std::string("如有疑问请联系客服"));
    // Must come after both labels are stored, since it reaches them through the weak references.
    hideError();
}

void KestoSmashEggPhoneConfirmView::submitPhoneClicked()
{
    if (auto listener = delegate()) listener->submitBtnClicked(*this);
}

// With touches off, the button cannot submit again while it is turning.
void KestoSmashEggPhoneConfirmView::showLoading()
{
    if (auto button = submitBtn()) button->startAnimating();
    if (auto field = phoneField()) {
        field->resignFirstResponder();
        field->setUserInteractionEnabled(false);
    }
    if (auto button = submitBtn()) button->setUserInteractionEnabled(false);
}

// Gives back touches to both controls but not the keyboard, which returns when the user taps the
// field. Error lines stay as they are.
void KestoSmashEggPhoneConfirmView::hideLoading()
{
    if (auto button = submitBtn()) {
        button->stopAnimating();
        button->setUserInteractionEnabled(true);
    }
    if (auto field = phoneField()) field->setUserInteractionEnabled(true);
}

// Only the height changes and the origin stays, so the card grows downwards: at y 100 its bottom
// edge moves from 276 to 314.
void KestoSmashEggPhoneConfirmView::setHeight(double height)
{
    Rect f = frame();
    f.size.height = height;
    setFrame(f);
}

// Leaves the loading state alone, so after a failed submit hideLoading() is needed too before the
// user can try again.
void KestoSmashEggPhoneConfirmView::showError()
{
    setHeight(errorHeight);
    if (auto label = statusLabel()) label->setHidden(false);
    if (auto label = serviceCallLabel()) label->setHidden(false);
}

void KestoSmashEggPhoneConfirmView::hideError()
{
    setHeight(normalHeight);
    if (auto label = statusLabel()) label->setHidden(true);
    if (auto label = serviceCallLabel()) label->setHidden(true);
}
