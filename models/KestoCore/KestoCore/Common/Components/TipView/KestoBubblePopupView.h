#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

// A clear layer over a screen that grows a speech bubble out of a target view, keeps every
// touch to itself while it is up and shrinks the bubble back into the target on a touch.
// While the bubble grows or shrinks the screen below takes no touches. Main thread.
class KestoBubblePopupView : public platform::View {
public:
    // (the pop-up, the touch point in its space)
    using ClickCallBack = std::function<void(KestoBubblePopupView&, platform::Point)>;

    static std::shared_ptr<KestoBubblePopupView> make(const platform::Rect& frame = {});
    explicit KestoBubblePopupView(MakeKey key);

    double imageHeight() const { return imageHeight_; }
    void setImageHeight(double height) { imageHeight_ = height; }
    // When set, every touch goes to it and the pop-up does not close by itself.
    const ClickCallBack& clickCallBack() const { return clickCallBack_; }
    void setClickCallBack(ClickCallBack block) { clickCallBack_ = std::move(block); }
    bool isMainTouchView() const { return isMainTouchView_; }
    void setIsMainTouchView(bool main) { isMainTouchView_ = main; }
    std::shared_ptr<platform::View> bubbleView() const { return bubbleView_.lock(); }
    const platform::Rect& originalImageViewRect() const { return originalImageViewRect_; }
    platform::Point senderCenter() const { return senderCenter_; }
    void setSenderCenter(platform::Point center) { senderCenter_ = center; }

    // Covers the view's bounds.
    void showInView(const std::shared_ptr<platform::View>& view);
    // Direction 0 below the target, 1 above it, any other at the top of the pop-up.
    void showBubbleView(
        const std::shared_ptr<platform::View>& bubble, const platform::View& target, int direction);
    void showBubbleView(const std::shared_ptr<platform::View>& bubble, const platform::Rect& rect);
    void closeBubble();

    std::shared_ptr<platform::View> hitTest(platform::Point point) override;

private:
    // The view whose touches pause while the bubble moves.
    std::shared_ptr<platform::View> blockedView() const;

    double imageHeight_ = 0;
    ClickCallBack clickCallBack_;
    bool isMainTouchView_ = false;
    std::weak_ptr<platform::View> bubbleView_;
    platform::Rect originalImageViewRect_;
    platform::Point senderCenter_;
    bool closing_ = false;
};
