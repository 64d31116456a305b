#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class EFAlertView;

class EFAlertViewDelegate {
public:
    virtual ~EFAlertViewDelegate() = default;
    // index: the button's place in the title list, from 0. Does nothing unless answered.
    virtual void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index)
    {
        (void)alert;
        (void)index;
    }
};

// The image check box of the alerts: unselected and selected pictures, the picture at the
// left and the title after it; the owner toggles it.
class KestoAlertCheckBox : public platform::Button {
public:
    static std::shared_ptr<KestoAlertCheckBox> make(const platform::Rect& frame = {});
    KestoAlertCheckBox(MakeKey key, const platform::Rect& frame);

    void settingCheckBox();
    platform::Rect imageRectForContentRect(const platform::Rect& contentRect) const override;
    platform::Rect titleRectForContentRect(const platform::Rect& contentRect) const override;
};

// The client's modal alert: the screen dimmed, a white 280-point card with an optional
// title, the detail, an optional "不再提示" row (style 1) and a row of buttons reported to
// the delegate by index. On screen the window holds it; it goes at the end of its closing
// animation. Main thread.
class EFAlertView : public platform::View {
public:
    using Completion = std::function<void()>;
    static constexpr double cardWidth = 280;
    static constexpr double buttonHeight = 47;

    // initWithTitle:detail:delegate:style:buttonTitles: (and the array form).
    static std::shared_ptr<EFAlertView> make(const std::optional<std::string>& title,
        const std::optional<std::string>& detail, std::weak_ptr<EFAlertViewDelegate> delegate, int style,
        const std::vector<std::string>& buttonTitles);
    // initWithFrame: closing enabled, nothing built.
    static std::shared_ptr<EFAlertView> make(const platform::Rect& frame);
    EFAlertView(MakeKey key, const platform::Rect& frame);

    // Builds the card.
    void initContent(const std::optional<std::string>& title, const std::optional<std::string>& detail,
        std::weak_ptr<EFAlertViewDelegate> delegate, int style, const std::vector<std::string>& buttonTitles);

    std::shared_ptr<EFAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<EFAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool enableClose() const { return enableClose_; }
    void setEnableClose(bool enable) { enableClose_ = enable; }
    std::shared_ptr<platform::Button> checkBtn() const { return checkBtn_.lock(); }
    std::shared_ptr<platform::Label> detailLabel() const { return detailLabel_.lock(); }
    // Free for the owner; the alert does not fill it.
    platform::ArrayPtr buttonArray = platform::makeArray();

    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::View>& buttonContainer() const { return buttonContainer_; }
    const std::shared_ptr<platform::View>& checkContainer() const { return checkContainer_; }

    // Into the application's last window, the card centred, appearing in 0.2 s.
    virtual void show();
    void close();
    void closeSelf() { close(); }
    void close(double duration, Completion completion);
    // Appearing: the card grows from 0.3 to full size; disappearing: it shrinks back and
    // the alert fades, then the completion runs and the alert leaves its window (neither
    // when the animation is interrupted).
    void disSelf(bool appear, double duration, Completion completion = {});
    void handleTitleButton(platform::Button& button);
    void handleCheckBtn();
    void resetTitleWithColor(platform::Color color, platform::Font font);

protected:
    // The card grown or shrunk by the show and close animations; the app alert moves its
    // greeting head with it.
    virtual void scaleCard(double scale);
    virtual void placeCard();
    // Buttons laid side by side in the button container.
    void layoutButtons(const std::vector<std::string>& titles);

    std::weak_ptr<EFAlertViewDelegate> delegate_;
    bool enableClose_ = true;
    std::weak_ptr<platform::Button> checkBtn_;
    std::weak_ptr<platform::Label> detailLabel_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> checkContainer_;
    std::shared_ptr<platform::View> buttonContainer_;
    double contentHeight_ = 0;
};

// A hairline layer of the alerts' grey, placed without implicit animation.
void addAlertHairline(platform::View& view, const platform::Rect& frame);
