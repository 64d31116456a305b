#pragma once

#include <memory>

#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"

namespace platform {
class Label;
class Layer;
} // namespace platform
class KestoDealVo;
class KestoImageView;

// A share button of the unlock overlay: it answers a touch itself, never a view inside it.
class KestoShareButtonInlock : public QKButton {
public:
    static std::shared_ptr<KestoShareButtonInlock> make(const platform::Rect& frame = {});
    using QKButton::QKButton;
    std::shared_ptr<platform::View> hitTest(platform::Point point) override;
};

// Which share target the page answers when the overlay shows a single button.
class KestoTopicUnlockViewOwner {
public:
    virtual ~KestoTopicUnlockViewOwner() = default;
    // 1 Moments, 0 the chat.
    virtual int whichToShare() const = 0;
};

// The share-to-unlock overlay of a locked topic: over a dark veil, the deal's picture
// with its sale-state badge, a close button, "分享一次，解锁全部商品" between two lines and
// the chat and Moments buttons (both, or the single configured one in the middle). The
// page wires the buttons. Main thread.
class KestoTopicUnlockView : public platform::View, public QKImageViewDelegate {
public:
    static constexpr double contentHeight = 480;
    static constexpr double longestSide = 225;
    static constexpr double defaultSide = 175;

    static std::shared_ptr<KestoTopicUnlockView> make(const platform::Rect& frame);
    KestoTopicUnlockView(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::View>& maskViews() const { return maskViews_; }
    const std::shared_ptr<KestoImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<QKImageView>& saleStatus() const { return saleStatus_; }
    const std::shared_ptr<QKButton>& closeButton() const { return closeButton_; }
    const std::shared_ptr<platform::Label>& shareLabel() const { return shareLabel_; }
    const std::shared_ptr<KestoShareButtonInlock>& weixinButton() const { return weixinButton_; }
    const std::shared_ptr<KestoShareButtonInlock>& friendButton() const { return friendButton_; }
    const std::shared_ptr<platform::Label>& weixinLabel() const { return weixinLabel_; }
    const std::shared_ptr<platform::Label>& friendLabel() const { return friendLabel_; }
    const std::shared_ptr<platform::Layer>& vLayer1() const { return vLayer1_; }
    const std::shared_ptr<platform::Layer>& vLayer2() const { return vLayer2_; }
    bool showFlag() const { return showFlag_; }
    std::shared_ptr<KestoDealVo> dealVo() const { return dealVo_.lock(); }
    void setTopicLockVCL(std::weak_ptr<KestoTopicUnlockViewOwner> owner) { owner_ = std::move(owner); }

    void resetProperty(const std::shared_ptr<KestoDealVo>& deal, bool showFlag);
    void soldOutCal(const KestoDealVo& deal);
    // The picture's size in points for a loaded picture of these pixels (0: none yet).
    static platform::Size pictureSize(double pixelWidth, double pixelHeight, double scale);

    void layoutSubviews() override;
    void imageViewDidLoadImage(QKImageView&, const platform::ImagePtr&) override;

private:
    platform::Rect rectMaskView_;
    std::shared_ptr<platform::View> maskViews_;
    std::shared_ptr<KestoImageView> imageView_;
    std::shared_ptr<QKImageView> saleStatus_;
    std::shared_ptr<QKButton> closeButton_;
    std::shared_ptr<platform::Label> shareLabel_;
    std::shared_ptr<KestoShareButtonInlock> weixinButton_;
    std::shared_ptr<KestoShareButtonInlock> friendButton_;
    std::shared_ptr<platform::Label> weixinLabel_;
    std::shared_ptr<platform::Label> friendLabel_;
    std::shared_ptr<platform::Layer> vLayer1_;
    std::shared_ptr<platform::Layer> vLayer2_;
    bool showFlag_ = true;
    std::weak_ptr<KestoDealVo> dealVo_;
    std::weak_ptr<KestoTopicUnlockViewOwner> owner_;
};
