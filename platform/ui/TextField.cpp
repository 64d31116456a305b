#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/Touch.h"

namespace platform {

std::shared_ptr<TextField> TextField::make(const Rect& frame)
{
    return makeShared<TextField>(frame);
}

TextField::TextField(MakeKey key, const Rect& frame)
    : Control(key, frame)
{
    setOpaque(false);
}

TextField::~TextField() = default;

void TextField::setText(std::optional<std::string> text)
{
    text_ = text.value_or("");
    selection_ = {utf16Length(text_), 0};
    setNeedsDisplay();
}

void TextField::setPlaceholder(std::optional<std::string> placeholder)
{
    placeholder_ = std::move(placeholder);
    setNeedsDisplay();
}

void TextField::setFont(Font font)
{
    font_ = font;
    setNeedsDisplay();
}

void TextField::setTextColor(Color color)
{
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setPlaceholderColor(Color color)
{
    placeholderColor_ = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    borderStyle_ = style;
    setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure)
{
    secure_ = secure;
    setNeedsDisplay();
}

void TextField::setLeftView(std::shared_ptr<View> view)
{
    if (leftView_ && leftView_->superviewPointer() == this) leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    updateSideViews();
}

void TextField::setLeftViewMode(TextFieldViewMode mode)
{
    leftViewMode_ = mode;
    updateSideViews();
}

void TextField::setRightView(std::shared_ptr<View> view)
{
    if (rightView_ && rightView_->superviewPointer() == this) rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    updateSideViews();
}

void TextField::setRightViewMode(TextFieldViewMode mode)
{
    rightViewMode_ = mode;
    updateSideViews();
}

bool TextField::shows(const std::shared_ptr<View>& view, TextFieldViewMode mode) const
{
    if (!view) return false;
    switch (mode) {
    case TextFieldViewMode::Never:
        return false;
    case TextFieldViewMode::WhileEditing:
        return editing_;
    case TextFieldViewMode::UnlessEditing:
        return !editing_;
    case TextFieldViewMode::Always:
        return true;
    }
    return false;
}

void TextField::updateSideViews()
{
    for (auto [view, mode] : {std::pair {leftView_, leftViewMode_}, std::pair {rightView_, rightViewMode_}}) {
        if (!view) continue;
        if (shows(view, mode)) {
            if (view->superviewPointer() != this) addSubview(view);
        } else if (view->superviewPointer() == this) {
            view->removeFromSuperview();
        }
    }
    layoutSubviews();
}

void TextField::setSelectedRange(Range range)
{
    std::size_t length = utf16Length(text_);
    std::size_t start = std::min(range.location, length);
    selection_ = {start, std::min(range.length, length - start)};
}

bool TextField::replace(Range range, std::string_view replacement)
{
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) {
        if (!d->textFieldShouldChangeCharactersInRange(*this, range, replacement)) return false;
    }
    text_ = textediting::replacingRange(text_, range, replacement);
    setSelectedRange({range.location + utf16Length(replacement), 0});
    textChanged();
    return true;
}

void TextField::textChanged()
{
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventEditingChanged);
    NotificationCenter::defaultCenter().postNotificationName(
        TextFieldTextDidChangeNotification, sharedAs<TextField>());
}

bool TextField::insertText(std::string_view text)
{
    if (!isEnabled() || text.empty()) return false;
    setSelectedRange(selection_);
    return replace(selection_, text);
}

bool TextField::deleteBackward()
{
    if (!isEnabled()) return false;
    setSelectedRange(selection_);
    Range range
        = selection_.length > 0 ? selection_ : textediting::characterRangeBefore(text_, selection_.location);
    if (range.length == 0) return false;
    return replace(range, "");
}

void TextField::returnKeyPressed()
{
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) {
        if (!d->textFieldShouldReturn(*this)) return;
    }
    bool listened = allControlEvents() & ControlEventEditingDidEndOnExit;
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    if (listened) resignFirstResponder();
}

void TextField::clearText()
{
    if (text_.empty()) return;
    if (auto d = delegate()) {
        if (!d->textFieldShouldClear(*this)) return;
    }
    text_.clear();
    selection_ = {};
    textChanged();
}

std::string TextField::displayedText() const
{
    return secure_ ? textediting::bullets(text_) : text_;
}

bool TextField::canBecomeFirstResponder() const
{
    return isEnabled();
}

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) {
        if (!d->textFieldShouldBeginEditing(*this)) return false;
    }
    {
        textediting::KeyboardHandOver handOver;
        if (!Control::becomeFirstResponder()) return false;
    }
    editing_ = true;
    if (clearsOnBeginEditing_) text_.clear();
    selection_ = {utf16Length(text_), 0};
    updateSideViews();
    keyboard::show(inputAccessoryView_ ? inputAccessoryView_->frame().size.height : 0);
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    NotificationCenter::defaultCenter().postNotificationName(
        TextFieldTextDidBeginEditingNotification, sharedAs<TextField>());
    setNeedsDisplay();
    return true;
}

