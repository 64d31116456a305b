/*
 * Moves and resizes an input bar inside its superview in answer to three things: a tap on the
 * panel button, a change in the text's height, and keyboard notifications. They share the mode and
 * keyboard flags, the last keyboard height, and viewOriginY_, the position the bar returns to when
 * the keyboard hides. Positions are counted from the superview's bottom, so the bar needs a parent
 * before they mean anything. Setup is split in two, because the weak pointers that the handlers
 * capture can be taken only once a shared pointer owns the bar.
 */
#include "framework/QKSDK/QKIM/iphone/Views/QKIMEditMessageView.h"

#include <algorithm>

#include "framework/Core/QKURLCache.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKUI/TextView/QKUIPlaceHolderTextView.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

using platform::Color;
using platform::Rect;

namespace {

// Prefers the keyboard's end frame and falls back to the bounds entry. With neither in the
// notification the height is 0.
double keyboardHeight(const platform::Notification& n)
{
    auto frame = n.userInfo[platform::KeyboardFrameEndUserInfoKey].objectAs<platform::RectValue>();
    if (!frame) frame = n.userInfo[platform::KeyboardBoundsUserInfoKey].objectAs<platform::RectValue>();
    return frame ? frame->rect().size.height : 0;
}

double keyboardDuration(const platform::Notification& n)
{
    const auto& d = n.userInfo[platform::KeyboardAnimationDurationUserInfoKey];
    return d.isNumber() ? d.doubleValue() : platform::KeyboardAnimationDuration;
}

} // namespace

// Use this rather than the constructor alone: the button pictures, the observers and the top line
// are added by awakeFromNib.
std::shared_ptr<QKIMEditMessageView> QKIMEditMessageView::make(const Rect& frame)
{
    auto bar = platform::makeShared<QKIMEditMessageView>(frame);
    bar->awakeFromNib();
    return bar;
}

QKIMEditMessageView::QKIMEditMessageView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    // The storyboard's layout: the panel button, the text and the send button in the
    // 44-point row; the camera and album buttons in the panel below it.
    const double width = frame.size.width;
    openImageWindowButton_ = platform::Button::make(Rect::make(5, 7, 30, 30));
    // For a bar 320 points wide the text gets 218 points and ends at x = 258, five points before
    // the send button at 263.
    textView_ = QKUIPlaceHolderTextView::make(Rect::make(40, 7, width - 40 - 62, textBaseHeight));
    textView_->setFont(platform::Font::systemFont(15));
    sendButton_ = platform::Button::make(Rect::make(width - 57, 7, 52, 30));
    sendButton_->setTitle(std::string("发送"), platform::ControlStateNormal);
    sendButton_->setTitleColor(Color::white(), platform::ControlStateNormal);
    sendButton_->titleLabel()->setFont(platform::Font::systemFont(15));
    sendButton_->setBackgroundColor(Color::fromRGB(0xE63756));
    sendButton_->layer()->setCornerRadius(3);
    // These two lie below the 44-point row, inside the area that appears when switchAction makes
    // the bar 240 points high.
    tackePhotoButton_ = platform::Button::make(Rect::make(20, 64, 60, 60));
    selectPhotoButton_ = platform::Button::make(Rect::make(100, 64, 60, 60));
    // The casts give the elements one common type, which the braced list needs for the loop.
    for (const auto& v : {std::static_pointer_cast<platform::View>(openImageWindowButton_),
             std::static_pointer_cast<platform::View>(textView_),
             std::static_pointer_cast<platform::View>(sendButton_),
             std::static_pointer_cast<platform::View>(tackePhotoButton_),
             std::static_pointer_cast<platform::View>(selectPhotoButton_)})
        addSubview(v);
}

