#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"

namespace platform {

// The names an editable text posts its editing under.
struct TextEditingNotifications {
    const char* didBegin;
    const char* didChange;
    const char* didEnd;
};

// The editing both text inputs share, on top of the view kind they are (Base): the text and
// how it looks, the caret and selection (UTF-16 units), typing and deleting through the
// change filter, becoming and resigning first responder with the keyboard hand-over, and
// the three editing notifications. What the delegate is asked and told, and what else an
// input does around these steps, are the hooks below.
template <typename Base> class EditableText : public Base {
public:
    const std::string& text() const { return text_; }
    // Programmatic: no delegate question, no events; the caret goes to the end.
    void setText(std::optional<std::string> text);
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder);
    Font font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);

    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

    bool isEditing() const { return editing_; }
    // UTF-16 units; clamped to the text.
    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range range);

    // Typing: replaces the selection (or inserts at the caret) when the delegate agrees.
    // Returns whether the text changed.
    bool insertText(std::string_view text);
    // Deletes the selection, or the composed character before the caret.
    bool deleteBackward();

    // The part of the text an input method is still composing (UTF-16 units); nullopt
    // when nothing is marked. The change filter reads it to tell composing from typing.
    std::optional<Range> markedTextRange() const { return markedTextRange_; }
    void setMarkedTextRange(std::optional<Range> range) { markedTextRange_ = range; }
    // An input method's composing text replaces the marked part (or goes in at the caret)
    // through the change filter, which sees the composition as marked; empty text ends
    // it. Returns whether the text changed.
    bool setMarkedText(std::string_view composing);
    // Drops the marked part without asking, before the input method commits its text.
    void unmarkText();

    // What the input shows: the text, bullets for secure entry.
    std::string displayedText() const;

    bool becomeFirstResponder() override;
    bool canResignFirstResponder() const override;
    bool resignFirstResponder() override;

protected:
    EditableText(Object::MakeKey key, TextEditingNotifications names, Font font);
    EditableText(Object::MakeKey key, const Rect& frame, TextEditingNotifications names, Font font);

    // Whether typing reaches the text (and the keyboard comes up).
    virtual bool acceptsTyping() const = 0;
    // The delegate's questions; yes without a delegate.
    virtual bool shouldBeginEditing() { return true; }
    virtual bool shouldEndEditing() const { return true; }
    virtual bool shouldChangeText(Range, std::string_view) { return true; }
    // isEditing has just changed; the caret is set to the end after it when editing begins.
    virtual void editingStateChanged() { }
    // Told after the step, before the notification.
    virtual void didBeginEditing() { }
    virtual void didEndEditing() { }
    virtual void didChangeText() { }
    virtual void didChangeSelection() { }

    // The text changed by the user: redraw, tell, post.
    void textEdited();

private:
    bool replace(Range range, std::string_view replacement);
    void post(const char* name);

    TextEditingNotifications names_;
    std::string text_;
    std::optional<std::string> placeholder_;
    Font font_;
    Color textColor_ = Color::black();
    Color placeholderColor_ = Color::make(0.7, 0.7, 0.7, 1);
    TextAlignment alignment_ = TextAlignment::Left;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    std::shared_ptr<View> inputAccessoryView_;
    bool editing_ = false;
    Range selection_;
    std::optional<Range> markedTextRange_;
};

extern template class EditableText<View>;
extern template class EditableText<Control>;

} // namespace platform