bool TextField::canResignFirstResponder() const
{
    auto d = delegate_.lock();
    return !d || d->textFieldShouldEndEditing(const_cast<TextField&>(*this));
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    if (!Control::resignFirstResponder()) return false;
    editing_ = false;
    updateSideViews();
    if (!textediting::KeyboardHandOver::active()) keyboard::hide();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    NotificationCenter::defaultCenter().postNotificationName(
        TextFieldTextDidEndEditingNotification, sharedAs<TextField>());
    setNeedsDisplay();
    return true;
}

Rect TextField::borderRectForBounds(const Rect& bounds) const
{
    return bounds;
}

Rect TextField::leftViewRectForBounds(const Rect& bounds) const
{
    if (!leftView_) return Rect::zero();
    Size size = leftView_->frame().size;
    return Rect::make(
        bounds.origin.x, bounds.origin.y + (bounds.size.height - size.height) / 2, size.width, size.height);
}

Rect TextField::rightViewRectForBounds(const Rect& bounds) const
{
    if (!rightView_) return Rect::zero();
    Size size = rightView_->frame().size;
    return Rect::make(bounds.maxX() - size.width, bounds.origin.y + (bounds.size.height - size.height) / 2,
        size.width, size.height);
}

Rect TextField::textRectForBounds(const Rect& bounds) const
{
    double inset = borderStyle_ == TextBorderStyle::None ? 0 : 7;
    Rect r = bounds.inset(EdgeInsets::make(0, inset, 0, inset));
    if (shows(leftView_, leftViewMode_)) {
        double w = leftViewRectForBounds(bounds).maxX() - bounds.origin.x;
        r.origin.x = std::max(r.origin.x, bounds.origin.x + w);
        r.size.width = bounds.maxX() - inset - r.origin.x;
    }
    if (shows(rightView_, rightViewMode_)) r.size.width = rightViewRectForBounds(bounds).minX() - r.origin.x;
    r.size.width = std::max(0.0, r.size.width);
    return r;
}

Rect TextField::placeholderRectForBounds(const Rect& bounds) const
{
    return textRectForBounds(bounds);
}

Rect TextField::editingRectForBounds(const Rect& bounds) const
{
    return textRectForBounds(bounds);
}

Size TextField::sizeThatFits(Size) const
{
    std::string shown = text_.empty() ? placeholder_.value_or("") : displayedText();
    Size text = sizeWithFont(shown.empty() ? " " : shown, font_);
    double inset = borderStyle_ == TextBorderStyle::None ? 0 : 14;
    return {text.width + inset, std::max(text.height, font_.lineHeight())};
}

void TextField::layoutSubviews()
{
    if (shows(leftView_, leftViewMode_)) leftView_->setFrame(leftViewRectForBounds(bounds()));
    if (shows(rightView_, rightViewMode_)) rightView_->setFrame(rightViewRectForBounds(bounds()));
}

void TextField::drawRect(Canvas& canvas, const Rect&)
{
    if (borderStyle_ != TextBorderStyle::None) {
        canvas.setStrokeColor(Color::make(0.75, 0.75, 0.75, 1));
        canvas.setLineWidth(1);
        canvas.beginPath();
        canvas.addRoundedRect(borderRectForBounds(bounds()).inset(0.5, 0.5),
            borderStyle_ == TextBorderStyle::RoundedRect ? 5 : 0);
        canvas.strokePath();
    }
    bool placeholder = text_.empty();
    if (placeholder && !placeholder_) return;
    std::string shown = placeholder ? *placeholder_ : displayedText();
    Rect area = placeholder ? placeholderRectForBounds(bounds())
                            : (editing_ ? editingRectForBounds(bounds()) : textRectForBounds(bounds()));
    ParagraphStyle style;
    style.alignment = alignment_;
    style.lineBreakMode = LineBreakMode::Clip;
    style.numberOfLines = 1;
    TextLayout layout(
        shown, font_, {area.size.width, kUnbounded}, style, placeholder ? placeholderColor_ : textColor_);
    double height = layout.exactSize().height;
    layout.draw(canvas,
        Rect::make(area.origin.x, area.origin.y + (area.size.height - height) / 2, area.size.width, height));
}

void TextField::touchesEnded(const TouchSet& touches)
{
    bool inside = !touches.empty() && bounds().contains(touches.front()->locationInView(this));
    Control::touchesEnded(touches);
    if (inside && isEnabled() && !editing_) becomeFirstResponder();
}

} // namespace platform
