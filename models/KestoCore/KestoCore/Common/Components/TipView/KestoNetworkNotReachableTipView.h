#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Button.h"

namespace platform {
class ImageView;
class Label;
class Layer;
} // namespace platform

class KestoNetworkNotReachableTipView;

// Told when the banner is tapped; the operation is optional.
class QKVMessageViewDelegate {
public:
    virtual ~QKVMessageViewDelegate() = default;
    virtual void didClickMessageView(KestoNetworkNotReachableTipView& /*view*/) { }
};

// The tag of the banner; the key window holds at most one view with it.
inline constexpr int KestoNetworkNotReachableTipViewTag = 2329944;

// A banner that drops from below the status bar (position 0) or slides up from the bottom
// of the screen (position 1) when a load fails without a network; any other position
// stands at the top edge. A tap anywhere on it hides it. Main thread.
class KestoNetworkNotReachableTipView : public platform::Button {
public:
    // Style 0 green, 1 red, 2 grey, 3 the app's banner look; others leave the background unset.
    static std::shared_ptr<KestoNetworkNotReachableTipView> initWithTitle(const std::string& title,
        std::weak_ptr<QKVMessageViewDelegate> delegate, std::int32_t style, std::int32_t position,
        bool containRightButton);

    explicit KestoNetworkNotReachableTipView(MakeKey key);

    // Adds the banner to the key window and moves it in, unless one stands there already.
    void show();
    void dismissMessageView();
    void closeSelf();
    // YES: moves to the shown place; NO: moves out and leaves the superview when done.
    void disSelf(bool show);
    void handleClick();
    // The text's size in system font 14 within the width and an unbounded height.
    static platform::Size getTextSize(std::string_view text, double width);

    void layoutSubviews() override;

    float frameHeight() const { return frameHeight_; }
    bool containRightButton() const { return containRightButton_; }
    void setContainRightButton(bool contain) { containRightButton_ = contain; }
    std::shared_ptr<QKVMessageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QKVMessageViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::int32_t position() const { return position_; }
    void setPosition(std::int32_t position) { position_ = position; }
    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style) { style_ = style; }
    std::shared_ptr<platform::ImageView> leftImageView() const { return leftImageView_.lock(); }
    std::shared_ptr<platform::ImageView> rightImageView() const { return rightImageView_.lock(); }
    std::shared_ptr<platform::Label> messageLabel() const { return messageLabel_.lock(); }
    std::shared_ptr<platform::Layer> bottomLineLayer() const { return bottomLineLayer_.lock(); }

private:
    void setUp(const std::string& title);
    double targetY(bool shown) const;

    float frameHeight_ = 40;
    bool containRightButton_ = false;
    std::weak_ptr<QKVMessageViewDelegate> delegate_;
    std::int32_t position_ = 0;
    std::int32_t style_ = 0;
    std::weak_ptr<platform::ImageView> leftImageView_;
    std::weak_ptr<platform::ImageView> rightImageView_;
    std::weak_ptr<platform::Label> messageLabel_;
    std::weak_ptr<platform::Layer> bottomLineLayer_;
    platform::Size textSize_;
};
