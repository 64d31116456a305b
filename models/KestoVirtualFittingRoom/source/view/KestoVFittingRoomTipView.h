#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// The help overlay of the camera screen: how to move, pinch and rotate the photo (the
// help picture, which the screen reveals through a mask). Its close controls call
// tapToClose.
class KestoVFittingRoomTipView : public platform::View {
public:
    static constexpr const char* nibName = "KestoVFittingRoomTipView";
    static std::shared_ptr<KestoVFittingRoomTipView> make();
    using platform::View::View;

    std::function<void()> tapToClose;
    bool showCircle = false;

    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::View> theBackgroundView() const { return theBackgroundView_.lock(); }
    std::shared_ptr<platform::ImageView> helpImgView() const { return helpImgView_.lock(); }
    std::shared_ptr<platform::Button> closeBtn() const { return closeBtn_.lock(); }
    std::shared_ptr<platform::Button> closeButton() const { return closeButton_.lock(); }

    void closeTipView();
    void layoutSubviews() override;

private:
    void build();
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::View> theBackgroundView_;
    std::weak_ptr<platform::ImageView> topImgView_, helpImgView_;
    std::weak_ptr<platform::Button> closeBtn_, closeButton_;
};
