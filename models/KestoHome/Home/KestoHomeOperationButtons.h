#pragma once

#include <memory>

#include "framework/QKUI/Button/QKButton.h"

namespace platform {
class Label;
}

class KestoHomeOperationVo;

// A slot button of the home page: its title, a subtitle under it and a picture, each
// placed by the subclass; the slot record rides along.
class KestoHomeOperationBaseButton : public QKButton {
public:
    KestoHomeOperationBaseButton(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }
    const std::shared_ptr<KestoHomeOperationVo>& operationVo() const { return operationVo_; }
    void setOperationVo(std::shared_ptr<KestoHomeOperationVo> slot) { operationVo_ = std::move(slot); }

    double titleMaxWidth = 100;
    double subTitleMaxWidth = 100;
    double titleGap = 2;
    // On the 320-point design; scaled on the wider phones.
    platform::Size imageSize {40, 36};
    double titleLeftMargin = 0;

    // The picture's size on this screen.
    platform::Size scaledImageSize() const;
    void layoutSubviews() override;

protected:
    // Title and subtitle sized to their texts, the subtitle titleGap under the title.
    void placeTitles(double x, double y);
    double titlesHeight();

private:
    std::shared_ptr<platform::Label> subTitleLabel_;
    std::shared_ptr<KestoHomeOperationVo> operationVo_;
};

// Picture on the left, the titles beside it, all centred vertically.
class KestoHomeOperation1Button : public KestoHomeOperationBaseButton {
public:
    static std::shared_ptr<KestoHomeOperation1Button> make(const platform::Rect& frame = {});
    using KestoHomeOperationBaseButton::KestoHomeOperationBaseButton;

    double imageLeftMargin = 0;
    void layoutSubviews() override;
};

// Titles at the top, the picture centred near the bottom.
class KestoHomeOperation2Button : public KestoHomeOperationBaseButton {
public:
    static std::shared_ptr<KestoHomeOperation2Button> make(const platform::Rect& frame = {});
    using KestoHomeOperationBaseButton::KestoHomeOperationBaseButton;

    double imageBottomMargin = 5;
    double titleTopMargin = 5;
    void layoutSubviews() override;
};

// The home rows' font sizes: the 320-point size, one point more on 375-point screens
// and two on 414-point ones.
double KestoHomeScaledFontSize(double base);
// A length of the 320-point design on this screen.
double KestoHomeScaledLength(double length);
