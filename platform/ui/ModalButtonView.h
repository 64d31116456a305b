#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace platform {

class Window;

// A view of numbered buttons shown modally in its own alert-level window: what alerts and
// action sheets share. A touch that goes down and up inside one button's rectangle, as
// drawn, taps it: the subclass is told (clicked), then it dismisses with that button; a
// dismissal tells it before and after the window goes. A touch on the dimmed window
// outside the view is the subclass's to answer (touchedOutside).
class ModalButtonView : public View {
public:
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }

    int addButtonWithTitle(std::string title);
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    std::optional<std::string> buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(int index) { cancelIndex_ = index; }

    bool isVisible() const { return window_ != nullptr; }
    void dismissWithClickedButtonIndex(int index, bool animated);
    // What a tap on a button does: clicked, then the dismissal. Outside the buttons: nothing.
    void tapButtonAtIndex(int index);

    // Where a button is drawn, in the view's space (empty for no such button).
    virtual Rect buttonRect(int index) const = 0;
    // The button whose rectangle holds a point of the view's space, or -1.
    int buttonIndexAtPoint(Point point) const;
    // The button a finger is down on now, or -1.
    int highlightedButtonIndex() const { return highlighted_; }
    // The button Escape answers: the cancel button, or the only button there is; -1 for none.
    int escapeButtonIndex() const;
    // The button Return answers; -1 for none.
    virtual int defaultButtonIndex() const { return -1; }

    // The view on top of the others shown, if any.
    static std::shared_ptr<ModalButtonView> topmost();

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;

protected:
    explicit ModalButtonView(MakeKey key);

    // Puts the view in a new alert-level window, framed in the screen's bounds.
    void present();
    virtual Rect frameOnScreen(const Rect& screen) const = 0;
    // Framed and in its window, not yet shown: the last moment to lay it out anew.
    virtual void willPresent() { }
    virtual void clickedButtonAtIndex(int) { }
    virtual void willDismissWithButtonIndex(int) { }
    virtual void didDismissWithButtonIndex(int) { }
    // A touch went down and up on the window outside the view.
    virtual void touchedOutside() { }

    const std::vector<std::string>& buttons() const { return buttons_; }

    // The shown views of type T, oldest first.
    template <typename T> static std::vector<std::shared_ptr<T>> shownOf()
    {
        std::vector<std::shared_ptr<T>> found;
        for (auto& view : shown())
            if (auto t = std::dynamic_pointer_cast<T>(view)) found.push_back(std::move(t));
        return found;
    }

private:
    struct Shown;
    class Backdrop;
    // The pressed button while the finger is inside it, else -1.
    void track(const TouchSet& touches);

    static std::vector<std::shared_ptr<ModalButtonView>>& shown();

    std::optional<std::string> title_;
    std::vector<std::string> buttons_;
    int cancelIndex_ = -1;
    int pressed_ = -1;
    int highlighted_ = -1;
    std::shared_ptr<Window> window_;
    // The window that was key when the view came up: key again once it has gone, as the
    // phone gives the key back to the app's window after an alert.
    std::weak_ptr<Window> keyBefore_;
};

} // namespace platform