QKIMEditMessageView::~QKIMEditMessageView()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void QKIMEditMessageView::awakeFromNib()
{
    textMode_ = true;
    tackePhotoButton_->setHidden(true);
    selectPhotoButton_->setHidden(true);
    textView_->setReturnKeyType(platform::ReturnKeyType::Send);
    textView_->setKeyboardType(platform::KeyboardType::Default);
    const struct {
        platform::Button* button;
        const char* picture;
    } pictures[] = {{selectPhotoButton_.get(), "bundle://im_chat_select_photo.png"},
        {tackePhotoButton_.get(), "bundle://im_chat_take_photo.png"},
        {openImageWindowButton_.get(), "bundle://im_chat_more_btn.png"}};
    for (const auto& p : pictures) {
        p.button->setBackgroundColor(Color::clear());
        p.button->setImage(QKImage(p.picture), platform::ControlStateNormal);
    }
    // The bar owns the button, so a strong pointer in the button's handler would form a cycle and
    // the destructor would not run.
    std::weak_ptr<QKIMEditMessageView> weak = weakAs<QKIMEditMessageView>();
    openImageWindowButton_->addTarget(
        [weak](platform::Control& sender) {
            if (auto self = weak.lock()) self->switchAction(&sender);
        },
        platform::ControlEventTouchUpInside, this);
    auto& centre = platform::NotificationCenter::defaultCenter();
    centre.addObserver(shared_from_this(), platform::KeyboardWillHideNotification, nullptr,
        [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillHide(n);
        });
    // This notification also comes when a visible keyboard changes its height, so keyboardWillShow
    // has to handle a keyboard that is already up.
    centre.addObserver(shared_from_this(), platform::KeyboardWillChangeFrameNotification, nullptr,
        [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillShow(n);
        });
    platform::Transaction::begin();
    platform::Transaction::setDisableActions(true);
    lineLayer_ = platform::Layer::make();
    lineLayer_->setBackgroundColor(Color::fromRGB(0xE8E8E8));
    // The line's width is taken once, from the frame at setup. Later moves of the bar change its y
    // and height, not its width.
    lineLayer_->setFrame(Rect::make(0, 0, frame().size.width, QKIMUtils::minimumPixelHeight()));
    layer()->addSublayer(lineLayer_);
    platform::Transaction::commit();
    textView_->layer()->setCornerRadius(3);
    textView_->layer()->setBorderWidth(QKIMUtils::minimumPixelHeight());
    textView_->layer()->setBorderColor(Color::fromRGB(0xC6CBD1));
    setBackgroundColor(Color::fromRGB(0xF9F9F9));
}

// Gives 0 without a superview, which turns the positions worked out from it negative.
double QKIMEditMessageView::superHeight() const
{
    auto parent = superview();
    return parent ? parent->bounds().size.height : 0;
}

void QKIMEditMessageView::changeSwitchButtonImage()
{
    openImageWindowButton_->setImage(
        QKImage(textMode_ ? "bundle://im_chat_more_btn.png" : "bundle://im_chat_more_close_btn.png"),
        platform::ControlStateNormal);
}

// Toggles between the one-row bar and the open panel. In a parent 504 points high, opening gives y
// = 504 - 240 - 44 = 220 and closing gives 504 - 44 - 44 = 416; both leave the bar's bottom at
// 460, just above the 44-point navigator bar.
void QKIMEditMessageView::switchAction(const platform::View* sender)
{
    // Has to be read before textMode_ is flipped below, since it picks the height of the mode
    // being entered.
    const double height = textMode_ ? panelHeight : navigatorHeight;
    Rect text = textView_->frame();
    text.size.height = textBaseHeight;
    textView_->setFrame(text);
    viewOriginY_ = superHeight() - height - navigatorHeight;
    textMode_ = !textMode_;
    tackePhotoButton_->setHidden(textMode_);
    selectPhotoButton_->setHidden(textMode_);
    if (sender) {
        Rect target = frame();
        target.origin.y = viewOriginY_;
        target.size.height = height;
        std::weak_ptr<QKIMEditMessageView> weak = weakAs<QKIMEditMessageView>();
        View::animate(
            0.3,
            [weak, target] {
                if (auto self = weak.lock()) self->setFrame(target);
            },
            [weak](bool) {
                // The picture changes once the animation ends and follows textMode_ as it stands
                // then.
                if (auto self = weak.lock()) self->changeSwitchButtonImage();
            });
        // Comes after viewOriginY_ is set, because the hide notification that may follow sends the
        // bar to that position.
        hideKeyboard();
    } else {
        changeSwitchButtonImage();
    }
    auto d = delegate();
    if (d && d->respondsToClickSwitchAction()) d->clickSwitchAction();
}

