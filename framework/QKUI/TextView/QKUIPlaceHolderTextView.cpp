/*
 * Lays a label behind the text and switches its alpha between 1 and 0 as the text becomes empty or
 * not. The label is made while drawing, so a new placeholder string reaches it only at the next
 * drawing. Typed changes arrive by notification and changes from code through setText; both end in
 * textChanged.
 */
#include "framework/QKUI/TextView/QKUIPlaceHolderTextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<QKUIPlaceHolderTextView> QKUIPlaceHolderTextView::make(const Rect& frame)
{
    auto view = makeShared<QKUIPlaceHolderTextView>(frame);
    // A strong capture would let the observer keep its own view alive, and the destructor that
    // removes it would never run.
    std::weak_ptr<QKUIPlaceHolderTextView> weakView = view;
    NotificationCenter::defaultCenter().addObserver(
        view, TextViewTextDidChangeNotification, nullptr, [weakView](const Notification&) {
            if (auto self = weakView.lock()) self->textChanged();
        });
    return view;
}

QKUIPlaceHolderTextView::QKUIPlaceHolderTextView(MakeKey key, const Rect& frame)
    : TextView(key, frame)
{
}

QKUIPlaceHolderTextView::~QKUIPlaceHolderTextView()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void QKUIPlaceHolderTextView::setText(std::optional<std::string> text)
{
    TextView::setText(std::move(text));
    textChanged();
}

void QKUIPlaceHolderTextView::textChanged()
{
    if (placeholder_.empty()) return;
    if (auto label = viewWithTag(kPlaceHolderLabelTag)) label->setAlpha(text().empty() ? 1 : 0);
}

void QKUIPlaceHolderTextView::drawRect(Canvas& canvas, const Rect& rect)
{
    if (!placeholder_.empty()) {
        auto label = placeHolderLabel();
        if (!label) {
            // 8 is left free on both sides, so a view 300 wide gives a label 284 wide; sizeToFit
            // sets the height.
            label = Label::make(Rect::make(8, 8, bounds().size.width - 16, 0));
            label->setLineBreakMode(LineBreakMode::WordWrap);
            label->setNumberOfLines(0);
            label->setFont(font());
            label->setBackgroundColor(Color::clear());
            label->setTextColor(placeholderColor_);
            label->setAlpha(0);
            label->setTag(kPlaceHolderLabelTag);
            addSubview(label);
            placeHolderLabel_ = label;
        }
        // Text is renewed at each drawing; font and colour stay as they were when the label was
        // made.
        label->setText(placeholder_);
        label->sizeToFit();
        sendSubviewToBack(label.get());
        if (text().empty()) label->setAlpha(1);
    }
    TextView::drawRect(canvas, rect);
}
