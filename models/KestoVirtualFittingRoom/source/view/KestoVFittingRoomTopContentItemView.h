#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform
class QKImageView;
class KestoVFittingRoomDealVo;

// One outfit tile: the picture, the title under it, the red dot and the mask button
// that carries the lock look of a locked outfit. Main thread.
class KestoVFittingRoomTopContentItemView : public platform::View {
public:
    static constexpr const char* defaultPicture = "bundle://vfroom_topic_default_image@2x.png";
    static constexpr const char* lockPicture = "bundle://vfroom_lock.png";

    static std::shared_ptr<KestoVFittingRoomTopContentItemView> make(const platform::Rect& frame = {});
    KestoVFittingRoomTopContentItemView(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::View>& dealBackgroundView() const { return dealBackgroundView_; }
    std::shared_ptr<QKImageView> dealImageView() const { return dealImageView_.lock(); }
    std::shared_ptr<platform::Label> dealTitleLabel() const { return dealTitleLabel_.lock(); }
    std::shared_ptr<platform::ImageView> dealRedDot() const { return dealRedDot_.lock(); }
    std::shared_ptr<platform::Button> maskButton() const { return maskButton_.lock(); }

    // Picture, title, tag (the outfit's dealIndex), lock look and red dot.
    void setContent(const KestoVFittingRoomDealVo& deal);
    // The parts laid out in the tile's frame: the picture `pictureHeight` high, the title under it.
    void layoutParts(double pictureHeight);

private:
    void build();

    std::shared_ptr<platform::View> dealBackgroundView_;
    std::weak_ptr<QKImageView> dealImageView_;
    std::weak_ptr<platform::Label> dealTitleLabel_;
    std::weak_ptr<platform::ImageView> dealRedDot_;
    std::weak_ptr<platform::Button> maskButton_;
};
