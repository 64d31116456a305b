#pragma once

#include <optional>

#include <memory>
#include <string_view>

#include "platform/ui/EditableText.h"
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
class TextView : public EditableText<View> {
public:
    static std::shared_ptr<TextView> make(const Rect& frame = {});
    explicit TextView(MakeKey key);
    explicit TextView(MakeKey key, const Rect& frame);

    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets inset) { inset_ = inset; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The return key: a line break through the change filter; with
    // enablesReturnKeyAutomatically the key does nothing while the view is empty.
    void returnKeyPressed()
    {
        if (enablesReturnKeyAutomatically_ && text().empty()) return;
        insertText("\n");
    }
    bool enablesReturnKeyAutomatically() const { return enablesReturnKeyAutomatically_; }
    void setEnablesReturnKeyAutomatically(bool enables) { enablesReturnKeyAutomatically_ = enables; }

    // The laid out text's size plus the container inset (the scrolled content's size),
    // unless one was set.
    Size contentSize() const;
    void setContentSize(Size size);
    // How far the text is scrolled up inside the view: from 0 to the content height less
    // the view's height. A finger's vertical drag moves it; while editing, a change of
    // the text shows the content's end.
    Point contentOffset() const { return offset_; }
    void setContentOffset(Point offset);

    bool canBecomeFirstResponder() const override { return editable_ || selectable_; }

    Size sizeThatFits(Size size) const override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;

protected:
    bool acceptsTyping() const override { return editable_; }
    bool shouldBeginEditing() override;
    bool shouldEndEditing() const override;
    bool shouldChangeText(Range range, std::string_view replacement) override;
    void didBeginEditing() override;
    void didEndEditing() override;
    void didChangeText() override;
    void didChangeSelection() override;

private:
    TextLayout layout(std::string_view text, double width, Color color) const;
    // The laid out text at this width plus the container inset.
    Size sizeForWidth(double width) const;

    double maximumOffset() const;

    EdgeInsets inset_ = EdgeInsets::make(8, 5, 8, 5);
    std::optional<Size> setContentSize_;
    Point offset_;
    // A finger's drag: where it went down, the offset then, whether it moved the text.
    double dragStartY_ = 0, dragStartOffset_ = 0;
    bool dragged_ = false;
    bool editable_ = true;
    bool selectable_ = true;
    bool enablesReturnKeyAutomatically_ = false;
    std::weak_ptr<TextViewDelegate> delegate_;
};

using TextViewPtr = std::shared_ptr<TextView>;

} // namespace platform
