#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"

namespace platform {

class TextView;

inline constexpr const char* TextViewTextDidBeginEditingNotification
    = "UITextViewTextDidBeginEditingNotification";
inline constexpr const char* TextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
inline constexpr const char* TextViewTextDidEndEditingNotification
    = "UITextViewTextDidEndEditingNotification";

// What a text view asks and tells as it is edited; every question is answered yes by default.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) { }
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) { }
    // range: UTF-16 units of the current text; the return key arrives as "\n".
    virtual bool textViewShouldChangeTextInRange(TextView&, Range, std::string_view) { return true; }
    virtual void textViewDidChange(TextView&) { }
    virtual void textViewDidChangeSelection(TextView&) { }
};

// Several lines of editable text, wrapped to the width inside the container inset.
// Typing is simulated as in TextField; the return key inserts a line break.
class TextView : public View {
public:
    static std::shared_ptr<TextView> make(const Rect& frame = {});
    explicit TextView(MakeKey key)
        : View(key)
    {
    }
    explicit TextView(MakeKey key, const Rect& frame);

    const std::string& text() const { return text_; }
    void setText(std::optional<std::string> text);
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder);
    Font font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(Color color) { placeholderColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets inset) { inset_ = inset; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }

    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) { secure_ = secure; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editing_; }
    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range range);

    bool insertText(std::string_view text);
    bool deleteBackward();
    // The return key: a line break through the change filter.
    void returnKeyPressed() { insertText("\n"); }

    std::string displayedText() const;
    // The laid out text's size plus the container inset (the scrolled content's size).
    Size contentSize() const;

    bool canBecomeFirstResponder() const override { return editable_ || selectable_; }
    bool becomeFirstResponder() override;
    bool canResignFirstResponder() const override;
    bool resignFirstResponder() override;

    Size sizeThatFits(Size size) const override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches) override;

private:
    bool replace(Range range, std::string_view replacement);
    TextLayout layout(std::string_view text, double width, Color color) const;

    std::string text_;
    std::optional<std::string> placeholder_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    Color placeholderColor_ = Color::make(0.7, 0.7, 0.7, 1);
    TextAlignment alignment_ = TextAlignment::Left;
    EdgeInsets inset_ = EdgeInsets::make(8, 5, 8, 5);
    bool editable_ = true;
    bool selectable_ = true;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    std::shared_ptr<View> inputAccessoryView_;
    std::weak_ptr<TextViewDelegate> delegate_;
    bool editing_ = false;
    Range selection_;
};

using TextViewPtr = std::shared_ptr<TextView>;

} // namespace platform
