#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/View.h"

class QKUIPlaceHolderTextView;

namespace platform {
class Button;
class Layer;
} // namespace platform

class QKIMEditMessageViewDelegate {
public:
    virtual ~QKIMEditMessageViewDelegate() = default;
    virtual bool respondsToClickSwitchAction() const { return false; }
    virtual void clickSwitchAction() { }
};

// The chat's edit bar: a text view that grows to three lines, the send button and the
// picture panel with the camera and album buttons. It rests on the navigator bar and
// rises with the keyboard. Main thread.
class QKIMEditMessageView : public platform::View {
public:
    static constexpr double navigatorHeight = 44;
    static constexpr double textBaseHeight = 30;
    static constexpr double margin = 14;
    static constexpr double panelHeight = 240;
    static constexpr double maxTextHeight = 60;

    static std::shared_ptr<QKIMEditMessageView> make(const platform::Rect& frame);
    explicit QKIMEditMessageView(MakeKey key, const platform::Rect& frame = {});
    ~QKIMEditMessageView() override;

    void awakeFromNib();
    // A sender animates the bar to its new height; without one only the mode changes.
    void switchAction(const platform::View* sender);
    void changeSwitchButtonImage();
    void resetSizeAppendText(const std::optional<std::string>& text);
    void resetFrame();
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void hideKeyboard();

    std::shared_ptr<QKIMEditMessageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QKIMEditMessageViewDelegate> d) { delegate_ = std::move(d); }
    bool textMode() const { return textMode_; }
    bool keyboardDisplayed() const { return keyboardDisplayed_; }
    double refundKeyboardHeight() const { return refundKeyboardHeight_; }
    double viewOriginY() const { return viewOriginY_; }
    // Its content size is the measured text plus 20 points, so a tall text scrolls in it.
    const std::shared_ptr<QKUIPlaceHolderTextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::Button>& sendButton() const { return sendButton_; }
    const std::shared_ptr<platform::Button>& openImageWindowButton() const { return openImageWindowButton_; }
    const std::shared_ptr<platform::Button>& tackePhotoButton() const { return tackePhotoButton_; }
    const std::shared_ptr<platform::Button>& selectPhotoButton() const { return selectPhotoButton_; }
    const std::shared_ptr<platform::Layer>& lineLayer() const { return lineLayer_; }

private:
    double superHeight() const;

    std::weak_ptr<QKIMEditMessageViewDelegate> delegate_;
    double refundKeyboardHeight_ = 0;
    bool textMode_ = true;
    bool keyboardDisplayed_ = false;
    double viewOriginY_ = 0;
    std::shared_ptr<QKUIPlaceHolderTextView> textView_;
    std::shared_ptr<platform::Button> sendButton_, openImageWindowButton_, tackePhotoButton_,
        selectPhotoButton_;
    std::shared_ptr<platform::Layer> lineLayer_;
};
