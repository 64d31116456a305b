#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class AlertView;
class Window;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView&, int /*buttonIndex*/) { }
    virtual void alertViewWillDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) { }
    virtual void alertViewDidDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) { }
};

// A modal message with buttons, shown in its own alert-level window. With a cancel title
// the cancel button is index 0 and the others follow.
class AlertView : public View {
public:
    static std::shared_ptr<AlertView> make(std::optional<std::string> title,
        std::optional<std::string> message, std::weak_ptr<AlertViewDelegate> delegate = {},
        std::optional<std::string> cancelButtonTitle = std::nullopt,
        std::vector<std::string> otherButtonTitles = {});
    explicit AlertView(MakeKey key);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

    int addButtonWithTitle(std::string title);
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    std::optional<std::string> buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(int index) { cancelIndex_ = index; }
    int firstOtherButtonIndex() const;

    void show();
    bool isVisible() const { return window_ != nullptr; }
    void dismissWithClickedButtonIndex(int index, bool animated);
    // What a tap on a button does: clickedButtonAtIndex, then the dismissal.
    void tapButtonAtIndex(int index);

    // The alerts on screen, oldest first.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    std::optional<std::string> title_;
    std::optional<std::string> message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::vector<std::string> buttons_;
    int cancelIndex_ = -1;
    std::shared_ptr<Window> window_;
};

using AlertViewPtr = std::shared_ptr<AlertView>;

} // namespace platform
