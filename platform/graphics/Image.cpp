#include "platform/graphics/Image.h"

#include <cmath>
#include <cstdio>

namespace platform {

std::shared_ptr<Image> Image::make(int width, int height, double scale)
{
    if (width <= 0 || height <= 0 || width > kMaxImageDimension || height > kMaxImageDimension)
        return nullptr;
    if (static_cast<std::int64_t>(width) * height > kMaxImagePixels) return nullptr;
    if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
    return std::make_shared<Image>(Private {}, width, height, scale);
}

Image::Image(Private, int width, int height, double scale)
    : width_(width)
    , height_(height)
    , scale_(scale)
    , pixels_(static_cast<std::size_t>(width) * height * 4, 0)
{
}

Image::Pixel Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Pixel value)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = row(y) + x * 4; // counts the change
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

void Image::fill(Pixel value)
{
    pixelsChanged();
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = value.r;
        pixels_[i + 1] = value.g;
        pixels_[i + 2] = value.b;
        pixels_[i + 3] = value.a;
    }
}

std::shared_ptr<Image> Image::copy() const
{
    auto image = std::make_shared<Image>(Private {}, width_, height_, scale_);
    image->pixels_ = pixels_;
    image->capInsets_ = capInsets_;
    image->resizingMode_ = resizingMode_;
    image->images_ = images_;
    image->frameDurations_ = frameDurations_;
    return image;
}

std::shared_ptr<Image> Image::resizableImageWithCapInsets(
    const EdgeInsets& capInsets, ResizingMode mode) const
{
    auto image = copy();
    auto positive = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
    image->capInsets_ = EdgeInsets::make(positive(capInsets.top), positive(capInsets.left),
        positive(capInsets.bottom), positive(capInsets.right));
    image->resizingMode_ = mode;
    return image;
}

std::shared_ptr<Image> Image::animatedImage(
    std::vector<std::shared_ptr<Image>> frames, std::vector<double> durations)
{
    std::erase(frames, nullptr);
    if (frames.empty()) return nullptr;
    durations.resize(frames.size(), 0);
    for (double& d : durations)
        if (!(d > 0) || !std::isfinite(d)) d = 0.1;
    auto image = frames.front()->copy();
    image->images_.clear();
    image->frameDurations_.clear();
    if (frames.size() > 1) {
        image->images_ = std::move(frames);
        image->frameDurations_ = std::move(durations);
    }
    return image;
}

double Image::duration() const
{
    double total = 0;
    for (double d : frameDurations_)
        total += d;
    return total;
}

std::shared_ptr<Image> Image::frameAtTime(double elapsed)
{
    double total = duration();
    if (images_.empty() || !(total > 0)) return std::static_pointer_cast<Image>(shared_from_this());
    double t = std::fmod(std::max(0.0, elapsed), total);
    // Clock times near 1.7e9 s carry errors of some 1e-7 s: a boundary reached exactly
    // lands on the next frame.
    t += 1e-6;
    for (std::size_t i = 0; i < images_.size(); ++i) {
        if (t < frameDurations_[i]) return images_[i];
        t -= frameDurations_[i];
    }
    return images_.front();
}

std::string Image::description() const
{
    char text[96];
    std::snprintf(text, sizeof text, "<Image: %p>, {%g, %g}", static_cast<const void*>(this), size().width,
        size().height);
    return text;
}

} // namespace platform
