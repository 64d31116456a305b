#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/AlertCardView.h"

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

// The client's modal alert: a white 280-point card with an optional title, the detail, an
// optional "不再提示" row (style 1) and a row of side-by-side buttons reported to the
// delegate by index. On screen the window holds it; it goes at the end of its closing
// animation.
class EFAlertView : public AlertCardView {
public:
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
    std::shared_ptr<platform::Button> checkBtn() const { return checkBtn_.lock(); }
    void handleCheckBtn();

protected:
    void reportTap(int index) override;

private:
    // Buttons laid side by side in the button container.
    void layoutButtons(const std::vector<std::string>& titles);

    std::weak_ptr<EFAlertViewDelegate> delegate_;
    std::weak_ptr<platform::Button> checkBtn_;
};
