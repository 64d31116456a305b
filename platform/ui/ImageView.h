#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace platform {

// A picture placed by the view's content mode, or a sequence of pictures shown in turn
// on the run loop's clock.
class ImageView : public View {
public:
    static std::shared_ptr<ImageView> make(ImagePtr image = nullptr);
    static std::shared_ptr<ImageView> make(const Rect& frame);
    explicit ImageView(MakeKey key);
    explicit ImageView(MakeKey key, const Rect& frame);
    // Sized to the image.
    explicit ImageView(MakeKey key, ImagePtr image, ImagePtr highlightedImage = nullptr);
    ~ImageView() override;

    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    const ImagePtr& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    const std::vector<ImagePtr>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<ImagePtr> images);
    const std::vector<ImagePtr>& highlightedAnimationImages() const { return highlightedAnimationImages_; }
    void setHighlightedAnimationImages(std::vector<ImagePtr> images);
    // One cycle through the images; 0 means 1/30 s a picture.
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = std::max(0.0, seconds); }
    // 0 repeats for ever.
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = std::max(0, count); }
    // Starts over from the first picture; nothing without animation images.
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    // The picture on screen now: the animation's current frame while animating, else the
    // highlighted or the plain image; an animated image (a GIF of several frames) shows
    // its frames in turn by their own durations from the moment it was set.
    ImagePtr displayedImage() const;
    // The index of the animation's current frame (0 while not animating).
    size_t currentAnimationFrame() const;

    Size sizeThatFits(Size size) const override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    const std::vector<ImagePtr>& currentAnimationImages() const;
    void playAnimatedImage();
    double cycleDuration() const;

    ImagePtr image_;
    ImagePtr highlightedImage_;
    bool highlighted_ = false;
    std::vector<ImagePtr> animationImages_;
    std::vector<ImagePtr> highlightedAnimationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    bool animating_ = false;
    double animationStart_ = 0;
    TimerId endTimer_;
    TimerId frameTimer_;
    double imageStart_ = 0;
    TimerId imageFrameTimer_;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

} // namespace platform
