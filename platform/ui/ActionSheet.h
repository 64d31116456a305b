#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class ActionSheet;
class Window;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet&, int /*buttonIndex*/) { }
    virtual void actionSheetWillDismissWithButtonIndex(ActionSheet&, int /*buttonIndex*/) { }
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet&, int /*buttonIndex*/) { }
};

// A list of choices rising from the bottom, shown in an alert-level window. The buttons
// are numbered in order: destructive first, then the others, then cancel last.
class ActionSheet : public View {
public:
    static std::shared_ptr<ActionSheet> make(std::optional<std::string> title,
        std::weak_ptr<ActionSheetDelegate> delegate = {},
        std::optional<std::string> cancelButtonTitle = std::nullopt,
        std::optional<std::string> destructiveButtonTitle = std::nullopt,
        std::vector<std::string> otherButtonTitles = {});
    explicit ActionSheet(MakeKey key);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }

    int addButtonWithTitle(std::string title);
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    std::optional<std::string> buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(int index) { cancelIndex_ = index; }
    int destructiveButtonIndex() const { return destructiveIndex_; }
    void setDestructiveButtonIndex(int index) { destructiveIndex_ = index; }

    // The view the sheet was shown from is kept (shownInView).
    void showInView(const std::shared_ptr<View>& view);
    std::shared_ptr<View> shownInView() const { return shownIn_.lock(); }
    bool isVisible() const { return window_ != nullptr; }
    void dismissWithClickedButtonIndex(int index, bool animated);
    void tapButtonAtIndex(int index);

    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();

    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    std::optional<std::string> title_;
    std::weak_ptr<ActionSheetDelegate> delegate_;
    std::vector<std::string> buttons_;
    int cancelIndex_ = -1;
    int destructiveIndex_ = -1;
    std::weak_ptr<View> shownIn_;
    std::shared_ptr<Window> window_;
};

} // namespace platform
