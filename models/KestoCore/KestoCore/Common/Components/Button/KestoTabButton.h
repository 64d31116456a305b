/*
 * Declares a button that holds the settings for its vertical layout and an optional block for
 * double taps. The setters only store values, which layoutSubviews and touchesBegan read when they
 * next run.
 */
#pragma once

#include <functional>
#include <memory>

#include "framework/QKUI/Button/QKButton.h"

// A picture over its title; a double tap runs its own action instead of the button's.
class KestoTabButton : public QKButton {
public:
    static std::shared_ptr<KestoTabButton> make(const platform::Rect& frame = {});
    explicit KestoTabButton(MakeKey key, const platform::Rect& frame = {});

    double vGap() const { return vGap_; }
    // Stores the gap without asking for layout, as do the other layout setters; the change shows
    // at the next layout pass.
    void setVGap(double gap) { vGap_ = gap; }
    bool verticalLayout() const { return verticalLayout_; }
    void setVerticalLayout(bool vertical) { verticalLayout_ = vertical; }
    bool flag() const { return flag_; }
    // True keeps the base button's arrangement, even with verticalLayout on.
    void setFlag(bool flag) { flag_ = flag; }
    // 0: the picture's own size.
    double imgWidth() const { return imgWidth_; }
    void setImgWidth(double width) { imgWidth_ = width; }
    double imgHeight() const { return imgHeight_; }
    void setImgHeight(double height) { imgHeight_ = height; }
    const std::function<void()>& doubleTapBlock() const { return doubleTapBlock_; }
    // An empty function is allowed; a double tap then does nothing.
    void setDoubleTapBlock(std::function<void()> block) { doubleTapBlock_ = std::move(block); }

    // Called by the constructor. A later call puts the gap back to 3 and the vertical layout back
    // on, but leaves flag and the picture size.
    void initContent();
    void touchesBegan(const platform::TouchSet& touches) override;
    void layoutSubviews() override;

private:
    double vGap_ = 3;
    bool verticalLayout_ = true;
    bool flag_ = false;
    double imgWidth_ = 0;
    double imgHeight_ = 0;
    std::function<void()> doubleTapBlock_;
};
