#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ModalButtonView.h"

namespace platform {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet&, int /*buttonIndex*/) { }
    virtual void actionSheetWillDismissWithButtonIndex(ActionSheet&, int /*buttonIndex*/) { }
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet&, int /*buttonIndex*/) { }
};

// A list of choices rising from the bottom, shown in an alert-level window. The buttons
// are numbered in order: destructive first, then the others, then cancel last.
class ActionSheet : public ModalButtonView {
public:
    static std::shared_ptr<ActionSheet> make(std::optional<std::string> title,
        std::weak_ptr<ActionSheetDelegate> delegate = {},
        std::optional<std::string> cancelButtonTitle = std::nullopt,
        std::optional<std::string> destructiveButtonTitle = std::nullopt,
        std::vector<std::string> otherButtonTitles = {});
    explicit ActionSheet(MakeKey key);

    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }

    int destructiveButtonIndex() const { return destructiveIndex_; }
    void setDestructiveButtonIndex(int index) { destructiveIndex_ = index; }

    // The view the sheet was shown from is kept (shownInView).
    void showInView(const std::shared_ptr<View>& view);
    std::shared_ptr<View> shownInView() const { return shownIn_.lock(); }

    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();

    void drawRect(Canvas& canvas, const Rect& rect) override;
    Rect buttonRect(int index) const override;

protected:
    Rect frameOnScreen(const Rect& screen) const override;
    void clickedButtonAtIndex(int index) override;
    void willDismissWithButtonIndex(int index) override;
    void didDismissWithButtonIndex(int index) override;
    void touchedOutside() override;

private:
    std::weak_ptr<ActionSheetDelegate> delegate_;
    int destructiveIndex_ = -1;
    std::weak_ptr<View> shownIn_;
};

} // namespace platform
