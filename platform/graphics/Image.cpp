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
    std::uint8_t* p = row(y) + x * 4;
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

void Image::fill(Pixel value)
{
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = value.r;
        pixels_[i + 1] = value.g;
        pixels_[i + 2] = value.b;
        pixels_[i + 3] = value.a;
    }
}

std::string Image::description() const
{
    char text[96];
    std::snprintf(text, sizeof text, "<Image: %p>, {%g, %g}", static_cast<const void*>(this), size().width,
        size().height);
    return text;
}

} // namespace platform
