#pragma once

#include <memory>

#include "framework/QKUI/Intro/QKIntroView.h"

namespace platform {
class ImageView;
}

// One introduction page from the nibs "lunch1" to "lunch4": the page picture (tag 223)
// chosen by the panel's index and, on the last page of a sequence, the enter button
// (tag 224), hidden until its page is shown. Main thread.
class KestoCustomPanel : public QKIntroPanel {
public:
    static constexpr int pictureTag = 223;
    static constexpr int enterTag = 224;
    // The four nibs of the application bundle.
    static void registerNibs();

    using QKIntroPanel::QKIntroPanel;

    std::shared_ptr<platform::ImageView> customImageView() const { return customImageView_.lock(); }
    std::shared_ptr<platform::ImageView> tapView() const { return tapView_.lock(); }
    double tapImageWidth() const { return tapImageWidth_; }
    double tapImageHeight() const { return tapImageHeight_; }

    void panelDidLoadNib() override;
    // Reads the panel's own index, not the argument.
    void loadImageByPanelIndex(int panelIndex) override;
    // The enter button: skips the rest of the carousel that holds the panel.
    void openHomePage();
    void layoutSubviews() override;
    void layout();

private:
    std::weak_ptr<platform::ImageView> customImageView_;
    std::weak_ptr<platform::ImageView> tapView_;
    double tapImageWidth_ = 0;
    double tapImageHeight_ = 0;
};
