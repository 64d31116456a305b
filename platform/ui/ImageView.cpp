/*
 * Shows a still picture, an animated image or a list of pictures in turn, and works out the
 * current frame from the clock whenever it is asked. The timers on the main run loop never advance
 * a frame: they only mark the view for display or end the animation, so a late timer delays a
 * redraw but does not shift the sequence. Starting an animation records its start time, and
 * drawing and sizing both go through the same choice of picture. A list animation takes precedence
 * over the still or animated image while it runs.
 */
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Clock.h"
#include "platform/graphics/Canvas.h"

namespace platform {

std::shared_ptr<ImageView> ImageView::make(ImagePtr image)
{
    return makeShared<ImageView>(std::move(image));
}

std::shared_ptr<ImageView> ImageView::make(const Rect& frame)
{
    return makeShared<ImageView>(frame);
}

ImageView::ImageView(MakeKey key)
    : ImageView(key, Rect::zero())
{
}

ImageView::ImageView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(MakeKey key, ImagePtr image, ImagePtr highlightedImage)
    : View(key, image ? Rect {{0, 0}, image->size()} : Rect::zero())
    , image_(std::move(image))
    , highlightedImage_(std::move(highlightedImage))
{
    setUserInteractionEnabled(false);
}

ImageView::~ImageView()
{
    // The callbacks hold weak references and would do nothing once the view is gone, but repeating
    // timers would go on firing.
    RunLoop::main().cancel(endTimer_);
    RunLoop::main().cancel(frameTimer_);
    RunLoop::main().cancel(imageFrameTimer_);
}

void ImageView::setImage(ImagePtr image)
{
    image_ = std::move(image);
    playAnimatedImage();
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    playAnimatedImage();
    setNeedsDisplay();
}

// Drops the old redraw timer first, so at most one runs, and restarts the image from its first
// frame. A still image or none leaves no timer behind.
void ImageView::playAnimatedImage()
{
    RunLoop::main().cancel(imageFrameTimer_);
    imageFrameTimer_ = {};
    ImagePtr shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    if (!shown || shown->images().empty()) return;
    imageStart_ = clock::now();
    // With frames of 0.1 s and 0.3 s the view is marked every 0.1 s; the longer frame is just
    // drawn again. An image with frames must also have durations, as the smallest is dereferenced.
    double shortest = *std::min_element(shown->frameDurations().begin(), shown->frameDurations().end());
    // Marks the view for display at least once a frame, so a screen redraws in time.
    std::weak_ptr<ImageView> weak = std::dynamic_pointer_cast<ImageView>(weak_from_this().lock());
    imageFrameTimer_ = RunLoop::main().scheduleTimer(shortest, true, [weak] {
        if (auto self = weak.lock()) self->setNeedsDisplay();
    });
}

void ImageView::setHighlightedImage(ImagePtr image)
{
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setAnimationImages(std::vector<ImagePtr> images)
{
    // Nulls go before the list is stored, so they take up no time in the cycle and are never
    // picked as a frame.
    std::erase(images, nullptr);
    animationImages_ = std::move(images);
    if (animationImages_.empty()) stopAnimating();
}

void ImageView::setHighlightedAnimationImages(std::vector<ImagePtr> images)
{
    std::erase(images, nullptr);
    highlightedAnimationImages_ = std::move(images);
}

const std::vector<ImagePtr>& ImageView::currentAnimationImages() const
{
    // A highlighted view without highlighted pictures runs the plain list.
    if (highlighted_ && !highlightedAnimationImages_.empty()) return highlightedAnimationImages_;
    return animationImages_;
}

double ImageView::cycleDuration() const
{
    const auto& images = currentAnimationImages();
    // With no duration set, 15 pictures take 0.5 s.
    return animationDuration_ > 0 ? animationDuration_ : images.size() / 30.0;
}

void ImageView::startAnimating()
{
    if (currentAnimationImages().empty()) return;
    // Cancels the timers of a running animation before new ones are stored over their ids.
    stopAnimating();
    animating_ = true;
    animationStart_ = clock::now();
    std::weak_ptr<ImageView> weak = weakAs<ImageView>();
    // Marks the view for display at every frame change, so a screen redraws in time.
    double frameInterval = cycleDuration() / currentAnimationImages().size();
    if (frameInterval > 0) {
        frameTimer_ = RunLoop::main().scheduleTimer(frameInterval, true, [weak] {
            if (auto self = weak.lock()) self->setNeedsDisplay();
        });
    }
    if (animationRepeatCount_ > 0) {
        // A 2 s cycle repeated 3 times stops after 6 s, and the view returns to its still picture.
        endTimer_ = RunLoop::main().postDelayed(cycleDuration() * animationRepeatCount_, [weak] {
            if (auto self = weak.lock()) self->stopAnimating();
        });
    }
}

void ImageView::stopAnimating()
{
    if (!animating_) return;
    animating_ = false;
    RunLoop::main().cancel(endTimer_);
    RunLoop::main().cancel(frameTimer_);
    endTimer_ = {};
    frameTimer_ = {};
    setNeedsDisplay();
}

size_t ImageView::currentAnimationFrame() const
{
    const auto& images = currentAnimationImages();
    if (!animating_ || images.empty()) return 0;
    double cycle = cycleDuration();
    if (cycle <= 0) return 0;
    // A clock set back would give a negative time, which cannot be converted to an unsigned index.
    double elapsed = std::max(0.0, clock::now() - animationStart_);
    double perFrame = cycle / images.size();
    // Clock times near 1.7e9 s carry errors of some 1e-7 s: a frame boundary reached
    // exactly must land on the next frame.
    auto index = static_cast<size_t>(std::floor(elapsed / perFrame + 1e-4));
    // Four pictures over 2 s last 0.5 s each: at 2.5 s the index is 5, which wraps to picture 1.
    return index % images.size();
}

ImagePtr ImageView::displayedImage() const
{
    if (animating_) {
        const auto& images = currentAnimationImages();
        if (!images.empty()) return images[currentAnimationFrame()];
    }
    ImagePtr shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    if (shown && !shown->images().empty()) return shown->frameAtTime(clock::now() - imageStart_);
    return shown;
}

Size ImageView::sizeThatFits(Size) const
{
    ImagePtr shown = displayedImage();
    // Lets a view that has only animation pictures take a size before it starts.
    if (!shown && !animationImages_.empty()) shown = animationImages_.front();
    return shown ? shown->size() : Size::zero();
}

void ImageView::drawRect(Canvas& canvas, const Rect&)
{
    if (ImagePtr shown = displayedImage()) canvas.drawImage(*shown, bounds(), contentMode());
}

} // namespace platform
