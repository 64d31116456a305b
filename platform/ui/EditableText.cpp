/*
 * Holds the text, selection and composing state shared by the editable views, and raises the
 * keyboard while one of them is first responder. Typing, composing and deleting all end in
 * replace(), which asks shouldChangeText(), changes the text and caret, then reports through
 * textEdited(). setText() and unmarkText() change the text without asking or notifying. Ranges
 * count UTF-16 units, not the bytes of the stored string, so they are measured with utf16Length().
 */
#include "platform/ui/EditableText.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// Above the screens, under alerts: where the keyboard is.
constexpr double KeyboardWindowLevel = WindowLevelNormal + 1;

// The accessory view of the text being edited, on the keyboard's top edge in a window of
// its own, so it is drawn and takes touches like the rest of the screen.
struct KeyboardAccessory {
    std::shared_ptr<Window> window;
    // Going with the other singletons, the window only lets its view go.
    ~KeyboardAccessory() { release(); }

    void release()
    {
        if (!window) return;
        // A copy is walked, because removing a view changes the window's own list.
        const auto shown = window->subviews();
        for (const auto& view : shown)
            view->removeFromSuperview();
        window.reset();
    }

    void put(const std::shared_ptr<View>& accessory)
    {
        // An accessory already on show is left alone. Any other is hidden and released before the
        // new one goes up, and null just takes the old one down.
        if (window) {
            const auto& shown = window->subviews();
            if (shown.size() == 1 && shown.front() == accessory) return;
            window->setHidden(true);
            release();
        }
        if (!accessory) return;
        const Rect screen = screenBounds();
        const double height = accessory->frame().size.height;
        // The window's bottom edge meets the keyboard's top. With a screen 800 high, a keyboard of
        // 300 and an accessory of 44, it starts at y = 456.
        window = Window::make(
            Rect::make(0, screen.size.height - KeyboardHeight - height, screen.size.width, height));
        window->setWindowLevel(KeyboardWindowLevel);
        window->setBackgroundColor(Color::clear());
        accessory->removeFromSuperview();
        accessory->setFrame(Rect::make(0, 0, screen.size.width, height));
        window->addSubview(accessory);
        accessory->layoutIfNeeded();
        window->setHidden(false);
    }
};

KeyboardAccessory& keyboardAccessory()
{
    return Singleton<KeyboardAccessory>::shared();
}

} // namespace

template <typename Base>
EditableText<Base>::EditableText(Object::MakeKey key, TextEditingNotifications names, Font font)
    : Base(key)
    , names_(names)
    , font_(font)
{
}

template <typename Base>
EditableText<Base>::EditableText(
    Object::MakeKey key, const Rect& frame, TextEditingNotifications names, Font font)
    : Base(key, frame)
    , names_(names)
    , font_(font)
{
}

template <typename Base> void EditableText<Base>::setText(std::optional<std::string> text)
{
    // No text is stored as empty text. The caret goes to the end, so a selection in the old text
    // can't point past the new one.
    text_ = text.value_or("");
    selection_ = {utf16Length(text_), 0};
    this->setNeedsDisplay();
}

template <typename Base> void EditableText<Base>::setPlaceholder(std::optional<std::string> placeholder)
{
    placeholder_ = std::move(placeholder);
    this->setNeedsDisplay();
}

template <typename Base> void EditableText<Base>::setFont(Font font)
{
    font_ = font;
    this->setNeedsDisplay();
}

template <typename Base> void EditableText<Base>::setTextColor(Color color)
{
    textColor_ = color;
    this->setNeedsDisplay();
}

template <typename Base> void EditableText<Base>::setPlaceholderColor(Color color)
{
    placeholderColor_ = color;
    this->setNeedsDisplay();
}

template <typename Base> void EditableText<Base>::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    this->setNeedsDisplay();
}

template <typename Base> void EditableText<Base>::setSecureTextEntry(bool secure)
{
    secure_ = secure;
    this->setNeedsDisplay();
}

template <typename Base> void EditableText<Base>::setSelectedRange(Range range)
{
    std::size_t length = utf16Length(text_);
    // Clamping the start first keeps the subtraction from wrapping below zero. In "abc", {2, 5}
    // becomes {2, 1} and {9, 1} becomes {3, 0}. An unchanged result returns without calling
    // didChangeSelection().
    std::size_t start = std::min(range.location, length);
    Range clamped {start, std::min(range.length, length - start)};
    if (clamped == selection_) return;
    selection_ = clamped;
    didChangeSelection();
}

template <typename Base> bool EditableText<Base>::replace(Range range, std::string_view replacement)
{
    // The hooks and observers called below may drop the last outside reference, so the view holds
    // itself until the method returns.
    auto keep = this->weak_from_this().lock();
    if (!shouldChangeText(range, replacement)) return false;
    text_ = textediting::replacingRange(text_, range, replacement);
    // The caret lands after the inserted text: replacing {1, 2} of "abcd" with "xyz" gives "axyzd"
    // and a caret at 4. Both fields are set before textEdited(), so listeners see the finished
    // edit.
    selection_ = {std::min(range.location + utf16Length(replacement), utf16Length(text_)), 0};
    textEdited();
    return true;
}

