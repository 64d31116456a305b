/*
 * Draws and runs a single-line field on top of EditableText, which calls back here for permission,
 * change and begin or end events; these are passed to the delegate and to control event listeners.
 * The view modes, the editing state and whether there is text decide which side views and clear
 * button show. The rect methods build on that: the clear button is placed against the right view,
 * and the text gets what remains. Drawing, layout and touch handling use the same rects, so they
 * agree on where things are.
 */
#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/ui/Touch.h"

namespace platform {

std::shared_ptr<TextField> TextField::make(const Rect& frame)
{
    return makeShared<TextField>(frame);
}

namespace {
constexpr TextEditingNotifications fieldNotifications {TextFieldTextDidBeginEditingNotification,
    TextFieldTextDidChangeNotification, TextFieldTextDidEndEditingNotification};
constexpr double ClearButtonSide = 19;
constexpr double ClearDiscDiameter = 14;
} // namespace

TextField::TextField(MakeKey key)
    : EditableText(key, fieldNotifications, Font::systemFont(17))
{
}

TextField::TextField(MakeKey key, const Rect& frame)
    : EditableText(key, frame, fieldNotifications, Font::systemFont(17))
{
    setOpaque(false);
}

TextField::~TextField() = default;

void TextField::setBorderStyle(TextBorderStyle style)
{
    borderStyle_ = style;
    setNeedsDisplay();
}

void TextField::setLeftView(std::shared_ptr<View> view)
{
    // The old view is removed only while it is still a child of this field; if it has since been
    // moved to another superview, it is left there.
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

void TextField::setClearButtonMode(TextFieldViewMode mode)
{
    clearButtonMode_ = mode;
    setNeedsDisplay();
}

namespace {
bool modeShows(TextFieldViewMode mode, bool editing)
{
    switch (mode) {
    case TextFieldViewMode::Never:
        return false;
    case TextFieldViewMode::WhileEditing:
        return editing;
    case TextFieldViewMode::UnlessEditing:
        return !editing;
    case TextFieldViewMode::Always:
        return true;
    }
    return false;
}
} // namespace

bool TextField::showsClearButton() const
{
    return !text().empty() && modeShows(clearButtonMode_, isEditing());
}

bool TextField::shows(const std::shared_ptr<View>& view, TextFieldViewMode mode) const
{
    return view && modeShows(mode, isEditing());
}

void TextField::updateSideViews()
{
    // The pairs hold copies of the shared pointers, so a view stays alive through its removal from
    // the hierarchy.
    for (auto [view, mode] : {std::pair {leftView_, leftViewMode_}, std::pair {rightView_, rightViewMode_}}) {
        if (!view) continue;
        if (shows(view, mode)) {
            if (view->superviewPointer() != this) addSubview(view);
        } else if (view->superviewPointer() == this) {
            view->removeFromSuperview();
        }
    }
    // Run directly, so a view that was just added has its frame before this returns.
    layoutSubviews();
}

bool TextField::shouldChangeText(Range range, std::string_view replacement)
{
    auto d = delegate();
    return !d || d->textFieldShouldChangeCharactersInRange(*this, range, replacement);
}

void TextField::didChangeText()
{
    sendActionsForControlEvents(ControlEventEditingChanged);
}

void TextField::returnKeyPressed()
{
    if (enablesReturnKeyAutomatically_ && text().empty()) return;
    // The delegate or an event listener may drop the last outside reference to the field; this one
    // keeps it alive until the method is done.
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) {
        if (!d->textFieldShouldReturn(*this)) return;
    }
    // Read before sending, so a listener that unregisters itself while handling the event still
    // ends the editing.
    bool listened = allControlEvents() & ControlEventEditingDidEndOnExit;
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    if (listened) resignFirstResponder();
}

void TextField::clearText()
{
    if (text().empty()) return;
    if (auto d = delegate()) {
        if (!d->textFieldShouldClear(*this)) return;
    }
    // The text is emptied before textEdited runs, so whatever that triggers finds the field
    // already empty.
    setText(std::nullopt);
    textEdited();
}

bool TextField::canBecomeFirstResponder() const
{
    return isEnabled();
}

bool TextField::shouldBeginEditing()
{
    auto d = delegate();
    return !d || d->textFieldShouldBeginEditing(*this);
}

bool TextField::shouldEndEditing() const
{
    auto d = delegate();
    // The delegate interface takes a mutable field, while this override has to be const.
    return !d || d->textFieldShouldEndEditing(const_cast<TextField&>(*this));
}

void TextField::editingStateChanged()
{
    // Clearing comes first because updateSideViews and the redraw should see the final text. This
    // path does not ask textFieldShouldClear.
    if (isEditing() && clearsOnBeginEditing_) setText(std::nullopt);
    updateSideViews();
    setNeedsDisplay();
}

void TextField::didBeginEditing()
{
    // The delegate hears of the start before the control event listeners do; didEndEditing keeps
    // the same order.
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
}

void TextField::didEndEditing()
{
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
}

Rect TextField::borderRectForBounds(const Rect& bounds) const
{
    return bounds;
}

Rect TextField::leftViewRectForBounds(const Rect& bounds) const
{
    if (!leftView_) return Rect::zero();
    Size size = leftView_->frame().size;
    // Flush with the left edge at the view's own size and centred vertically: a view 20 high in
    // bounds 30 high starts 5 down. Since the size is read back from the frame, repeated layouts
    // don't change it.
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

Rect TextField::clearButtonRectForBounds(const Rect& bounds) const
{
    // A visible right view pushes the button inwards. In bounds 200 wide with a right view 30
    // wide, the right limit is 170 and the button starts at x 151.
    const double right = shows(rightView_, rightViewMode_) ? rightViewRectForBounds(bounds).minX() : bounds.maxX();
    return Rect::make(right - ClearButtonSide, bounds.origin.y + (bounds.size.height - ClearButtonSide) / 2,
        ClearButtonSide, ClearButtonSide);
}

Rect TextField::textRectForBounds(const Rect& bounds) const
{
    // Example: bounds from 0 to 200 with a border, a left view 24 wide and a visible clear button.
    // The inset gives x 7 and width 186, the left view moves x to 24 and the width to 169, and the
    // button, starting at 181, cuts the width to 157.
    double inset = borderStyle_ == TextBorderStyle::None ? 0 : 7;
    Rect r = bounds.inset(EdgeInsets::make(0, inset, 0, inset));
    if (shows(leftView_, leftViewMode_)) {
        double w = leftViewRectForBounds(bounds).maxX() - bounds.origin.x;
        // A left view narrower than the border inset does not pull the text closer to the border.
        r.origin.x = std::max(r.origin.x, bounds.origin.x + w);
        r.size.width = bounds.maxX() - inset - r.origin.x;
    }
    if (shows(rightView_, rightViewMode_)) r.size.width = rightViewRectForBounds(bounds).minX() - r.origin.x;
    // Comes after the right view's line and replaces its result, because the button's rect already
    // lies to the left of a visible right view.
    if (showsClearButton()) r.size.width = clearButtonRectForBounds(bounds).minX() - r.origin.x;
    // Side views wider than the field would otherwise leave a negative width.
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
    std::string shown = text().empty() ? placeholder().value_or("") : displayedText();
    // A space stands in for empty text so that the measured height is still that of a line. The 14
    // below is the 7 of textRectForBounds on both sides.
    Size size = sizeWithFont(shown.empty() ? " " : shown, font());
    double inset = borderStyle_ == TextBorderStyle::None ? 0 : 14;
    return {size.width + inset, std::max(size.height, font().lineHeight())};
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
        // The half-point inset keeps the stroke, centred on its path, inside the bounds: a path at
        // 0.5 with width 1 covers 0 to 1.
        canvas.addRoundedRect(borderRectForBounds(bounds()).inset(0.5, 0.5),
            borderStyle_ == TextBorderStyle::RoundedRect ? 5 : 0);
        canvas.strokePath();
    }
    if (showsClearButton()) {
        // A grey disc with a white cross.
        const Rect button = clearButtonRectForBounds(bounds());
        const Point c {button.midX(), button.midY()};
        const double r = ClearDiscDiameter / 2;
        canvas.setFillColor(Color::make(0.7, 0.7, 0.7, 1));
        canvas.fillEllipse(Rect::make(c.x - r, c.y - r, 2 * r, 2 * r));
        canvas.setStrokeColor(Color::white());
        canvas.setLineWidth(1.5);
        // Each arm reaches 0.45 of the radius from the centre along both axes, 3.15 for a radius
        // of 7, which keeps the cross within the disc.
        const double arm = r * 0.45;
        canvas.beginPath();
        canvas.moveTo({c.x - arm, c.y - arm});
        canvas.lineTo({c.x + arm, c.y + arm});
        canvas.moveTo({c.x + arm, c.y - arm});
        canvas.lineTo({c.x - arm, c.y + arm});
        canvas.strokePath();
    }
    bool showsPlaceholder = text().empty();
    // Leaves only after the border has been drawn, so an empty field without a placeholder still
    // shows its frame.
    if (showsPlaceholder && !placeholder()) return;
    std::string shown = showsPlaceholder ? *placeholder() : displayedText();
    Rect area = showsPlaceholder
        ? placeholderRectForBounds(bounds())
        : (isEditing() ? editingRectForBounds(bounds()) : textRectForBounds(bounds()));
    ParagraphStyle style;
    style.alignment = textAlignment();
    style.lineBreakMode = LineBreakMode::Clip;
    style.numberOfLines = 1;
    // The height is unbounded so the line is laid out in full; its exact height then serves to
    // centre it in the area.
    TextLayout layout(shown, font(), {area.size.width, kUnbounded}, style,
        showsPlaceholder ? placeholderColor() : textColor());
    double height = layout.exactSize().height;
    layout.draw(canvas,
        Rect::make(area.origin.x, area.origin.y + (area.size.height - height) / 2, area.size.width, height));
}

void TextField::touchesEnded(const TouchSet& touches)
{
    const Point point = touches.empty() ? Point {} : touches.front()->locationInView(this);
    bool inside = !touches.empty() && bounds().contains(point);
    // Decided before the base class handles the touch, since its listeners may change the text or
    // the side views and so move or hide the button. The whole 19-point square counts as a hit,
    // not just the 14-point disc.
    const bool onClear = inside && showsClearButton() && clearButtonRectForBounds(bounds()).contains(point);
    Control::touchesEnded(touches);
    if (onClear) {
        // A tap on the button only clears; it does not make the field first responder.
        clearText();
    } else if (inside && isEnabled() && !isEditing()) {
        becomeFirstResponder();
    }
}

} // namespace platform
