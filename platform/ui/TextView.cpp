#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/Touch.h"

namespace platform {

std::shared_ptr<TextView> TextView::make(const Rect& frame)
{
    return makeShared<TextView>(frame);
}

TextView::TextView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(Color::white());
}

void TextView::setText(std::optional<std::string> text)
{
    text_ = text.value_or("");
    selection_ = {utf16Length(text_), 0};
    setNeedsDisplay();
}

void TextView::setPlaceholder(std::optional<std::string> placeholder)
{
    placeholder_ = std::move(placeholder);
    setNeedsDisplay();
}

void TextView::setFont(Font font)
{
    font_ = font;
    setNeedsDisplay();
}

void TextView::setTextColor(Color color)
{
    textColor_ = color;
    setNeedsDisplay();
}

void TextView::setEditable(bool editable)
{
    editable_ = editable;
    if (!editable && editing_) resignFirstResponder();
}

void TextView::setSelectedRange(Range range)
{
    std::size_t length = utf16Length(text_);
    std::size_t start = std::min(range.location, length);
    Range clamped {start, std::min(range.length, length - start)};
    if (clamped == selection_) return;
    selection_ = clamped;
    if (auto d = delegate()) d->textViewDidChangeSelection(*this);
}

bool TextView::replace(Range range, std::string_view replacement)
{
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) {
        if (!d->textViewShouldChangeTextInRange(*this, range, replacement)) return false;
    }
    text_ = textediting::replacingRange(text_, range, replacement);
    selection_ = {std::min(range.location + utf16Length(replacement), utf16Length(text_)), 0};
    setNeedsDisplay();
    if (auto d = delegate()) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().postNotificationName(
        TextViewTextDidChangeNotification, sharedAs<TextView>());
    return true;
}

bool TextView::insertText(std::string_view text)
{
    if (!editable_ || text.empty()) return false;
    setSelectedRange(selection_);
    return replace(selection_, text);
}

bool TextView::deleteBackward()
{
    if (!editable_) return false;
    Range range
        = selection_.length > 0 ? selection_ : textediting::characterRangeBefore(text_, selection_.location);
    if (range.length == 0) return false;
    return replace(range, "");
}

std::string TextView::displayedText() const
{
    return secure_ ? textediting::bullets(text_) : text_;
}

TextLayout TextView::layout(std::string_view text, double width, Color color) const
{
    ParagraphStyle style;
    style.alignment = alignment_;
    style.lineBreakMode = LineBreakMode::WordWrap;
    return TextLayout(text, font_, {std::max(0.0, width), kUnbounded}, style, color);
}

Size TextView::contentSize() const
{
    double width = bounds().size.width;
    Size text = layout(displayedText(), width - inset_.left - inset_.right, textColor_).size();
    double lineHeight = std::ceil(font_.lineHeight());
    return {width, std::max(text.height, lineHeight) + inset_.top + inset_.bottom};
}

bool TextView::becomeFirstResponder()
{
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) {
        if (!d->textViewShouldBeginEditing(*this)) return false;
    }
    {
        textediting::KeyboardHandOver handOver;
        if (!View::becomeFirstResponder()) return false;
    }
    editing_ = true;
    selection_ = {utf16Length(text_), 0};
    if (editable_) keyboard::show(inputAccessoryView_ ? inputAccessoryView_->frame().size.height : 0);
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    NotificationCenter::defaultCenter().postNotificationName(
        TextViewTextDidBeginEditingNotification, sharedAs<TextView>());
    setNeedsDisplay();
    return true;
}

bool TextView::canResignFirstResponder() const
{
    auto d = delegate_.lock();
    return !d || d->textViewShouldEndEditing(const_cast<TextView&>(*this));
}

bool TextView::resignFirstResponder()
{
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    if (!View::resignFirstResponder()) return false;
    editing_ = false;
    if (!textediting::KeyboardHandOver::active()) keyboard::hide();
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
    NotificationCenter::defaultCenter().postNotificationName(
        TextViewTextDidEndEditingNotification, sharedAs<TextView>());
    setNeedsDisplay();
    return true;
}

Size TextView::sizeThatFits(Size size) const
{
    double width = size.width > 0 ? size.width : bounds().size.width;
    Size text = layout(displayedText(), width - inset_.left - inset_.right, textColor_).size();
    return {width, std::max(text.height, std::ceil(font_.lineHeight())) + inset_.top + inset_.bottom};
}

void TextView::drawRect(Canvas& canvas, const Rect&)
{
    bool placeholder = text_.empty();
    if (placeholder && !placeholder_) return;
    Rect area = bounds().inset(inset_);
    TextLayout laidOut = layout(placeholder ? *placeholder_ : displayedText(), area.size.width,
        placeholder ? placeholderColor_ : textColor_);
    laidOut.draw(canvas, area);
}

void TextView::touchesEnded(const TouchSet& touches)
{
    if (!touches.empty() && bounds().contains(touches.front()->locationInView(this)) && !editing_) {
        becomeFirstResponder();
        return;
    }
    View::touchesEnded(touches);
}

} // namespace platform
