#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Control.h"
#include "platform/ui/EditableText.h"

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
class TextField : public EditableText<Control> {
public:
    static std::shared_ptr<TextField> make(const Rect& frame = {});
    explicit TextField(MakeKey key);
    explicit TextField(MakeKey key, const Rect& frame);
    ~TextField() override;

    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }

    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode);

    // The round button at the right end that empties the field; shown as the mode says,
    // and only while there is text to clear.
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);
    bool showsClearButton() const;

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    // The return key: asks the delegate, then sends editing-did-end-on-exit, which ends
    // editing when someone listens to it. With enablesReturnKeyAutomatically the key does
    // nothing while the field is empty.
    void returnKeyPressed();
    bool enablesReturnKeyAutomatically() const { return enablesReturnKeyAutomatically_; }
    void setEnablesReturnKeyAutomatically(bool enables) { enablesReturnKeyAutomatically_ = enables; }
    // The clear button.
    void clearText();

    bool canBecomeFirstResponder() const override;

    virtual Rect borderRectForBounds(const Rect& bounds) const;
    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect placeholderRectForBounds(const Rect& bounds) const;
    virtual Rect editingRectForBounds(const Rect& bounds) const;
    virtual Rect leftViewRectForBounds(const Rect& bounds) const;
    virtual Rect rightViewRectForBounds(const Rect& bounds) const;
    virtual Rect clearButtonRectForBounds(const Rect& bounds) const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches) override;

protected:
    bool acceptsTyping() const override { return isEnabled(); }
    bool shouldBeginEditing() override;
    bool shouldEndEditing() const override;
    bool shouldChangeText(Range range, std::string_view replacement) override;
    void editingStateChanged() override;
    void didBeginEditing() override;
    void didEndEditing() override;
    void didChangeText() override;

private:
    bool shows(const std::shared_ptr<View>& view, TextFieldViewMode mode) const;
    void updateSideViews();

    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    bool clearsOnBeginEditing_ = false;
    bool enablesReturnKeyAutomatically_ = false;
    std::shared_ptr<View> leftView_;
    std::shared_ptr<View> rightView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    std::weak_ptr<TextFieldDelegate> delegate_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace platform
