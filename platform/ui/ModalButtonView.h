#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class Window;

// A view of numbered buttons shown modally in its own alert-level window: what alerts and
// action sheets share. A tap tells the subclass (clicked), then dismisses with that button;
// a dismissal tells it before and after the window goes.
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
    static std::vector<std::shared_ptr<ModalButtonView>>& shown();

    std::optional<std::string> title_;
    std::vector<std::string> buttons_;
    int cancelIndex_ = -1;
    std::shared_ptr<Window> window_;
};

} // namespace platform
