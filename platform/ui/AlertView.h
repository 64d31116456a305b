#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ModalButtonView.h"

namespace platform {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    // Framed and in its window, before it shows.
    virtual void willPresentAlertView(AlertView&) { }
    virtual void alertViewClickedButtonAtIndex(AlertView&, int /*buttonIndex*/) { }
    virtual void alertViewWillDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) { }
    virtual void alertViewDidDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) { }
};

// A modal message with buttons, shown in its own alert-level window. With a cancel title
// the cancel button is index 0 and the others follow.
class AlertView : public ModalButtonView {
public:
    static std::shared_ptr<AlertView> make(std::optional<std::string> title,
        std::optional<std::string> message, std::weak_ptr<AlertViewDelegate> delegate = {},
        std::optional<std::string> cancelButtonTitle = std::nullopt,
        std::vector<std::string> otherButtonTitles = {});
    explicit AlertView(MakeKey key);

    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

    int firstOtherButtonIndex() const;
    // Off: the title and the message are not drawn (a delegate that lays the alert out
    // itself puts its own views in their place).
    bool drawsOwnTexts() const { return drawsOwnTexts_; }
    void setDrawsOwnTexts(bool draws) { drawsOwnTexts_ = draws; }
    // The top of the button row in the alert; by default the buttons sit at its foot.
    const std::optional<double>& buttonsTop() const { return buttonsTop_; }
    void setButtonsTop(std::optional<double> top) { buttonsTop_ = top; }
    // The height the message takes: 40 points or as many lines as it needs.
    double messageHeight() const;

    void show();

    // The alerts on screen, oldest first.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

    void drawRect(Canvas& canvas, const Rect& rect) override;
    Rect buttonRect(int index) const override;
    // The first button that is not the cancel button, else the cancel button.
    int defaultButtonIndex() const override;

protected:
    Rect frameOnScreen(const Rect& screen) const override;
    void willPresent() override;
    void clickedButtonAtIndex(int index) override;
    void willDismissWithButtonIndex(int index) override;
    void didDismissWithButtonIndex(int index) override;

private:
    std::optional<std::string> message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    bool drawsOwnTexts_ = true;
    std::optional<double> buttonsTop_;
};

using AlertViewPtr = std::shared_ptr<AlertView>;

} // namespace platform