template <typename Base> void EditableText<Base>::textEdited()
{
    this->setNeedsDisplay();
    didChangeText();
    post(names_.didChange);
}

template <typename Base> void EditableText<Base>::post(const char* name)
{
    NotificationCenter::defaultCenter().postNotificationName(name, this->shared_from_this());
}

template <typename Base> bool EditableText<Base>::insertText(std::string_view text)
{
    if (!acceptsTyping() || text.empty()) return false;
    // Fits the stored selection to the present text before it is used as the range to replace.
    setSelectedRange(selection_);
    return replace(selection_, text);
}

template <typename Base> bool EditableText<Base>::setMarkedText(std::string_view composing)
{
    if (!acceptsTyping()) return false;
    // Empty composing text cancels the composition. The edit is reported only if there was
    // something to remove.
    if (composing.empty()) {
        const bool had = markedTextRange_.has_value();
        unmarkText();
        if (had) textEdited();
        return had;
    }
    setSelectedRange(selection_);
    const std::optional<Range> before = markedTextRange_;
    // The first composing text replaces the selection, and later ones replace the text composed so
    // far. With "ab" and the caret at 2, "n" marks {2, 1}; "ni" then replaces that range, giving
    // "abni" with {2, 2} marked.
    const Range target = before ? *before : selection_;
    // Set before replace() so that its hooks already see a composition under way; a refusal puts
    // the former range back.
    markedTextRange_ = target;
    if (!replace(target, composing)) {
        markedTextRange_ = before;
        return false;
    }
    markedTextRange_ = Range {target.location, utf16Length(composing)};
    return true;
}

// Removes the composing text instead of keeping it, and leaves the caret where it began.
template <typename Base> void EditableText<Base>::unmarkText()
{
    if (!markedTextRange_) return;
    const Range marked = *markedTextRange_;
    markedTextRange_.reset();
    text_ = textediting::replacingRange(text_, marked, "");
    selection_ = {std::min(marked.location, utf16Length(text_)), 0};
    this->setNeedsDisplay();
}

template <typename Base> bool EditableText<Base>::deleteBackward()
{
    if (!acceptsTyping()) return false;
    setSelectedRange(selection_);
    // A selection is deleted whole; otherwise the character before the caret goes. An empty range
    // means nothing precedes the caret, and shouldChangeText() isn't asked.
    Range range
        = selection_.length > 0 ? selection_ : textediting::characterRangeBefore(text_, selection_.location);
    if (range.length == 0) return false;
    return replace(range, "");
}

template <typename Base> std::string EditableText<Base>::displayedText() const
{
    return secure_ ? textediting::bullets(text_) : text_;
}

template <typename Base> bool EditableText<Base>::becomeFirstResponder()
{
    if (this->isFirstResponder()) return true;
    if (!this->canBecomeFirstResponder()) return false;
    auto keep = this->weak_from_this().lock();
    if (!shouldBeginEditing()) return false;
    {
        // An editor that resigns inside this scope finds the hand-over active and leaves the
        // keyboard and accessory up, so they don't drop and rise again between two fields.
        textediting::KeyboardHandOver handOver;
        if (!Base::becomeFirstResponder()) return false;
    }
    editing_ = true;
    editingStateChanged();
    // Editing starts with the caret at the end, set before didBeginEditing() so that the hook can
    // choose another selection.
    selection_ = {utf16Length(text_), 0};
    if (acceptsTyping()) {
        keyboard::show(
            inputAccessoryView_ ? inputAccessoryView_->frame().size.height : 0, keyboardType_, returnKeyType_);
        keyboardAccessory().put(inputAccessoryView_);
    }
    didBeginEditing();
    post(names_.didBegin);
    this->setNeedsDisplay();
    return true;
}

template <typename Base> bool EditableText<Base>::canResignFirstResponder() const
{
    return shouldEndEditing();
}

template <typename Base> bool EditableText<Base>::resignFirstResponder()
{
    if (!this->isFirstResponder()) return true;
    auto keep = this->weak_from_this().lock();
    if (!Base::resignFirstResponder()) return false;
    editing_ = false;
    editingStateChanged();
    // Skipped during a hand-over, when the next editor takes over the keyboard.
    if (!textediting::KeyboardHandOver::active()) {
        keyboardAccessory().put(nullptr);
        keyboard::hide();
    }
    didEndEditing();
    post(names_.didEnd);
    this->setNeedsDisplay();
    return true;
}

// The template's bodies are in this source file, so another base class needs its own line here to
// link.
template class EditableText<View>;
template class EditableText<Control>;

} // namespace platform
