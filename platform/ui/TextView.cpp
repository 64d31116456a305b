/*
 * Lays out, scrolls and draws wrapped text on top of EditableText, passing its editing callbacks
 * on to the delegate. Content size comes from laying out the text unless one was set, and it
 * limits the scroll offset, which drawing subtracts from the text's position. A touch either drags
 * that offset or, if it never became a drag, starts editing when it ends inside the view.
 */
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Canvas.h"
#include "platform/ui/Touch.h"

namespace platform {

namespace {
constexpr TextEditingNotifications viewNotifications {TextViewTextDidBeginEditingNotification,
    TextViewTextDidChangeNotification, TextViewTextDidEndEditingNotification};
}

std::shared_ptr<TextView> TextView::make(const Rect& frame)
{
    return makeShared<TextView>(frame);
}

TextView::TextView(MakeKey key)
    : EditableText(key, viewNotifications, Font::systemFont(12))
{
}

TextView::TextView(MakeKey key, const Rect& frame)
    : EditableText(key, frame, viewNotifications, Font::systemFont(12))
{
    setBackgroundColor(Color::white());
}

void TextView::setEditable(bool editable)
{
    editable_ = editable;
    // editable_ is already false here, so callbacks run by the resignation see the new state.
    if (!editable && isEditing()) resignFirstResponder();
}

bool TextView::shouldBeginEditing()
{
    auto d = delegate();
    return !d || d->textViewShouldBeginEditing(*this);
}

bool TextView::shouldEndEditing() const
{
    auto d = delegate();
    return !d || d->textViewShouldEndEditing(const_cast<TextView&>(*this));
}

bool TextView::shouldChangeText(Range range, std::string_view replacement)
{
    auto d = delegate();
    return !d || d->textViewShouldChangeTextInRange(*this, range, replacement);
}

void TextView::didBeginEditing()
{
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
}

void TextView::didEndEditing()
{
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
}

void TextView::didChangeText()
{
    // Scrolls to the end before telling the delegate, which therefore sees the new offset and can
    // still change it.
    if (isEditing() && maximumOffset() > 0) setContentOffset({0, maximumOffset()});
    if (auto d = delegate()) d->textViewDidChange(*this);
}

void TextView::didChangeSelection()
{
    if (auto d = delegate()) d->textViewDidChangeSelection(*this);
}

TextLayout TextView::layout(std::string_view text, double width, Color color) const
{
    ParagraphStyle style;
    style.alignment = textAlignment();
    style.lineBreakMode = LineBreakMode::WordWrap;
    return TextLayout(text, font(), {std::max(0.0, width), kUnbounded}, style, color);
}

Size TextView::sizeForWidth(double width) const
{
    // Text wraps within the width less the side insets: 200 leaves 190 by default. Empty text
    // still counts as one line, so a line height of 13.8 gives 14 plus 16, or 30.
    Size laidOut = layout(displayedText(), width - inset_.left - inset_.right, textColor()).size();
    return {width, std::max(laidOut.height, std::ceil(font().lineHeight())) + inset_.top + inset_.bottom};
}

Size TextView::contentSize() const
{
    return setContentSize_ ? *setContentSize_ : sizeForWidth(bounds().size.width);
}

void TextView::setContentSize(Size size)
{
    setContentSize_ = size;
    // Setting the current offset again clamps it to the new limit, as smaller content may no
    // longer reach that far.
    setContentOffset(offset_);
}

double TextView::maximumOffset() const
{
    // Without a set content size, each call lays out the whole text again. Content shorter than
    // the view gives 0, meaning no scrolling.
    return std::max(0.0, contentSize().height - bounds().size.height);
}

void TextView::setContentOffset(Point offset)
{
    // Scrolling is vertical only, so x is dropped. With content 300 high in a view of 100, a y of
    // 250 becomes 200.
    const Point clamped {0, std::clamp(offset.y, 0.0, maximumOffset())};
    if (clamped == offset_) return;
    offset_ = clamped;
    setNeedsDisplay();
}

Size TextView::sizeThatFits(Size size) const
{
    return sizeForWidth(size.width > 0 ? size.width : bounds().size.width);
}

void TextView::drawRect(Canvas& canvas, const Rect&)
{
    bool showsPlaceholder = text().empty();
    if (showsPlaceholder && !placeholder()) return;
    Rect area = bounds().inset(inset_);
    TextLayout laidOut = layout(showsPlaceholder ? *placeholder() : displayedText(), area.size.width,
        showsPlaceholder ? placeholderColor() : textColor());
    if (offset_.y == 0) return laidOut.draw(canvas, area);
    canvas.save();
    canvas.clipToRect(bounds());
    area.origin.y -= offset_.y;
    // The area grows to the full text height, so lines scrolled into view still fall inside it;
    // the clip hides the rest.
    area.size.height = std::max(area.size.height, laidOut.size().height);
    laidOut.draw(canvas, area);
    canvas.restore();
}

void TextView::touchesBegan(const TouchSet& touches)
{
    dragged_ = false;
    if (!touches.empty()) dragStartY_ = touches.front()->locationInView(this).y;
    dragStartOffset_ = offset_.y;
    View::touchesBegan(touches);
}

void TextView::touchesMoved(const TouchSet& touches)
{
    if (!touches.empty() && maximumOffset() > 0) {
        const double moved = touches.front()->locationInView(this).y - dragStartY_;
        // Movement up to 4 points still counts as a tap. Once past that, the drag continues even
        // if the finger returns to its start.
        if (dragged_ || std::abs(moved) > 4) {
            dragged_ = true;
            // Computed from the offset at touch-down, so rounding or clamping never accumulates:
            // from 50, a finger moved up by 20 gives 70.
            setContentOffset({0, dragStartOffset_ - moved});
            return;
        }
    }
    View::touchesMoved(touches);
}

void TextView::touchesEnded(const TouchSet& touches)
{
    // The end of a drag is consumed here, so scrolling does not bring up the keyboard.
    if (dragged_) {
        dragged_ = false;
        return;
    }
    if (!touches.empty() && bounds().contains(touches.front()->locationInView(this)) && !isEditing()) {
        becomeFirstResponder();
        return;
    }
    View::touchesEnded(touches);
}

} // namespace platform
