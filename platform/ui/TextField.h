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

namespace platform {

class TextField;

inline constexpr const char* TextFieldTextDidBeginEditingNotification
    = "UITextFieldTextDidBeginEditingNotification";
inline constexpr const char* TextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
inline constexpr const char* TextFieldTextDidEndEditingNotification
    = "UITextFieldTextDidEndEditingNotification";

// What a text field asks and tells as it is edited; every question is answered yes by default.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) { }
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) { }
    // range: UTF-16 units of the current text; replacement is empty for a deletion.
    virtual bool textFieldShouldChangeCharactersInRange(TextField&, Range, std::string_view) { return true; }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

// One line of editable text. Typing is simulated by insertText and deleteBackward at the
// caret (the end of the text unless the selection is set); each goes through the
// delegate's change filter and sends editing-changed. Becoming first responder brings up
// the keyboard (with the input accessory view on top) and resigning puts it away, both
// posting the keyboard notifications.
class TextField : public Control {
public:
    static std::shared_ptr<TextField> make(const Rect& frame = {});
    explicit TextField(MakeKey key)
        : Control(key)
    {
    }
    explicit TextField(MakeKey key, const Rect& frame);
    ~TextField() override;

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
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);

    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }

    const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode);

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editing_; }
    // UTF-16 units; clamped to the text.
    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range range);

    // Typing: replaces the selection (or inserts at the caret) when the delegate agrees.
    // Returns whether the text changed.
    bool insertText(std::string_view text);
    // Deletes the selection, or the composed character before the caret.
    bool deleteBackward();
    // The return key: asks the delegate, then sends editing-did-end-on-exit, which ends
    // editing when someone listens to it.
    void returnKeyPressed();
    // The clear button.
    void clearText();

    // What the field shows: the text, bullets for secure entry.
    std::string displayedText() const;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool canResignFirstResponder() const override;
    bool resignFirstResponder() override;

    virtual Rect borderRectForBounds(const Rect& bounds) const;
    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect placeholderRectForBounds(const Rect& bounds) const;
    virtual Rect editingRectForBounds(const Rect& bounds) const;
    virtual Rect leftViewRectForBounds(const Rect& bounds) const;
    virtual Rect rightViewRectForBounds(const Rect& bounds) const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches) override;

private:
    bool replace(Range range, std::string_view replacement);
    bool shows(const std::shared_ptr<View>& view, TextFieldViewMode mode) const;
    void textChanged();
    void updateSideViews();

    std::string text_;
    std::optional<std::string> placeholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    Color placeholderColor_ = Color::make(0.7, 0.7, 0.7, 1);
    TextAlignment alignment_ = TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool clearsOnBeginEditing_ = false;
    std::shared_ptr<View> inputAccessoryView_;
    std::shared_ptr<View> leftView_;
    std::shared_ptr<View> rightView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool editing_ = false;
    Range selection_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace platform
