#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// A picture revealed through a left-to-right gradient: opaque up to the first location,
// 0.6 at the second and clear from the third on. The locations can move over time on the
// run loop's clock.
class KestoVFittingRoomRevealImageView : public platform::View {
public:
    static std::shared_ptr<KestoVFittingRoomRevealImageView> make();
    using platform::View::View;
    ~KestoVFittingRoomRevealImageView() override;

    void setImage(platform::ImagePtr image)
    {
        image_ = std::move(image);
        setNeedsDisplay();
    }
    const platform::ImagePtr& image() const { return image_; }
    const std::vector<double>& locations() const { return locations_; }
    void setLocations(std::vector<double> locations);
    // Linearly to the new locations over the duration.
    void animateLocations(std::vector<double> to, double seconds);

    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;

private:
    platform::ImagePtr image_;
    std::vector<double> locations_ {0.05, 0.1, 0.15};
    platform::TimerId timer_;
};

// The help overlay of the camera screen: how to move, pinch and rotate the photo. Its
// close controls call tapToClose.
class KestoVFittingRoomTipView : public platform::View {
public:
    static constexpr const char* nibName = "KestoVFittingRoomTipView";
    static std::shared_ptr<KestoVFittingRoomTipView> make();
    using platform::View::View;

    std::function<void()> tapToClose;
    bool showCircle = false;

    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::View> theBackgroundView() const { return theBackgroundView_.lock(); }
    std::shared_ptr<KestoVFittingRoomRevealImageView> helpImgView() const { return helpImgView_.lock(); }
    std::shared_ptr<platform::Button> closeBtn() const { return closeBtn_.lock(); }
    std::shared_ptr<platform::Button> closeButton() const { return closeButton_.lock(); }

    void closeTipView();
    void setRevealLocations(std::vector<double> locations);
    void animateRevealLocations(std::vector<double> to, double seconds);
    void layoutSubviews() override;

private:
    void build();
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::View> theBackgroundView_;
    std::weak_ptr<platform::ImageView> topImgView_;
    std::weak_ptr<KestoVFittingRoomRevealImageView> helpImgView_;
    std::weak_ptr<platform::Button> closeBtn_, closeButton_;
};