// Fits the text view to its present text plus a piece about to be added; the piece is measured,
// not inserted. From a height of 30, a measure of 54 gives 54 and a measure of 90 stops at the
// limit of 60.
void QKIMEditMessageView::resetSizeAppendText(const std::optional<std::string>& appended)
{
    const std::string text = textView_->text() + appended.value_or("");
    platform::Size measured;
    if (!text.empty())
        measured = platform::sizeWithFont(
            text, textView_->font(), {textView_->frame().size.width - 10, platform::kUnbounded});
    const double current = textView_->frame().size.height;
    const double h = measured.height;
    Rect frame = textView_->frame();
    // The second test ends the growth at the limit. Without it, a long text would set the same
    // frames again at each change.
    if (h > current && current < maxTextHeight) {
        frame.size.height = std::min(maxTextHeight, h);
        textView_->setFrame(frame);
        // The bar's height follows the text view's, so this call has to come after the new text
        // frame is set.
        resetFrame();
    } else if (h < current) {
        // Texts measuring under 30 points come here as well and are held at 30, so resetFrame
        // still puts the bar back in place.
        frame.size.height = std::max(textBaseHeight, std::min(maxTextHeight, h));
        textView_->setFrame(frame);
        resetFrame();
    }
    // A text taller than the view scrolls inside it.
    textView_->setContentSize({measured.width, measured.height + 20});
}

// Keeps the bar's bottom fixed while its height changes. In a parent of 504 with a keyboard of 216
// and a text of 30, the bar is 44 high at y = 244 and ends at 288, where the keyboard starts. The
// navigator bar's 44 points count only while the keyboard is down.
void QKIMEditMessageView::resetFrame()
{
    Rect bar = frame();
    const double text = textView_->frame().size.height;
    bar.size.height = text + margin;
    bar.origin.y = keyboardDisplayed_ ? superHeight() - refundKeyboardHeight_ - text - margin
                                      : superHeight() - text - margin - navigatorHeight;
    setFrame(bar);
}

void QKIMEditMessageView::keyboardWillShow(const platform::Notification& notification)
{
    refundKeyboardHeight_ = keyboardHeight(notification);
    if (!keyboardDisplayed_) {
        // Runs while keyboardDisplayed_ is still false, so that resetFrame works out the resting
        // position and the next line saves that one. With the flag set earlier, the bar would
        // return to a raised position when the keyboard hides.
        resetSizeAppendText(std::nullopt);
        viewOriginY_ = frame().origin.y;
        keyboardDisplayed_ = true;
        Rect target = frame();
        // The resting position already includes the navigator bar's height, which the keyboard
        // covers, so it is added back: 416 - 216 + 44 = 244, the same place resetFrame gives.
        target.origin.y = target.origin.y - refundKeyboardHeight_ + navigatorHeight;
        std::weak_ptr<QKIMEditMessageView> weak = weakAs<QKIMEditMessageView>();
        View::animate(keyboardDuration(notification), [weak, target] {
            if (auto self = weak.lock()) self->setFrame(target);
        });
    } else {
        // The keyboard is already up and viewOriginY_ is left alone, so the saved resting position
        // survives a change of keyboard height.
        Rect bar = frame();
        bar.origin.y = superHeight() - refundKeyboardHeight_ - navigatorHeight;
        setFrame(bar);
    }
}

void QKIMEditMessageView::keyboardWillHide(const platform::Notification& notification)
{
    // A hide without an earlier show is ignored, as viewOriginY_ may not have been saved for it.
    if (!keyboardDisplayed_) return;
    refundKeyboardHeight_ = 0;
    keyboardDisplayed_ = false;
    Rect text = textView_->frame();
    text.size.height = textBaseHeight;
    textView_->setFrame(text);
    // A scrolled text goes back to its start, since the view is one line high again.
    textView_->setContentOffset({0, 0});
    Rect target = frame();
    target.origin.y = viewOriginY_;
    std::weak_ptr<QKIMEditMessageView> weak = weakAs<QKIMEditMessageView>();
    View::animate(keyboardDuration(notification), [weak, target] {
        if (auto self = weak.lock()) self->setFrame(target);
    });
}

// Gives up the focus and nothing more; the bar comes down when keyboardWillHide receives the
// notification.
void QKIMEditMessageView::hideKeyboard()
{
    textView_->resignFirstResponder();
}
